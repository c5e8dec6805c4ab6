#include "uPrintJournal.h"

#include "AppFilesQX.h"
#include "SysExceptions.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QThread>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

namespace {
const char *const Columns = "id, time_ms, user_name, host, awb, airline, destination, pieces, hawb, "
                            "first_piece, last_piece, piece_list, labels, four_per_sheet, start_position, "
                            "output, target, job_id, outcome, reason, reprint_of";

// Stored as words, so that the file reads plainly with the sqlite3 tool and a
// new value never shifts the meaning of an old one.
QString OutputKey(TJournalOutput A)
{
  switch (A) {
  case TJournalOutput::Printer:
    return QStringLiteral("printer");
  case TJournalOutput::Pdf:
    return QStringLiteral("pdf");
  case TJournalOutput::Zpl:
    return QStringLiteral("zpl");
  }
  return QStringLiteral("printer");
}

TJournalOutput OutputFromKey(const QString &A)
{
  if (A == u"pdf")
    return TJournalOutput::Pdf;
  if (A == u"zpl")
    return TJournalOutput::Zpl;
  return TJournalOutput::Printer;
}

QString OutcomeKey(TJournalOutcome A)
{
  switch (A) {
  case TJournalOutcome::Accepted:
    return QStringLiteral("accepted");
  case TJournalOutcome::Refused:
    return QStringLiteral("refused");
  case TJournalOutcome::Completed:
    return QStringLiteral("completed");
  case TJournalOutcome::Aborted:
    return QStringLiteral("aborted");
  }
  return QStringLiteral("accepted");
}

TJournalOutcome OutcomeFromKey(const QString &A)
{
  if (A == u"refused")
    return TJournalOutcome::Refused;
  if (A == u"completed")
    return TJournalOutcome::Completed;
  if (A == u"aborted")
    return TJournalOutcome::Aborted;
  return TJournalOutcome::Accepted;
}

// An air waybill number as the journal compares it: digits and whatever else
// was typed, without dashes and blanks.
QString AwbSearchKey(const QString &AText)
{
  QString R;
  for (const QChar C : AText)
    if (C != u'-' && !C.isSpace())
      R += C;
  return R;
}

// What the search box looks through, in one column so that a search reads one
// value per entry: the air waybill number as stored, then the house air waybill
// number and the destination in capitals (searches ignore letter case), on lines
// of their own so that no match runs from one into the next.
QString SearchKey(const TPrintJournalEntry &AEntry)
{
  return AEntry.Awb + u'\n' + AEntry.HAirWayBill.toUpper() + u'\n' + AEntry.Destination.toUpper();
}

TPrintJournalEntry EntryFromQuery(const QSqlQuery &Q)
{
  TPrintJournalEntry E;
  E.Id = Q.value(0).toLongLong();
  E.Time = QDateTime::fromMSecsSinceEpoch(Q.value(1).toLongLong(), Qt::UTC);
  E.User = Q.value(2).toString();
  E.Host = Q.value(3).toString();
  E.Awb = Q.value(4).toString();
  E.AirLine = Q.value(5).toString();
  E.Destination = Q.value(6).toString();
  E.Pieces = Q.value(7).toInt();
  E.HAirWayBill = Q.value(8).toString();
  E.FirstPiece = Q.value(9).toInt();
  E.LastPiece = Q.value(10).toInt();
  E.PieceList = Q.value(11).toString();
  E.Labels = Q.value(12).toInt();
  E.FourPerSheet = Q.value(13).toInt() != 0;
  E.StartPosition = Q.value(14).toInt();
  E.Output = OutputFromKey(Q.value(15).toString());
  E.Target = Q.value(16).toString();
  E.JobId = Q.value(17).toInt();
  E.Outcome = OutcomeFromKey(Q.value(18).toString());
  E.Reason = Q.value(19).toString();
  E.ReprintOf = Q.value(20).toLongLong();
  return E;
}

QString NonNull(const QString &A)
{
  // A null QString would be stored as SQL NULL; the columns hold text.
  return A.isNull() ? QStringLiteral("") : A;
}
} // namespace

