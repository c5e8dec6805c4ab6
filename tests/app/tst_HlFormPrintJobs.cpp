// The main window against the test print server: a print the server refuses
// (queue rejecting jobs, stopped, deleted) is an error naming the queue and the
// reason, and leaves the typed values and the start position as they were; an
// accepted job moves the start position as before and shows "N labels sent to
// QUEUE (job ID)", then its end state; a job on a device that cannot be reached
// gives a notice naming the job; one canceled before it printed sets the start
// position back and says so; a configured printer that is gone is asked
// about before anything prints elsewhere.
#include "DBCtrlsEh.h"
#include "LabelFixture.h"
#include "TMaskEdit.h"
#include "TScopedOverride.h"
#include "TestPrintQueue.h"
#include "TestSupport.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uHlFormParvela.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
// The values an operator typed; compared before and after a run.
QStringList Typed(const TfHlFormParvela &F)
{
  return {F.editAwbNumber->Text(),
          F.editDestination->text(),
          F.editTotalNumberPieces->text(),
          F.editHAirWayBill->text(),
          F.editNumberOfLable->Value().toString(),
          F.editPrvniCisloStitku->Value().toString(),
          F.editPozice->Value().toString()};
}

void Type(TfHlFormParvela &F)
{
  // A known airline: an unknown prefix would first be asked about.
  if (F.mdAirLines.RecordCount() == 0) {
    F.mdAirLines.Append();
    F.mdAirLines.FieldByName(QStringLiteral("Kod"))->SetAsString(QStringLiteral("125"));
    F.mdAirLines.FieldByName(QStringLiteral("nazev"))->SetAsString(QStringLiteral("British Airways"));
    F.mdAirLines.Post();
  }
  F.editAwbNumber->SetText(QStringLiteral("125-1234-5675"));
  F.editDestination->setText(QStringLiteral("PRG"));
  F.editTotalNumberPieces->setText(QStringLiteral("2"));
  F.editHAirWayBill->setText(QStringLiteral("H-1"));
}

int StoredStart(const TLabelAppDir &App)
{
  const QByteArray Ini = App.ReadFile(QStringLiteral("Parvela.ini"));
  const qsizetype At = Ini.indexOf("StartovniStitek=");
  return At < 0 ? -1 : Ini.mid(At + 16, 1).toInt();
}
} // namespace

class TestHlFormPrintJobs : public QObject
{
  Q_OBJECT

private slots:
  void init() { REQUIRE_PRINT_SERVER(); }

