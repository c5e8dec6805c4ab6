// Following print jobs after the print server accepted them: a job that
// completes ends with its state on the status line and no notice; one that ends
// aborted or canceled, stops, or sits on a printer with a problem gives one
// notice naming the job, its labels and the reason. First with scripted server
// answers, then against the test print server (a queue whose device cannot be
// reached, and one that prints).
#include "TestPrintQueue.h"
#include "TestSupport.h"
#include "uPrintJobFollower.h"

#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

namespace {
// One scripted server answer for a single poll: how the job stands and, at the same moment, how
// its printer stands.
struct TStep
{
  TCupsJobState Job;
  QStringList JobReasons;
  int PrinterState; // 3 idle, 4 processing, 5 stopped
  QStringList PrinterReasons;
  QString PrinterMessage;
};
} // namespace
// The metatype lets QList<TStep> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<TStep>)

class TestPrintJobFollower : public QObject
{
  Q_OBJECT

private slots:
  // Each row gives the server's answers in order, one per poll. The other columns give a fragment
  // of the single expected notice, the final status line, and whether following stops.
  void scriptedServer_data()
  {
    using S = TCupsJobState;
    QTest::addColumn<QList<TStep>>("steps");
    QTest::addColumn<QString>("problem"); // expected in the one notice; empty: no notice
    QTest::addColumn<QString>("last");    // the status line at the end
    QTest::addColumn<bool>("ended");
    // A completed job adds ": completed" to the status line and raises no notice.
    QTest::newRow("completes") << QList<TStep>{{S::Pending, {}, 3, {}, {}},
                                               {S::Processing, {"job-printing"}, 4, {}, {}},
                                               {S::Completed, {"job-completed-successfully"}, 3, {}, {}}}
                               << ""
                               << "3 labels sent to Q (job 7): completed" << true;
    QTest::newRow("aborted") << QList<TStep>{{S::Processing, {}, 4, {}, {}},
                                             {S::Aborted, {"job-aborted-by-system"}, 3, {}, {}}}
                             << "Print job 7 (3 labels) on Q was aborted: aborted by the print server."
                             << "3 labels sent to Q (job 7): aborted" << true;
    QTest::newRow("canceled") << QList<TStep>{{S::Canceled, {"job-canceled-by-user"}, 3, {}, {}}}
                              << "was canceled: canceled by a user"
                              << "3 labels sent to Q (job 7): canceled" << true;
    // The same printer problem is answered on three polls, yet the test allows exactly one notice.
    // The job is still followed afterwards, so its status line gains no ending.
    QTest::newRow("out of paper, once") << QList<TStep>{{S::Processing, {}, 4, {"media-empty-error"}, {}},
                                                        {S::Processing, {}, 4, {"media-empty-error"}, {}},
                                                        {S::Processing, {}, 4, {"media-empty-error"}, {}}}
                                        << "is not printing (printing): out of paper."
                                        << "3 labels sent to Q (job 7)" << false;
    // The printer's message follows its reasons in the notice, after a semicolon.
    QTest::newRow("queue stopped") << QList<TStep>{{S::Pending, {}, 5, {"paused"}, {"Paused by admin"}}}
                                   << "is not printing (waiting): printer stopped; Paused by admin."
                                   << "3 labels sent to Q (job 7)" << false;
    // With no printer reasons given, the printer's own message becomes the reason.
    QTest::newRow("device unreachable")
        << QList<TStep>{{S::Processing, {"job-printing"}, 4, {}, {"The printer may not exist."}}}
        << "is not printing (printing): The printer may not exist."
        << "3 labels sent to Q (job 7)" << false;
    // A job the server no longer knows counts as ended, but not as completed, so OnJobEnded
    // receives false.
    QTest::newRow("forgotten by the server")
        << QList<TStep>{{S::Unknown, {}, 3, {}, {}}} << "is no longer known to the print server"
        << "3 labels sent to Q (job 7): unknown to the print server" << true;
  }
  void scriptedServer()
  {
    QFETCH(QList<TStep>, steps);
    QFETCH(QString, problem);
    QFETCH(QString, last);
    QFETCH(bool, ended);
    TPrintJobFollower F;
    // StallMs is zero here, whereas realServer uses 2000 ms with a 200 ms interval.
    F.StallMs = 0;
    int Step = 0;
    // Both status callbacks stand in for the server. They read the step that Step points to, and
    // the loop below advances Step after each Poll.
    F.JobStatus = [&](int AId) {
      // QCOMPARE returns from the enclosing function when it fails, which cannot compile in a
      // lambda that returns TCupsJobStatus. The inner void lambda gives it a function to return
      // from; the failure is still recorded.
      [&] { QCOMPARE(AId, 7); }();
      TCupsJobStatus S;
      S.State = steps[Step].Job;
      S.Reasons = steps[Step].JobReasons;
      return S;
    };
    F.PrinterStatus = [&](const QString &AQueue) {
      [&] { QCOMPARE(AQueue, QStringLiteral("Q")); }();
      TCupsPrinterStatus P;
      P.Exists = true;
      P.State = steps[Step].PrinterState;
      P.Reasons = steps[Step].PrinterReasons;
      P.Message = steps[Step].PrinterMessage;
      return P;
    };
    QStringList Status, Problems;
    QList<bool> Ended;
    F.OnStatus = [&](const QString &T) { Status << T; };
    F.OnProblem = [&](const QString &T) { Problems << T; };
    F.OnJobEnded = [&](int, bool ACompleted) { Ended << ACompleted; };
    F.Follow(7, QStringLiteral("Q"), QStringLiteral("3 labels"));
    // Follow posts the first status line at once, before any poll.
    QCOMPARE(Status, QStringList{"3 labels sent to Q (job 7)"});
    // The loop ends when the script runs out or the follower stops following, so no step beyond
    // the job's end is ever asked for.
    for (; Step < steps.size() && F.Following(); ++Step)
      F.Poll();
    QCOMPARE(Status.last(), last);
    if (problem.isEmpty()) {
      QVERIFY2(Problems.isEmpty(), qPrintable(Problems.join(u'\n')));
    } else {
      QCOMPARE(Problems.size(), 1);
      QVERIFY2(Problems.front().contains(problem), qPrintable(Problems.front()));
      // Every notice opens with the job id, the labels text and the queue, in that order.
      QVERIFY(Problems.front().startsWith(QStringLiteral("Print job 7 (3 labels) on Q ")));
    }
    // Rows with ended set must have stopped following; the others must still be following after
    // their last step.
    QCOMPARE(F.Following(), !ended);
    if (ended)
      QCOMPARE(Ended, QList<bool>{last.endsWith(u"completed")});
  }

