// An installed program (bin/ and share/parvela/ side by side, as cmake --install
// and the Debian package lay it out): it reads the files it ships, writes the
// user's settings, airline list and template to the user's configuration folder,
// prefers the user's copies once they exist, and never writes beside itself.
#include "AppFilesQX.h"
#include "SysUtilsQX.h"
#include "TJvMemoryData.h"
#include "TPrinters.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "report/frxReport.h"
#include "uAirLines.h"
#include "uAplNas.h"
#include "uAppPaths.h"
#include "uLabelData.h"
#include "uLabelPrintRun.h"
#include "uPrintJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// Every run in this file uses this input: two labels for a two-piece shipment, numbered from label
// 1 and placed from position 1.
TLabelRunInput Input()
{
  TLabelRunInput In;
  In.Boxes.AwbNumber = QStringLiteral("125-1234-5675");
  In.Boxes.Destination = QStringLiteral("PRG");
  In.Boxes.TotalPieces = QStringLiteral("2");
  In.Pozice = 1;
  In.NumberOfLable = 2;
  In.PrvniCisloStitku = 1;
  return In;
}
} // namespace

// initTestCase builds a layout like the installed one under FRoot. Each test then runs with Bin()
// as the program's directory. cleanup checks that nothing was written into bin/ and that no
// settings or backup file appeared among the shipped files.
class TestInstalledProgram : public QObject
{
  Q_OBJECT

  QTemporaryDir FRoot;
  // Holds XDG_CONFIG_HOME as it was before the tests, so cleanupTestCase can restore it. An empty
  // value is restored by unsetting the variable.
  QByteArray FOldConfigHome;
  std::optional<TPrinters::TOverride> FNoPrinters;
  // These are optional so each override can be installed and removed at a chosen point. FAppDir is
  // set in init and reset in cleanup, so it covers exactly one test.
  std::optional<TScopedOverride<QString>> FAppDir;

