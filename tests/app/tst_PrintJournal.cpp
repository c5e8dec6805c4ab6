// The print journal file: entries for each kind of run, outcomes that arrive
// later, search, older layouts, damaged or unreachable files, and an entry that
// outlives a killed program.
#include "SysExceptions.h"
#include "SysUtilsQX.h"
#include "TScopedOverride.h"
#include "uPrintJournal.h"

#include <QCoreApplication>
#include <QMutex>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
// A fully filled entry. Tests copy it and change only the fields they are about.
TPrintJournalEntry PrintEntry()
{
  TPrintJournalEntry E;
  // The time carries milliseconds, so the exact round-trip comparison also covers millisecond
  // precision.
  E.Time = QDateTime(QDate(2026, 12, 12), QTime(9, 30, 15, 250), Qt::UTC);
  E.User = QStringLiteral("clerk");
  E.Host = QStringLiteral("cargo-1");
  E.Awb = QStringLiteral("12512345675");
  E.AirLine = QStringLiteral("Air Test");
  E.Destination = QStringLiteral("PRG");
  E.Pieces = 20;
  E.HAirWayBill = QStringLiteral("HX-42");
  E.FirstPiece = 1;
  E.LastPiece = 20;
  E.Labels = 20;
  E.FourPerSheet = true;
  E.StartPosition = 3;
  E.Output = TJournalOutput::Printer;
  E.Target = QStringLiteral("LabelPDF");
  // Queue "LabelPDF" and job 417 are what outcomesByJobId matches against.
  E.JobId = 417;
  return E;
}

// Runs one statement on the journal file through a connection of the test's own.
QVariant Pragma(const QString &AFile, const QString &ASql)
{
  QVariant R;
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    Db.setDatabaseName(AFile);
    if (Db.open()) {
      QSqlQuery Q(Db);
      if (Q.exec(ASql) && Q.next())
        R = Q.value(0);
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  return R;
}

// The child of the kill test: commits one entry, says its id, then waits to be
// killed without ever closing the journal.
int ChildAddsEntryAndWaits(int argc, char *argv[])
{
  // argv[2] is the journal path; main only gets here when argc is 3.
  QCoreApplication App(argc, argv);
  try {
    TPrintJournal J(QString::fromLocal8Bit(argv[2]));
    const qint64 Id = J.Add(PrintEntry());
    std::printf("%lld\n", static_cast<long long>(Id));
    // stdout going to a pipe is buffered, so the flush is what lets the parent's waitForReadyRead
    // see the id before the kill.
    std::fflush(stdout);
    // The journal is never closed, so the entry can only survive if Add has already committed it
    // to the file.
    for (;;)
      QThread::sleep(1);
  } catch (const std::exception &E) {
    std::fprintf(stderr, "%s\n", E.what());
    // The message goes to stderr, which the parent prints if no id arrives.
    return 3;
  }
}
} // namespace

// These metatypes let entries and queries serve as QTest data columns.
Q_DECLARE_METATYPE(TPrintJournalEntry)
Q_DECLARE_METATYPE(TPrintJournalQuery)

class TestPrintJournal : public QObject
{
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> Dir;
  QString File() const { return Dir->filePath(QStringLiteral("PrintJournal.db")); }

private slots:
  // init runs before each test function and each data row. Replacing the pointer removes the
  // previous temporary folder, so every run starts without a journal file.
  void init() { Dir = std::make_unique<QTemporaryDir>(); }

  void besideTheSettingsFile()
  {
    // The override puts the application folder at the temporary folder until the scope ends.
    TScopedOverride AppDir(AppDirOverrideSlot(), Dir->path());
    QCOMPARE(TPrintJournal::DefaultFileName(), File());
  }

