// A print server snapshot answers the queue list and each queue's description
// as the server does, asking once for as long as it is open; a snapshot for
// work that prints nothing never asks; and whatever a snapshot holds, a job
// still meets the queue's present state (stopped, not accepting, gone).
#include "PdfInfo.h"
#include "SysExceptions.h"
#include "TCupsPrintJob.h"
#include "TPrintServerSnapshot.h"
#include "TPrinterCaps.h"
#include "TPrinters.h"
#include "TestPrintQueue.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

namespace {
// What the callers of a print run ask, in the order a run asks it.
struct TAnswers
{
  QStringList Names;
  QString Current;
  double LabelDpi = 0;
  QMarginsF A4Margins;
  bool operator==(const TAnswers &) const = default;
};

TAnswers Ask()
{
  TAnswers A;
  // Test programs running alongside add and remove queues of their own, named
  // after their process ("…_<pid>" or "…_<pid>_<n>"): only the print server's
  // lasting queues can be compared between two askings.
  static const QRegularExpression Transient(QStringLiteral("_\\d+(_\\d+)?$"));
  for (const QString &Name : TPrinters::Printers())
    if (!Transient.match(Name).hasMatch())
      A.Names << Name;
  A.Current = TPrinters::CurrentPrinterName();
  A.LabelDpi = TPrinterCaps::Resolution(QStringLiteral("LabelPDF"));
  A.A4Margins = TPrinterCaps::UnprintableMargins(QStringLiteral("A4PDF"), QSizeF(210, 297));
  return A;
}
} // namespace

class TestPrintServerSnapshot : public QObject
{
  Q_OBJECT

private slots:
  void init() { REQUIRE_PRINT_SERVER(); }

  void answersAsTheServerAskingOnce()
  {
    const int Before = TPrintServerSnapshot::QuestionsAsked();
    const TAnswers Direct = Ask();
    const int DirectQuestions = TPrintServerSnapshot::QuestionsAsked() - Before;
    QVERIFY(Direct.Names.contains(QStringLiteral("LabelPDF")));
    QVERIFY(Direct.LabelDpi > 0);

    TPrintServerSnapshot Snapshot;
    const int Start = TPrintServerSnapshot::QuestionsAsked();
    QCOMPARE(Ask(), Direct);
    // The list once, then one description per queue (their entries come
    // from the list); asking again, or from a snapshot opened inside, asks
    // nothing more.
    QCOMPARE(TPrintServerSnapshot::QuestionsAsked() - Start, 3);
    {
      TPrintServerSnapshot Inner;
      QCOMPARE(TPrintServerSnapshot::Current(), &Snapshot);
      QCOMPARE(Ask(), Direct);
    }
    QCOMPARE(TPrintServerSnapshot::Current(), &Snapshot);
    QCOMPARE(TPrintServerSnapshot::QuestionsAsked() - Start, 3);
    QVERIFY2(DirectQuestions > 3, qPrintable(QString::number(DirectQuestions)));
  }

  void workThatPrintsNothingAsksNothing()
  {
    const int Before = TPrintServerSnapshot::QuestionsAsked();
    {
      TPrintServerSnapshot Snapshot(TPrintServerSnapshot::psNoServer);
      QCOMPARE(Ask(), TAnswers());
      QCOMPARE(TPrinters::PrinterIndex(), -1);
    }
    QCOMPARE(TPrintServerSnapshot::QuestionsAsked(), Before);
    QCOMPARE(TPrintServerSnapshot::Current(), nullptr);
  }

  void aJobMeetsTheQueueAsItIsNow_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("ready") << ""
                           << "";
    QTest::newRow("rejecting since") << "reject"
                                     << "not accepting jobs";
    QTest::newRow("stopped since") << "disable"
                                   << "stopped";
    QTest::newRow("deleted since") << "remove"
                                   << "no such printer";
  }
  void aJobMeetsTheQueueAsItIsNow()
  {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    TTestPrintQueue Queue;
    QVERIFY(Queue.Created());
    const QString Name = Queue.Name();
    TPrintServerSnapshot Snapshot;
    // A run has looked at the queue before it changes.
    QVERIFY(TPrinters::Printers().contains(Name));
    QVERIFY(TPrintServerSnapshot::Queue(Name));
    if (how == QLatin1String("reject"))
      Queue.Reject();
    else if (how == QLatin1String("disable"))
      Queue.Disable();
    else if (how == QLatin1String("remove"))
      Queue.Remove();
    TCupsPrintJob Job(Name, QStringLiteral("snapshot"));
    try {
      const int Id =
          Job.Submit(TestSupport::SmallPdf(QStringLiteral("snapshot test")), TCupsDocumentFormat::Pdf);
      QVERIFY2(reason.isEmpty(), "a job on a changed queue was taken");
      QVERIFY(Id > 0);
      // On the queue it was meant for.
      const QString Jobs =
          TestSupport::RunProgram(QStringLiteral("lpstat"),
                                  {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), Name});
      QVERIFY2(Jobs.contains(QStringLiteral("%1-%2 ").arg(Name).arg(Id)), qPrintable(Jobs));
    } catch (const EInOutError &E) {
      QVERIFY2(!reason.isEmpty(), qPrintable(E.Message()));
      QVERIFY2(E.Message().contains(u'"' + Name + u'"'), qPrintable(E.Message()));
      QVERIFY2(E.Message().contains(reason), qPrintable(E.Message()));
      QCOMPARE(Job.JobId(), 0);
    }
  }
};

QTEST_MAIN(TestPrintServerSnapshot)
#include "tst_TPrintServerSnapshot.moc"
