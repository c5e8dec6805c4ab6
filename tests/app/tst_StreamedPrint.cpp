// A print run hands its pages to the print job as they are made instead of
// keeping them: what reaches the printer is what the same pages prepared first
// make (the ZPL document byte for byte, copies as whole sets in piece order;
// the PDF to the same pixels; the preview's print button, which prints the
// pages it holds in its spool file, sends the same), the run knows its job and
// its pages as before, and a run that fails while preparing, or whose document does not fit the
// temporary folder, leaves no job on the print server.
// The printer is a raw test queue whose device is a listener of the test, so
// the bytes compared are the bytes sent.
#include "FullDisk.h"
#include "LabelFixture.h"
#include "LabelRunInput.h"
#include "PreparedPagesOf.h"
#include "TPrinterCaps.h"
#include "TScopedOverride.h"
#include "TestPrintQueue.h"
#include "TestSupport.h"
#include "ZplListener.h"
#include "report/frxExport.h"
#include "report/frxReport.h"
#include "report/frxZPLExport.h"
#include "uAplNas.h"
#include "uLabelPrintRun.h"
#include "uPrinterSetup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every print job of the queue the server knows, ended ones included.
int JobsEver(const QString &AQueue)
{
  return TestSupport::RunProgram(QStringLiteral("lpstat"),
                                 {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), AQueue})
      .split(u'\n', Qt::SkipEmptyParts)
      .size();
}

// The label program on a queue of its own, set up for ZPL or for the driver
// (PDF), with a logo footer (a graphic on every label) and offsets; the
// preview keeps the pages it is shown.
struct TPrintWorld
{
  TLabelAppDir App;
  TZplListener Printer;
  TTestPrintQueue Queue{Printer.Device(), true, QStringLiteral("StreamedPrint")};
  TAplNas Nas;
  TKeepingReport Report;
  std::unique_ptr<TLabelPrintRun> Run;
  std::vector<TfrxPreparedPage> Previewed;
  bool PreviewSpooled = false;   // the preview held its pages in its spool file
  bool PrintFromPreview = false; // as its print button does, with the pages it holds
  TScopedOverride<TfrxReport::TPreviewHandler> Preview{TfrxReport::PreviewHandler(), [this](TfrxReport &R) {
                                                         PreviewSpooled = R.PreparedPages().empty();
                                                         Previewed = PreparedPagesOf(R);
                                                         if (PrintFromPreview)
                                                           R.Print();
                                                       }};

  TPrintWorld(bool AZpl, bool AFourPerSheet)
  {
    const QString LogoFile = App.WriteLogo();
    App.WriteFile(QStringLiteral("Parvela.ini"),
                  QStringLiteral("[options]\r\nPrintLaser=%1\r\nTypZapatiStitku=2\r\nFileNameLogo=%2\r\n"
                                 "DefPrinterName=%3\r\n[printer %3]\r\nLanguage=%4\r\nDpi=203\r\n"
                                 "OffsetXmm=2\r\nOffsetYmm=-1.5\r\n")
                      .arg(AFourPerSheet ? 1 : 0)
                      .arg(LogoFile, Queue.Name(), AZpl ? QStringLiteral("zpl") : QStringLiteral("driver"))
                      .toUtf8());
    ReadIni(Nas);
    Run = std::make_unique<TLabelPrintRun>(Report, Nas);
    Run->OnWriteIni = [](const TAplNas &) {};
  }

  // The pages of the same labels, prepared whole and kept in memory.
  std::vector<TfrxPreparedPage> PreparedPages(int ACount)
  {
    const bool Print = PrintFromPreview;
    PrintFromPreview = false;
    Report.KeepPages = true;
    Run->PrintLabels(TRunMode::Preview, SampleLabelInput(ACount));
    Report.KeepPages = false;
    PrintFromPreview = Print;
    return Previewed;
  }
};

