#pragma once
// The program copied into a temporary application directory, so that it finds
// the settings and the template there, as on an operator's machine; run as its
// own process.
#include <QFile>
#include <QProcess>

#include "LabelFixture.h"
#include "TestSupport.h"

struct TProgramCopy
{
  TLabelAppDir App;
  QString Exe;

  // The program is three files: the launcher parvela, the parvela-cli it hands
  // every command to and the parvela-window that shows the windows.
  TProgramCopy() : Exe(App.Path(QStringLiteral("parvela")))
  {
    for (const QString &Name :
         {QStringLiteral("parvela"), QStringLiteral("parvela-cli"), QStringLiteral("parvela-window")}) {
      const QString Copy = App.Path(Name);
      QFile::copy(TestSupport::BinDir() + u'/' + Name, Copy);
      QFile(Copy).setPermissions(QFile::permissions(Copy) | QFileDevice::ExeOwner);
    }
  }

  // Variables set for the program's runs, over the test's own.
  QList<QPair<QString, QString>> Environment;
  // The runs' working folder; empty: the test's own.
  QString WorkingFolder;

  // The environment the program's runs get.
  QProcessEnvironment RunEnvironment() const
  {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program chooses the offscreen platform itself
    Env.remove(QStringLiteral("DISPLAY"));
    for (const auto &[Name, Value] : Environment)
      Env.insert(Name, Value);
    return Env;
  }

  // The exit code; -1 when the program did not end normally within two minutes.
  int Run(const QStringList &AArgs, QString *AOut = nullptr, QString *AErr = nullptr)
  {
    QProcess P;
    P.setProcessEnvironment(RunEnvironment());
    if (!WorkingFolder.isEmpty())
      P.setWorkingDirectory(WorkingFolder);
    P.start(Exe, AArgs);
    if (!P.waitForFinished(120000))
      return -1;
    if (AOut)
      *AOut = QString::fromLocal8Bit(P.readAllStandardOutput());
    if (AErr)
      *AErr = QString::fromLocal8Bit(P.readAllStandardError());
    return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
  }
};
