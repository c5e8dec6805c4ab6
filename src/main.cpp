// Parvela: prints air cargo piece labels.
#include "AppUtilsQX.h"
#include "BugReportMail.h"
#include "ExceptDlgReportQX.h"
#include "SysUtilsQX.h"
#include "TApplication.h"
#include "TScreenQX.h"
#include "uPopupCalculatorQX.h"
#include "uProgressBarParvela.h"
#include "uExceptionHandler.h"

#include <QDialog>
#include <memory>

int main(int argc, char *argv[])
{
  TApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Parvela"));
  QApplication::setApplicationDisplayName(QStringLiteral("Parvela"));
  QApplication::setApplicationVersion(GetExeFileVersion());
  // Windows are designed for Tahoma 8 pt; the Tahoma-compatible font keeps captions fitting.
  RegisterHouseFonts();
  // Common-library services the program plugs in: the number boxes' calculator,
  // its own progress bar class, and the screen settings a per-user start loads.
  TfPopupCalculatorQX::Register();
  RegisterProgressBarParvela();
  TScreenQX::RegisterInitUzivLoader();

  // The handler comes before any window, so nothing a window does escapes it.
  auto ExceptionHandler = std::make_unique<TExceptionHandler>(true);
  SetSupportEmailAddress(ProductSupportEmailAddress());
  ExceptionHandler->FCleanUpProc = nullptr;
  ExceptionHandler->FTerminateOnError = false;

  int Result = 0;
  {
    QDialog MainWindow;
    MainWindow.setWindowTitle(QStringLiteral("Parvela"));
    MainWindow.resize(303, 370);
    MainWindow.show();
    Result = App.exec();
  }
  ExceptionHandler.reset();
  return Result;
}
