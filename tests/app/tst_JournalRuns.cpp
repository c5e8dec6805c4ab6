// Runs and the print journal together: a reprint prints exactly the pieces
// asked for with the data of the entry, in either sheet mode; the command line
// journals prints, exports and refusals, lists the journal, prints manifests in
// one job or refuses them naming every bad line, and says when the journal
// could not take a run that printed.
#include "LabelFixture.h"
#include "PdfInfo.h"
#include "PreparedPagesOf.h"
#include "TPrinters.h"
#include "TScopedOverride.h"
#include "TestPrintQueue.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uCommandLine.h"
#include "uJournalEntries.h"
#include "uLabelPrintRun.h"
#include "uPrintJournalRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace {
TPrintJournalEntry TwentyPieces(bool AFourPerSheet)
{
  TPrintJournalEntry E;
  E.Awb = QStringLiteral("12512345675");
  E.AirLine = QStringLiteral("Air Test");
  E.Destination = QStringLiteral("PRG");
  E.Pieces = 20;
  E.HAirWayBill = QStringLiteral("HX-42");
  E.FirstPiece = 1;
  E.LastPiece = 20;
  E.Labels = 20;
  E.FourPerSheet = AFourPerSheet;
  E.StartPosition = AFourPerSheet ? 3 : 1;
  E.Target = QStringLiteral("LabelPDF");
  E.JobId = 12;
  return E;
}

QStringList Codes(const TfrxReport &R)
{
  QStringList L;
  for (const auto &Page : PreparedPagesOf(R))
    for (const auto &O : Page.Objects)
      if (O.View->Name == u"BarCode")
        L << O.Text;
  return L;
}

QString Code(int APiece)
{
  return QStringLiteral("12512345675%1").arg(APiece, 5, 10, QChar(u'0'));
}

// A run in a temporary application directory, the preview "printing" as its
// print button does (no printer is installed).
struct TReprintWorld
{
  TLabelAppDir App;
  TAplNas Nas;
  TfrxReport Report;
  std::unique_ptr<TLabelPrintRun> Run;
  const TPrinters::TOverride NoPrinters = TPrinters::OverriddenBy({}, -1);
  const TScopedOverride<TfrxReport::TPreviewHandler> Preview{TfrxReport::PreviewHandler(), [](TfrxReport &R) {
                                                               if (R.OnPrintReport)
                                                                 R.OnPrintReport();
                                                             }};

  explicit TReprintWorld(bool AFourPerSheet)
  {
    Nas.PrintLaser = AFourPerSheet;
    Nas.StartovniStitek = 2;
    Run = std::make_unique<TLabelPrintRun>(Report, Nas);
    Run->FallbackResourceDir = App.Path(QStringLiteral("none/"));
    Run->OnWriteIni = [](const TAplNas &) {};
  }
};

// The command line run in this process, its output and exit code.
struct TCommand
{
  int Exit = -1;
  QString Out, Err;
};

TCommand RunCommand(const QStringList &AArgs)
{
  TCommand R;
  const TCommandLine Cmd = ParseCommandLine(AArgs);
  if (Cmd.Kind != ckRun) {
    R.Err = Cmd.Error;
    return R;
  }
  QTextStream Out(&R.Out), Err(&R.Err);
  R.Exit = RunCommandLine(Cmd, Out, Err);
  return R;
}

QList<TPrintJournalEntry> JournalEntries()
{
  TPrintJournal J(TPrintJournal::DefaultFileName());
  return J.Search();
}
} // namespace

Q_DECLARE_METATYPE(TPrintJournalEntry)

class TestJournalRuns : public QObject
{
  Q_OBJECT

private slots:
  void cleanup() { TPrintJournalRecorder::Program().Close(); }

