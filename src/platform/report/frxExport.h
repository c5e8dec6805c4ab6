#pragma once
// Outputs of prepared pages: PDF files, bitmaps (BMP, PNG) and printers. All of
// them draw through frxDrawPage.
#include "frxPreparedPages.h"

#include <QImage>
#include <QString>
#include <vector>

class TfrxCustomExportFilter
{
public:
  virtual ~TfrxCustomExportFilter() = default;
  QString FileName;
  QString Title; // the report's document title when empty
  bool ShowDialog = false;
  // Raises EInOutError naming the file when it cannot be written; a file that
  // was there before stays whole.
  virtual void Export(const std::vector<TfrxPreparedPage> &APages) = 0;
};

// One PDF with every page at its own paper size. Text stays text, barcodes and
// lines stay vectors, a picture shown many times is stored once.
class TfrxPDFExport : public TfrxCustomExportFilter
{
public:
  int Resolution = 1200;
  void Export(const std::vector<TfrxPreparedPage> &APages) override;
};

// One bitmap per page: the first page in FileName, page n in "name_n.ext". PNG
// when FileName ends in .png, else BMP.
class TfrxBMPExport : public TfrxCustomExportFilter
{
public:
  double Resolution = 96;
  void Export(const std::vector<TfrxPreparedPage> &APages) override;
};

// The page as a white bitmap at ADpi dots per inch.
QImage frxRenderPage(const TfrxPreparedPage &APage, double ADpi);

// The pages as one PDF in memory, every page at its own paper size.
QByteArray frxPdfBytes(const std::vector<TfrxPreparedPage> &APages, const QString &ATitle,
                       int AResolution = 1200);

// Prints the pages on the named print queue without a dialog and answers the
// print server's job id. Raises EInOutError naming the queue and the server's
// reason when the queue is unknown (removed, server down), stopped or not
// accepting jobs, or the job cannot be handed over; never falls back to
// another output.
int frxPrintPages(const std::vector<TfrxPreparedPage> &APages, const QString &APrinterName,
                  const QString &ATitle, int ACopies = 1);
