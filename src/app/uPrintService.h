#pragma once
// The print service: parvela-cli started with the hidden argument
// "--serve-prints" stays running with its GUI application object and the
// house fonts, and runs the prints that parvela hands it over a Unix socket
// (PrintServiceAddress.h), one at a time in the order they come; a launcher
// that finds it busy runs its print itself (PrintServiceWire.h). Each print
// runs in the launcher's working folder with its umask and its standard input,
// output and error, through the same code as a print in a process of its own,
// so that output, warnings and exit codes are the same.
//
// It ends after PARVELA_PRINT_SERVICE_IDLE_SECONDS (default 600) without a
// print, when its executable changes on disk or its socket is taken away, and
// when asked to stop ("--serve-prints stop").

// Runs the service of this executable and environment; answers 0 also when
// another service already listens at the address (that one serves).
int RunPrintService(int &argc, char **argv);

// Stops the service of this executable and environment: writes how many prints
// it ran, or that none was running.
int StopPrintServiceCommand();

// What one print must not take over from the print before it in the same
// process: the settings read, the interface texts, the print journal's
// once-per-process failure notice, the print server's session.
void ForgetPreviousRun();
