#include "frxExport.h"

#include "AtomicFile.h"
#include "SysExceptions.h"
#include "frxRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {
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

} // namespace

void TfrxPDFExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  // Made in memory first, so that the file is replaced only by a whole document.
  QByteArray Bytes;
  {
    QBuffer Buf(&Bytes);
    Buf.open(QIODevice::WriteOnly);
    QPdfWriter W(&Buf);
    W.setResolution(Resolution);
    W.setTitle(Title);
    W.setCreator(QStringLiteral("Parvela"));
    if (!APages.empty())
      W.setPageLayout(LayoutOf(APages.front()));
    QPainter P;
    if (!P.begin(&W))
      throw EInOutError(QStringLiteral("Cannot write \"%1\".").arg(FileName));
    for (size_t I = 0; I < APages.size(); ++I) {
      if (I > 0) {
        W.setPageLayout(LayoutOf(APages[I]));
        W.newPage();
      }
      frxDrawPage(P, APages[I], Resolution, Resolution);
    }
    P.end();
  }
  WriteFileAtomic(FileName, Bytes);
}

QImage frxRenderPage(const TfrxPreparedPage &APage, double ADpi)
{
  const int W = std::max(1, int(std::ceil(APage.PaperWidth / 25.4 * ADpi - 1e-6)));
  const int H = std::max(1, int(std::ceil(APage.PaperHeight / 25.4 * ADpi - 1e-6)));
  QImage Img(W, H, QImage::Format_RGB32);
  Img.fill(Qt::white);
  Img.setDotsPerMeterX(int(std::lround(ADpi / 0.0254)));
  Img.setDotsPerMeterY(int(std::lround(ADpi / 0.0254)));
  QPainter P(&Img);
  frxDrawPage(P, APage, ADpi, ADpi);
  P.end();
  return Img;
}

void TfrxBMPExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  const QFileInfo Info(FileName);
  const bool Png = Info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
  for (size_t I = 0; I < APages.size(); ++I) {
    QString Name = FileName;
    if (I > 0)
      Name = Info.path() + u'/' + Info.completeBaseName() + QStringLiteral("_%1.").arg(I + 1) + Info.suffix();
    QByteArray Bytes;
    QBuffer Buf(&Bytes);
    Buf.open(QIODevice::WriteOnly);
    if (!frxRenderPage(APages[I], Resolution).save(&Buf, Png ? "PNG" : "BMP"))
      throw EInOutError(QStringLiteral("Cannot write \"%1\".").arg(Name));
    WriteFileAtomic(Name, Bytes);
  }
}

void frxPrintPages(const std::vector<TfrxPreparedPage> &APages, const QString &APrinterName,
                   const QString &ATitle, int ACopies)
{
  // Without a known queue QPrinter quietly turns into a PDF writer with no file;
  // that must be an error, never a "printed" run.
  const QPrinterInfo Info = QPrinterInfo::printerInfo(APrinterName);
  if (Info.isNull())
    throw EInOutError(QStringLiteral("The printer \"%1\" is not available: the print server does not know it "
                                     "(the queue may have been removed, or the print server is not running).")
                          .arg(APrinterName));
  QPrinter Printer(Info, QPrinter::HighResolution);
  if (Printer.outputFormat() != QPrinter::NativeFormat || !Printer.isValid() ||
      Printer.printerName() != APrinterName)
    throw EInOutError(QStringLiteral("The printer \"%1\" cannot be used.").arg(APrinterName));
  Printer.setDocName(ATitle);
  Printer.setCreator(QStringLiteral("Parvela"));
  Printer.setCopyCount(ACopies);
  Printer.setFullPage(true);
  if (!APages.empty())
    Printer.setPageLayout(LayoutOf(APages.front()));
  QPainter P;
  if (!P.begin(&Printer))
    throw EInOutError(QStringLiteral("The printer \"%1\" could not start the print job.").arg(APrinterName));
  for (size_t I = 0; I < APages.size(); ++I) {
    if (I > 0) {
      Printer.setPageLayout(LayoutOf(APages[I]));
      if (!Printer.newPage()) {
        P.end();
        throw EInOutError(QStringLiteral("The printer \"%1\" stopped the print job.").arg(APrinterName));
      }
    }
    frxDrawPage(P, APages[I], P.device()->logicalDpiX(), P.device()->logicalDpiY());
  }
  if (!P.end())
    throw EInOutError(QStringLiteral("The printer \"%1\" did not accept the print job.").arg(APrinterName));
}
