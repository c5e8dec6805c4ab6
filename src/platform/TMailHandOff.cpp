#include "TMailHandOff.h"

#include "SysExceptions.h"

#include <QFileInfo>
#include <QProcess>

QString TMailHandOff::MailCommand()
{
  const QString Cmd = qEnvironmentVariable("PARVELA_MAIL_COMMAND");
  return Cmd.isEmpty() ? QStringLiteral("xdg-email") : Cmd;
}

QString TMailHandOff::Program() const { return MailCommand(); }

QStringList TMailHandOff::Arguments() const
{
  // Without --utf8, xdg-email under LANG=C drops non-ASCII text and still
  // reports success.
  QStringList Args{QStringLiteral("--utf8")};
  if (!Subject.isEmpty())
    Args << QStringLiteral("--subject") << Subject;
  if (!Body.isEmpty())
    Args << QStringLiteral("--body") << Body;
  if (!Attachment.isEmpty() && QFileInfo(Attachment).isFile())
    Args << QStringLiteral("--attach") << QFileInfo(Attachment).absoluteFilePath();
  if (!Recipient.isEmpty())
    Args << Recipient;
  return Args;
}

bool TMailHandOff::Run(const QString &AProgram, const QStringList &AArgs, QString *AError)
{
  QProcess P;
  P.setProcessChannelMode(QProcess::SeparateChannels);
  P.start(AProgram, AArgs);
  if (!P.waitForStarted(10000))
    throw EInOutError(QStringLiteral("The mail client could not be started (%1): %2")
                          .arg(AProgram, P.errorString()));
  P.closeWriteChannel();
  // The compose window belongs to the client; xdg-email returns once it handed
  // the message over. A client that never returns is not waited for forever.
  if (!P.waitForFinished(120000)) {
    if (AError)
      *AError = QStringLiteral("The mail client did not answer.");
    return false;
  }
  const bool Ok = P.exitStatus() == QProcess::NormalExit && P.exitCode() == 0;
  if (!Ok && AError)
    *AError = QStringLiteral("%1 ended with code %2: %3")
                  .arg(AProgram)
                  .arg(P.exitCode())
                  .arg(QString::fromLocal8Bit(P.readAllStandardError()).trimmed());
  return Ok;
}

bool TMailHandOff::Send()
{
  FLastError.clear();
  return Run(Program(), Arguments(), &FLastError);
}

bool TMailHandOff::OpenMailtoLink(const QString &AMailto)
{
  try {
    return Run(MailCommand(), {QStringLiteral("--utf8"), AMailto}, nullptr);
  } catch (const Exception &) {
    // The shell either opens a link or it does not: only the answer counts.
    return false;
  }
}
