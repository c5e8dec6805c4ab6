// The log: line format, severity filter, rotation and clean-up, and the soft
// assertions with and without a log.
#include "ExceptionTracking.h"
#include "SysUtilsQX.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include "uLogQX.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// Creates or truncates AFile with one short line, then back-dates its modification time so the
// clean-up tests can make a log look any number of days old.
void Touch(const QString &AFile, const QDateTime &AWhen)
{
  QFile F(AFile);
  QVERIFY(F.open(QIODevice::WriteOnly));
  F.write("old\r\n");
  F.flush(); // a later flush would stamp the file with the present time
  // The modification time is set while the file is still open, after the explicit flush, so no
  // pending write can overwrite the chosen date.
  QVERIFY(F.setFileTime(AWhen, QFileDevice::FileModificationTime));
}
} // namespace

class TestLogQX : public QObject
{
  Q_OBJECT
  QTemporaryDir FDir;
  // Rebuilt in each init; assertionsGoToTheLog moves it into the program-log slot, which leaves it
  // null until the next init.
  std::unique_ptr<TLogQX> FLog;
  QStringList FBoxes, FDebug;
  // These overrides replace the message box, the debug output, the working date and the program
  // log for one test, and are restored in cleanup.
  std::optional<TScopedOverride<TLogQX::TMessageBox>> FBox;
  std::optional<TScopedOverride<TLogQX::TDebugOutput>> FDebugOutput;
  std::optional<TScopedOverride<QDateTime>> FWorkingDate;
  std::optional<TScopedOverride<std::unique_ptr<TLogQX>>> FProgramLog;

private slots:
  void init()
  {
    QVERIFY(FDir.isValid());
    // QTemporaryDir lives as long as the test object, so files left by earlier tests are removed
    // here to give every test an empty directory.
    for (const QString &F : QDir(FDir.path()).entryList(QDir::Files))
      QFile::remove(FDir.filePath(F));
    FLog = std::make_unique<TLogQX>();
    FLog->SetLogDir(FDir.path());
    FLog->SetLogFile("app.log");
    FBoxes.clear();
    FDebug.clear();
    // The message box is captured as "icon|text", so tests can check the icon number and the exact
    // text the box got.
    FBox.emplace(TLogQX::MessageBoxSlot(),
                 [this](const QString &T, int Icon) { FBoxes << QString("%1|%2").arg(Icon).arg(T); });
    FDebugOutput.emplace(TLogQX::DebugOutputSlot(), [this](const QString &T) { FDebug << T; });
    // A null working date by default; tests that need the date stamp set it themselves.
    FWorkingDate.emplace(WorkingDateSlot(), QDateTime());
  }
  void cleanup()
  {
    // FProgramLog is reset first, so a log moved into the program slot is released before the
    // hooks it may still call are put back.
    FProgramLog.reset();
    FWorkingDate.reset();
    FDebugOutput.reset();
    FBox.reset();
  }

  void defaultsAndDirectory()
  {
    // Fields 0 to 4 are the working-date stamp, the time, the severity name, the text and the
    // user; the default puts the user (4) before the text (3).
    QCOMPARE(FLog->LogFormat(), QString("%0:s\t%1:s\t%2:s\t%4:s\t%3:s\r\n"));
    QCOMPARE(FLog->MinimumSeverity(), lsDebug);
    QVERIFY(FLog->Enabled());
    QCOMPARE(FLog->LogDir(), FDir.path() + "/");
    TLogQX Other;
    // SetLogDir creates missing directories, and LogDir always ends with "/".
    Other.SetLogDir(FDir.filePath("sub/dir"));
    QVERIFY(QFileInfo(FDir.filePath("sub/dir")).isDir());
    QCOMPARE(Other.LogDir(), FDir.filePath("sub/dir") + "/");
  }

  void lineFormat_data()
  {
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decode");
    QTest::addColumn<QString>("line");
    // 3 April 2016 00:00 gives the stamp 030420160000: day, month and year, then minutes and
    // hours.
    QTest::newRow("info") << int(lsInfo) << "Tisk hotov" << true
                          << "030420160000\t2016-04-03 14:05:06\tINFO\tjan\tTisk hotov\r\n";
    QTest::newRow("null severity has no name")
        << int(lsNull) << "x" << true << "030420160000\t2016-04-03 14:05:06\t\tjan\tx\r\n";
    QTest::newRow("breaks become spaces") << int(lsError) << "a\r\nb\nc\td" << true
                                          << "030420160000\t2016-04-03 14:05:06\tERROR\tjan\ta b c d\r\n";
    // Without decoding, the line breaks stay inside the line, so one entry spans two lines in the
    // file.
    QTest::newRow("kept without decoding")
        << int(lsFatal) << "a\r\nb" << false << "030420160000\t2016-04-03 14:05:06\tFATAL\tjan\ta\r\nb\r\n";
  }
  void lineFormat()
  {
    QFETCH(int, severity);
    QFETCH(QString, text);
    QFETCH(bool, decode);
    QFETCH(QString, line);
    SetWorkingDate(QDateTime(QDate(2016, 4, 3), QTime(0, 0)));
    FLog->SetJmenoUziv("jan");
    FLog->SetDateTimeFormat("yyyy-MM-dd HH:mm:ss");
    QCOMPARE(
        FLog->FormatLine(TLogSeverity(severity), text, decode, QDateTime(QDate(2016, 4, 3), QTime(14, 5, 6))),
        line);
  }

