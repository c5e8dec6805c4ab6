#include "uPrintJobFollower.h"

TPrintJobFollower::TPrintJobFollower(QObject *AParent) : QObject(AParent)
{
  connect(&FTimer, &QTimer::timeout, this, &TPrintJobFollower::Poll);
}

QString TPrintJobFollower::SentText(int AJobId, const QString &AQueue, const QString &ALabels)
{
  return QStringLiteral("%1 sent to %2 (job %3)").arg(ALabels, AQueue).arg(AJobId);
}

QString TPrintJobFollower::Reasons(const TCupsJobStatus &AJob, const TCupsPrinterStatus &APrinter)
{
  // Job reasons that only say what is going on normally.
  static const QStringList Usual = {QStringLiteral("job-printing"),
                                    QStringLiteral("job-incoming"),
                                    QStringLiteral("job-queued"),
                                    QStringLiteral("job-completed-successfully"),
                                    QStringLiteral("job-data-insufficient"),
                                    QStringLiteral("processing-to-stop-point"),
                                    QStringLiteral("job-transforming"),
                                    QStringLiteral("job-queued-for-marker")};
  QStringList L;
  for (const QString &R : AJob.Reasons)
    if (!Usual.contains(R))
      L << TCupsPrintJob::ReasonText(R);
  for (const QString &R : APrinter.StopReasons())
    if (!L.contains(TCupsPrintJob::ReasonText(R)))
      L << TCupsPrintJob::ReasonText(R);
  if (APrinter.Stopped() && !L.contains(TCupsPrintJob::ReasonText(QStringLiteral("paused"))))
    L << TCupsPrintJob::ReasonText(QStringLiteral("paused"));
  const QString Message = !AJob.Message.isEmpty() ? AJob.Message : APrinter.Message;
  if (!Message.isEmpty())
    L << Message;
  L.removeDuplicates();
  return L.join(QStringLiteral("; "));
}

void TPrintJobFollower::Follow(int AJobId, const QString &AQueue, const QString &ALabels)
{
  TJob J;
  J.Id = AJobId;
  J.Queue = AQueue;
  J.Labels = ALabels;
  J.Since.start();
  FJobs.push_back(J);
  if (OnStatus)
    OnStatus(SentText(AJobId, AQueue, ALabels));
  if (!FTimer.isActive())
    FTimer.start(IntervalMs);
}

void TPrintJobFollower::Problem(TJob &AJob, const QString &AText)
{
  if (AText == AJob.LastProblem)
    return;
  AJob.LastProblem = AText;
  if (OnProblem)
    OnProblem(AText);
}

void TPrintJobFollower::Poll()
{
  for (auto It = FJobs.begin(); It != FJobs.end();) {
    TJob &J = *It;
    const TCupsJobStatus S = JobStatus(J.Id);
    const TCupsPrinterStatus P = PrinterStatus(J.Queue);
    const QString Head = QStringLiteral("Print job %1 (%2) on %3").arg(J.Id).arg(J.Labels, J.Queue);
    bool Done = false;
    if (S.State == TCupsJobState::Unknown) {
      Problem(J, Head + QStringLiteral(" is no longer known to the print server; check whether the labels "
                                       "were printed."));
      Done = true;
    } else if (S.Ended()) {
      if (S.State != TCupsJobState::Completed) {
        const QString Why = Reasons(S, P);
        Problem(J, Head + QStringLiteral(" was %1").arg(TCupsPrintJob::StateText(S.State)) +
                       (Why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(Why)));
      }
      Done = true;
    } else {
      const bool Stuck = S.State == TCupsJobState::Stopped || S.State == TCupsJobState::Held || P.Stopped() ||
                         !P.StopReasons().isEmpty();
      const bool Stalled = J.Since.elapsed() >= StallMs && !(S.Message.isEmpty() && P.Message.isEmpty());
      if (Stuck || Stalled) {
        const QString Why = Reasons(S, P);
        Problem(J, Head + QStringLiteral(" is not printing (%1)").arg(TCupsPrintJob::StateText(S.State)) +
                       (Why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(Why)));
      }
    }
    if (Done) {
      const bool Completed = S.State == TCupsJobState::Completed;
      const QString Text =
          SentText(J.Id, J.Queue, J.Labels) + QStringLiteral(": %1").arg(TCupsPrintJob::StateText(S.State));
      const int Id = J.Id;
      It = FJobs.erase(It);
      if (OnStatus)
        OnStatus(Text);
      if (OnJobEnded)
        OnJobEnded(Id, Completed);
    } else {
      ++It;
    }
  }
  if (FJobs.empty())
    FTimer.stop();
}