QString JournalOutcomeText(TJournalOutcome AOutcome)
{
  return OutcomeKey(AOutcome);
}

QString JournalOutputText(TJournalOutput AOutput)
{
  return OutputKey(AOutput);
}

QString FormatJournalAwb(const QString &AAwb)
{
  if (AAwb.size() != 11)
    return AAwb;
  return AAwb.left(3) + u'-' + AAwb.mid(3, 4) + u'-' + AAwb.mid(7, 4);
}

QString TPrintJournal::DefaultFileName()
{
  return GetUserFilesDir() + QStringLiteral("PrintJournal.db");
}

QString TPrintJournal::CurrentUser()
{
  if (const passwd *P = getpwuid(getuid()); P && P->pw_name)
    return QString::fromLocal8Bit(P->pw_name);
  return qEnvironmentVariable("USER");
}

QString TPrintJournal::CurrentHost()
{
  return QSysInfo::machineHostName();
}

TPrintJournal::TPrintJournal(const QString &AFileName) : FFileName(QFileInfo(AFileName).absoluteFilePath())
{
  static QAtomicInteger<int> Counter;
  FConnection = QStringLiteral("PrintJournal_%1").arg(Counter.fetchAndAddRelaxed(1));

  const QString Dir = QFileInfo(FFileName).absolutePath();
  if (!QDir().mkpath(Dir))
    Fail(QCoreApplication::translate("TPrintJournal", "opened"),
         QCoreApplication::translate("TPrintJournal", "its folder \"%1\" cannot be created").arg(Dir));

  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
    Fail(QCoreApplication::translate("TPrintJournal", "opened"),
         QCoreApplication::translate("TPrintJournal",
                                     "the SQLite driver of Qt is not installed (libqt6sql6-sqlite)"));
  FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
  FDb.setDatabaseName(FFileName);
  // A second program writing at the same moment waits briefly instead of failing.
  FDb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
  try {
    if (!FDb.open())
      Fail(QCoreApplication::translate("TPrintJournal", "opened"), FDb.lastError().text());
    QSqlQuery Q(FDb);
    // WAL lets readers and a writer work side by side. With NORMAL a commit is
    // in the file (the system's cache) when it returns, so a killed program
    // loses nothing; only a power cut may drop the last entries. FULL would
    // flush the disk for every entry, which costs more than a print may wait.
    //
    // Turning a new file to WAL needs the file to itself, and SQLite answers
    // "locked" at once, without the busy timeout, while a second program
    // opening the new file at the same moment holds it: try again briefly.
    QDeadlineTimer Patience(3000);
    while (!Q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
      // SQLITE_BUSY or SQLITE_LOCKED, also as extended codes.
      const int Primary = Q.lastError().nativeErrorCode().toInt() & 0xff;
      const bool Busy = Primary == 5 || Primary == 6;
      if (!Busy || Patience.hasExpired())
        Fail(QCoreApplication::translate("TPrintJournal", "opened"), Q.lastError().text());
      Q.finish();
      QThread::msleep(10);
    }
    Q.finish();
    if (!Q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
      Fail(QCoreApplication::translate("TPrintJournal", "opened"), Q.lastError().text());
    // Searches read the whole file; mapping it saves copying every page.
    Q.exec(QStringLiteral("PRAGMA mmap_size=268435456"));
    Migrate();
  } catch (...) {
    FDb.close();
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnection);
    throw;
  }
}

TPrintJournal::~TPrintJournal()
{
  FDb.close();
  FDb = QSqlDatabase();
  QSqlDatabase::removeDatabase(FConnection);
}

void TPrintJournal::Fail(const QString &AWhat, const QString &AReason) const
{
  throw EInOutError(QCoreApplication::translate("TPrintJournal", "The print journal \"%1\" cannot be %2: %3.")
                        .arg(QDir::toNativeSeparators(FFileName), AWhat, AReason.trimmed()));
}

