// A settings file that cannot be read (a directory of that name, a file without
// read permission) never stops the program: the main window opens with the
// defaults, one message names the file and the reason, and the file is left as
// it was; a later save into it fails and says so.
#include "DBCtrlsEh.h"
#include "LabelFixture.h"
#include "TScopedOverride.h"
#include "uAplNas.h"
#include "uHlFormParvela.h"
#include "uParvelaSpol.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

class TestHlFormUnreadableSettings : public QObject
{
  Q_OBJECT

private slots:
  void windowOpensWithDefaults_data()
  {
    QTest::addColumn<bool>("directory");
    QTest::newRow("a directory named Parvela.ini") << true;
    QTest::newRow("a file without read permission") << false;
  }
  void windowOpensWithDefaults()
  {
    QFETCH(bool, directory);
    TLabelAppDir App;
    const QString Ini = App.IniFile();
    if (directory) {
      QVERIFY(QDir().mkdir(Ini));
    } else {
      App.WriteSettings({"PrintLaser=0", "StartovniStitek=3"});
      QVERIFY(QFile::setPermissions(Ini, QFileDevice::WriteOwner));
      if (::access(Ini.toLocal8Bit().constData(), R_OK) == 0)
        QSKIP("this user reads files without read permission (root)");
    }
    QStringList Messages;
    TScopedOverride Box(ReportPresenters().MessageBox, [&](const QString &AText, int) { Messages << AText; });
    TScopedOverride Dialog(ReportPresenters().ExceptionDialog,
                           [&](const std::exception &E, const TDebugThread *) {
                             Messages << QStringLiteral("dialog: ") + ExceptionMessage(E);
                           });
    {
      TfHlFormParvela F;
      F.show();
      QVERIFY(QTest::qWaitForWindowExposed(&F));
      QTRY_COMPARE(Messages.size(), 1);
      QVERIFY2(
          Messages.front().startsWith(QStringLiteral("The settings file \"%1\" cannot be read: ").arg(Ini)),
          qPrintable(Messages.front()));
      QVERIFY(Messages.front().contains(QStringLiteral("default settings")));
      // The defaults: four per sheet, start position 1.
      QVERIFY(AplNas.PrintLaser);
      QCOMPARE(F.editPozice->Value(), QVariant(1));
      Messages.clear();
      F.close(); // the property store's save fails and says so
      QCOMPARE(Messages.size(), 1);
      QVERIFY2(Messages.front().contains(Ini), qPrintable(Messages.front()));
    }
    const QFileInfo Info(Ini);
    if (directory) {
      QVERIFY(Info.isDir());
    } else {
      QVERIFY(QFile::setPermissions(Ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
      QCOMPARE(App.ReadFile(QStringLiteral("Parvela.ini")),
               QByteArray("[options]\r\nPrintLaser=0\r\nStartovniStitek=3\r\n"));
    }
  }
};

QTEST_MAIN(TestHlFormUnreadableSettings)
#include "tst_HlFormUnreadableSettings.moc"
