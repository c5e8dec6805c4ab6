// The settings record through its file.
#include "SysUtilsQX.h"
#include "TIniFile.h"
#include "TPrinters.h"
#include "uAplNas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestAplNas : public QObject
{
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> Dir;

  void PutIni(const QByteArray &B)
  {
    QFile F(GetIniFileName());
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(B);
  }
  QByteArray IniBytes()
  {
    QFile F(GetIniFileName());
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  }

private slots:
  void init()
  {
    Dir = std::make_unique<QTemporaryDir>();
    SetAppDirOverride(Dir->path());
    TPrinters::SetOverride({"Zebra", "Office"}, 1);
  }
  void cleanup()
  {
    SetAppDirOverride(QString());
    TPrinters::ClearOverride();
  }

  void fileNameInAppDir() { QCOMPARE(GetIniFileName(), Dir->path() + "/Parvela.ini"); }

  void defaultsWithoutFile()
  {
    TAplNas N;
    N.PrintLaser = false;
    N.LabelLevyOkraj = 77;
    ReadIni(N);
    TAplNas Expected;
    Expected.DefPrinterName = "Office";
    QCOMPARE(N, Expected);
    QCOMPARE(N.TypZapatiStitku, tzLogo);
    QVERIFY(!QFile::exists(GetIniFileName())); // reading creates nothing
  }

  void roundTrip_data()
  {
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("two lines with final CR LF") << "Handle with care\r\nKeep dry\r\n" << "Handle with care\r\nKeep dry\r\n";
    QTest::newRow("tab") << "a\tb" << "a\tb";
    QTest::newRow("trailing nul dropped") << QString("ab") + QChar(0) << "ab";
    QTest::newRow("LF alone") << "a\nb" << "a\nb";
    QTest::newRow("blanks at the ends") << "  x  " << "  x  ";
    QTest::newRow("marker words typed by the user") << "Call #Enter or #tab, #Str10 #nula #" << "Call #Enter or #tab, #Str10 #nula #";
    QTest::newRow("Czech") << QString::fromUtf8("Křehké – nevhazovat") << QString::fromUtf8("Křehké – nevhazovat");
  }
  void roundTrip()
  {
    QFETCH(QString, footer);
    QFETCH(QString, readBack);
    TAplNas N;
    N.TypZapatiStitku = tzText;
    N.TextZapati = footer;
    N.FileNameLogo = "/opt/logo files/logo.png";
    N.DefPrinterName = "Zebra";
    N.LabelHorniOkraj = -3;
    N.LabelLevyOkraj = 0;
    N.LabelVedleSebe = 25;
    N.LabelPodSebou = 1000;
    N.StartovniStitek = 4;
    N.PrintLaser = false;
    WriteIni(N);
    TAplNas R;
    ReadIni(R);
    N.TextZapati = readBack;
    QCOMPARE(R, N);
  }

  void exactKeysAndOrder()
  {
    TAplNas N;
    N.DefPrinterName = "Zebra";
    N.TextZapati = "a\r\nb";
    WriteIni(N);
    QCOMPARE(IniBytes(), QByteArray("[options]\r\nTypZapatiStitku=2\r\nTextZapati=a#Enterb\r\nFileNameLogo=\r\n"
                                    "DefPrinterName=Zebra\r\nLableHorniOkraj=10\r\nLabelLevyOkraj=10\r\n"
                                    "LableVedleSebe=10\r\nLablePodSebou=10\r\nStartovniStitek=1\r\nPrintLaser=1\r\n"));
  }

  void readingRules()
  {
    PutIni("[OPTIONS]\r\nTypZapatiStitku=0\r\nTextZapati=a#TABb#ENTER\r\nLableHorniOkraj=abc\r\n"
           "LabelLevyOkraj= 7 \r\nStartovniStitek=9\r\nPrintLaser=5\r\nDefPrinterName=\r\n");
    TAplNas N;
    ReadIni(N);
    QCOMPARE(N.TypZapatiStitku, tzNull);
    QCOMPARE(N.TextZapati, QString("a\tb\r\n"));
    QCOMPARE(N.LabelHorniOkraj, 10);
    QCOMPARE(N.LabelLevyOkraj, 7);
    QCOMPARE(N.StartovniStitek, 9); // no range check
    QCOMPARE(N.PrintLaser, true);
    QCOMPARE(N.DefPrinterName, QString("Office"));
  }

  void fieldNamesAreNotKeys()
  {
    PutIni("[options]\r\nLabelHorniOkraj=1\r\nLabelVedleSebe=2\r\nLabelPodSebou=3\r\n");
    TAplNas N;
    ReadIni(N);
    QCOMPARE(N.LabelHorniOkraj, 10);
    QCOMPARE(N.LabelVedleSebe, 10);
    QCOMPARE(N.LabelPodSebou, 10);
  }

  void emptyPrinterFilledAndWrittenNextTime()
  {
    PutIni("[options]\r\nDefPrinterName=\r\n");
    TAplNas N;
    ReadIni(N);
    QCOMPARE(N.DefPrinterName, QString("Office"));
    WriteIni(N);
    QVERIFY(IniBytes().contains("DefPrinterName=Office\r\n"));
  }

  void noPrintersGivesEmptyName()
  {
    TPrinters::SetOverride({}, -1);
    TAplNas N;
    ReadIni(N);
    QCOMPARE(N.DefPrinterName, QString());
  }

  void otherSectionsSurvive()
  {
    PutIni("[TfHlFormParvela]\r\nGroupBox2.JvPanel1.editDestination.<P>.Text=PRG\r\n\r\n[options]\r\n"
           "StartovniStitek=2\r\nUnknownKey=keep\r\n");
    TAplNas N;
    ReadIni(N);
    N.StartovniStitek = 3;
    WriteIni(N);
    TIniFile Ini(GetIniFileName());
    QCOMPARE(Ini.ReadString("TfHlFormParvela", "GroupBox2.JvPanel1.editDestination.<P>.Text", ""), QString("PRG"));
    QCOMPARE(Ini.ReadString("options", "UnknownKey", ""), QString("keep"));
    QCOMPARE(Ini.ReadInteger("options", "StartovniStitek", 0), 3);
  }
};

QTEST_GUILESS_MAIN(TestAplNas)
#include "tst_uAplNas.moc"
