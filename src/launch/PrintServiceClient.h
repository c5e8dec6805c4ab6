#pragma once
// The launcher's side of the print service: whether a command line goes to the
// service, handing it over, and starting a service when none answers.
#include "PrintServiceAddress.h"

#include <string>
#include <vector>

// Whether the command line (argv, the program name first) is a print the
// service may run: it has "--print" (before a "--") and no option of the GUI
// library (one dash, such as "-platform", which only a process of its own can
// take). A wrong command line with --print is fine: the service says what is
// wrong as the program does.
bool IsPrintServiceCommand(const std::vector<std::string> &AArgs);

// Whether the environment allows the service (PARVELA_PRINT_SERVICE is not "0").
bool PrintServiceAllowed();

// How long a launcher waits for the service to be ready for its print
// (PARVELA_PRINT_SERVICE_WAIT_MS, default 1500 ms): a service busy with a long
// print, or hung, must not hold up the prints behind it.
int PrintServiceWaitMs();

enum class THandOver
{
  Served,      // the service ran it: ExitCode holds its code
  Declined,    // the service would not run it: run it here
  Unreachable, // no service, or it closed before it was ready: run it here
  Busy,        // a service, not ready in time (or the go came too late for
               // it): it will not run the print; run it here
  Lost         // left to the service, then the connection broke: it may or
               // may not have printed
};

struct THandOverResult
{
  THandOver Outcome = THandOver::Unreachable;
  int ExitCode = 0;
};

// Hands the command line to the service at ASocket with this process's working
// folder, umask and standard input, output and error. When the service says
// it is ready within AWaitMs (counted from the start), it is told to go and
// its answer is awaited however long the print takes; otherwise the
// connection is closed without the go, which the service takes as the end of
// the request.
THandOverResult HandToPrintService(const std::string &ASocket, const std::vector<std::string> &AArgs,
                                   int AWaitMs);

// Starts the service of AExe detached from this process (a session of its own,
// standard streams on /dev/null); does not wait for it to listen.
void StartPrintService(const std::string &AExe);

// Asks the service at ASocket to stop; answers the number of runs it served, or
// -1 when none answered.
long StopPrintService(const std::string &ASocket);

// The hidden argument that makes parvela-cli the service ("--serve-prints"),
// and with "stop" after it stops the service of the environment.
extern const char *const ServePrintsArgument;
