#pragma once
// Prepared pages as ZPL, the command language of thermal label printers: one
// ^XA ... ^XZ label per page. The printer draws barcodes, frames and lines and
// most texts itself (sharp at any resolution, a few hundred bytes a label);
// whatever it has no command for (pictures, rotated or decorated texts, other
// shapes) goes as a one-bit graphic made at the printer's resolution by the same
// renderer that makes the PDF, so the label looks the same on both paths.
#include "frxExport.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <memory>

class TfrxZPLExport : public TfrxCustomExportFilter
{
public:
  int Dpi = 203; // 203, 300 or 600: the print head's resolution
  // Calibration: moves everything printed, in millimetres (may be negative).
  double OffsetXmm = 0, OffsetYmm = 0;
  // The whole sequence of labels this many times, so every set keeps the
  // pieces in order.
  int Copies = 1;

  TfrxZPLExport();
  ~TfrxZPLExport() override;

  // The ZPL document of the pages, in memory.
  QByteArray Document(const std::vector<TfrxPreparedPage> &APages) const;
  // Writes the document to FileName atomically; raises EInOutError naming
  // the file when it cannot be written, leaving an older file whole.
  void Export(const std::vector<TfrxPreparedPage> &APages) override;

  // The same document made a label at a time, the labels waiting in a spool
  // file (TSpoolFile) instead of memory; only the graphics are kept, each
  // once. EndPages writes it to FileName as Export does.
  void BeginPages() override;
  void AddPage(const TfrxPreparedPage &APage) override;
  void EndPages() override;
  void AbortPages() override;
  // Instead of EndPages, for a caller that sends the document elsewhere: the
  // whole document (byte for byte what Document() makes of the same pages),
  // read from its start; valid until BeginPages or AbortPages. Raises
  // EInOutError when the spool file lost part of it.
  QIODevice &FinishDocument();

private:
  class TSpool;
  std::unique_ptr<TSpool> FSpool;
};

// The width of one barcode module in whole printer dots for a code of
// AModules modules (quiet zones included) in a box ABoxDots wide: the widest
// that fits, at least one dot. Bars of whole dots keep every bar and gap of the
// same kind equally wide, which scanners need.
int frxZplModuleDots(double ABoxDots, int AModules);

// A one-bit picture as a ^GF command body ("A,total,total,row,data") in the
// printer's compressed hexadecimal form; black pixels print. Rows that repeat
// and runs of one digit are shortened, so a logo costs little.
QByteArray frxZplGraphicField(const QImage &AMono);
