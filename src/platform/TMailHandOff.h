#pragma once
// Hands a message to the user's own mail client with its compose window open:
// recipient, subject, body and an optional attachment. The message is never
// sent by us; the user reviews it in the client. The client is reached through
// xdg-email (arguments passed as a list, never through a shell). The command
// can be replaced by the environment variable PARVELA_MAIL_COMMAND, which
// receives exactly the arguments xdg-email would get; tests use it to capture
// what was handed over.
//
// The hand-off never blocks the event loop: windows stay painted while the
// client starts. A client that ends at once tells whether it took the message;
// one still running after a short wait has its compose window open (xdg-email
// may run the client in the foreground until the user quits it), which counts
// as handed over.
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

  // Opens the compose window. Answers true when the client took the message
  // or is still running after the wait; raises EInOutError, with the reason,
  // when the client cannot be started, fails or ends with a non-zero code.
  bool Send();

  // Opens a ready mailto: link in the user's mail client (the short form of a
  // message); true when the client accepted it.
  static bool OpenMailtoLink(const QString &AMailto);

  // Text of the last failure (why the client did not take the message).
  const QString &LastError() const { return FLastError; }
  // Whether the last Send got the client running at all (a client that ran
  // and refused the message, rather than one that is missing).
  bool ClientStarted() const { return FClientStarted; }

  static QString MailCommand(); // PARVELA_MAIL_COMMAND or "xdg-email"

  // How long a hand-off waits for the client to end, in milliseconds.
  static int ClientWait();
  static void SetClientWait(int AMilliseconds);

private:
  // Runs the client; true when it took the message, else AError says why.
  static bool Run(const QString &AProgram, const QStringList &AArgs, QString &AError, bool &AStarted);
  QString FLastError;
  bool FClientStarted = false;
};
