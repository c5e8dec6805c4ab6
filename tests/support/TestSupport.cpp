#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

namespace TestSupport
{
QString DataDir() { return QStringLiteral(PARVELA_TEST_DATA_DIR); }
QString SourceDir() { return QStringLiteral(PARVELA_SOURCE_DIR); }
QString BinDir() { return QStringLiteral(PARVELA_BIN_DIR); }

bool PrintServerReady(QString *AWhyNot)
{
  const QStringList Names = QPrinterInfo::availablePrinterNames();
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

QString WaitForCupsPdf(const QString &ATitle, qint64 ASinceMsecs, int ATimeoutMs)
{
  QElapsedTimer T;
  T.start();
  while (T.elapsed() < ATimeoutMs) {
    int Code = 0;
    const QString Pending = RunProgram(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &Code, 5000);
    if (Code == 0 && Pending.trimmed().isEmpty()) {
      const QFileInfoList Files = QDir(CupsPdfOutDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
      for (const QFileInfo &F : Files) {
        if (F.lastModified().toMSecsSinceEpoch() + 1000 < ASinceMsecs)
          break;
        if (F.fileName().contains(ATitle) && F.size() > 0)
          return F.absoluteFilePath();
      }
    }
    QThread::msleep(100);
  }
  return QString();
}
} // namespace TestSupport
