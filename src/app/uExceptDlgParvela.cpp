#include "uExceptDlgParvela.h"

#include "BugReportMail.h"
#include "SysUtilsQX.h"
#include "uInputChyba.h"
#include "ui_uExceptDlgParvela.h"

#include <QLabel>

TfExceptDlgParvela::TfExceptDlgParvela(QWidget *AOwner) : TfExceptDlgQX(AOwner, TNoUi{})
{
  Ui::TfExceptDlgParvela Ui;
  Ui.setupUi(this);
  BindControls(Ui);
  Label1 = Ui.Label1;
  FormCreate();
  LCaption->hide();
}

int TfExceptDlgParvela::IconTop() const
{
  return Label1->y();
}

void TfExceptDlgParvela::SendBtnClick()
{
  // The exception dialog steps aside while the user describes the problem
  // and while the mail client has the message.
  RunHidden([this] { return SendThroughInputChyba(); });
}

bool TfExceptDlgParvela::SendThroughInputChyba()
{
  const QString Text = BuildReportText();
  try {
    return TfInputChyba::InputChyba(CompanyName(), Text);
  } catch (const std::exception &E) {
    // The hand-off failed: the user gets the exception dialog back, with the
    // report on the clipboard so it can still reach us some other way.
    CopyReportToClipboard();
    SetPendingMessage(QStringLiteral("The bug report could not be handed to your e-mail client:\r\n%1\r\n\r\n"
                                     "The report has been copied to the clipboard; you can paste it into an "
                                     "e-mail to %2.")
                          .arg(ExceptionMessage(E), SupportEmailAddress()));
    return false;
  }
}