  QString Bin() const { return FRoot.path() + QStringLiteral("/usr/bin/"); }
  QString Share() const { return FRoot.path() + QStringLiteral("/usr/share/parvela/"); }
  // The user's folder is XDG_CONFIG_HOME (set to FRoot/config in initTestCase) followed by
  // parvela/.
  QString Config() const { return FRoot.path() + QStringLiteral("/config/parvela/"); }
  // Everything the program may have written: nothing beside it, nothing among
  // the shipped files.
  QStringList WrittenBesideProgram() const
  {
    // Any entry at all in bin/ counts. In share/ only backups and a settings file count, because
    // the shipped files are meant to stay there.
    return QDir(Bin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) +
           QDir(Share()).entryList({QStringLiteral("*.bak"), QStringLiteral("Parvela.ini")});
  }

private slots:
  void initTestCase()
  {
    QVERIFY(QDir().mkpath(Bin()));
    QVERIFY(QDir().mkpath(Share()));
    // The shipped files: the label template, the two resource XML files and the airline sample.
    for (const QString &F : {QStringLiteral("PrintLabel.FR3"), QStringLiteral("frxrcClass.xml"),
                             QStringLiteral("frxrcDesgn.xml")})
      QVERIFY(QFile::copy(TestSupport::SourceDir() + QStringLiteral("/resources/") + F, Share() + F));
    QVERIFY(QFile::copy(TestSupport::SourceDir() + QStringLiteral("/dist/AirLines.dat"),
                        Share() + QStringLiteral("AirLines.dat")));
    FOldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // Points the user's configuration folder into the temporary root, so no test reads or writes
    // the real one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FRoot.path() + QStringLiteral("/config")));
    // Installs an empty printer list for the whole test case, so no run can reach a real printer.
    FNoPrinters.emplace(TPrinters::Override(), TPrinters::TSnapshot{{}, -1});
  }
  void cleanupTestCase()
  {
    FNoPrinters.reset();
    if (FOldConfigHome.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", FOldConfigHome);
  }
  void init()
  {
    // Removes the user's folder before each test, so every test starts with no user copies.
    // pathsNameTheUsersAndTheShippedFiles relies on this for its "not there yet" texts.
    QDir(FRoot.path() + QStringLiteral("/config")).removeRecursively();
    FAppDir.emplace(AppDirOverrideSlot(), Bin());
  }
  void cleanup()
  {
    FAppDir.reset();
    QVERIFY2(WrittenBesideProgram().isEmpty(), qPrintable(WrittenBesideProgram().join(u' ')));
  }

  void settingsGoToTheUsersFolder()
  {
    // The settings path already names the user's folder before any file exists there.
    QCOMPARE(GetIniFileName(), Config() + QStringLiteral("Parvela.ini"));
    TAplNas Nas;
    Nas.LabelHorniOkraj = 17;
    WriteIni(Nas);
    TAplNas Read;
    ReadIni(Read);
    QCOMPARE(Read.LabelHorniOkraj, 17);
  }

  void airlineListStartsFromTheShippedSample()
  {
    const QByteArray Shipped = TestSupport::ReadWholeFile(Share() + QStringLiteral("AirLines.dat"));
    {
      TJvMemoryData AirLines;
      CreateAirLinesFields(AirLines);
      // There is no user copy yet, so this load reads the shipped sample.
      LoadAirLines(AirLines);
      QCOMPARE(FindAirLineName(AirLines, QStringLiteral("125")), QStringLiteral("British Airways"));
      const int Sample = AirLines.RecordCount();
      AirLines.Append();
      AirLines.FieldByName(QStringLiteral("Kod"))->SetAsString(QStringLiteral("999"));
      AirLines.FieldByName(QStringLiteral("nazev"))->SetAsString(QStringLiteral("Own Cargo"));
      AirLines.Post();
      MDAirLinesToFile(AirLines);
      QCOMPARE(AirLines.RecordCount(), Sample + 1);
    }
    // Saving the list wrote it to the user's folder and left the shipped file byte for byte as it
    // was.
    QCOMPARE(TestSupport::ReadWholeFile(Share() + QStringLiteral("AirLines.dat")), Shipped);
    QVERIFY(QFileInfo::exists(Config() + QStringLiteral("AirLines.dat")));

    // From now on the user's list is the one read.
    TJvMemoryData AirLines;
    CreateAirLinesFields(AirLines);
    LoadAirLines(AirLines);
    QCOMPARE(FindAirLineName(AirLines, QStringLiteral("999")), QStringLiteral("Own Cargo"));
  }

  void exportUsesTheShippedTemplateAndTexts()
  {
    TAplNas Nas;
    TfrxReport Report;
    TLabelPrintRun Run(Report, Nas);
    // A fallback folder that does not exist, so the template and texts can only come from share/.
    Run.FallbackResourceDir = FRoot.path() + QStringLiteral("/no-such-dir/");
    const QString Pdf = FRoot.path() + QStringLiteral("/labels.pdf");
    Run.ExportLabels(Pdf, Input());
    QVERIFY(QFileInfo(Pdf).size() > 0);
    // Two labels fill one page.
    QCOMPARE(Report.PreparedPageCount(), 1);
  }

  void designerSavesTheUsersOwnTemplate()
  {
    TAplNas Nas;
    TfrxReport Report;
    TLabelPrintRun Run(Report, Nas);
    QString SavesTo;
    bool UsersCopy = false;
    // Stands in for the designer. It records which file it would save to and whether the opened
    // template carries the marker text, then saves as the designer's Save would.
    TScopedOverride Designer(TfrxReport::DesignerHandler(), [&](TfrxReport &R, bool) {
      SavesTo = R.FileName();
      UsersCopy = R.SaveToBytes().contains("Saved by the operator");
      R.SaveToFile(R.FileName()); // what the designer's Save does
    });

    Run.PrintLabels(TRunMode::Design, Input());
    QCOMPARE(SavesTo, Config() + QStringLiteral("PrintLabel.FR3"));
    // The first design run opens the shipped template, yet its save target is the user's folder.
    QVERIFY(!UsersCopy);

    // The saved copy is the one opened next time, not the shipped one.
    QByteArray Own = TestSupport::ReadWholeFile(SavesTo);
    QVERIFY(!Own.isEmpty());
    // Marks the saved copy. The next design run sees the marker only if it opens the user's copy
    // rather than the shipped one.
    Own.replace("Air Waybill No.", "Saved by the operator");
    QFile F(SavesTo);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(Own);
    F.close();
    Run.PrintLabels(TRunMode::Design, Input());
    QVERIFY(UsersCopy);
  }

  void pathsNameTheUsersAndTheShippedFiles()
  {
    // The listing names each file the program uses. A user file that is missing is shown with "not
    // there yet", and for the airline list also with the shipped file it falls back to.
    const QString Text = AppPathsText();
    QVERIFY2(Text.contains(Config() + QStringLiteral("Parvela.ini (not there yet)")), qPrintable(Text));
    QVERIFY2(Text.contains(QStringLiteral("%1AirLines.dat (not there yet; read from %2AirLines.dat)")
                               .arg(Config(), Share())),
             qPrintable(Text));
    QVERIFY2(Text.contains(Share() + QStringLiteral("frxrcClass.xml")), qPrintable(Text));
    // The print journal goes where the settings file goes.
    QCOMPARE(TPrintJournal::DefaultFileName(), Config() + QStringLiteral("PrintJournal.db"));
    QVERIFY2(Text.contains(Config() + QStringLiteral("PrintJournal.db (not there yet)")), qPrintable(Text));
  }
};

QTEST_MAIN(TestInstalledProgram)
#include "tst_InstalledProgram.moc"
