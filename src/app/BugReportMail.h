#pragma once
// The bug report e-mail: the user's description, the severity, the version,
// the exception dialog's report and the company name, composed as plain text
// and handed to the user's own mail client. The program itself sends nothing.
#include "SysExceptions.h"

#include <QString>
#include <QStringList>

#include <functional>

// The four severity items of the bug report window, "Trivial" first.
QStringList ZavaznostItems();
// The item text up to its first space: the word the e-mail carries.
QString SeverityWord(const QString &AItemText);

struct TBugReportMail
{
  QString To;
  QString Subject;
  QString Body; // CR LF line ends, ending with CR LF
};

// Composes the e-mail for the description, the severity item index (0..3) and
// the report text, to the support address.
TBugReportMail ComposeBugReport(const QString &ADescription, int ASeverityIndex, const QString &AStackList,
                                const QString &ACompanyName);

// The e-mail as plain text with its recipient and subject first, for the user
// to send by other means when no mail client takes it.
QString BugReportMailText(const TBugReportMail &AMail);

// The mail client did not take the bug report. Carries the reason and the
// composed e-mail, so that what the user wrote is not lost with the hand-off.
class EBugReportNotHandedOver : public EInOutError
{
public:
  EBugReportNotHandedOver(const QString &AReason, const QString &AMailText)
      : EInOutError(AReason), FMailText(AMailText)
  {
  }
  const QString &MailText() const { return FMailText; }

private:
  QString FMailText;
};

// Opens the user's mail client with the message to send. True when the client
// took it (or still has it open); false when the user declined in the client;
// raises, with the reason, when there is no client or the hand-off fails.
using TMailSender = std::function<bool(const QString &ATo, const QString &ASubject, const QString &ABody)>;
// nullptr restores the default: the user's mail client through TMailHandOff.
void SetMailHandOff(TMailSender AHandOff);
TMailSender &MailHandOffSlot();

// Composes and hands over the e-mail with the application's windows disabled
// while the mail client has it; they are enabled again in every case. A
// failed hand-off raises EBugReportNotHandedOver.
bool ComposeAndSend(const QString &ADescription, int ASeverityIndex, const QString &ACompanyName,
                    const QString &AStackList);

// The company name every report carries, chosen when the program is built.
QString CompanyName();
// The product's own support address (start-up puts it in place of the maker's
// general one).
QString ProductSupportEmailAddress();