QList<QImage> Rendered(const QByteArray &APdf, const QString &ADir, const QString &AName)
{
  const QString Pdf = ADir + u'/' + AName + QStringLiteral(".pdf");
  QFile F(Pdf);
  if (!F.open(QIODevice::WriteOnly) || F.write(APdf) != APdf.size())
    return {};
  F.close();
  TestSupport::RunProgram(QStringLiteral("pdftoppm"), {"-r", "150", "-png", Pdf, ADir + u'/' + AName});
  QList<QImage> Pages;
  for (const QString &Png : QDir(ADir).entryList({AName + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
    Pages << QImage(ADir + u'/' + Png);
  return Pages;
}
} // namespace

class TestStreamedPrint : public QObject
{
  Q_OBJECT
private slots:
  void init() { REQUIRE_PRINT_SERVER(); }

  void zplIsTheDocumentOfThePreparedPages_data()
  {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("one set") << 1 << false;
    QTest::newRow("two sets") << 2 << false;
    QTest::newRow("two sets from the preview") << 2 << true;
  }
  void zplIsTheDocumentOfThePreparedPages()
  {
    QFETCH(int, copies);
    QFETCH(bool, fromPreview);
    TPrintWorld W(true, false);
    QVERIFY(W.Queue.Created());
    W.Report.PrintOptions.Copies = copies;
    W.PrintFromPreview = fromPreview;
    int Sent = 0, SentLabels = 0;
    W.Run->OnJobSent = [&](int AJobId, const QString &, int ALabels) {
      Sent = AJobId;
      SentLabels = ALabels;
    };
    W.Run->PrintLabels(fromPreview ? TRunMode::Preview : TRunMode::Print, SampleLabelInput(5));
    QVERIFY(W.Run->BylPrint());
    QVERIFY(W.Run->JobId() > 0);
    QCOMPARE(Sent, W.Run->JobId());
    QCOMPARE(SentLabels, 5);
    QCOMPARE(W.Run->JobPrinter(), W.Queue.Name());
    QCOMPARE(W.Report.PreparedPageCount(), 5);
    // A print lets the pages go as they are made; the preview holds them in
    // its spool file.
    QCOMPARE(int(W.Report.PreparedPages().size()), 0);
    QCOMPARE(W.PreviewSpooled, fromPreview);
    const QList<QByteArray> Docs = W.Printer.WaitForDocuments(1);
    QCOMPARE(Docs.size(), 1);

    TfrxZPLExport Zpl;
    const TPrinterSetup Setup = ReadPrinterSetup(W.Queue.Name());
    Zpl.Dpi = Setup.Dpi;
    Zpl.OffsetXmm = Setup.OffsetXmm;
    Zpl.OffsetYmm = Setup.OffsetYmm;
    Zpl.Copies = copies;
    const QByteArray Want = Zpl.Document(W.PreparedPages(5));
    QCOMPARE(Want.count("^XA"), 5 * copies);
    QCOMPARE(Want.count("~DG"), 1); // the logo, stored once
    QVERIFY2(Docs[0] == Want, qPrintable(QStringLiteral("%1 bytes sent, %2 made from the prepared pages")
                                             .arg(Docs[0].size())
                                             .arg(Want.size())));
  }

  void pdfRendersAsThePreparedPages_data()
  {
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("printed") << false;
    QTest::newRow("from the preview") << true;
  }
  void pdfRendersAsThePreparedPages()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QSKIP("pdftoppm (poppler-utils) is not installed");
    QFETCH(bool, fromPreview);
    TPrintWorld W(false, true);
    QVERIFY(W.Queue.Created());
    W.PrintFromPreview = fromPreview;
    W.Run->PrintLabels(fromPreview ? TRunMode::Preview : TRunMode::Print, SampleLabelInput(6));
    QVERIFY(W.Run->JobId() > 0);
    QCOMPARE(W.Report.PreparedPageCount(), 2);
    QCOMPARE(W.PreviewSpooled, fromPreview);
    const QList<QByteArray> Docs = W.Printer.WaitForDocuments(1);
    QCOMPARE(Docs.size(), 1);

    const TPrinterSetup Setup = ReadPrinterSetup(W.Queue.Name());
    const QByteArray Want =
        frxPdfBytes(W.PreparedPages(6), W.Report.DocumentTitle(), 1200,
                    TPrinterCaps::Resolution(W.Queue.Name()), QPointF(Setup.OffsetXmm, Setup.OffsetYmm));
    QTemporaryDir Dir;
    const QList<QImage> Got = Rendered(Docs[0], Dir.path(), QStringLiteral("sent"));
    const QList<QImage> Pages = Rendered(Want, Dir.path(), QStringLiteral("prepared"));
    QCOMPARE(Got.size(), 2);
    QCOMPARE(Pages.size(), 2);
    for (int I = 0; I < Got.size(); ++I)
      QVERIFY2(Got[I] == Pages[I], qPrintable(QStringLiteral("sheet %1 differs").arg(I + 1)));
  }

  void failureWhilePreparingLeavesNoJob_data()
  {
    QTest::addColumn<bool>("zpl");
    QTest::newRow("ZPL") << true;
    QTest::newRow("PDF through the driver") << false;
  }
  void failureWhilePreparingLeavesNoJob()
  {
    // The logo file goes away while the seventh label is made: the labels
    // before it are in the print job's document already, yet nothing of the
    // run reaches the print server.
    QFETCH(bool, zpl);
    TPrintWorld W(zpl, !zpl);
    QVERIFY(W.Queue.Created());
    const auto Own = W.Report.OnBeforePrint;
    int Labels = 0;
    W.Report.OnBeforePrint = [&](TfrxComponent *S) {
      if (S->Name == u"frxMasterData" && ++Labels == 7)
        QFile::remove(W.Nas.FileNameLogo);
      Own(S);
    };
    int Sent = 0;
    W.Run->OnJobSent = [&](int, const QString &, int) { ++Sent; };
    try {
      W.Run->PrintLabels(TRunMode::Print, SampleLabelInput(12));
      QFAIL("the run printed without its logo");
    } catch (const std::exception &E) {
      QVERIFY2(ExceptionMessage(E).contains(QStringLiteral("Logo file not found")),
               qPrintable(ExceptionMessage(E)));
    }
    QCOMPARE(Labels, 7);
    QVERIFY(!W.Run->BylPrint());
    QCOMPARE(W.Run->JobId(), 0);
    QCOMPARE(W.Report.LastJobId(), 0);
    QCOMPARE(Sent, 0);
    QCOMPARE(W.Nas.StartovniStitek, 1);
    QCOMPARE(JobsEver(W.Queue.Name()), 0);
    QVERIFY(W.Printer.WaitForDocuments(1, 1000).isEmpty());
  }

  void fullTemporaryFolderLeavesNoJob_data()
  {
    QTest::addColumn<bool>("zpl");
    QTest::newRow("ZPL") << true;
    QTest::newRow("PDF through the driver") << false;
  }
  void fullTemporaryFolderLeavesNoJob()
  {
    // The print document waits in the temporary folder: when the disk is full
    // the run says so, and a document with a part missing never prints.
    QFETCH(bool, zpl);
    TFullDisk Disk;
    REQUIRE_FULL_DISK(Disk);
    TPrintWorld W(zpl, !zpl);
    QVERIFY(W.Queue.Created());
    const QByteArray OldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", Disk.Dir().toLocal8Bit());
    Disk.Fill();
    QString Message;
    try {
      W.Run->PrintLabels(TRunMode::Print, SampleLabelInput(40));
    } catch (const std::exception &E) {
      Message = ExceptionMessage(E);
    }
    qputenv("TMPDIR", OldTemp);
    QVERIFY2(Message.contains(QStringLiteral("print document")) && Message.contains(Disk.Dir().chopped(1)),
             qPrintable(Message));
    QVERIFY(!W.Run->BylPrint());
    QCOMPARE(W.Run->JobId(), 0);
    QCOMPARE(JobsEver(W.Queue.Name()), 0);
  }
};

QTEST_MAIN(TestStreamedPrint)
#include "tst_StreamedPrint.moc"