  void realServer()
  {
    // The timer does the asking; nothing blocks between the questions.
    REQUIRE_PRINT_SERVER();
    // The block ends the QPainter and then the QPdfWriter, which finishes the one-page PDF in Pdf
    // before it is submitted.
    QByteArray Pdf;
    {
      QBuffer Buf(&Pdf);
      Buf.open(QIODevice::WriteOnly);
      QPdfWriter W(&Buf);
      QPainter P(&W);
      P.drawRect(100, 100, 100, 100);
    }
    TTestPrintQueue Good;
    // A socket device on a local port that nothing listens on gives a queue whose device cannot be
    // reached.
    TTestPrintQueue Unreachable(QStringLiteral("socket://127.0.0.1:%1").arg(TTestPrintQueue::UnusedPort()));
    QVERIFY(Good.Created() && Unreachable.Created());
    TPrintJobFollower F;
    F.IntervalMs = 200;
    F.StallMs = 2000;
    QStringList Problems;
    QList<int> Completed;
    F.OnProblem = [&](const QString &T) { Problems << T; };
    F.OnJobEnded = [&](int AId, bool AOk) {
      if (AOk)
        Completed << AId;
    };
    const int GoodId =
        TCupsPrintJob(Good.Name(), QStringLiteral("follow-good")).Submit(Pdf, TCupsDocumentFormat::Pdf);
    const int BadId =
        TCupsPrintJob(Unreachable.Name(), QStringLiteral("follow-bad")).Submit(Pdf, TCupsDocumentFormat::Pdf);
    F.Follow(GoodId, Good.Name(), QStringLiteral("1 label"));
    F.Follow(BadId, Unreachable.Name(), QStringLiteral("2 labels"));
    // The QTRY macros keep the event loop running while they wait up to 30 s, so the follower's
    // timer can poll in the meantime.
    QTRY_COMPARE_WITH_TIMEOUT(Completed, QList<int>{GoodId}, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!Problems.isEmpty(), 30000);
    // The notice must concern the unreachable job, identified by its id, "2 labels" and the queue
    // name.
    QVERIFY2(Problems.front().startsWith(QStringLiteral("Print job %1 (2 labels) on %2 is not printing")
                                             .arg(BadId)
                                             .arg(Unreachable.Name())),
             qPrintable(Problems.front()));
    // A printing problem does not end following; the unreachable job is still being watched.
    QVERIFY(F.Following());
  }
};

// QTEST_MAIN creates the application object whose event loop the QTRY waits run.
QTEST_MAIN(TestPrintJobFollower)
#include "tst_PrintJobFollower.moc"