void TPrintJournal::Migrate()
{
  QSqlQuery Q(FDb);
  const auto ReadVersion = [&] {
    if (!Q.exec(QStringLiteral("PRAGMA user_version")) || !Q.next()) {
      const QString Why = Q.lastError().text();
      FDb.rollback();
      Fail(QCoreApplication::translate("TPrintJournal", "read"), Why);
    }
    const int V = Q.value(0).toInt();
    Q.finish();
    if (V > SchemaVersion) {
      FDb.rollback();
      Fail(QCoreApplication::translate("TPrintJournal", "used"),
           QCoreApplication::translate(
               "TPrintJournal",
               "it was written by a newer version of the program (layout %1, this program knows "
               "up to %2)")
               .arg(V)
               .arg(SchemaVersion));
    }
    return V;
  };
  if (ReadVersion() == SchemaVersion)
    return;
  // Two programs may find a new file at the same moment (two prints started
  // together): the first to take the write lock lays it out, the other waits
  // for it (the busy timeout) and then finds the layout done.
  if (!Q.exec(QStringLiteral("BEGIN IMMEDIATE")))
    Fail(QCoreApplication::translate("TPrintJournal", "written"), Q.lastError().text());
  const int Version = ReadVersion();
  if (Version == SchemaVersion) {
    FDb.commit();
    return;
  }

  // Each step takes the file from one layout to the next; all of them run in
  // one transaction, so a file is never left half converted.
  const QList<QStringList> Steps = {
      // 1: the first layout.
      {QStringLiteral("CREATE TABLE entries ("
                      "id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      "time_ms INTEGER NOT NULL,"
                      "user_name TEXT NOT NULL DEFAULT '',"
                      "host TEXT NOT NULL DEFAULT '',"
                      "awb TEXT NOT NULL DEFAULT '',"
                      "airline TEXT NOT NULL DEFAULT '',"
                      "destination TEXT NOT NULL DEFAULT '',"
                      "pieces INTEGER NOT NULL DEFAULT 0,"
                      "hawb TEXT NOT NULL DEFAULT '',"
                      "first_piece INTEGER NOT NULL DEFAULT 0,"
                      "last_piece INTEGER NOT NULL DEFAULT 0,"
                      "labels INTEGER NOT NULL DEFAULT 0,"
                      "four_per_sheet INTEGER NOT NULL DEFAULT 0,"
                      "start_position INTEGER NOT NULL DEFAULT 1,"
                      "output TEXT NOT NULL DEFAULT 'printer',"
                      "target TEXT NOT NULL DEFAULT '',"
                      "job_id INTEGER NOT NULL DEFAULT 0,"
                      "outcome TEXT NOT NULL DEFAULT 'accepted',"
                      "reason TEXT NOT NULL DEFAULT '')"),
       QStringLiteral("CREATE INDEX entries_time ON entries(time_ms)"),
       QStringLiteral("CREATE INDEX entries_job ON entries(job_id) WHERE job_id <> 0")},
      // 2: reprints of single pieces name the entry they reprint and the pieces.
      {QStringLiteral("ALTER TABLE entries ADD COLUMN piece_list TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE entries ADD COLUMN reprint_of INTEGER NOT NULL DEFAULT 0"),
       // Searching three columns with LIKE took twice as long as one with instr.
       QStringLiteral("ALTER TABLE entries ADD COLUMN search_key TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("UPDATE entries SET search_key = awb || char(10) || upper(hawb) || char(10) || "
                      "upper(destination)")},
  };
  static_assert(SchemaVersion == 2, "a layout step is missing");

  for (int V = Version; V < SchemaVersion; ++V) {
    for (const QString &Sql : Steps[V]) {
      if (!Q.exec(Sql)) {
        const QString Why = Q.lastError().text();
        FDb.rollback();
        Fail(QCoreApplication::translate("TPrintJournal", "brought up to date"), Why);
      }
    }
  }
  if (!Q.exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion)) || !FDb.commit()) {
    const QString Why = Q.lastError().isValid() ? Q.lastError().text() : FDb.lastError().text();
    FDb.rollback();
    Fail(QCoreApplication::translate("TPrintJournal", "brought up to date"), Why);
  }
}

