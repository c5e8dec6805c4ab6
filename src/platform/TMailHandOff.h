#pragma once
// Hands a message to the user's own mail client with its compose window open:
// recipient, subject, body and an optional attachment. The message is never
// sent by us; the user reviews it in the client. The client is reached through
// xdg-email (arguments passed as a list, never through a shell). The command
// can be replaced by the environment variable PARVELA_MAIL_COMMAND, which
// receives exactly the arguments xdg-email would get; tests use it to capture
// what was handed over.
#include <QString>
#include <QStringList>

class TMailHandOff
{
public:
  QString Recipient;
  QString Subject;
  QString Body;
  QString Attachment; // handed over only when the file exists

  // The program and arguments Send() runs.
  QString Program() const;
  QStringList Arguments() const;

  // Opens the compose window; true when the client accepted the message.
  // Raises EInOutError when no mail client can be started at all.
  bool Send();

  // Opens a ready mailto: link in the user's mail client (the short form of a
  // message); true when the client accepted it.
  static bool OpenMailtoLink(const QString &AMailto);

  // Text of the last failure (exit code and the client's error output).
  const QString &LastError() const { return FLastError; }

  static QString MailCommand(); // PARVELA_MAIL_COMMAND or "xdg-email"

private:
  static bool Run(const QString &AProgram, const QStringList &AArgs, QString *AError);
  QString FLastError;
};
