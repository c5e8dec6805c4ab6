// parvela-window: Parvela's windows (the main window, and the preview and the
// designer of the command line). parvela-cli starts it in its own place for those;
// a command that needs no window runs here as it runs in parvela.
#include "BugReportMail.h"
#include "ExceptDlgReportQX.h"
#include "SysUtilsQX.h"
#include "TApplication.h"
#include "uAppLanguage.h"
#include "uCommandLine.h"
#include "uExceptionHandler.h"
#include "uHlFormParvela.h"
#include "uParvelaServices.h"
#include "uParvelaSpol.h"
#include "uWindowlessRun.h"

#include <QIcon>
#include <QTextStream>
#include <memory>

int main(int argc, char *argv[])
{
  const TCommandLine Cmd = ParseCommandLine(argc, argv);
  if (!CommandNeedsWindow(Cmd))
    return RunWindowlessCommand(Cmd, argc, argv);

  TApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Parvela"));
  QApplication::setApplicationDisplayName(QStringLiteral("Parvela"));
  QApplication::setApplicationVersion(GetExeFileVersion());
  // Desktops match the windows to the desktop entry and its icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.parvela.Parvela"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("example.parvela.Parvela"),
                                               QIcon(QStringLiteral(":/images/emblem.png"))));
  // Windows speak the user's language; the console stays English, as the
  // scripts and cargo systems that read it expect.
  InstallLanguage(ChooseLanguage(Cmd.Lang));
  RegisterParvelaServices();

  // The handler comes before any window, so nothing a window does escapes it.
  auto ExceptionHandler = std::make_unique<TExceptionHandler>(true);
  SetSupportEmailAddress(ProductSupportEmailAddress());
  ExceptionHandler->FCleanUpProc = nullptr;
  ExceptionHandler->FTerminateOnError = false;

  int Result = 0;
  if (Cmd.Kind == ckRun) {
    QTextStream Out(stdout), Err(stderr);
    Result = RunCommandLine(Cmd, Out, Err);
  } else {
    // Whatever the window's creation cannot cope with is shown, never a bare
    // termination without a word.
    std::unique_ptr<TfHlFormParvela> MainWindow;
    try {
      MainWindow = std::make_unique<TfHlFormParvela>();
    } catch (const std::exception &E) {
      ReportApplicationException(E, false, nullptr, true);
      ExceptionHandler.reset();
      return 1;
    }
    TFormQX::SetMainForm(MainWindow.get());
    MainWindow->show();
    Result = App.exec();
    TFormQX::SetMainForm(nullptr);
    MainWindow.reset();
  }
  // The handler is the last object the program frees.
  ExceptionHandler.reset();
  return Result;
}
