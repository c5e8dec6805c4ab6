#pragma once
// Start-up of every command that shows no window: --help, --version, --paths,
// a wrong command line, and the runs that print, export or list. Both programs
// use it: parvela-cli, which is linked without Qt Widgets and hands the rest to
// parvela-window, and parvela-window when it is started with such a command.
// The print service runs its prints with the same code, in its one
// application object.
#include "uCommandLine.h"

// Whether ACmd shows a window: the main window, the preview or the designer.
bool CommandNeedsWindow(const TCommandLine &ACmd);

// Runs ACmd, for which CommandNeedsWindow is false, and answers the exit code.
// A run gets a GUI application object (fonts and painting need one) on the
// offscreen platform unless QT_QPA_PLATFORM names another.
int RunWindowlessCommand(const TCommandLine &ACmd, int &argc, char **argv);

// What a windowless run's GUI application object gets once made: its names
// and the house fonts.
void SetUpWindowlessApplication();

// Runs ACmd (CommandNeedsWindow false) in a process whose application object
// exists and is set up (SetUpWindowlessApplication): writes to the standard
// output and error of the moment and answers the exit code.
int RunWindowlessCommandInApplication(const TCommandLine &ACmd);
