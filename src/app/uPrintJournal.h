#pragma once
// The print journal: one entry for every run that printed, was sent to a printer
// after the preview, or was exported, and for every run refused before any
// output. It answers what was printed for an air waybill, when, by whom and
// where, and keeps what a reprint of single pieces needs.
//
// The journal is an SQLite file, PrintJournal.db, beside the settings file, in
// WAL mode so that a reader (a second program window, the command line) never
// blocks a print. Every entry is committed before Add returns, so an entry
// survives the program being killed right after the print server took the job.
// The file carries its layout's version; older layouts are brought up to date
// when the file is opened.
//
// Every failure (a file that cannot be opened, created or written, a damaged
// file, a file from a newer program) raises EInOutError naming the file and the
// reason; callers keep printing and tell the operator once.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

enum class TJournalOutput
{
  Printer, // a print queue; Target is its name, JobId the server's job id (0 unknown)
  Pdf,     // a PDF file; Target is its path
  Zpl      // a file of label printer commands; Target is its path
};

enum class TJournalOutcome
{
  Accepted,  // the output was made or the print server took the job
  Refused,   // nothing was output; Reason says why
  Completed, // the print server reports the job printed
  Aborted    // the print server reports the job stopped, cancelled or aborted; Reason says why
};

struct TPrintJournalEntry
{
  qint64 Id = 0; // given by the journal
  QDateTime Time;
  QString User;
  QString Host;
  QString Awb; // the 11 characters without dashes as printed (a blank for each digit not typed)
  QString AirLine;
  QString Destination;
  int Pieces = 0; // total pieces as printed on the labels
  QString HAirWayBill;
  int FirstPiece = 0; // piece numbers printed
  int LastPiece = 0;
  // The piece numbers printed when they are not every number from FirstPiece to
  // LastPiece (a reprint of single pieces), in the form "3-5, 9"; else empty.
  QString PieceList;
  int Labels = 0; // labels printed
  bool FourPerSheet = false;
  int StartPosition = 1; // four per sheet: the sheet position of the first label
  TJournalOutput Output = TJournalOutput::Printer;
  QString Target;
  int JobId = 0;
  TJournalOutcome Outcome = TJournalOutcome::Accepted;
  QString Reason;
  qint64 ReprintOf = 0; // the entry this one reprints, 0 for none

  bool operator==(const TPrintJournalEntry &) const = default;
};

// What Search looks for; empty parts match everything.
struct TPrintJournalQuery
{
  // Part of an air waybill number (dashes and blanks ignored), a house air
  // waybill number or a destination; letter case is ignored.
  QString Text;
  // Part of an air waybill number only (dashes and blanks ignored).
  QString Awb;
  QDateTime From; // entries at or after it
  QDateTime To;   // entries before it
  int Limit = 0;  // at most this many, the newest; 0 for all
};

class TPrintJournal
{
public:
  // Opens the journal file, creating it and its directory when missing and
  // bringing an older layout up to date. Raises EInOutError on failure.
  explicit TPrintJournal(const QString &AFileName);
  ~TPrintJournal();
  TPrintJournal(const TPrintJournal &) = delete;
  TPrintJournal &operator=(const TPrintJournal &) = delete;

  // PrintJournal.db in the folder of the user's files, beside the settings
  // file wherever that is.
  static QString DefaultFileName();
  // The layout version this program writes.
  static constexpr int SchemaVersion = 2;

  const QString &FileName() const { return FFileName; }

  // Stores the entry (its Id is ignored) and answers the new id once the entry
  // is committed to the file. An empty Time becomes now, an empty User and
  // Host those of this process.
  qint64 Add(const TPrintJournalEntry &AEntry);
  // Stores all entries in one commit (a batch: one job, an entry per shipment)
  // and answers their ids in order; on failure none is stored.
  QList<qint64> AddAll(const QList<TPrintJournalEntry> &AEntries);
  // Sets the outcome of one entry. Answers false when there is no such entry.
  bool SetOutcome(qint64 AId, TJournalOutcome AOutcome, const QString &AReason = QString());
  // Sets the outcome of every entry still Accepted whose print job is AJobId on
  // AQueue (a batch is one job for many entries). Answers how many changed.
  int SetJobOutcome(const QString &AQueue, int AJobId, TJournalOutcome AOutcome,
                    const QString &AReason = QString());

  std::optional<TPrintJournalEntry> Entry(qint64 AId) const;
  // The matching entries, newest first.
  QList<TPrintJournalEntry> Search(const TPrintJournalQuery &AQuery = TPrintJournalQuery()) const;
  qint64 Count() const;

  // The user name and host name entries carry by default.
  static QString CurrentUser();
  static QString CurrentHost();

private:
  void Migrate();
  qint64 Insert(const TPrintJournalEntry &AEntry);
  [[noreturn]] void Fail(const QString &AWhat, const QString &AReason) const;

  QString FFileName;
  QString FConnection;
  QSqlDatabase FDb;
};

// Words for the operator and the command line's output.
QString JournalOutcomeText(TJournalOutcome AOutcome); // "accepted", "refused", "completed", "aborted"
QString JournalOutputText(TJournalOutput AOutput);    // "printer", "pdf", "zpl"
// "000-0000-0000" from the 11 stored characters; other texts as they are.
QString FormatJournalAwb(const QString &AAwb);
