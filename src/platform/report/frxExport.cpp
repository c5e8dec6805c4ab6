/*
 * Turns prepared pages into PDF files, bitmaps and print jobs, all drawn through frxDrawPage.
 * TPdfPageWriter is the shared PDF drawer: its first Add sets the layout and begins painting, each
 * later Add switches the layout and starts a new page, and Finish ends the painter. The PDF file
 * and print outputs wrap it in a TWriter that BeginPages creates, AddPage feeds and EndPages moves
 * out, finishes and then commits or submits; AbortPages only drops it. Outputs that need every
 * page keep them in the base class's FPending and call Export from EndPages.
 */
#include "frxExport.h"

#include "AtomicFile.h"
#include "SysExceptions.h"
#include "TCupsPrintJob.h"
#include "TPrinterCaps.h"
#include "TSpoolFile.h"
#include "frxRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <optional>

namespace {
// The size is always passed upright, with wideness carried by the orientation: a 297×210 mm page
// becomes a 210×297 size in landscape. Equal sides stay portrait.
QPageLayout LayoutOf(const TfrxPreparedPage &P)
{
  double W = P.PaperWidth, H = P.PaperHeight;
  QPageLayout::Orientation O = QPageLayout::Portrait;
  if (W > H) {
    std::swap(W, H);
    O = QPageLayout::Landscape;
  }
  const QPageSize Size(QSizeF(W, H), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(Size, O, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws pages one after another into a PDF on a device, each page at its own
// paper size; begins the document with the first page's size.
class TPdfPageWriter
{
public:
  TPdfPageWriter(QIODevice *ADevice, const QString &ATitle, int AResolution, double ABarcodeDpi,
                 QPointF AOffsetMm, QString AError)
      : FWriter(ADevice), FResolution(AResolution), FBarcodeDpi(ABarcodeDpi), FError(std::move(AError))
  {
    FWriter.setResolution(AResolution);
    FWriter.setTitle(ATitle);
    FWriter.setCreator(QStringLiteral("Parvela"));
    // A calibration offset of a whole number of the device's dots keeps the
    // barcode bars on its grid.
    auto ToDeviceDots = [ABarcodeDpi](double AMm) {
      // Rounds to whole device dots: 1 mm at 600 dpi is 23.62 dots, so 24 dots, which is 1.016 mm.
      return ABarcodeDpi > 0 ? std::round(AMm / 25.4 * ABarcodeDpi) / ABarcodeDpi * 25.4 : AMm;
    };
    // The offset is kept in the writer's own units: 1.016 mm at a resolution of 1200 is 48.
    FOffset = QPointF(ToDeviceDots(AOffsetMm.x()) / 25.4 * AResolution,
                      ToDeviceDots(AOffsetMm.y()) / 25.4 * AResolution);
  }
  void Add(const TfrxPreparedPage &APage)
  {
    if (FPages == 0) {
      FWriter.setPageLayout(LayoutOf(APage));
      Begin();
    } else {
      // The new layout is set before newPage, so the page being started takes this page's paper
      // size.
      FWriter.setPageLayout(LayoutOf(APage));
      FWriter.newPage();
    }
    ++FPages;
    if (FOffset.isNull()) {
      frxDrawPage(FPainter, APage, FResolution, FResolution, FBarcodeDpi, &FTextCache);
    } else {
      // save and restore keep the translation from adding up across pages.
      FPainter.save();
      FPainter.translate(FOffset);
      frxDrawPage(FPainter, APage, FResolution, FResolution, FBarcodeDpi, &FTextCache);
      FPainter.restore();
    }
  }
  void Finish()
  {
    // A run without pages still begins the painter, so end always closes a begun painter and the
    // device gets a document.
    if (FPages == 0)
      Begin();
    FPainter.end();
  }

private:
  QPdfWriter FWriter;
  QPainter FPainter;
  int FResolution;
  double FBarcodeDpi;
  QString FError;
  QPointF FOffset;
  int FPages = 0;
  TfrxTextLayoutCache FTextCache;

  void Begin()
  {
    // The message comes from the owner and names the file or the document title.
    if (!FPainter.begin(&FWriter))
      throw EInOutError(FError);
  }
};
} // namespace

class TfrxPDFExport::TWriter
{
public:
  TWriter(const TfrxPDFExport &AExport)
      : File(AExport.FileName),
        Pdf((File.open(QIODevice::WriteOnly), &File), AExport.Title, AExport.Resolution, AExport.DotsPerInch,
            QPointF(), QStringLiteral("Cannot write \"%1\".").arg(AExport.FileName))
  {
  }
  TAtomicFileDevice File;
  TPdfPageWriter Pdf;
};

TfrxPDFExport::TfrxPDFExport() = default;
TfrxPDFExport::~TfrxPDFExport() = default;

void TfrxPDFExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  ExportPageByPage(APages);
}

void TfrxPDFExport::BeginPages()
{
  // Written straight to a temporary file beside the target, which replaces
  // the target only when the document is whole.
  FWriter.reset();
  // Any writer left from an unfinished run is dropped before the new one opens its file.
  FWriter = std::make_unique<TWriter>(*this);
}

void TfrxPDFExport::AddPage(const TfrxPreparedPage &APage)
{
  FWriter->Pdf.Add(APage);
}

void TfrxPDFExport::EndPages()
{
  // Moved out first, so FWriter is empty afterwards whether Finish or Commit raises.
  std::unique_ptr<TWriter> W = std::move(FWriter);
  W->Pdf.Finish();
  // Committed only after Finish, so the target only ever receives a finished PDF.
  W->File.Commit();
}

void TfrxPDFExport::AbortPages()
{
  FWriter.reset();
}

void TfrxCustomExportFilter::BeginPages()
{
  FPending.clear();
}

void TfrxCustomExportFilter::AddPage(const TfrxPreparedPage &APage)
{
  FPending.push_back(APage);
}

void TfrxCustomExportFilter::EndPages()
{
  std::vector<TfrxPreparedPage> Pages = std::move(FPending);
  // A moved-from vector is not promised to be empty; clear makes it so for the next run.
  FPending.clear();
  Export(Pages);
}

void TfrxCustomExportFilter::AbortPages()
{
  FPending.clear();
}

void TfrxCustomExportFilter::ExportPageByPage(const std::vector<TfrxPreparedPage> &APages)
{
  BeginPages();
  // Only AddPage failures lead to AbortPages; a raise from BeginPages or EndPages passes straight
  // out.
  try {
    for (const TfrxPreparedPage &Page : APages)
      AddPage(Page);
  } catch (...) {
    AbortPages();
    throw;
  }
  EndPages();
}

QImage frxRenderPage(const TfrxPreparedPage &APage, double ADpi)
{
  // The small subtraction keeps a value that is whole but for float error from rounding up a
  // pixel; 210 mm at 96 dpi gives 793.7, so 794. max keeps zero-sized pages at one pixel.
  const int W = std::max(1, int(std::ceil(APage.PaperWidth / 25.4 * ADpi - 1e-6)));
  const int H = std::max(1, int(std::ceil(APage.PaperHeight / 25.4 * ADpi - 1e-6)));
  QImage Img(W, H, QImage::Format_RGB32);
  Img.fill(Qt::white);
  // 96 dpi gives 3779.5, stored as 3780 dots per metre.
  Img.setDotsPerMeterX(int(std::lround(ADpi / 0.0254)));
  Img.setDotsPerMeterY(int(std::lround(ADpi / 0.0254)));
  QPainter P(&Img);
  frxDrawPage(P, APage, ADpi, ADpi, ADpi);
  P.end();
  return Img;
}

void TfrxBMPExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  if (!APages.empty())
    frxCheckBarcodesFit({APages.front()}, Resolution); // no first file written for nothing
  const QFileInfo Info(FileName);
  const bool Png = Info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
  for (size_t I = 0; I < APages.size(); ++I) {
    QString Name = FileName;
    if (I > 0)
      Name = Info.path() + u'/' + Info.completeBaseName() + QStringLiteral("_%1.").arg(I + 1) + Info.suffix();
    QByteArray Bytes;
    QBuffer Buf(&Bytes);
    Buf.open(QIODevice::WriteOnly);
    // Encoded in memory first, so an encoding failure raises before this page's file is touched;
    // pages before it stay written.
    if (!frxRenderPage(APages[I], Resolution).save(&Buf, Png ? "PNG" : "BMP"))
      throw EInOutError(QStringLiteral("Cannot write \"%1\".").arg(Name));
    WriteFileAtomic(Name, Bytes);
  }
}

QByteArray frxPdfBytes(const std::vector<TfrxPreparedPage> &APages, const QString &ATitle, int AResolution,
                       double ABarcodeDpi, QPointF AOffsetMm)
{
  QByteArray Bytes;
  QBuffer Buf(&Bytes);
  Buf.open(QIODevice::WriteOnly);
  {
    TPdfPageWriter W(&Buf, ATitle, AResolution, ABarcodeDpi, AOffsetMm,
                     QStringLiteral("The document \"%1\" could not be made.").arg(ATitle));
    for (const TfrxPreparedPage &Page : APages)
      W.Add(Page);
    W.Finish();
  }
  return Bytes;
}

void TfrxPrintExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  ExportPageByPage(APages);
}

