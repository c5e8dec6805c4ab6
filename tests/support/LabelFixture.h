#pragma once
// A temporary application directory for tests of the label program: copies of
// the label template and the engine's interface texts, the program's settings
// file and airline list written on request, and GetAppDir pointing at it while
// the fixture lives.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "SysUtilsQX.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include "TestSupport.h"

class TLabelAppDir
{
public:
  // AWithResources false leaves out the engine's interface texts.
  explicit TLabelAppDir(bool AWithResources = true)
  {
    QStringList Files = {QStringLiteral("PrintLabel.FR3")};
    if (AWithResources)
      Files << QStringLiteral("frxrcClass.xml") << QStringLiteral("frxrcDesgn.xml");
    for (const QString &F : Files)
      QFile::copy(TestSupport::SourceDir() + QStringLiteral("/resources/") + F, Path(F));
    FAppDir.emplace(AppDirOverrideSlot(), Dir());
  }
  TLabelAppDir(const TLabelAppDir &) = delete;
  TLabelAppDir &operator=(const TLabelAppDir &) = delete;

  QString Dir() const { return FDir.path() + QLatin1Char('/'); }
  QString Path(const QString &AName) const { return Dir() + AName; }
  QString IniFile() const { return Path(QStringLiteral("Parvela.ini")); }

  // Empty when the file cannot be read.
  QByteArray ReadFile(const QString &AName) const { return TestSupport::ReadWholeFile(Path(AName)); }
  // A file that cannot be written fails the test.
  void WriteFile(const QString &AName, const QByteArray &ABytes) const
  {
    QVERIFY2(TestSupport::WriteWholeFile(Path(AName), ABytes), qPrintable(Path(AName)));
  }
  // A small logo (a black bar on white) written as "logo.png"; answers its path.
  QString WriteLogo() const
  {
    QImage Logo(240, 48, QImage::Format_RGB32);
    Logo.fill(Qt::white);
    QPainter P(&Logo);
    P.fillRect(20, 8, 120, 32, Qt::black);
    P.end();
    const QString File = Path(QStringLiteral("logo.png"));
    if (!Logo.save(File))
      qWarning("The logo \"%s\" could not be written.", qPrintable(File));
    return File;
  }
  // A settings file with the given "options" lines (key=value, CR LF).
  void WriteSettings(const QStringList &ALines) const
  {
    WriteFile(QStringLiteral("Parvela.ini"),
              ("[options]\r\n" + ALines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
  }

private:
  QTemporaryDir FDir;
  std::optional<TScopedOverride<QString>> FAppDir;
};