  void refusedPrintChangesNothing_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("rejecting") << "reject"
                               << "not accepting jobs";
    QTest::newRow("stopped") << "disable"
                             << "stopped";
    QTest::newRow("deleted while the window is open") << "remove"
                                                      << "";
  }
  void refusedPrintChangesNothing()
  {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    TLabelAppDir App;
    TTestPrintQueue Queue;
    QVERIFY(Queue.Created());
    App.WriteSettings(
        {"TypZapatiStitku=1", "DefPrinterName=" + Queue.Name(), "PrintLaser=1", "StartovniStitek=3"});
    const QByteArray Settings = App.ReadFile(QStringLiteral("Parvela.ini"));
    TfHlFormParvela F;
    Type(F);
    const QStringList Before = Typed(F);
    // A queue deleted after the window opened is no longer installed: the
    // window asks before printing elsewhere, and the operator says no.
    QStringList Asked;
    F.AskPrintElsewhere = [&](const QString &AMissing, const QString &) {
      Asked << AMissing;
      return false;
    };
    if (how == u"reject")
      Queue.Reject();
    else if (how == u"disable")
      Queue.Disable();
    else
      Queue.Remove();
    QString Outcome = QStringLiteral("printed");
    try {
      F.PrintLabels(false, false);
    } catch (const EInOutError &E) {
      Outcome = E.Message();
    } catch (const EAbort &) {
      Outcome = QStringLiteral("asked: ") + Asked.join(u',');
    }
    if (how == u"remove") {
      QCOMPARE(Outcome, QStringLiteral("asked: ") + Queue.Name());
    } else {
      QVERIFY2(Outcome.contains(u'"' + Queue.Name() + u'"') && Outcome.contains(reason), qPrintable(Outcome));
      QVERIFY(Asked.isEmpty());
    }
    QCOMPARE(Typed(F), Before);
    QCOMPARE(App.ReadFile(QStringLiteral("Parvela.ini")), Settings);
    QCOMPARE(AplNas.StartovniStitek, 3);
    QVERIFY(!F.PrintJobFollower.Following());
  }

  void acceptedJobMovesStartAndReports()
  {
    TLabelAppDir App;
    TTestPrintQueue Queue;
    QVERIFY(Queue.Created());
    App.WriteSettings(
        {"TypZapatiStitku=1", "DefPrinterName=" + Queue.Name(), "PrintLaser=1", "StartovniStitek=3"});
    TfHlFormParvela F;
    Type(F);
    F.PrintRun().DocumentTitle = QStringLiteral("pi-window-%1").arg(QCoreApplication::applicationPid());
    QStringList Notices;
    F.ShowPrintNotice = [&](const QString &T) { Notices << T; };
    F.PrintLabels(false, false);
    const int Job = F.PrintRun().JobId();
    QVERIFY(Job > 0);
    // Positions 1 and 2 skipped, labels on 3 and 4: the next sheet starts at 1.
    QCOMPARE(StoredStart(App), 1);
    QCOMPARE(F.editPozice->Value(), QVariant(1));
    const QString Sent =
        QStringLiteral("2 labels for 125-1234-5675 sent to %1 (job %2)").arg(Queue.Name()).arg(Job);
    QCOMPARE(F.labelPrintStatus->toolTip(), Sent);
    QTRY_COMPARE_WITH_TIMEOUT(F.labelPrintStatus->toolTip(), Sent + QStringLiteral(": completed"), 30000);
    QVERIFY2(Notices.isEmpty(), qPrintable(Notices.join(u'\n')));
    // The sheet was used: the moved start position stays.
    QCOMPARE(StoredStart(App), 1);
    QCOMPARE(F.editPozice->Value(), QVariant(1));
  }

  void canceledJobSetsStartBack()
  {
    // The device cannot be reached, so the queue stops with the job pending
    // after the server accepted it; then the job is canceled before anything
    // printed, and the sheet is still unused.
    TLabelAppDir App;
    TTestPrintQueue Queue(QStringLiteral("socket://127.0.0.1:%1").arg(TTestPrintQueue::UnusedPort()));
    QVERIFY(Queue.Created());
    App.WriteSettings(
        {"TypZapatiStitku=1", "DefPrinterName=" + Queue.Name(), "PrintLaser=1", "StartovniStitek=3"});
    TfHlFormParvela F;
    Type(F);
    F.PrintRun().DocumentTitle = QStringLiteral("pi-cancel-%1").arg(QCoreApplication::applicationPid());
    QStringList Notices;
    F.ShowPrintNotice = [&](const QString &T) { Notices << T; };
    F.PrintJobFollower.IntervalMs = 200;
    F.PrintLabels(false, false);
    const int Job = F.PrintRun().JobId();
    QVERIFY(Job > 0);
    QCOMPARE(StoredStart(App), 1);
    QCOMPARE(F.editPozice->Value(), QVariant(1));
    QVERIFY(TCupsPrintJob::CancelJob(Job));
    QTRY_VERIFY_WITH_TIMEOUT(!F.PrintJobFollower.Following(), 30000);
    QVERIFY2(!Notices.isEmpty() && Notices.last().startsWith(QStringLiteral("Print job %1 ").arg(Job)) &&
                 Notices.last().contains(QStringLiteral(" was canceled")) &&
                 Notices.last().endsWith(QStringLiteral("The start position was set back to 3.")),
             qPrintable(Notices.join(u'\n')));
    QCOMPARE(StoredStart(App), 3);
    QCOMPARE(F.editPozice->Value(), QVariant(3));
    QCOMPARE(AplNas.StartovniStitek, 3);
  }

  void previewPrintsOnTheConfiguredQueue_data()
  {
    QTest::addColumn<bool>("designer");
    QTest::newRow("System > Preview") << false;
    QTest::newRow("the designer's preview") << true;
  }
  void previewPrintsOnTheConfiguredQueue()
  {
    // The print button of a preview sends the job where a direct print would,
    // whatever the engine was last set to, and it is followed the same way.
    QFETCH(bool, designer);
    TLabelAppDir App;
    TTestPrintQueue Queue;
    QVERIFY(Queue.Created());
    App.WriteSettings(
        {"TypZapatiStitku=1", "DefPrinterName=" + Queue.Name(), "PrintLaser=1", "StartovniStitek=1"});
    TfHlFormParvela F;
    Type(F);
    F.frxReport.PrinterIndex = 0; // what an earlier run may have left behind
    F.frxReport.PrinterName = QStringLiteral("A4PDF");
    const auto PrintFromPreview = [](TfrxReport &R) {
      R.PrepareReport(true);
      R.Print();
    };
    {
      TScopedOverride Preview(TfrxReport::PreviewHandler(), PrintFromPreview);
      TScopedOverride Designer(TfrxReport::DesignerHandler(),
                               [&](TfrxReport &R, bool) { PrintFromPreview(R); });
      F.PrintLabels(designer, !designer);
    }
    QCOMPARE(F.PrintRun().JobPrinter(), Queue.Name());
    QVERIFY(F.PrintRun().JobId() > 0);
    QCOMPARE(StoredStart(App), 3);
    QVERIFY(F.labelPrintStatus->toolTip().contains(QStringLiteral("sent to %1 (job ").arg(Queue.Name())));
  }

  void unreachableDeviceGivesNotice()
  {
    TLabelAppDir App;
    TTestPrintQueue Queue(QStringLiteral("socket://127.0.0.1:%1").arg(TTestPrintQueue::UnusedPort()));
    QVERIFY(Queue.Created());
    App.WriteSettings({"TypZapatiStitku=1", "DefPrinterName=" + Queue.Name(), "PrintLaser=0"});
    TfHlFormParvela F;
    Type(F);
    QStringList Notices;
    F.ShowPrintNotice = [&](const QString &T) { Notices << T; };
    F.PrintJobFollower.StallMs = 1000;
    F.PrintLabels(false, false);
    const int Job = F.PrintRun().JobId();
    QVERIFY(Job > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!Notices.isEmpty(), 30000);
    QVERIFY2(Notices.front().startsWith(
                 QStringLiteral("Print job %1 (2 labels for 125-1234-5675) on %2 is not printing")
                     .arg(Job)
                     .arg(Queue.Name())),
             qPrintable(Notices.front()));
  }

  void printerGoneAsksFirst_data()
  {
    QTest::addColumn<bool>("print");
    QTest::newRow("cancel") << false;
    QTest::newRow("print on the default") << true;
  }
  void printerGoneAsksFirst()
  {
    QFETCH(bool, print);
    TLabelAppDir App;
    const QString Gone = QStringLiteral("pi_gone_%1").arg(QCoreApplication::applicationPid());
    App.WriteSettings({"TypZapatiStitku=1", "DefPrinterName=" + Gone, "PrintLaser=0"});
    TfHlFormParvela F;
    Type(F);
    F.PrintRun().DocumentTitle = QStringLiteral("pi-gone-%1").arg(QCoreApplication::applicationPid());
    QStringList Asked;
    F.AskPrintElsewhere = [&](const QString &AMissing, const QString &ADefault) {
      Asked << AMissing << ADefault;
      return print;
    };
    const QByteArray Settings = App.ReadFile(QStringLiteral("Parvela.ini"));
    try {
      F.PrintLabels(false, false);
      QVERIFY(print);
    } catch (const EAbort &) {
      QVERIFY(!print);
    }
    QCOMPARE(Asked, QStringList({Gone, QStringLiteral("LabelPDF")}));
    QCOMPARE(App.ReadFile(QStringLiteral("Parvela.ini")), Settings);
    if (print) {
      QCOMPARE(F.PrintRun().JobPrinter(), QStringLiteral("LabelPDF"));
      QVERIFY(F.labelPrintStatus->toolTip().contains(QStringLiteral("sent to LabelPDF (job ")));
    } else {
      QCOMPARE(F.PrintRun().JobId(), 0);
      QVERIFY(F.labelPrintStatus->toolTip().isEmpty());
    }
  }
};

QTEST_MAIN(TestHlFormPrintJobs)
#include "tst_HlFormPrintJobs.moc"
