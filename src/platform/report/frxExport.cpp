#include "frxExport.h"

#include "AtomicFile.h"
#include "SysExceptions.h"
#include "TCupsPrintJob.h"
#include "TPrinterCaps.h"
#include "frxRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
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
      frxDrawPage(P, APages[I], Resolution, Resolution, DotsPerInch);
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
    if (!frxRenderPage(APages[I], Resolution).save(&Buf, Png ? "PNG" : "BMP"))
      throw EInOutError(QStringLiteral("Cannot write \"%1\".").arg(Name));
    WriteFileAtomic(Name, Bytes);
  }
}

QByteArray frxPdfBytes(const std::vector<TfrxPreparedPage> &APages, const QString &ATitle, int AResolution,
                       double ABarcodeDpi, QPointF AOffsetMm)
{
  QByteArray Bytes;
  // A calibration offset of a whole number of the device's dots keeps the
  // barcode bars on its grid.
  auto ToDeviceDots = [ABarcodeDpi](double AMm) {
    return ABarcodeDpi > 0 ? std::round(AMm / 25.4 * ABarcodeDpi) / ABarcodeDpi * 25.4 : AMm;
  };
  const QPointF Offset(ToDeviceDots(AOffsetMm.x()) / 25.4 * AResolution,
                       ToDeviceDots(AOffsetMm.y()) / 25.4 * AResolution);
  QBuffer Buf(&Bytes);
  Buf.open(QIODevice::WriteOnly);
  {
    QPdfWriter W(&Buf);
    W.setResolution(AResolution);
    W.setTitle(ATitle);
    W.setCreator(QStringLiteral("Parvela"));
    if (!APages.empty())
      W.setPageLayout(LayoutOf(APages.front()));
    QPainter P;
    if (!P.begin(&W))
      throw EInOutError(QStringLiteral("The document \"%1\" could not be made.").arg(ATitle));
    for (size_t I = 0; I < APages.size(); ++I) {
      if (I > 0) {
        W.setPageLayout(LayoutOf(APages[I]));
        W.newPage();
      }
      P.save();
      P.translate(Offset);
      frxDrawPage(P, APages[I], AResolution, AResolution, ABarcodeDpi);
      P.restore();
    }
    P.end();
  }
  return Bytes;
}

int frxPrintPages(const std::vector<TfrxPreparedPage> &APages, const QString &APrinterName,
                  const QString &ATitle, int ACopies, QPointF AOffsetMm)
{
  // The pages go as one PDF through libcups, so that the server's answer and
  // the job id are known: a queue that is gone, stopped or rejecting jobs is an
  // error here, never a job that silently went nowhere (or elsewhere).
  TCupsPrintJob Job(APrinterName, ATitle);
  Job.Copies = std::max(1, ACopies);
  if (!APages.empty()) {
    // The queue's default paper would otherwise win over the pages' own size.
    const TfrxPreparedPage &First = APages.front();
    Job.Options.append({QStringLiteral("media"), QStringLiteral("Custom.%1x%2mm")
                                                     .arg(std::min(First.PaperWidth, First.PaperHeight))
                                                     .arg(std::max(First.PaperWidth, First.PaperHeight))});
  }
  // Barcode bars on the printer's own dots: the print server rasterises the
  // pages at the queue's resolution. A barcode too narrow for it stops the
  // print before anything is handed over.
  const QByteArray Pdf = frxPdfBytes(APages, ATitle, 1200, TPrinterCaps::Resolution(APrinterName), AOffsetMm);
  return Job.Submit(Pdf, TCupsDocumentFormat::Pdf);
}
