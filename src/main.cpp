// parvela: the command users and scripts run. It loads no Qt: it hands every
// command to parvela-cli beside it (execv: same process id, arguments and
// environment), except a print, which it first offers to the print service,
// a parvela-cli that stays running with Qt and the fonts loaded and prints
// in a fraction of a new process's time. When no service answers, it starts
// one for the next print and runs this one in parvela-cli as before. A service
// not ready for the print within a moment (busy with a long one) gets no
// rival, and the print runs in parvela-cli too.
#include "PrintServiceAddress.h"
#include "PrintServiceClient.h"
#include "PrintServiceWire.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// The program ANAME beside this program's executable.
std::string SiblingPath(const char *AName)
{
  char Self[PATH_MAX];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (N <= 0)
    return AName;
  std::string Path(Self, size_t(N));
  return Path.substr(0, Path.rfind('/') + 1) + AName;
}
} // namespace

int main(int argc, char *argv[])
{
  const std::string Cli = SiblingPath("parvela-cli");
  const std::vector<std::string> Args(argv, argv + argc);
  if (IsPrintServiceCommand(Args) && PrintServiceAllowed()) {
    if (const std::optional<TServiceAddress> Address = PrintServiceAddress(Cli)) {
      const THandOverResult R = HandToPrintService(Address->Socket, Args, PrintServiceWaitMs());
      switch (R.Outcome) {
      case THandOver::Served:
        return R.ExitCode;
      case THandOver::Lost:
        std::fprintf(stderr,
                     "parvela: the print service ended before it answered: the labels may or may not have "
                     "been printed.\nLook at the print journal (parvela --journal) before printing them "
                     "again.\n");
        return PrintServiceLostExitCode;
      case THandOver::Unreachable:
        StartPrintService(Cli);
        break;
      case THandOver::Declined:
      case THandOver::Busy: // the service stays for the prints after this one
        break;
      }
    }
  }
  // The arguments stay as they are, the program name too: the windows take
  // their class name ("parvela", as the desktop entry says) from it.
  execv(Cli.c_str(), argv);
  std::fprintf(stderr, "parvela: cannot start %s: %s\n", Cli.c_str(), std::strerror(errno));
  return 1;
}
