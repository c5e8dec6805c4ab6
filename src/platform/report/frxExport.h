#pragma once
// Outputs of prepared pages: PDF files, bitmaps (BMP, PNG) and printers. All of
// them draw through frxDrawPage.
#include "TCupsPrintJob.h"
#include "frxPreparedPages.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <memory>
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

  // The same output made page by page while the report is prepared, so that a
  // long run never holds all its pages: BeginPages, every page in order (each
  // complete; it may be freed once AddPage returns), then EndPages, which
  // finishes the output and raises like Export. A run that fails in between
  // calls AbortPages instead: nothing is written then. Outputs that need every
  // page at once keep them here and call Export at the end.
  virtual void BeginPages();
  virtual void AddPage(const TfrxPreparedPage &APage);
  virtual void EndPages();
  virtual void AbortPages();

protected:
  // Export for an output made page by page: the pages through BeginPages,
  // AddPage and EndPages, or AbortPages when one of them raises.
  void ExportPageByPage(const std::vector<TfrxPreparedPage> &APages);

private:
  std::vector<TfrxPreparedPage> FPending;
};

// One PDF with every page at its own paper size. Text stays text, barcodes and
// lines stay vectors, a picture shown many times is stored once.
class TfrxPDFExport : public TfrxCustomExportFilter
{
public:
  int Resolution = 1200;
  // The dots per inch of the device the PDF is meant for: barcode modules are
  // whole dots of it, so that the bars print true when the PDF is printed or
  // rasterised at that resolution.
  double DotsPerInch = 600;
  TfrxPDFExport();
  ~TfrxPDFExport() override;
  void Export(const std::vector<TfrxPreparedPage> &APages) override;
  void BeginPages() override;
  void AddPage(const TfrxPreparedPage &APage) override;
  void EndPages() override;
  void AbortPages() override;

private:
  class TWriter;
  std::unique_ptr<TWriter> FWriter;
};

// One bitmap per page: the first page in FileName, page n in "name_n.ext". PNG
// when FileName ends in .png, else BMP. Barcode modules are whole pixels.
class TfrxBMPExport : public TfrxCustomExportFilter
{
public:
  double Resolution = 96;
  void Export(const std::vector<TfrxPreparedPage> &APages) override;
};

// The page as a white bitmap at ADpi dots per inch, barcode modules whole dots.
QImage frxRenderPage(const TfrxPreparedPage &APage, double ADpi);

// The pages as one PDF in memory, every page at its own paper size; barcode
// modules whole dots of a device of ABarcodeDpi (0: stretched to their boxes).
// AOffsetMm moves everything drawn (a printer's calibration).
QByteArray frxPdfBytes(const std::vector<TfrxPreparedPage> &APages, const QString &ATitle,
                       int AResolution = 1200, double ABarcodeDpi = 0, QPointF AOffsetMm = QPointF());

// Pages printed on a print queue as one job of the print server (through
// libcups, so that the server's answer and the job id are known). The document
// is made page by page into a spool file (TSpoolFile) while the report is
// prepared, and handed to the server only when it is whole: a run that fails
// on the way leaves no job, and a long run holds neither its pages nor its
// document in memory. EndPages (and Export) raise EInOutError naming the queue
// and the server's reason when the queue is unknown (removed, server down),
// stopped or not accepting jobs, or the job cannot be handed over; it never
// falls back to another output.
class TfrxPrintExport : public TfrxCustomExportFilter
{
public:
  QString PrinterName;
  int Copies = 1;
  // The print server's job of the pages; 0 until they were handed over.
  int JobId() const { return FJobId; }
  void Export(const std::vector<TfrxPreparedPage> &APages) override;

protected:
  // Hands the whole document, read from ADocument to its end, to the server.
  void Submit(QIODevice &ADocument, TCupsDocumentFormat AFormat, int ACopies,
              const QList<QPair<QString, QString>> &AOptions = {});

private:
  int FJobId = 0;
};

// Through the queue's driver: one PDF, every page at its own paper size, the
// copies made by the print server. Barcode modules are whole dots of the
// queue's resolution, asked for before the first page is drawn.
class TfrxPDFPrintExport : public TfrxPrintExport
{
public:
  // Moves everything printed, in millimetres (the queue's calibration).
  QPointF OffsetMm;
  TfrxPDFPrintExport();
  ~TfrxPDFPrintExport() override;
  void BeginPages() override;
  void AddPage(const TfrxPreparedPage &APage) override;
  void EndPages() override;
  void AbortPages() override;

private:
  class TWriter;
  std::unique_ptr<TWriter> FWriter;
};

// Prints the pages on the named print queue without a dialog, as
// TfrxPDFPrintExport does, and answers the print server's job id.
int frxPrintPages(const std::vector<TfrxPreparedPage> &APages, const QString &APrinterName,
                  const QString &ATitle, int ACopies = 1, QPointF AOffsetMm = QPointF());
