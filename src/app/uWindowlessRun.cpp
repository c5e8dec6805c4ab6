#include "uWindowlessRun.h"

#include "HouseFonts.h"
#include "SysUtilsQX.h"
#include "uAppPaths.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>

bool CommandNeedsWindow(const TCommandLine &ACmd)
{
  return ACmd.Kind == ckWindow || ACmd.NeedsWindow();
}

int RunWindowlessCommand(const TCommandLine &ACmd, int &argc, char **argv)
{
  std::optional<QCoreApplication> Core;
  std::optional<QGuiApplication> Gui;
  if (ACmd.Kind == ckPaths) {
    // The program's directory is known only to an application object.
    Core.emplace(argc, argv);
  } else if (ACmd.Kind == ckRun) {
    // Printing and exporting draw no window, so they run without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    Gui.emplace(argc, argv);
    SetUpWindowlessApplication();
  }
  return RunWindowlessCommandInApplication(ACmd);
}

void SetUpWindowlessApplication()
{
  QGuiApplication::setApplicationName(QStringLiteral("Parvela"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Parvela"));
  QGuiApplication::setApplicationVersion(GetExeFileVersion());
  // The console stays English, as the scripts and cargo systems that read it
  // expect; a template may name the house font.
  RegisterHouseFonts();
}

int RunWindowlessCommandInApplication(const TCommandLine &ACmd)
{
  QTextStream Out(stdout), Err(stderr);
  switch (ACmd.Kind) {
  case ckHelp:
    Out << CommandLineUsage();
    return 0;
  case ckVersion:
    Out << "Parvela " << GetExeFileVersion() << '\n';
    return 0;
  case ckPaths:
    Out << AppPathsText();
    return 0;
  case ckError:
    Err << "parvela: " << ACmd.Error << "\nTry \"parvela --help\".\n";
    return 1;
  case ckRun:
    return RunCommandLine(ACmd, Out, Err);
  case ckWindow:
    break;
  }
  return 1; // not ours to run
}
