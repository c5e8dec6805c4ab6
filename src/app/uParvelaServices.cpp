#include "uParvelaServices.h"

#include "AppUtilsQX.h"
#include "TScreenQX.h"
#include "report/frxWindows.h"
#include "uDBNavigatorQX.h"
#include "uNavigatorDeleteDialog.h"
#include "uPopupCalculatorQX.h"
#include "uProgressBarParvela.h"

void RegisterParvelaServices()
{
  // Windows are designed for Tahoma 8 pt; the Tahoma-compatible font keeps captions fitting.
  RegisterHouseFonts();
  TScreenQX::RegisterInitUzivLoader();
  TfPopupCalculatorQX::Register();
  RegisterProgressBarParvela();
  SetNavigatorConfirmDelete(AskNavigatorDelete);
  // Static libraries drop what nobody calls: the windows register here.
  frxInstallReportWindows();
}
