#include "TestSupport.h"

#include "TPrintServerSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace TestSupport {
// The directories are found at run time, not compiled in: a path in the
// compiled code would differ between two checkouts of the same sources, and
// then no test file could come from the compiler cache in a fresh clone.
QString BinDir()
{
  // Every test program is built into the folder of the program (the build's
  // runtime output directory). /proc/self/exe works before and without a
  // QCoreApplication.
  static const QString Dir =
      QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
  return Dir;
}
QString SourceDir()
{
  // Written by CMake at configure time.
  static const QString Dir = [] {
    const QString Name = BinDir() + QStringLiteral("/parvela-test-source-dir.txt");
    QFile F(Name);
    if (!F.open(QIODevice::ReadOnly))
      qFatal("%s: %s (configure the build again)", qPrintable(Name), qPrintable(F.errorString()));
    return QString::fromUtf8(F.readAll()).trimmed();
  }();
  return Dir;
}
QString DataDir()
{
  return SourceDir() + QStringLiteral("/tests/data");
}

bool PrintServerReady(QString *AWhyNot)
{
  const QStringList Names = TPrintServerSnapshot::Queues().Names;
  if (Names.contains(QStringLiteral("LabelPDF")) && Names.contains(QStringLiteral("A4PDF")))
    return true;
  if (AWhyNot)
    *AWhyNot = QStringLiteral("the test print server with queues LabelPDF and A4PDF is not running "
                              "(scripts/test-printers.sh start)");
  return false;
}

QString CupsPdfOutDir()
{
  return QDir::homePath() + QStringLiteral("/PDF");
}

bool HaveProgram(const QString &AName)
{
  return !QStandardPaths::findExecutable(AName).isEmpty();
}

QString RunProgram(const QString &AProgram, const QStringList &AArgs, int *AExitCode, int ATimeoutMs)
{
  QProcess P;
  P.setProcessChannelMode(QProcess::SeparateChannels);
  P.start(AProgram, AArgs);
  if (!P.waitForStarted() || !P.waitForFinished(ATimeoutMs)) {
    if (AExitCode)
      *AExitCode = -1;
    return QString();
  }
  if (AExitCode)
    *AExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
  return QString::fromUtf8(P.readAllStandardOutput());
}

namespace {
// PDFs the print server made for this test program: removed when it ends, also
// after a failed check that never reached its own removal.
QStringList &MadePdfs()
{
  static QStringList *L = [] {
    auto *List = new QStringList;
    std::atexit([] {
      for (const QString &F : MadePdfs())
        QFile::remove(F);
    });
    return List;
  }();
  return *L;
}

// cups-pdf creates the file empty and fills it; a PDF is whole once its last
// bytes hold the end-of-file marker.
bool IsCompletePdf(const QFileInfo &AFile)
{
  if (AFile.size() < 16)
    return false;
  QFile F(AFile.absoluteFilePath());
  if (!F.open(QIODevice::ReadOnly) || !F.seek(F.size() - std::min<qint64>(F.size(), 64)))
    return false;
  return F.readAll().contains("%%EOF");
}
} // namespace

QString WaitForCupsPdf(const QString &ATitle, qint64 ASinceMsecs, int ATimeoutMs)
{
  // Only this test's own output counts (its title is unique): a job stuck on
  // another queue must not hold it up.
  QElapsedTimer T;
  T.start();
  while (T.elapsed() < ATimeoutMs) {
    const QFileInfoList Files =
        QDir(CupsPdfOutDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    for (const QFileInfo &F : Files) {
      if (F.lastModified().toMSecsSinceEpoch() + 1000 < ASinceMsecs)
        break;
      if (F.fileName().contains(ATitle)) {
        if (!MadePdfs().contains(F.absoluteFilePath()))
          MadePdfs() << F.absoluteFilePath();
        if (IsCompletePdf(F))
          return F.absoluteFilePath();
      }
    }
    QThread::msleep(100);
  }
  return QString();
}
} // namespace TestSupport