  void reprintPrintsExactlyThosePieces_data()
  {
    QTest::addColumn<TPrintJournalEntry>("entry");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("3-5, 9") << TwentyPieces(false) << "3-5, 9"
                            << QStringList{Code(3), Code(4), Code(5), Code(9)};
    QTest::newRow("piece 7 alone") << TwentyPieces(false) << "7" << QStringList{Code(7)};
    TPrintJournalEntry Reprint = TwentyPieces(false);
    Reprint.PieceList = QStringLiteral("3-5, 9");
    Reprint.FirstPiece = 3;
    Reprint.LastPiece = 9;
    Reprint.Labels = 4;
    QTest::newRow("all of a reprint") << Reprint << "all" << QStringList{Code(3), Code(4), Code(5), Code(9)};
    TPrintJournalEntry FromSeven = TwentyPieces(false);
    FromSeven.FirstPiece = 7;
    FromSeven.LastPiece = 9;
    FromSeven.Labels = 3;
    QTest::newRow("an entry whose pieces start at 7") << FromSeven << "9, 7" << QStringList{Code(7), Code(9)};
  }
  void reprintPrintsExactlyThosePieces()
  {
    QFETCH(TPrintJournalEntry, entry);
    QFETCH(QString, pieces);
    QFETCH(QStringList, codes);
    TReprintWorld W(false);
    const TLabelRunInput In = ReprintInput(entry, pieces, QVariant());
    W.Report.KeepPreparedPages = true; // to read the labels' codes
    W.Run->ExportLabels(W.App.Path(QStringLiteral("reprint.pdf")), In);
    QCOMPARE(Codes(W.Report), codes);
    QCOMPARE(int(W.Report.PreparedPages().size()), int(codes.size())); // one label per page
    // With the data the entry printed, not what the window holds now.
    TLabelRecords Records = W.Run->Records();
    Records.First();
    QCOMPARE(Records.FieldText(QStringLiteral("TotalNumber")), QStringLiteral("20"));
    QCOMPARE(Records.FieldText(QStringLiteral("HAirWayBill")), QStringLiteral("HX-42"));
    QCOMPARE(Records.FieldText(QStringLiteral("AirLine")), QStringLiteral("Air Test"));
    QCOMPARE(Records.FieldText(QStringLiteral("Destination")), QStringLiteral("PRG"));
    // The reprint's own entry names the pieces and, through the caller, its origin.
    const TPrintJournalEntry Own = JournalEntriesForRun(In, W.Nas).front();
    QCOMPARE(Own.Labels, int(codes.size()));
    QList<int> Printed;
    for (const QString &C : codes)
      Printed << C.right(5).toInt();
    QCOMPARE(JournalEntryPieces(Own), Printed);
  }

  // An entry made four per sheet is reprinted in the mode set now: four per
  // sheet from the stored position, which then moves on; one per page, which
  // leaves the stored position alone.
  void reprintOfAFourPerSheetEntry_data()
  {
    QTest::addColumn<bool>("fourPerSheet");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("next");
    QTest::newRow("now four per sheet") << true << 2 << 4 << 1;
    QTest::newRow("now one per page") << false << 3 << 3 << 2;
  }
  void reprintOfAFourPerSheetEntry()
  {
    QFETCH(bool, fourPerSheet);
    QFETCH(int, pages);
    QFETCH(int, records);
    QFETCH(int, next);
    TReprintWorld W(fourPerSheet);
    const TLabelRunInput In =
        ReprintInput(TwentyPieces(true), QStringLiteral("3-4, 9"), W.Nas.StartovniStitek);
    W.Run->PrintLabels(TRunMode::Print, In);
    QVERIFY(W.Run->BylPrint());
    QCOMPARE(Codes(W.Report), (QStringList{Code(3), Code(4), Code(9)}));
    QCOMPARE(W.Run->Records().RecordCount(), records); // position 2: one skipped record before
    QCOMPARE(W.Report.PreparedPageCount(), fourPerSheet ? 1 : pages);
    QCOMPARE(W.Nas.StartovniStitek, next);
    const TPrintJournalEntry Own = JournalEntriesForRun(In, W.Nas).front();
    QCOMPARE(Own.FourPerSheet, fourPerSheet);
    QCOMPARE(Own.StartPosition, fourPerSheet ? 2 : 1);
    QCOMPARE(Own.PieceList, QStringLiteral("3, 4, 9"));
  }

