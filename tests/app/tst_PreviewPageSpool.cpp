// The label program's preview keeps its pages in a temporary file instead of
// in memory: the pages read back draw exactly as the pages kept in memory by
// the same run (logo, five-digit piece numbers, four labels a sheet and one a
// page), the preview window counts them and exports them, and a temporary folder
// the pages cannot be written to gives a clear error instead of a preview with
// pages missing.
#include "FullDisk.h"
#include "LabelFixture.h"
#include "LabelRunInput.h"
#include "PdfInfo.h"
#include "PreparedPagesOf.h"
#include "TScopedOverride.h"
#include "report/frxExport.h"
#include "report/frxPreviewForm.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uLabelPrintRun.h"

#include <QImage>
#include <QStandardPaths>
#include <QtTest>

namespace {
// The label program set up for the preview, with a logo footer or a text one.
struct TPreviewWorld
{
  TLabelAppDir App;
  TAplNas Nas;
  TKeepingReport Report;
  std::unique_ptr<TLabelPrintRun> Run;

  TPreviewWorld(bool AFourPerSheet, bool ALogo)
  {
    const QString LogoFile = App.WriteLogo();
    App.WriteFile(QStringLiteral("Parvela.ini"),
                  QStringLiteral("[options]\r\nPrintLaser=%1\r\nTypZapatiStitku=%2\r\nFileNameLogo=%3\r\n")
                      .arg(AFourPerSheet ? 1 : 0)
                      .arg(ALogo ? 2 : 1)
                      .arg(LogoFile)
                      .toUtf8());
    ReadIni(Nas);
    Run = std::make_unique<TLabelPrintRun>(Report, Nas);
    Run->OnWriteIni = [](const TAplNas &) {};
  }
};

} // namespace

class TestPreviewPageSpool : public QObject
{
  Q_OBJECT
private slots:
  void spooledPagesDrawAsKeptPages_data()
  {
    QTest::addColumn<bool>("fourPerSheet");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pages");
    QTest::newRow("one a page, logo") << false << true << 1 << 5 << 5 << 5;
    QTest::newRow("four a sheet, logo") << true << true << 1 << 6 << 6 << 2;
    QTest::newRow("one a page, five-digit pieces") << false << false << 12340 << 6 << 12345 << 6;
    QTest::newRow("four a sheet, five-digit pieces, logo") << true << true << 12339 << 7 << 12345 << 2;
  }
  void spooledPagesDrawAsKeptPages()
  {
    QFETCH(bool, fourPerSheet);
    QFETCH(bool, logo);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(int, pages);
    TPreviewWorld W(fourPerSheet, logo);
    bool Spooled = false;
    int FormCount = 0;
    QString Status;
    std::vector<TfrxPreparedPage> FromSpool, Kept;
    std::shared_ptr<const TfrxPreparedPage> Beyond;
    TScopedOverride<TfrxReport::TPreviewHandler> Preview{TfrxReport::PreviewHandler(), [&](TfrxReport &R) {
                                                           if (W.Report.KeepPages) {
                                                             Kept = R.PreparedPages();
                                                             return;
                                                           }
                                                           Spooled = R.PreparedPages().empty();
                                                           for (int I = 0; I < R.PreparedPageCount(); ++I)
                                                             FromSpool.push_back(*R.PreparedPage(I));
                                                           Beyond = R.PreparedPage(R.PreparedPageCount());
                                                           // The preview's export button, from the spooled
                                                           // pages.
                                                           TfrxPDFExport Pdf;
                                                           Pdf.FileName =
                                                               W.App.Path(QStringLiteral("preview.pdf"));
                                                           R.Export(Pdf);
                                                           TfrxPreviewForm Form(R);
                                                           Form.Last();
                                                           FormCount = Form.PageCount();
                                                           Status = Form.StatusText();
                                                         }};
    W.Run->PrintLabels(TRunMode::Preview, SampleLabelInput(count, first, total));
    QVERIFY(!W.Report.SpoolPreparedPages); // set for the run's preview only
    // The same labels again, their pages kept in memory.
    W.Report.KeepPages = true;
    W.Run->PrintLabels(TRunMode::Preview, SampleLabelInput(count, first, total));
    QVERIFY(Spooled);
    QCOMPARE(int(FromSpool.size()), pages);
    QCOMPARE(int(Kept.size()), pages);
    QVERIFY(!Beyond);
    QCOMPARE(FormCount, pages);
    QCOMPARE(Status, QStringLiteral("Page %1 of %1").arg(pages));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
      QCOMPARE(TestSupport::PdfPageCount(W.App.Path(QStringLiteral("preview.pdf"))), pages);
    // Text drawn first at a size draws a shade apart from later draws (the
    // glyph cache): every page is drawn once before the drawings compared.
    for (int I = 0; I < pages; ++I)
      frxRenderPage(Kept[size_t(I)], 150), frxRenderPage(FromSpool[size_t(I)], 150);
    for (int I = 0; I < pages; ++I)
      QVERIFY2(frxRenderPage(FromSpool[size_t(I)], 150) == frxRenderPage(Kept[size_t(I)], 150),
               qPrintable(QStringLiteral("page %1 differs").arg(I + 1)));
  }

  void fullTemporaryFolderIsAnError()
  {
    TFullDisk Disk;
    REQUIRE_FULL_DISK(Disk);
    const QString Folder = Disk.Dir().chopped(1);
    TPreviewWorld W(false, true);
    bool Shown_ = false;
    TScopedOverride<TfrxReport::TPreviewHandler> Preview{TfrxReport::PreviewHandler(),
                                                         [&](TfrxReport &) { Shown_ = true; }};
    const QByteArray OldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", Folder.toLocal8Bit());
    Disk.Fill();
    QString Message;
    try {
      W.Run->PrintLabels(TRunMode::Preview, SampleLabelInput(300, 1, 300));
    } catch (const std::exception &E) {
      Message = ExceptionMessage(E);
    }
    qputenv("TMPDIR", OldTemp);
    QVERIFY2(Message.contains(QStringLiteral("print document")) && Message.contains(Folder),
             qPrintable(Message));
    QVERIFY(!Shown_);
    QCOMPARE(W.Report.PreparedPageCount(), 0);
    QVERIFY(!W.Report.PreparedPage(0));
  }
};

QTEST_MAIN(TestPreviewPageSpool)
#include "tst_PreviewPageSpool.moc"
