#pragma once
// Follows the print jobs the program handed to the print server until they end,
// without blocking: a timer asks the server about every job still open about
// once a second. The operator learns when a job completed, and gets a notice
// naming the job, its labels and the reason when it ends aborted or canceled,
// stops, or sits on a printer that reports a problem (out of paper, offline,
// door open, cannot be reached). The window only shows what this class says;
// tests drive Poll() without one.
#include "TCupsPrintJob.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class TPrintJobFollower : public QObject
{
  Q_OBJECT

public:
  explicit TPrintJobFollower(QObject *AParent = nullptr);

  // Starts following a job the server accepted; ALabels names what it prints
  // ("3 labels for 125-1234-5675"). Sends the "sent" status text at once.
  void Follow(int AJobId, const QString &AQueue, const QString &ALabels);
  bool Following() const { return !FJobs.empty(); }
  // One round of questions to the server (the timer's tick).
  void Poll();

  int IntervalMs = 1000;
  // A job not ended after this long whose printer has a message (a device that
  // cannot be reached says so only there) is reported once.
  int StallMs = 15000;

  // The status line: "N labels sent to QUEUE (job ID)", then the end state.
  std::function<void(const QString &AText)> OnStatus;
  // A problem the operator must see (shown without blocking the window).
  std::function<void(const QString &AText)> OnProblem;
  // A job that ended: true when it completed.
  std::function<void(int AJobId, bool ACompleted)> OnJobEnded;

  // The server questions; tests put their own in place.
  std::function<TCupsJobStatus(int AJobId)> JobStatus = &TCupsPrintJob::JobStatus;
  std::function<TCupsPrinterStatus(const QString &AQueue)> PrinterStatus = &TCupsPrintJob::PrinterStatus;

  static QString SentText(int AJobId, const QString &AQueue, const QString &ALabels);
  // Why a job does not print, in the operator's words (empty: no known reason).
  static QString Reasons(const TCupsJobStatus &AJob, const TCupsPrinterStatus &APrinter);

private:
  struct TJob
  {
    int Id = 0;
    QString Queue, Labels;
    QElapsedTimer Since;
    QString LastProblem; // reported once until it changes
  };
  void Problem(TJob &AJob, const QString &AText);

  std::vector<TJob> FJobs;
  QTimer FTimer;
};
