// Where the program keeps its files: beside the executable for a build tree or a
// portable copy, in the user's configuration folder for an installed program or
// one that cannot write its own directory; the user's copy of a file before the
// shipped one.
#include "AppFilesQX.h"
#include "SysUtilsQX.h"
#include "TScopedOverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

class TestAppFilesQX : public QObject
{
  Q_OBJECT

  QTemporaryDir FRoot;
  QByteArray FOldConfigHome;
  std::optional<TScopedOverride<QString>> FAppDir;

  QString Root() const { return FRoot.path() + u'/'; }
  QString ConfigDir() const { return Root() + QStringLiteral("config/parvela/"); }
  static void Touch(const QString &AFile)
  {
    QDir().mkpath(QFileInfo(AFile).path());
    QFile F(AFile);
    QVERIFY(F.open(QIODevice::WriteOnly));
  }

private slots:
  void initTestCase()
  {
    FOldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Root() + QStringLiteral("config")));
  }
  void cleanupTestCase()
  {
    if (FOldConfigHome.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", FOldConfigHome);
  }
  void cleanup()
  {
    FAppDir.reset();
    QDir(Root() + QStringLiteral("config")).removeRecursively();
  }

  // Directories are relative to the temporary root; "~" stands for the user's
  // configuration folder.
  void places_data()
  {
    QTest::addColumn<QStringList>("dirs"); // made before the program looks
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("userDir");
    QTest::addColumn<QString>("sharedDir");

    QTest::newRow("build tree") << QStringList{"build"} << "build/" << false << "build/"
                                << "build/";
    QTest::newRow("portable copy in a bin folder")
        << QStringList{"opt/parvela/bin"} << "opt/parvela/bin/" << false << "opt/parvela/bin/"
        << "opt/parvela/bin/";
    QTest::newRow("installed") << QStringList{"usr/bin", "usr/share/parvela"} << "usr/bin/" << true << "~"
                               << "usr/share/parvela/";
    // Root can write /usr/bin; an installed program still must not.
    QTest::newRow("installed, writable bin")
        << QStringList{"usr/local/bin", "usr/local/share/parvela"} << "usr/local/bin/" << true << "~"
        << "usr/local/share/parvela/";
    QTest::newRow("directory that cannot be written")
        << QStringList{} << "media/cdrom/parvela/" << false << "~"
        << "media/cdrom/parvela/";
  }
  void places()
  {
    QFETCH(QStringList, dirs);
    QFETCH(QString, appDir);
    QFETCH(bool, installed);
    QFETCH(QString, userDir);
    QFETCH(QString, sharedDir);
    for (const QString &D : dirs)
      QVERIFY(QDir().mkpath(Root() + D));
    FAppDir.emplace(AppDirOverrideSlot(), Root() + appDir);

    QCOMPARE(IsInstalledProgram(), installed);
    QCOMPARE(GetUserFilesDir(), userDir == u"~" ? ConfigDir() : Root() + userDir);
    QCOMPARE(GetSharedFilesDir(), Root() + sharedDir);
    // The user's folder exists once asked for, so the first save can go there.
    QVERIFY(QFileInfo(GetUserFilesDir()).isDir());
  }

  void findsUsersCopyFirst_data()
  {
    QTest::addColumn<bool>("usersCopy");
    QTest::addColumn<bool>("shippedCopy");
    QTest::addColumn<QString>("found"); // "user" or "shipped"

    QTest::newRow("both") << true << true << "user";
    QTest::newRow("only the shipped one") << false << true << "shipped";
    QTest::newRow("only the user's") << true << false << "user";
    QTest::newRow("neither: where the user's will go") << false << false << "user";
  }
  void findsUsersCopyFirst()
  {
    QFETCH(bool, usersCopy);
    QFETCH(bool, shippedCopy);
    QFETCH(QString, found);
    QVERIFY(QDir().mkpath(Root() + QStringLiteral("usr/bin")));
    const QString Shipped = Root() + QStringLiteral("usr/share/parvela/PrintLabel.FR3");
    const QString Users = ConfigDir() + QStringLiteral("PrintLabel.FR3");
    QDir().mkpath(Root() + QStringLiteral("usr/share/parvela"));
    QFile::remove(Shipped);
    if (shippedCopy)
      Touch(Shipped);
    if (usersCopy)
      Touch(Users);
    FAppDir.emplace(AppDirOverrideSlot(), Root() + QStringLiteral("usr/bin"));

    QCOMPARE(FindAppFile(QStringLiteral("PrintLabel.FR3")), found == u"user" ? Users : Shipped);
  }
};

QTEST_GUILESS_MAIN(TestAppFilesQX)
#include "tst_AppFilesQX.moc"
