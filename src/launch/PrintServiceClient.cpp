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
// A connected socket to APath, or -1.
int Connect(const std::string &APath)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  if (APath.size() >= sizeof A.sun_path)
    return -1;
  std::memcpy(A.sun_path, APath.data(), APath.size());
  const int S = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (S < 0)
    return -1;
  int R;
  do
    R = connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A);
  while (R < 0 && errno == EINTR);
  if (R != 0) {
    close(S);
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

THandOverResult HandToPrintService(const std::string &ASocket, const std::vector<std::string> &AArgs)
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
  TSocket S{Connect(ASocket)};
  if (S.Fd < 0)
    return Result;
  TServiceRequest R;
  R.Kind = TServiceRequestKind::Run;
  R.Umask = umask(0);
  umask(R.Umask);
  R.WorkingFolder = Cwd;
  R.Arguments = AArgs;
  if (!SendWithDescriptors(S.Fd, EncodeServiceRequest(R), {0, 1, 2}))
    return Result;
  char Answer = 0;
  if (!ReadAll(S.Fd, &Answer, 1) || (Answer != ServiceTaken && Answer != ServiceDeclined))
    return Result;
  if (Answer == ServiceDeclined) {
    Result.Outcome = THandOver::Declined;
    return Result;
  }
  // Taken: from here on the run must not be repeated.
  Result.Outcome = THandOver::Lost;
  char Tag = 0;
  std::int32_t Code = 0;
  if (!ReadAll(S.Fd, &Tag, 1) || Tag != ServiceResult || !ReadAll(S.Fd, &Code, sizeof Code))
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