void TfrxPrintExport::Submit(QIODevice &ADocument, TCupsDocumentFormat AFormat, int ACopies,
                             const QList<QPair<QString, QString>> &AOptions)
{
  // Cleared first, so a submit that raises leaves JobId at 0.
  FJobId = 0;
  TCupsPrintJob Job(PrinterName, Title);
  // Zero or negative copies become one.
  Job.Copies = std::max(1, ACopies);
  Job.Options = AOptions;
  FJobId = Job.Submit(ADocument, AFormat);
}

class TfrxPDFPrintExport::TWriter
{
public:
  TWriter(const TfrxPDFPrintExport &AExport, double ABarcodeDpi)
      : Pdf(&Spool, AExport.Title, 1200, ABarcodeDpi, AExport.OffsetMm,
            QStringLiteral("The document \"%1\" could not be made.").arg(AExport.Title))
  {
  }
  TSpoolFile Spool;
  TPdfPageWriter Pdf;
  std::optional<QSizeF> FirstPaper;
};

TfrxPDFPrintExport::TfrxPDFPrintExport() = default;
TfrxPDFPrintExport::~TfrxPDFPrintExport() = default;

void TfrxPDFPrintExport::BeginPages()
{
  FWriter.reset();
  // Barcode bars on the printer's own dots: the print server rasterises the
  // pages at the queue's resolution. A barcode too narrow for it stops the
  // print before anything is handed over.
  FWriter = std::make_unique<TWriter>(*this, TPrinterCaps::Resolution(PrinterName));
}