  // 31.12.2016 23:07 gives 31122016 followed by 07 for the minutes and then 23 for the hours, and
  // "%%" writes one percent sign.
  void workingDateStampHasMinutesBeforeHours()
  {
    SetWorkingDate(QDateTime(QDate(2016, 12, 31), QTime(23, 7)));
    FLog->SetLogFormat("%0:s|%2:s|%%");
    QCOMPARE(FLog->FormatLine(lsWarning, "x", true), QString("311220160723|WARNING|%"));
  }

  void writeAppendsAndEchoes()
  {
    // The default overload writes INFO with an empty user, and it shows no box but still goes to
    // the debug output.
    FLog->Write("first");
    FLog->Write(lsWarning, "second\nline", true, true);
    // The error line is written in full, while the box text is cut to 700 of its 800 characters;
    // the debug output keeps all 800.
    FLog->Write(lsError, QString(800, 'e'), true, false);
    const QStringList Lines =
        TestSupport::ReadWholeText(FLog->FullFileName()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 3);
    QVERIFY(Lines[0].endsWith("\tINFO\t\tfirst"));
    QVERIFY(Lines[1].endsWith("\tWARNING\t\tsecond line"));
    QCOMPARE(FBoxes.size(), 2);
    // The box keeps the original line break; only the file line has it turned into a space.
    QCOMPARE(FBoxes[0], QString("48|second\nline"));
    QCOMPARE(FBoxes[1], "16|" + QString(700, 'e'));
    QCOMPARE(FDebug, QStringList({"first", "second\nline", QString(800, 'e')}));
  }

  void severityFilter_data()
  {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("severity");
    QTest::addColumn<bool>("written");
    // Severities are ordered debug, info, warning, error, fatal; anything below the minimum writes
    // no file, shows no box and sends no debug output.
    QTest::newRow("debug above info") << int(lsInfo) << int(lsDebug) << false;
    QTest::newRow("info at info") << int(lsInfo) << int(lsInfo) << true;
    QTest::newRow("fatal at error") << int(lsError) << int(lsFatal) << true;
    QTest::newRow("warning above error") << int(lsError) << int(lsWarning) << false;
  }
  void severityFilter()
  {
    QFETCH(int, minimum);
    QFETCH(int, severity);
    QFETCH(bool, written);
    FLog->SetMinimumSeverity(TLogSeverity(minimum));
    FLog->Write(TLogSeverity(severity), "event", true, true);
    // The file only comes into being on the first written line, so its existence shows whether
    // anything was written.
    QCOMPARE(QFileInfo::exists(FLog->FullFileName()), written);
    QCOMPARE(FBoxes.size(), written ? 1 : 0);
    QCOMPARE(FDebug.size(), written ? 1 : 0);
  }

  void disabledWritesNothing()
  {
    FLog->SetEnabled(false);
    FLog->Write(lsFatal, "x", true, true);
    // With the log disabled, even fatal writes nothing, shows no box and sends no debug output.
    QVERIFY(!QFileInfo::exists(FLog->FullFileName()));
    QVERIFY(FBoxes.isEmpty() && FDebug.isEmpty());
  }

  void monthlyNames_data()
  {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");
    // The monthly name is for the month before today, so on 1 January it falls back to December of
    // the year before.
    QTest::newRow("1 January: December of the year before") << QDate(2016, 1, 1) << "app.log.2015.12";
    QTest::newRow("31 December") << QDate(2016, 12, 31) << "app.log.2016.11";
    QTest::newRow("March") << QDate(2016, 3, 15) << "app.log.2016.02";
    // Naming the month before 31 March gives February even though February has no 31st day.
    QTest::newRow("31 March, short February") << QDate(2016, 3, 31) << "app.log.2016.02";
  }
  void monthlyNames()
  {
    QFETCH(QDate, today);
    QFETCH(QString, name);
    QCOMPARE(FLog->MonthlyFileName(today), name);
  }

  void rotateOncePerMonth()
  {
    const QDateTime Now(QDate(2016, 1, 1), QTime(8, 0));
    FLog->Write("old month");
    // The first rotation in a month moves the log into the monthly file with a closing note and
    // starts app.log again with an opening note.
    FLog->LogRotate(Now);
    const QString Monthly = FDir.filePath("app.log.2015.12");
    const QString Old = TestSupport::ReadWholeText(Monthly);
    QVERIFY(Old.contains("old month"));
    QVERIFY(Old.contains(QString::fromUtf8("\tKonec tohoto souboru, zakládám nový.\r\n")));
    QVERIFY(TestSupport::ReadWholeText(FLog->FullFileName())
                .contains(QString::fromUtf8("\tZačátek nového souboru\r\n")));

    FLog->Write("new month");
    FLog->LogRotate(Now.addDays(5));
    // The monthly file already exists, so the second rotation five days later leaves it alone and
    // keeps writing to app.log.
    QCOMPARE(TestSupport::ReadWholeText(Monthly), Old);
    QVERIFY(TestSupport::ReadWholeText(FLog->FullFileName()).contains("new month"));
  }