  // Every field of each kind of run comes back as stored.
  void entryRoundTrip_data()
  {
    QTest::addColumn<TPrintJournalEntry>("entry");
    QTest::newRow("print, four per sheet") << PrintEntry();
    TPrintJournalEntry Refusal = PrintEntry();
    // The waybill is stored as typed, with its blanks, not normalised.
    Refusal.Awb = QStringLiteral("125    5675");
    Refusal.JobId = 0;
    Refusal.Outcome = TJournalOutcome::Refused;
    Refusal.Reason =
        QStringLiteral("The print server refused the job: queue \"LabelPDF\" is not accepting jobs.");
    QTest::newRow("refusal") << Refusal;
    TPrintJournalEntry Export = PrintEntry();
    Export.FourPerSheet = false;
    Export.StartPosition = 1;
    Export.Output = TJournalOutput::Pdf;
    // A target with non-ASCII letters and a blank must come back unchanged.
    Export.Target = QString::fromUtf8("/home/clerk/štítky 12.pdf");
    Export.JobId = 0;
    QTest::newRow("PDF export") << Export;
    TPrintJournalEntry Reprint = PrintEntry();
    Reprint.FirstPiece = 3;
    Reprint.LastPiece = 9;
    Reprint.PieceList = QStringLiteral("3-5, 9");
    Reprint.Labels = 4;
    Reprint.ReprintOf = 1;
    Reprint.Output = TJournalOutput::Zpl;
    Reprint.Target = QStringLiteral("/tmp/x.zpl");
    QTest::newRow("reprint of single pieces") << Reprint;
    // Only time, user and host are set, because Add fills them in when left empty (see
    // defaultsForTimeUserAndHost). Every other field keeps its default.
    TPrintJournalEntry Empty;
    Empty.Time = PrintEntry().Time;
    Empty.User = QStringLiteral("u");
    Empty.Host = QStringLiteral("h");
    QTest::newRow("empty texts") << Empty;
  }
  void entryRoundTrip()
  {
    QFETCH(TPrintJournalEntry, entry);
    TPrintJournal J(File());
    J.Add(PrintEntry()); // something before it, so that ids are not all 1
    const qint64 Id = J.Add(entry);
    // An entry is added first, so the id under test must exceed 1.
    QVERIFY(Id > 1);
    TPrintJournalEntry Expected = entry;
    Expected.Id = Id;
    const auto Back = J.Entry(Id);
    QVERIFY(Back);
    QCOMPARE(*Back, Expected);
    // And from another opening of the file.
    TPrintJournal Again(File());
    // A second TPrintJournal on the same file reads the entry without relying on anything held by
    // the first.
    QCOMPARE(*Again.Entry(Id), Expected);
  }

  void defaultsForTimeUserAndHost()
  {
    TPrintJournal J(File());
    TPrintJournalEntry E;
    const QDateTime Before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    // The entry goes in with no time, user or host. Add fills the time with the current UTC time,
    // checked between Before and now.
    const auto Back = J.Entry(J.Add(E));
    QVERIFY(Back->Time >= Before && Back->Time <= QDateTime::currentDateTimeUtc());
    QCOMPARE(Back->User, TPrintJournal::CurrentUser());
    QVERIFY(!Back->User.isEmpty());
    QCOMPARE(Back->Host, TPrintJournal::CurrentHost());
    // An id that was never added gives an empty result.
    QVERIFY(!J.Entry(12345));
  }

  // A batch is one job for many entries; only those still waiting change.
  void outcomesByJobId()
  {
    TPrintJournal J(File());
    TPrintJournalEntry E = PrintEntry();
    // The entries share queue LabelPDF and job 417. Only A and B are accepted printer entries on
    // that queue, so exactly they change and the call returns 2. C was refused, D is on A4PDF, and
    // F went to a PDF file.
    const qint64 A = J.Add(E), B = J.Add(E);
    TPrintJournalEntry Refused = E;
    Refused.Outcome = TJournalOutcome::Refused;
    const qint64 C = J.Add(Refused);
    TPrintJournalEntry OtherQueue = E;
    OtherQueue.Target = QStringLiteral("A4PDF");
    const qint64 D = J.Add(OtherQueue);
    TPrintJournalEntry Pdf = E;
    Pdf.Output = TJournalOutput::Pdf;
    const qint64 F = J.Add(Pdf);

    QCOMPARE(J.SetJobOutcome(QStringLiteral("LabelPDF"), 417, TJournalOutcome::Aborted,
                             QStringLiteral("out of paper")),
             2);
    QCOMPARE(J.Entry(A)->Outcome, TJournalOutcome::Aborted);
    QCOMPARE(J.Entry(B)->Reason, QStringLiteral("out of paper"));
    QCOMPARE(J.Entry(C)->Outcome, TJournalOutcome::Refused);
    QCOMPARE(J.Entry(D)->Outcome, TJournalOutcome::Accepted);
    QCOMPARE(J.Entry(F)->Outcome, TJournalOutcome::Accepted);
    // A late report of the same job changes nothing that already ended.
    QCOMPARE(J.SetJobOutcome(QStringLiteral("LabelPDF"), 417, TJournalOutcome::Completed), 0);
    // Job id 0 means no job and matches nothing.
    QCOMPARE(J.SetJobOutcome(QStringLiteral("LabelPDF"), 0, TJournalOutcome::Completed), 0);

    // SetOutcome changes one entry by its id, whatever its queue. It returns false for an id that
    // does not exist.
    QVERIFY(J.SetOutcome(D, TJournalOutcome::Completed));
    QCOMPARE(J.Entry(D)->Outcome, TJournalOutcome::Completed);
    QVERIFY(!J.SetOutcome(9999, TJournalOutcome::Completed));
  }

