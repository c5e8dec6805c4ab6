#pragma once
// One print job handed to the print server (CUPS) through libcups, so that the
// program knows the job's id and the server's answer, and can follow the job
// afterwards. Qt's print engine hides both: a refused job looks printed there.
//
// A job is submitted whole: a document already made (a PDF, or printer commands
// sent raw to the device), in memory or read from a file, goes to a named queue
// with a title and a number of copies. A refusal (unknown queue, queue stopped or not accepting jobs, server
// down, document not taken) raises EInOutError naming the queue and the server's
// reason; nothing is left behind on the server.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

enum class TCupsDocumentFormat
{
  Pdf, // application/pdf: the server's filters fit it to the queue's device
  Raw  // application/vnd.cups-raw: passed to the device untouched (label printer commands)
};

// The IPP job states, with their protocol values.
enum class TCupsJobState
{
  Unknown = 0, // the server does not know the job (any more), or could not be asked
  Pending = 3,
  Held = 4,
  Processing = 5,
  Stopped = 6,
  Canceled = 7,
  Aborted = 8,
  Completed = 9
};

struct TCupsJobStatus
{
  TCupsJobState State = TCupsJobState::Unknown;
  QStringList Reasons; // job-state-reasons keywords, "none" left out
  QString Message;     // the server's last message about the job (may be empty)

  // Completed, canceled or aborted: nothing more will happen to the job.
  bool Ended() const;
  // The job will not print (or not wholly) unless someone acts: stopped,
  // canceled or aborted.
  bool Failed() const;
};

struct TCupsPrinterStatus
{
  bool Exists = false;    // the server knows the queue
  int State = 0;          // printer-state: 3 idle, 4 processing, 5 stopped
  bool Accepting = false; // printer-is-accepting-jobs
  QStringList Reasons;    // printer-state-reasons keywords, "none" left out
  QString Message;        // printer-state-message

  bool Stopped() const { return State == 5; }
  // The reasons that keep the printer from printing (out of paper, offline, door
  // open, paused, ...), as keywords without their -error/-warning/-report suffix.
  QStringList StopReasons() const;
};

class TCupsPrintJob
{
public:
  TCupsPrintJob(const QString &AQueue, const QString &ATitle);

  int Copies = 1;
  // Further job options, passed as given (e.g. "media" = "Custom.110x150mm").
  QList<QPair<QString, QString>> Options;

  // Sends the document and answers the job id the server gave it. Raises
  // EInOutError on refusal (see the class comment); a job created but not
  // completed on the server is cancelled before raising.
  int Submit(const QByteArray &ADocument, TCupsDocumentFormat AFormat);
  // The same with the document read from ADocument (open for reading) from
  // where it stands to its end, a piece at a time, so that a long document is
  // never in memory whole. A device that fails to read cancels the job and
  // raises like a refusal.
  int Submit(QIODevice &ADocument, TCupsDocumentFormat AFormat);

  const QString &Queue() const { return FQueue; }
  const QString &Title() const { return FTitle; }
  int JobId() const { return FJobId; }
  // The server's present view of this job (Unknown before Submit).
  TCupsJobStatus Status() const { return JobStatus(FJobId); }

  // A job by id; Unknown when the server does not know it or cannot be reached.
  static TCupsJobStatus JobStatus(int AJobId);
  // A queue by name; Exists is false when the server does not know it or cannot
  // be reached.
  static TCupsPrinterStatus PrinterStatus(const QString &AQueue);
  // Cancels a job; false when the server would not (already ended, unknown).
  static bool CancelJob(int AJobId);

  // Words for the operator: "completed", "aborted", ... and reasons such as
  // "out of paper".
  static QString StateText(TCupsJobState AState);
  static QString ReasonText(const QString &AKeyword);

private:
  QString FQueue;
  QString FTitle;
  int FJobId = 0;
};
