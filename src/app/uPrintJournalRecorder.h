#pragma once
// The print journal as the print runs use it. Printing never waits on the
// journal and never fails because of it: a journal that cannot be opened or
// written is reported once per program start (OnFailure), and the labels are
// printed all the same. The journal file follows the settings file: when that
// moves, the next entry goes to the journal beside it. A journal file removed
// or replaced while open is opened anew, so entries never go to a file that
// is no longer there.
#include "uPrintJournal.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Where a run's labels went.
struct TJournalRunOutput
{
  TJournalOutput Output = TJournalOutput::Printer;
  QString Target; // queue or file
  int JobId = 0;
  TJournalOutcome Outcome = TJournalOutcome::Accepted;
  QString Reason;
  // False when nothing went out (a preview closed without printing, the
  // designer): no entry. For the intended output: a failure is no refusal.
  bool Made = true;
};

class TPrintJournalRecorder
{
public:
  // The program's recorder.
  static TPrintJournalRecorder &Program();

  // Stores the entries in one commit and answers their ids; empty when the
  // journal failed (the failure is reported once, see OnFailure).
  QList<qint64> Record(const QList<TPrintJournalEntry> &AEntries);
  // The end of a print job, as the print server reports it.
  void JobEnded(const QString &AQueue, int AJobId, TJournalOutcome AOutcome,
                const QString &AReason = QString());

  // Runs ARun (a print or an export) and journals it with the output and
  // outcome ARun answers. When ARun raises, AAfterFailure tells whether labels
  // went out all the same (a job accepted, then aborted; a print whose start
  // position could not be stored): then that is journaled; otherwise the
  // entries are journaled with AIntended as output, outcome Refused and the
  // error's message. The error is raised again. Answers whether the journal
  // took the entries.
  bool RunJournaled(QList<TPrintJournalEntry> AEntries, const TJournalRunOutput &AIntended,
                    const std::function<TJournalRunOutput()> &ARun,
                    const std::function<std::optional<TJournalRunOutput>()> &AAfterFailure = nullptr);

  // The journal for reading (the journal window, --journal, --reprint).
  // Raises EInOutError when it cannot be opened.
  TPrintJournal &Journal();

  // Closes the journal file (it opens again when needed).
  void Close();

  // Told the message of the first failure since the program started; later
  // failures are only kept in LastError.
  std::function<void(const QString &AMessage)> OnFailure;
  // Whether the last Record or JobEnded failed, and why.
  bool LastFailed() const { return FLastFailed; }
  const QString &LastError() const { return FLastError; }
  void ClearLastFailure()
  {
    FLastFailed = false;
    FLastError.clear();
  }
  // Forgets that a failure was reported (the next one is reported again).
  void ResetNotice() { FNoticeGiven = false; }

private:
  void Failed(const std::exception &E);

  // Whether the file at the journal's name is the one FJournal has open.
  bool StillTheOpenFile() const;

  std::unique_ptr<TPrintJournal> FJournal;
  // The open file's identity (device, inode).
  quint64 FDevice = 0, FInode = 0;
  bool FNoticeGiven = false;
  bool FLastFailed = false;
  QString FLastError;
};
