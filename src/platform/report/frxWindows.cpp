/*
 * Routes TfrxReport's preview and designer requests to the matching forms' Execute.
 */
#include "frxWindows.h"

#include "frxDesignerForm.h"
#include "frxPreviewForm.h"

void frxInstallReportWindows()
{
  TfrxReport::SetPreviewHandler([](TfrxReport &R) { TfrxPreviewForm::Execute(R); });
  TfrxReport::SetDesignerHandler([](TfrxReport &R, bool AModal) { TfrxDesignerForm::Execute(R, AModal); });
}
