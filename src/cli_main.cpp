// parvela-cli: runs Parvela's command line (printing, exporting, the journal)
// for parvela, which starts it in its own place, and is linked without Qt
// Widgets, so that a print from a script does not wait for the window
// libraries to load. Whatever shows a window runs in parvela-window, found
// beside this program: it takes this process's place (same process id,
// arguments and environment). Started with the hidden argument
// "--serve-prints" it is the print service (uPrintService.h).
#include "PrintServiceClient.h"
#include "uCommandLine.h"
#include "uPrintService.h"
#include "uWindowlessRun.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// The window program beside this program's executable.
std::string WindowProgramPath()
{
  char Self[PATH_MAX];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (N <= 0)
    return "parvela-window";
  std::string Path(Self, size_t(N));
  return Path.substr(0, Path.rfind('/') + 1) + "parvela-window";
}
} // namespace

int main(int argc, char *argv[])
{
  if (argc >= 2 && std::strcmp(argv[1], ServePrintsArgument) == 0) {
    if (argc == 2)
      return RunPrintService(argc, argv);
    if (argc == 3 && std::strcmp(argv[2], "stop") == 0)
      return StopPrintServiceCommand();
  }
  const TCommandLine Cmd = ParseCommandLine(argc, argv);
  if (!CommandNeedsWindow(Cmd))
    return RunWindowlessCommand(Cmd, argc, argv);

  // The arguments stay as they are, the program name too: the windows take
  // their class name ("parvela", as the desktop entry says) from it.
  const std::string Window = WindowProgramPath();
  execv(Window.c_str(), argv);
  std::fprintf(stderr, "parvela: the windows cannot open: %s: %s\n", Window.c_str(), std::strerror(errno));
  return 1;
}