qint64 TPrintJournal::Add(const TPrintJournalEntry &AEntry)
{
  // Outside a transaction SQLite commits the statement before exec returns.
  return Insert(AEntry);
}

QList<qint64> TPrintJournal::AddAll(const QList<TPrintJournalEntry> &AEntries)
{
  if (!FDb.transaction())
    Fail(QCoreApplication::translate("TPrintJournal", "written"), FDb.lastError().text());
  QList<qint64> Ids;
  try {
    for (const TPrintJournalEntry &E : AEntries)
      Ids << Insert(E);
  } catch (...) {
    FDb.rollback();
    throw;
  }
  if (!FDb.commit()) {
    const QString Why = FDb.lastError().text();
    FDb.rollback();
    Fail(QCoreApplication::translate("TPrintJournal", "written"), Why);
  }
  return Ids;
}

qint64 TPrintJournal::Insert(const TPrintJournalEntry &AEntry)
{
  QSqlQuery Q(FDb);
  Q.prepare(
      QStringLiteral("INSERT INTO entries (time_ms, user_name, host, awb, airline, destination, pieces, "
                     "hawb, first_piece, last_piece, piece_list, labels, four_per_sheet, start_position, "
                     "output, target, job_id, outcome, reason, reprint_of, search_key) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const QDateTime Time = AEntry.Time.isValid() ? AEntry.Time : QDateTime::currentDateTimeUtc();
  Q.addBindValue(Time.toMSecsSinceEpoch());
  Q.addBindValue(NonNull(AEntry.User.isEmpty() ? CurrentUser() : AEntry.User));
  Q.addBindValue(NonNull(AEntry.Host.isEmpty() ? CurrentHost() : AEntry.Host));
  Q.addBindValue(NonNull(AEntry.Awb));
  Q.addBindValue(NonNull(AEntry.AirLine));
  Q.addBindValue(NonNull(AEntry.Destination));
  Q.addBindValue(AEntry.Pieces);
  Q.addBindValue(NonNull(AEntry.HAirWayBill));
  Q.addBindValue(AEntry.FirstPiece);
  Q.addBindValue(AEntry.LastPiece);
  Q.addBindValue(NonNull(AEntry.PieceList));
  Q.addBindValue(AEntry.Labels);
  Q.addBindValue(AEntry.FourPerSheet ? 1 : 0);
  Q.addBindValue(AEntry.StartPosition);
  Q.addBindValue(OutputKey(AEntry.Output));
  Q.addBindValue(NonNull(AEntry.Target));
  Q.addBindValue(AEntry.JobId);
  Q.addBindValue(OutcomeKey(AEntry.Outcome));
  Q.addBindValue(NonNull(AEntry.Reason));
  Q.addBindValue(AEntry.ReprintOf);
  Q.addBindValue(SearchKey(AEntry));
  if (!Q.exec())
    Fail(QCoreApplication::translate("TPrintJournal", "written"), Q.lastError().text());
  return Q.lastInsertId().toLongLong();
}

bool TPrintJournal::SetOutcome(qint64 AId, TJournalOutcome AOutcome, const QString &AReason)
{
  QSqlQuery Q(FDb);
  Q.prepare(QStringLiteral("UPDATE entries SET outcome = ?, reason = ? WHERE id = ?"));
  Q.addBindValue(OutcomeKey(AOutcome));
  Q.addBindValue(NonNull(AReason));
  Q.addBindValue(AId);
  if (!Q.exec())
    Fail(QCoreApplication::translate("TPrintJournal", "written"), Q.lastError().text());
  return Q.numRowsAffected() > 0;
}

int TPrintJournal::SetJobOutcome(const QString &AQueue, int AJobId, TJournalOutcome AOutcome,
                                 const QString &AReason)
{
  if (AJobId <= 0)
    return 0;
  QSqlQuery Q(FDb);
  // Job ids start again when a print server is set up anew: only entries still
  // waiting for their job's end are taken.
  Q.prepare(
      QStringLiteral("UPDATE entries SET outcome = ?, reason = ? "
                     "WHERE job_id = ? AND output = 'printer' AND target = ? AND outcome = 'accepted'"));
  Q.addBindValue(OutcomeKey(AOutcome));
  Q.addBindValue(NonNull(AReason));
  Q.addBindValue(AJobId);
  Q.addBindValue(NonNull(AQueue));
  if (!Q.exec())
    Fail(QCoreApplication::translate("TPrintJournal", "written"), Q.lastError().text());
  return Q.numRowsAffected();
}

std::optional<TPrintJournalEntry> TPrintJournal::Entry(qint64 AId) const
{
  QSqlQuery Q(FDb);
  Q.prepare(QStringLiteral("SELECT %1 FROM entries WHERE id = ?").arg(QLatin1String(Columns)));
  Q.addBindValue(AId);
  if (!Q.exec())
    Fail(QCoreApplication::translate("TPrintJournal", "read"), Q.lastError().text());
  if (!Q.next())
    return std::nullopt;
  return EntryFromQuery(Q);
}

QList<TPrintJournalEntry> TPrintJournal::Search(const TPrintJournalQuery &AQuery) const
{
  QStringList Where;
  QVariantList Values;
  if (const QString Text = AQuery.Text.trimmed().toUpper(); !Text.isEmpty()) {
    // Typed with or without dashes: the number is looked for both ways, since
    // a house air waybill number may hold dashes of its own.
    const QString AwbKey = AwbSearchKey(Text);
    if (AwbKey.isEmpty() || AwbKey == Text) {
      Where << QStringLiteral("instr(search_key, ?) > 0");
      Values << Text;
    } else {
      Where << QStringLiteral("(instr(search_key, ?) > 0 OR instr(search_key, ?) > 0)");
      Values << AwbKey << Text;
    }
  }
  if (const QString Awb = AwbSearchKey(AQuery.Awb); !Awb.isEmpty()) {
    Where << QStringLiteral("instr(awb, ?) > 0");
    Values << Awb;
  }
  if (AQuery.From.isValid()) {
    Where << QStringLiteral("time_ms >= ?");
    Values << AQuery.From.toMSecsSinceEpoch();
  }
  if (AQuery.To.isValid()) {
    Where << QStringLiteral("time_ms < ?");
    Values << AQuery.To.toMSecsSinceEpoch();
  }
  // Ids grow with every entry, so they give the order of printing even when
  // the clock was set back in between.
  QString Sql = QStringLiteral("SELECT %1 FROM entries").arg(QLatin1String(Columns));
  if (!Where.isEmpty())
    Sql += QStringLiteral(" WHERE ") + Where.join(QStringLiteral(" AND "));
  Sql += QStringLiteral(" ORDER BY id DESC");
  if (AQuery.Limit > 0)
    Sql += QStringLiteral(" LIMIT %1").arg(AQuery.Limit);

  QSqlQuery Q(FDb);
  Q.setForwardOnly(true);
  Q.prepare(Sql);
  for (const QVariant &V : Values)
    Q.addBindValue(V);
  if (!Q.exec())
    Fail(QCoreApplication::translate("TPrintJournal", "read"), Q.lastError().text());
  QList<TPrintJournalEntry> R;
  while (Q.next())
    R << EntryFromQuery(Q);
  return R;
}

qint64 TPrintJournal::Count() const
{
  QSqlQuery Q(FDb);
  if (!Q.exec(QStringLiteral("SELECT count(*) FROM entries")) || !Q.next())
    Fail(QCoreApplication::translate("TPrintJournal", "read"), Q.lastError().text());
  return Q.value(0).toLongLong();
}