  // Every command-line print, export and refusal is one entry; a reprint names
  // the entry it reprints.
  void commandLineJournalsEveryRun()
  {
    TLabelAppDir App;
    App.WriteSettings({QStringLiteral("PrintLaser=0")});
    const QString Pdf = App.Path(QStringLiteral("a.pdf"));
    TCommand C = RunCommand(
        {"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "3", "--hawb", "H1", "--pdf", Pdf});
    QCOMPARE(C.Exit, 0);
    C = RunCommand({"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "3", "--first", "99999",
                    "--pdf", App.Path(QStringLiteral("refused.pdf"))});
    QCOMPARE(C.Exit, 1);
    C = RunCommand({"--reprint", "1", "--pieces", "2", "--pdf", App.Path(QStringLiteral("r.pdf"))});
    QCOMPARE(C.Exit, 0);
    QVERIFY2(C.Out.contains(QStringLiteral("Reprint of entry 1, pieces 2")), qPrintable(C.Out));
    C = RunCommand({"--reprint", "1", "--pieces", "4", "--pdf", App.Path(QStringLiteral("r2.pdf"))});
    QCOMPARE(C.Exit, 1);
    QVERIFY2(C.Err.contains(QStringLiteral("Piece 4 was not printed in this entry (its pieces: 1 to 3)")),
             qPrintable(C.Err));
    C = RunCommand({"--reprint", "77", "--pieces", "1", "--pdf", App.Path(QStringLiteral("r3.pdf"))});
    QCOMPARE(C.Exit, 1);
    QVERIFY(C.Err.contains(QStringLiteral("no entry 77")));

    const QList<TPrintJournalEntry> E = JournalEntries();
    QCOMPARE(E.size(), 3); // the bad piece and the missing entry refused before a run
    QCOMPARE(E[2].Outcome, TJournalOutcome::Accepted);
    QCOMPARE(E[2].Output, TJournalOutput::Pdf);
    QCOMPARE(E[2].Target, Pdf);
    QCOMPARE(E[2].HAirWayBill, QStringLiteral("H1"));
    QCOMPARE(E[2].Labels, 3);
    QCOMPARE(E[1].Outcome, TJournalOutcome::Refused);
    QVERIFY2(E[1].Reason.contains(QStringLiteral("does not fit into the barcode")), qPrintable(E[1].Reason));
    QVERIFY(!QFile::exists(App.Path(QStringLiteral("refused.pdf"))));
    QCOMPARE(E[0].ReprintOf, E[2].Id);
    QCOMPARE(E[0].FirstPiece, 2);
    QCOMPARE(E[0].Labels, 1);
  }

  void journalListing()
  {
    TLabelAppDir App;
    for (const char *Awb : {"125-1234-5675", "016-1234-5675"})
      QCOMPARE(RunCommand({"--awb", Awb, "--destination", "PRG", "--pieces", "2", "--pdf",
                           App.Path(QStringLiteral("x.pdf"))})
                   .Exit,
               0);
    TCommand C = RunCommand({"--journal", "--format", "json"});
    QCOMPARE(C.Exit, 0);
    const QJsonArray A = QJsonDocument::fromJson(C.Out.toUtf8()).array();
    QCOMPARE(A.size(), 2);
    QCOMPARE(A[0].toObject()[QStringLiteral("awb")].toString(),
             QStringLiteral("016-1234-5675")); // newest first
    for (const char *Key : {"id", "time", "awb", "destination", "pieces", "hawb", "first_piece", "last_piece",
                            "output", "outcome"})
      QVERIFY2(A[0].toObject().contains(QLatin1String(Key)), Key);
    QCOMPARE(A[1].toObject()[QStringLiteral("last_piece")].toInt(), 2);
    QCOMPARE(A[1].toObject()[QStringLiteral("outcome")].toString(), QStringLiteral("accepted"));

    C = RunCommand({"--journal", "--awb", "12512345675", "--format", "csv"});
    QStringList Lines = C.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 2);
    QVERIFY(Lines[0].startsWith(QStringLiteral("id,time,user,host,awb,")));
    QVERIFY(Lines[1].contains(QStringLiteral(",125-1234-5675,")));

    C = RunCommand({"--journal", "--awb", "125-1234"});
    QCOMPARE(C.Out.count(u'\n'), 1);
    QVERIFY(C.Out.contains(QStringLiteral("125-1234-5675  PRG  pieces 1-2 of 2")));
    C = RunCommand({"--journal", "--since", QDate::currentDate().addDays(1).toString(Qt::ISODate)});
    QCOMPARE(C.Out, QString());
    C = RunCommand({"--journal", "--since", QDate::currentDate().toString(Qt::ISODate)});
    QCOMPARE(C.Out.count(u'\n'), 2);
  }

  // One bad row prints nothing and names its line; the journal stays as it was.
  void manifestWithABadRow()
  {
    TLabelAppDir App;
    App.WriteFile(QStringLiteral("m.csv"), "awb;destination;pieces;hawb\n"
                                           "125-1234-5675;PRG;2;\n"
                                           "125-1234-5670;PRG;2;\n"
                                           "125-1234-5675;VIE;x;\n");
    const QString Pdf = App.Path(QStringLiteral("batch.pdf"));
    const TCommand C = RunCommand({"--batch", App.Path(QStringLiteral("m.csv")), "--pdf", Pdf});
    QCOMPARE(C.Exit, 1);
    QVERIFY2(C.Err.contains(
                 QStringLiteral("Line 3: the air waybill number 125-1234-5670 has a wrong check digit")),
             qPrintable(C.Err));
    QVERIFY2(C.Err.contains(QStringLiteral("Line 4: the total number of pieces \"x\"")), qPrintable(C.Err));
    QVERIFY(!C.Err.contains(QStringLiteral("Line 2")));
    QVERIFY(!QFile::exists(Pdf));
    QCOMPARE(JournalEntries().size(), 0);
  }

  // A thousand shipments go out as one document, in file order, each its own
  // journal entry.
  void thousandRowManifestInOneJob()
  {
    TLabelAppDir App;
    QByteArray Csv = "awb,destination,pieces,hawb,labels,first\n";
    for (int I = 0; I < 1000; ++I) {
      // Serial I * 7 keeps the check digit 0 (the first seven digits a multiple of 7).
      const QString Serial = QString::number(I * 7).rightJustified(7, u'0') + u'0';
      Csv += QStringLiteral("125-%1-%2,PRG,%3,H%4,1,%3\n")
                 .arg(Serial.left(4), Serial.mid(4))
                 .arg(I % 5 + 1)
                 .arg(I)
                 .toUtf8();
    }
    App.WriteFile(QStringLiteral("m.csv"), Csv);
    TCommand C = RunCommand({"--batch", App.Path(QStringLiteral("m.csv")), "--dry-run"});
    QCOMPARE(C.Exit, 0);
    QVERIFY2(C.Out.contains(QStringLiteral("1000 shipment(s), 1000 label(s); nothing was printed")),
             qPrintable(C.Out));
    QVERIFY(!QFile::exists(TPrintJournal::DefaultFileName()) || JournalEntries().isEmpty());

    const QString Pdf = App.Path(QStringLiteral("batch.pdf"));
    C = RunCommand({"--batch", App.Path(QStringLiteral("m.csv")), "--position", "1", "--pdf", Pdf});
    QCOMPARE(C.Exit, 0);
    QCOMPARE(TestSupport::PdfPageCount(Pdf), 250); // four per sheet
    const QList<TPrintJournalEntry> E = JournalEntries();
    QCOMPARE(E.size(), 1000);
    QCOMPARE(E.back().HAirWayBill, QStringLiteral("H0")); // the first row, the oldest entry
    QCOMPARE(E.front().HAirWayBill, QStringLiteral("H999"));
    QCOMPARE(E.front().Awb, QStringLiteral("12500069930"));
    QCOMPARE(E.front().FirstPiece, 5);
    QCOMPARE(E.front().StartPosition, 4); // the 1000th label lands bottom right
    for (const TPrintJournalEntry &Entry : E)
      QCOMPARE(Entry.Target, Pdf);
  }

  // On the print server: a manifest is one job whose id every shipment's entry
  // carries; a job waited for is journaled completed; a queue that refuses
  // jobs gives a refused entry with the server's reason.
  void onThePrintServer()
  {
    REQUIRE_PRINT_SERVER();
    TLabelAppDir App;
    TTestPrintQueue Queue;
    QVERIFY(Queue.Created());
    App.WriteSettings({QStringLiteral("PrintLaser=0"), QStringLiteral("DefPrinterName=") + Queue.Name()});
    App.WriteFile(QStringLiteral("m.json"),
                  "[{\"awb\":\"125-1234-5675\",\"destination\":\"PRG\",\"pieces\":2,"
                  "\"hawb\":\"\"},\n{\"awb\":\"016-1234-5675\",\"destination\":\"FRA\","
                  "\"pieces\":1,\"hawb\":\"H\"}]");
    TCommand C = RunCommand(
        {"--batch", App.Path(QStringLiteral("m.json")), "--print", "--title", "tst-journal-batch"});
    QCOMPARE(C.Exit, 0);
    QList<TPrintJournalEntry> E = JournalEntries();
    QCOMPARE(E.size(), 2);
    QVERIFY(E[0].JobId > 0);
    QCOMPARE(E[1].JobId, E[0].JobId);
    QCOMPARE(E[0].Target, Queue.Name());
    QVERIFY2(C.Out.contains(QStringLiteral("sent to %1 (job %2)").arg(Queue.Name()).arg(E[0].JobId)),
             qPrintable(C.Out));

    C = RunCommand({"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1", "--print", "--wait",
                    "--title", "tst-journal-wait"});
    QCOMPARE(C.Exit, 0);
    E = JournalEntries();
    QCOMPARE(E[0].Outcome, TJournalOutcome::Completed);
    QVERIFY(E[0].JobId > E[1].JobId);

    Queue.Reject();
    C = RunCommand({"--reprint", QString::number(E[0].Id), "--pieces", "all", "--print"});
    QCOMPARE(C.Exit, 1);
    E = JournalEntries();
    QCOMPARE(E[0].Outcome, TJournalOutcome::Refused);
    QCOMPARE(E[0].ReprintOf, E[1].Id);
    QCOMPARE(E[0].Target, Queue.Name());
    QVERIFY2(!E[0].Reason.isEmpty() && C.Err.contains(E[0].Reason.left(20)), qPrintable(E[0].Reason));
  }

  // The journal file removed (or replaced) while the program has it open: the
  // next entry goes to a new file, not to the removed one, where it would be lost.
  void journalRemovedWhileOpen()
  {
    TLabelAppDir App;
    const QString Pdf = App.Path(QStringLiteral("a.pdf"));
    const QStringList Args = {"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1", "--pdf",
                              Pdf};
    QCOMPARE(RunCommand(Args).Exit, 0);
    QVERIFY(QFile::remove(TPrintJournal::DefaultFileName()));
    QCOMPARE(RunCommand(Args).Exit, 0);
    QCOMPARE(JournalEntries().size(), 1);
  }

  // A journal that cannot be written does not stop the print; the exit code
  // says the run is not in the journal, and the message comes once.
  void journalFailureAfterPrinting()
  {
    TLabelAppDir App;
    QVERIFY(QDir().mkpath(TPrintJournal::DefaultFileName())); // a folder where the file should be
    TPrintJournalRecorder::Program().ResetNotice();
    const QString Pdf = App.Path(QStringLiteral("a.pdf"));
    TCommand C =
        RunCommand({"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1", "--pdf", Pdf});
    QCOMPARE(C.Exit, 2);
    QVERIFY(QFileInfo(Pdf).size() > 0);
    QCOMPARE(C.Err.count(QStringLiteral("The print journal")), 1);
    QVERIFY(C.Err.contains(QStringLiteral("the labels were printed")));
    C = RunCommand({"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1", "--pdf", Pdf});
    QCOMPARE(C.Exit, 2);
    QCOMPARE(C.Err.count(QStringLiteral("The print journal")), 0); // once per program start
    TPrintJournalRecorder::Program().ResetNotice();
  }
};

QTEST_MAIN(TestJournalRuns)
#include "tst_JournalRuns.moc"
