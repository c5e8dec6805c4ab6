#include "PrintServiceClient.h"

#include "PrintServiceWire.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

const char *const ServePrintsArgument = "--serve-prints";

namespace {
// A connected socket to APath, or -1 with errno saying why. A non-blocking
// socket does not wait when the service's queue of connections is full
// (EAGAIN).
int Connect(const std::string &APath, bool ANonBlocking = false)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  if (APath.size() >= sizeof A.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(A.sun_path, APath.data(), APath.size());
  const int S = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (ANonBlocking ? SOCK_NONBLOCK : 0), 0);
  if (S < 0)
    return -1;
  int R;
  do
    R = connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A);
  while (R < 0 && errno == EINTR);
  if (R != 0) {
    const int Why = errno;
    close(S);
    errno = Why;
    return -1;
  }
  return S;
}

struct TSocket
{
  int Fd;
  ~TSocket()
  {
    if (Fd >= 0)
      close(Fd);
  }
};
} // namespace

bool IsPrintServiceCommand(const std::vector<std::string> &AArgs)
{
  bool Print = false;
  for (size_t I = 1; I < AArgs.size(); ++I) {
    const std::string &A = AArgs[I];
    if (A == "--")
      break;
    if (A == "--print")
      Print = true;
    else if (A.size() > 1 && A[0] == '-' && A[1] != '-')
      return false;
  }
  return Print;
}

bool PrintServiceAllowed()
{
  const char *V = std::getenv("PARVELA_PRINT_SERVICE");
  return !V || std::strcmp(V, "0") != 0;
}

int PrintServiceWaitMs()
{
  constexpr int Default = 1500;
  const char *V = std::getenv("PARVELA_PRINT_SERVICE_WAIT_MS");
  if (!V || !*V)
    return Default;
  char *End = nullptr;
  errno = 0;
  const long Ms = std::strtol(V, &End, 10);
  return errno == 0 && *End == '\0' && Ms >= 0 && Ms <= 600000 ? int(Ms) : Default;
}

THandOverResult HandToPrintService(const std::string &ASocket, const std::vector<std::string> &AArgs,
                                   int AWaitMs)
{
  THandOverResult Result;
  // Closed standard streams cannot be passed on: such a run stays here.
  for (int Fd = 0; Fd <= 2; ++Fd)
    if (fcntl(Fd, F_GETFD) < 0) {
      Result.Outcome = THandOver::Declined;
      return Result;
    }
  char Cwd[PATH_MAX];
  if (!getcwd(Cwd, sizeof Cwd)) {
    Result.Outcome = THandOver::Declined;
    return Result;
  }
  // Until the go is sent the print is this process's to run: whatever goes
  // wrong or takes too long before then ends in a run here. A timeout means
  // a service is there but busy (or hung): no other is started.
  const TWireClock::time_point Deadline = WireDeadlineIn(AWaitMs);
  auto NotHandedOver = [&] {
    Result.Outcome = errno == ETIMEDOUT ? THandOver::Busy : THandOver::Unreachable;
    return Result;
  };
  TSocket S{Connect(ASocket, true)};
  if (S.Fd < 0) {
    // EAGAIN: the service's queue of connections is full.
    Result.Outcome = errno == EAGAIN ? THandOver::Busy : THandOver::Unreachable;
    return Result;
  }
  TServiceRequest R;
  R.Kind = TServiceRequestKind::Run;
  R.Umask = umask(0);
  umask(R.Umask);
  R.WorkingFolder = Cwd;
  R.Arguments = AArgs;
  if (!SendWithDescriptors(S.Fd, EncodeServiceRequest(R), {0, 1, 2}, Deadline))
    return NotHandedOver();
  char Answer = 0;
  if (!ReadAll(S.Fd, &Answer, 1, Deadline))
    return NotHandedOver();
  if (Answer == ServiceDeclined) {
    Result.Outcome = THandOver::Declined;
    return Result;
  }
  // Anything but "ready" is a service that will not run the print unbidden.
  if (Answer != ServiceReady)
    return Result;
  // A go that cannot be written never reached the service, which has gone
  // (and so never runs the print). Once it is written the print is the
  // service's: from here on it must not be repeated.
  if (!WriteAll(S.Fd, &LauncherGo, 1))
    return Result;
  Result.Outcome = THandOver::Lost;
  char Tag = 0;
  std::int32_t Code = 0;
  if (!ReadAll(S.Fd, &Tag, 1))
    return Result;
  if (Tag == ServiceDropped) {
    // The service stopped waiting for the go before it came (this process
    // was held up between the two) and says so: it will not run the print.
    Result.Outcome = THandOver::Busy;
    return Result;
  }
  if (Tag != ServiceResult || !ReadAll(S.Fd, &Code, sizeof Code))
    return Result;
  Result.Outcome = THandOver::Served;
  Result.ExitCode = Code;
  return Result;
}

void StartPrintService(const std::string &AExe)
{
  const pid_t Child = fork();
  if (Child < 0)
    return;
  if (Child == 0) {
    // The first child makes a session of its own and leaves at once, so the
    // service is no child of the run that started it (nobody waits for it,
    // nor does a terminal's hang-up reach it).
    setsid();
    if (fork() != 0)
      _exit(0);
    const int Null = open("/dev/null", O_RDWR);
    if (Null >= 0) {
      dup2(Null, 0);
      dup2(Null, 1);
      dup2(Null, 2);
    }
    // Nothing the launcher inherited stays open: a pipe held by the service
    // would keep its reader waiting for the end.
    if (close_range(3, ~0U, 0) != 0)
      for (int Fd = 3, Max = int(sysconf(_SC_OPEN_MAX)); Fd < Max && Fd < 65536; ++Fd)
        close(Fd);
    if (chdir("/") != 0)
      _exit(127);
    char *const Argv[] = {const_cast<char *>(AExe.c_str()), const_cast<char *>(ServePrintsArgument), nullptr};
    execv(AExe.c_str(), Argv);
    _exit(127);
  }
  int Status;
  while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
}

long StopPrintService(const std::string &ASocket)
{
  TSocket S{Connect(ASocket)};
  if (S.Fd < 0)
    return -1;
  TServiceRequest R;
  R.Kind = TServiceRequestKind::Stop;
  const std::string Data = EncodeServiceRequest(R);
  if (!SendWithDescriptors(S.Fd, Data, {}))
    return -1;
  char Tag = 0;
  std::int32_t Served = 0;
  if (!ReadAll(S.Fd, &Tag, 1) || Tag != ServiceStopped || !ReadAll(S.Fd, &Served, sizeof Served))
    return -1;
  return Served;
}