  void rotateWithoutLogDoesNothing()
  {
    // With no log file there is nothing to rotate, and no monthly file or new log is created.
    FLog->LogRotate(QDateTime(QDate(2016, 1, 1), QTime(8, 0)));
    QVERIFY(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
  }

  void cleanUpAfter180Days()
  {
    const QDateTime Now(QDate(2016, 7, 1), QTime(12, 0));
    // On 1 July, a monthly file 181 days old is removed, while one at exactly 180 days is kept.
    Touch(FDir.filePath("app.log.2015.12"), Now.addDays(-181));
    Touch(FDir.filePath("app.log.2016.01"), Now.addDays(-180));
    // A file with another log name is never removed, however old.
    Touch(FDir.filePath("other.log.2015.01"), Now.addDays(-400));
    Touch(FDir.filePath("app.log.2016.06"), Now.addDays(-1)); // this month's rotation is done
    Touch(FLog->FullFileName(), Now.addDays(-300));           // an idle log is never removed
    // The June file already exists, so no rotation happens and the removal note is added to
    // app.log itself.
    FLog->LogRotate(Now);
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files, QDir::Name),
             QStringList({"app.log", "app.log.2016.01", "app.log.2016.06", "other.log.2015.01"}));
    QVERIFY(TestSupport::ReadWholeText(FLog->FullFileName())
                .contains(QString::fromUtf8("\tMazání starého log app.log.2015.12\r\n")));
  }

  void deleteAndMove()
  {
    FLog->Write("kept");
    const QString Old = FLog->FullFileName();
    const QString NewDir = FDir.filePath("moved");
    // MoveTo creates the target directory, moves the file there and points the log at its new
    // directory.
    QVERIFY(FLog->MoveTo(NewDir));
    QVERIFY(!QFileInfo::exists(Old));
    QCOMPARE(FLog->LogDir(), NewDir + "/");
    QVERIFY(TestSupport::ReadWholeText(FLog->FullFileName()).contains("kept"));

    // A log already there is not overwritten.
    TLogQX Second;
    Second.SetLogDir(FDir.path());
    Second.SetLogFile("app.log");
    Second.Write("second");
    // The target already holds app.log, so the move fails and both files keep their own contents.
    QVERIFY(!Second.MoveTo(NewDir));
    QVERIFY(TestSupport::ReadWholeText(Second.FullFileName()).contains("second"));
    QVERIFY(TestSupport::ReadWholeText(FLog->FullFileName()).contains("kept"));

    FLog->Delete();
    QVERIFY(!QFileInfo::exists(FLog->FullFileName()));
    FLog->Delete(); // nothing there: no error
  }

  void unwritableLogRaises()
  {
    FLog->SetLogDir(FDir.path());
    // SetLogFile creates no directories, so the first write cannot open the file and raises
    // EInOutError.
    FLog->SetLogFile("no/such/dir/app.log");
    QVERIFY_THROWS_EXCEPTION(EInOutError, FLog->Write("x"));
  }

  void assertionsWithoutLogRecordNothing()
  {
    // With no program log set, the assertion and the debug report must leave no exception stack
    // for this thread.
    ForgetExceptStackList(CurrentThreadID());
    StartExceptionTracking();
    LogAssert(false, "ignored");
    LogDebugReport(lsError, "", true, 0);
    QVERIFY(!LastExceptStackList(CurrentThreadID()));
  }

  void assertionsGoToTheLog()
  {
    StartExceptionTracking();
    // The test's log becomes the program log, which LogAssert and LogDebugReport write to.
    FProgramLog.emplace(LogSlot(), std::move(FLog));
    LogAssert(true, "fine");
    // A passing assertion writes nothing, so the file has not been created yet.
    QVERIFY(!QFileInfo::exists(Log()->FullFileName()));
    LogAssert(false, "Thread mimo");
    LogDebugReport(lsError, "", false, 0);
    const QString Text = TestSupport::ReadWholeText(Log()->FullFileName());
    const QStringList Lines = Text.split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 2);
    QVERIFY2(Lines[0].contains(
                 QString::fromUtf8("\tWARNING\t\tDEBUG: AbAssert: Thread mimo Zásobník, generovaný ")),
             qPrintable(Lines[0]));
    // The warning carries a stack trace, which must name this test function.
    QVERIFY2(Lines[0].contains("assertionsGoToTheLog"), qPrintable(Lines[0]));
    QVERIFY(Lines[1].contains("\tERROR\t\tDEBUG: Chyba "));
  }
};

QTEST_MAIN(TestLogQX)
#include "tst_uLogQX.moc"