void TfrxPDFPrintExport::AddPage(const TfrxPreparedPage &APage)
{
  // Only the first page's paper is kept; it chooses the media for the whole job.
  if (!FWriter->FirstPaper)
    FWriter->FirstPaper = QSizeF(APage.PaperWidth, APage.PaperHeight);
  FWriter->Pdf.Add(APage);
}

void TfrxPDFPrintExport::EndPages()
{
  const std::unique_ptr<TWriter> W = std::move(FWriter);
  W->Pdf.Finish();
  W->Spool.Rewind();
  QList<QPair<QString, QString>> Options;
  if (W->FirstPaper) {
    // The queue's default paper would otherwise win over the pages' own size.
    const QSizeF P = *W->FirstPaper;
    // A 297×210 mm page gives "Custom.210x297mm": the shorter side always comes first.
    Options.append({QStringLiteral("media"), QStringLiteral("Custom.%1x%2mm")
                                                 .arg(std::min(P.width(), P.height()))
                                                 .arg(std::max(P.width(), P.height()))});
  }
  Submit(W->Spool, TCupsDocumentFormat::Pdf, Copies, Options);
}

void TfrxPDFPrintExport::AbortPages()
{
  FWriter.reset();
}

int frxPrintPages(const std::vector<TfrxPreparedPage> &APages, const QString &APrinterName,
                  const QString &ATitle, int ACopies, QPointF AOffsetMm)
{
  TfrxPDFPrintExport Print;
  Print.PrinterName = APrinterName;
  Print.Title = ATitle;
  Print.Copies = ACopies;
  Print.OffsetMm = AOffsetMm;
  // Export runs the pages through BeginPages, AddPage and EndPages, so the job id is set once
  // EndPages has submitted.
  Print.Export(APages);
  return Print.JobId();
}
