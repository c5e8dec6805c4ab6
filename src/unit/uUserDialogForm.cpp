#include "uUserDialogForm.h"

#include <QShowEvent>

TUserDlgForm::TUserDlgForm(QWidget *AOwner) : TFormQX(AOwner)
{
  setObjectName(QStringLiteral("UserDlgForm"));
  // Escape and Ctrl+Enter are the dialog's own business: Esc answers the
  // escape button, and there is nothing to confirm.
  SetEscClose(false);
  SetCtrlEnterClose(false);
  KeyPreview = true;
}

void TUserDlgForm::showEvent(QShowEvent *AEvent)
{
  TFormQX::showEvent(AEvent);
  if (OnShowDialog && !AEvent->spontaneous())
    OnShowDialog();
}