  void search_data()
  {
    QTest::addColumn<TPrintJournalQuery>("query");
    // The data rows are added at 8:00 on day 0, 0, 0, 1 and 2. Newest first therefore gives 4, 3,
    // and then the three same-time rows in reverse order of adding: 2, 1, 0.
    QTest::addColumn<QList<int>>("expected"); // indexes into the rows below, newest first
    const QDateTime Day = QDateTime(QDate(2026, 12, 12), QTime(0, 0), Qt::UTC);
    auto Q = [](const QString &AText) {
      TPrintJournalQuery R;
      R.Text = AText;
      return R;
    };
    QTest::newRow("everything, newest first") << TPrintJournalQuery() << QList<int>{4, 3, 2, 1, 0};
    // Dashes in the typed waybill are ignored: 125-1234-5675 finds rows 0 and 3, both stored as
    // 12512345675.
    QTest::newRow("air waybill with dashes") << Q("125-1234-5675") << QList<int>{3, 0};
    QTest::newRow("air waybill without dashes") << Q("12512345675") << QList<int>{3, 0};
    // Surrounding blanks are trimmed, and a part of the waybill is enough to match.
    QTest::newRow("serial only, blanks around") << Q("  1234-5675 ") << QList<int>{3, 0};
    QTest::newRow("house air waybill, other case") << Q("hx-42") << QList<int>{1};
    QTest::newRow("destination") << Q("vie") << QList<int>{2};
    // Only row 4's destination "50%" contains a real percent sign, and "_" finds nothing, so
    // neither acts as a pattern wildcard.
    QTest::newRow("wildcards are literal") << Q("%") << QList<int>{4};
    QTest::newRow("underscore is literal") << Q("_") << QList<int>{};
    QTest::newRow("nothing matches") << Q("XYZ") << QList<int>{};
    TPrintJournalQuery AwbOnly;
    AwbOnly.Awb = QStringLiteral("016");
    // Awb searches the waybill field alone: rows 1 and 2 have waybills starting 016.
    QTest::newRow("air waybill only, not the house number") << AwbOnly << QList<int>{2, 1};
    TPrintJournalQuery Since;
    Since.From = Day.addDays(1);
    // From is midnight of day 1, so only the rows at 8:00 on days 1 and 2 qualify.
    QTest::newRow("from a day on") << Since << QList<int>{4, 3};
    TPrintJournalQuery Range;
    Range.From = Day;
    Range.To = Day.addDays(1);
    // To is midnight of day 1, which excludes row 3 at 8:00 that day and keeps the three rows of
    // day 0.
    QTest::newRow("one day") << Range << QList<int>{2, 1, 0};
    TPrintJournalQuery Both = Q("125-1234-5675");
    Both.To = Day.addDays(1);
    // Text and date combine. The text matches rows 0 and 3, and the date bound leaves row 0.
    QTest::newRow("text and date") << Both << QList<int>{0};
    TPrintJournalQuery Limited;
    Limited.Limit = 2;
    // Limit keeps the newest entries after sorting: rows 4 and 3.
    QTest::newRow("the newest two") << Limited << QList<int>{4, 3};
  }
  void search()
  {
    QFETCH(TPrintJournalQuery, query);
    QFETCH(QList<int>, expected);
    TPrintJournal J(File());
    const QDateTime Day = QDateTime(QDate(2026, 12, 12), QTime(8, 0), Qt::UTC);
    struct Row
    {
      const char *Awb, *Destination, *HAwb;
      int DaysLater;
    };
    // The rows are added in this order, so Ids[I] is the id of row I. The test then maps the
    // expected indexes to ids.
    const Row Rows[] = {{"12512345675", "PRG", "", 0},
                        {"01600000011", "FRA", "HX-42", 0},
                        {"01611112222", "VIE", "01234", 0},
                        {"12512345675", "BRQ", "", 1},
                        {"05799990000", "50%", "", 2}};
    QList<qint64> Ids;
    for (const Row &R : Rows) {
      TPrintJournalEntry E = PrintEntry();
      E.Awb = QLatin1String(R.Awb);
      E.Destination = QLatin1String(R.Destination);
      E.HAirWayBill = QLatin1String(R.HAwb);
      E.Time = Day.addDays(R.DaysLater);
      Ids << J.Add(E);
    }
    QList<qint64> Got, Want;
    for (const TPrintJournalEntry &E : J.Search(query))
      Got << E.Id;
    for (int I : expected)
      Want << Ids[I];
    QCOMPARE(Got, Want);
  }

  // A file of the first layout (no reprint columns) is brought up to date with
  // its entries kept; the new columns read as "no reprint".
  void migratesFromTheFirstLayout()
  {
    {
      // A connection of the test's own writes the first layout, one entry and user_version 1. It
      // is closed and removed before the journal opens the file.
      QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
      Db.setDatabaseName(File());
      QVERIFY(Db.open());
      QSqlQuery Q(Db);
      for (const char *Sql : {"CREATE TABLE entries (id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER "
                              "NOT NULL, user_name TEXT "
                              "NOT NULL DEFAULT '', host TEXT NOT NULL DEFAULT '', awb TEXT NOT NULL DEFAULT "
                              "'', airline TEXT NOT "
                              "NULL DEFAULT '', destination TEXT NOT NULL DEFAULT '', pieces INTEGER NOT "
                              "NULL DEFAULT 0, hawb TEXT "
                              "NOT NULL DEFAULT '', first_piece INTEGER NOT NULL DEFAULT 0, last_piece "
                              "INTEGER NOT NULL DEFAULT 0, "
                              "labels INTEGER NOT NULL DEFAULT 0, four_per_sheet INTEGER NOT NULL DEFAULT 0, "
                              "start_position INTEGER "
                              "NOT NULL DEFAULT 1, output TEXT NOT NULL DEFAULT 'printer', target TEXT NOT "
                              "NULL DEFAULT '', job_id "
                              "INTEGER NOT NULL DEFAULT 0, outcome TEXT NOT NULL DEFAULT 'accepted', reason "
                              "TEXT NOT NULL DEFAULT "
                              "'')",
                              "INSERT INTO entries (time_ms, user_name, host, awb, destination, pieces, "
                              "first_piece, last_piece, "
                              "labels, output, target, job_id, outcome) VALUES (1765530000000, 'clerk', "
                              "'cargo-1', '12512345675', "
                              "'PRG', 3, 1, 3, 3, 'printer', 'LabelPDF', 7, 'completed')",
                              "PRAGMA user_version=1"})
        QVERIFY2(Q.exec(QLatin1String(Sql)), Sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    TPrintJournal J(File());
    // Opening the old file raises its user_version to the current SchemaVersion.
    QCOMPARE(Pragma(File(), QStringLiteral("PRAGMA user_version")).toInt(), TPrintJournal::SchemaVersion);
    const QList<TPrintJournalEntry> All = J.Search();
    QCOMPARE(All.size(), 1);
    QCOMPARE(All[0].Awb, QStringLiteral("12512345675"));
    // The stored outcome 'completed' must survive the migration.
    QCOMPARE(All[0].Outcome, TJournalOutcome::Completed);
    QCOMPARE(All[0].ReprintOf, 0);
    QCOMPARE(All[0].PieceList, QString());
    TPrintJournalEntry Reprint = PrintEntry();
    Reprint.ReprintOf = All[0].Id;
    Reprint.PieceList = QStringLiteral("2");
    // The added reprint column accepts and returns a value after the migration.
    QCOMPARE(J.Entry(J.Add(Reprint))->ReprintOf, All[0].Id);
  }

  void walModeAndVersionInTheFile()
  {
    {
      // The journal is closed by the end of its block, so the checks read only what stayed in the
      // file.
      TPrintJournal J(File());
    }
    // journal_mode=wal is stored in the database file, so it still reads "wal" from a fresh
    // connection.
    QCOMPARE(Pragma(File(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(Pragma(File(), QStringLiteral("PRAGMA user_version")).toInt(), TPrintJournal::SchemaVersion);
  }

  // Files the journal cannot use raise EInOutError naming the file and why;
  // the file itself is left as it was.
  void unusableFiles_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "text"
                                    << "not a database";
    QTest::newRow("its folder is a file") << "blocker"
                                          << "cannot be created";
    QTest::newRow("newer layout") << "newer"
                                  << "newer version";
  }
  // Each kind sets up a different unusable path. The error must name the path in native
  // separators, and it must give the reason.
  void unusableFiles()
  {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString Path = File();
    const QByteArray Text("this is a text file, not a journal\n");
    if (kind == u"blocker") {
      QFile F(Dir->filePath(QStringLiteral("blocker")));
      QVERIFY(F.open(QIODevice::WriteOnly));
      // The parent "blocker" is a regular file, so no journal file can be created beneath it.
      Path = Dir->filePath(QStringLiteral("blocker/PrintJournal.db"));
    } else if (kind == u"newer") {
      {
        TPrintJournal J(Path);
      }
      // user_version is raised past the known SchemaVersion, to a layout this journal does not
      // know.
      Pragma(Path, QStringLiteral("PRAGMA user_version=%1").arg(TPrintJournal::SchemaVersion + 1));
    } else {
      QFile F(Path);
      QVERIFY(F.open(QIODevice::WriteOnly));
      F.write(Text);
    }
    try {
      TPrintJournal J(Path);
      QFAIL("no error raised");
    } catch (const EInOutError &E) {
      QVERIFY2(E.Message().contains(QDir::toNativeSeparators(Path)), qPrintable(E.Message()));
      QVERIFY2(E.Message().contains(reason), qPrintable(E.Message()));
    }
    if (kind == u"text") {
      QFile F(Path);
      QVERIFY(F.open(QIODevice::ReadOnly));
      // The failed opening must not have written to the text file.
      QCOMPARE(F.readAll(), Text);
    }
    if (kind == u"newer")
      QCOMPARE(Pragma(Path, QStringLiteral("PRAGMA user_version")).toInt(), TPrintJournal::SchemaVersion + 1);
    // Connections of failed openings are all released.
    QVERIFY(!QSqlDatabase::connectionNames().join(u' ').contains(QStringLiteral("PrintJournal")));
  }

  void twoOpeningsAtOnce()
  {
    // Two journals on one file each see the other's committed entries at once.
    TPrintJournal A(File()), B(File());
    const qint64 Id = A.Add(PrintEntry());
    QCOMPARE(B.Entry(Id)->Awb, QStringLiteral("12512345675"));
    B.Add(PrintEntry());
    QCOMPARE(A.Count(), 2);
  }

  // Two programs that find no journal file at the same moment (two prints
  // started together) both open it: one lays it out, the other uses it.
  void twoFirstOpeningsAtOnce()
  {
    // Twenty rounds, each with a new file, make it likely that both threads find the file missing
    // together at least once.
    for (int Round = 0; Round < 20; ++Round) {
      const QString Path = Dir->filePath(QStringLiteral("race%1.db").arg(Round));
      QString Errors;
      // Both threads may append to Errors, so the appends are serialised by the mutex.
      QMutex Lock;
      auto Open = [&] {
        try {
          TPrintJournal J(Path);
          J.Add(PrintEntry());
        } catch (const std::exception &E) {
          QMutexLocker L(&Lock);
          Errors += ExceptionMessage(E) + u'\n';
        }
      };
      std::unique_ptr<QThread> A(QThread::create(Open)), B(QThread::create(Open));
      A->start();
      B->start();
      // Each thread gets up to 30 s. Both entries must be in the file, with no error from either
      // thread.
      QVERIFY(A->wait(30000) && B->wait(30000));
      QVERIFY2(Errors.isEmpty(), qPrintable(Errors));
      QCOMPARE(TPrintJournal(Path).Count(), 2);
    }
  }

  // The program killed right after Add returned keeps the entry.
  void entrySurvivesAKill()
  {
    QProcess Child;
    // The test executable itself is started as the child; main recognises the flag.
    Child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--journal-child"), File()});
    QVERIFY(Child.waitForStarted());
    // If the child prints no id, its stderr becomes the failure message.
    QVERIFY2(Child.waitForReadyRead(30000), Child.readAllStandardError().constData());
    const qint64 Id = Child.readLine().trimmed().toLongLong();
    QVERIFY(Id > 0);
    ::kill(static_cast<pid_t>(Child.processId()), SIGKILL);
    QVERIFY(Child.waitForFinished(10000));
    // CrashExit confirms the child was killed rather than ending on its own.
    QCOMPARE(Child.exitStatus(), QProcess::CrashExit);

    // A fresh opening after the kill must find the entry, so Add's commit reached the file.
    TPrintJournal J(File());
    const auto E = J.Entry(Id);
    QVERIFY(E);
    QCOMPARE(E->Awb, QStringLiteral("12512345675"));
    QCOMPARE(E->JobId, 417);
  }
};

// main replaces QTEST_MAIN so that the same executable can also act as the kill test's child.
int main(int argc, char *argv[])
{
  // The child path returns before this QCoreApplication is built, because the child creates its
  // own.
  if (argc == 3 && qstrcmp(argv[1], "--journal-child") == 0)
    return ChildAddsEntryAndWaits(argc, argv);
  QCoreApplication App(argc, argv);
  TestPrintJournal T;
  // This records the source folder for QtTest, as QTEST_MAIN would.
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&T, argc, argv);
}

#include "tst_PrintJournal.moc"
