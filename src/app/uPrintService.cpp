#include "uPrintService.h"

#include "PrintServerSession.h"
#include "PrintServiceAddress.h"
#include "PrintServiceClient.h"
#include "PrintServiceWire.h"
#include "report/frxRes.h"
#include "uAplNas.h"
#include "uPrintJournalRecorder.h"
#include "uWindowlessRun.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static_assert(ecPrintServiceLost == PrintServiceLostExitCode);

namespace {
// This program's executable as the launcher finds it beside itself.
const char SelfExe[] = "/proc/self/exe";

int IdleSeconds()
{
  bool Ok = false;
  const int S = qEnvironmentVariableIntValue("PARVELA_PRINT_SERVICE_IDLE_SECONDS", &Ok);
  return Ok && S > 0 ? S : 600;
}

sockaddr_un SocketAddress(const std::string &APath)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  std::memcpy(A.sun_path, APath.data(), std::min(APath.size(), sizeof A.sun_path - 1));
  return A;
}

// Holds the address's lock file while it lives: checking for a rival, binding
// and removing the socket file happen under it.
class TAddressLock
{
public:
  explicit TAddressLock(const std::string &APath)
      : FFd(open(APath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
  {
    if (FFd >= 0)
      while (flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TAddressLock()
  {
    if (FFd >= 0)
      close(FFd); // releases the lock
  }
  bool Held() const { return FFd >= 0; }

private:
  int FFd;
};

// A socket at APath that answers: another service is listening there.
bool SomeoneListens(const std::string &APath)
{
  const int S = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (S < 0)
    return false;
  const sockaddr_un A = SocketAddress(APath);
  const bool Ok = connect(S, reinterpret_cast<const sockaddr *>(&A), sizeof A) == 0;
  close(S);
  return Ok;
}

class TPrintService
{
public:
  TPrintService(TServiceAddress AAddress, TExecutableIdentity AExe, std::string AStartMessages)
      : FAddress(std::move(AAddress)), FExe(std::move(AExe)), FStartMessages(std::move(AStartMessages))
  {
  }
  ~TPrintService() { StopListening(); }

  // Binds the address unless a service answers there (a stale socket file is
  // replaced); false when it is not this service's to serve.
  bool Listen()
  {
    TAddressLock Lock(FAddress.Lock);
    if (!Lock.Held() || SomeoneListens(FAddress.Socket))
      return false;
    unlink(FAddress.Socket.c_str());
    FListen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un A = SocketAddress(FAddress.Socket);
    struct stat St;
    if (FListen < 0 || bind(FListen, reinterpret_cast<const sockaddr *>(&A), sizeof A) != 0 ||
        listen(FListen, 64) != 0 || lstat(FAddress.Socket.c_str(), &St) != 0) {
      if (FListen >= 0)
        close(FListen);
      FListen = -1;
      return false;
    }
    FSocketInode = St.st_ino;
    return true;
  }

  int Exec()
  {
    QSocketNotifier Incoming(FListen, QSocketNotifier::Read);
    QTimer Idle, Watch;
    Idle.setSingleShot(true);
    Idle.setInterval(IdleSeconds() * 1000);
    QObject::connect(&Idle, &QTimer::timeout, qApp, &QCoreApplication::quit);
    // A new build or an upgrade gets a service of its own (the address
    // differs); this one is of no more use. Nor when its socket is gone.
    Watch.setInterval(1000);
    QObject::connect(&Watch, &QTimer::timeout, qApp, [this] {
      if (ExecutableIdentity(FExe.Path) != FExe || !SocketIsOurs())
        QCoreApplication::quit();
    });
    QObject::connect(&Incoming, &QSocketNotifier::activated, qApp, [&] {
      Incoming.setEnabled(false);
      Idle.stop();
      AcceptAll();
      if (FStopAsked) {
        QCoreApplication::quit();
        return;
      }
      Incoming.setEnabled(true);
      Idle.start();
    });
    Idle.start();
    Watch.start();
    const int Code = QCoreApplication::exec();
    StopListening();
    return Code;
  }

private:
  // Between runs the service keeps no folder of a user's in use.
  static void LeaveWorkingFolder()
  {
    if (chdir("/") != 0) {
      // The root folder is always there; nothing to do if it were not.
    }
  }

  bool SocketIsOurs() const
  {
    struct stat St;
    return lstat(FAddress.Socket.c_str(), &St) == 0 && St.st_ino == FSocketInode;
  }

  // No new connections; the socket file goes unless another service has put
  // its own there meanwhile.
  void StopListening()
  {
    if (FListen < 0)
      return;
    TAddressLock Lock(FAddress.Lock);
    if (SocketIsOurs())
      unlink(FAddress.Socket.c_str());
    close(FListen);
    FListen = -1;
  }

  void AcceptAll()
  {
    while (!FStopAsked && FListen >= 0) {
      const int C = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (C < 0) {
        if (errno == EINTR || errno == ECONNABORTED)
          continue;
        return;
      }
      Serve(C);
      close(C);
    }
  }

  void Serve(int AConnection)
  {
    ucred Peer{};
    socklen_t Len = sizeof Peer;
    if (getsockopt(AConnection, SOL_SOCKET, SO_PEERCRED, &Peer, &Len) != 0 || Peer.uid != geteuid())
      return;
    // A client that connects and says nothing must not hold up the prints
    // behind it.
    std::string Body;
    std::vector<int> Fds;
    if (!ReceiveWithDescriptors(AConnection, &Body, &Fds, WireDeadlineIn(ServicePatienceMs)))
      return;
    struct TCloser
    {
      std::vector<int> &Fds;
      ~TCloser()
      {
        for (int Fd : Fds)
          close(Fd);
      }
    } CloseFds{Fds};
    const std::optional<TServiceRequest> Request = DecodeServiceRequest(Body);
    if (!Request)
      return;
    if (Request->Kind == TServiceRequestKind::Stop) {
      // Once the answer is out, the address is free for a new service.
      FStopAsked = true;
      StopListening();
      const std::string Answer = ServiceStopped + EncodeInt(std::int32_t(FServed));
      WriteAll(AConnection, Answer.data(), Answer.size(), WireDeadlineIn(ServicePatienceMs));
      return;
    }
    if (Fds.size() != 3 || Request->Arguments.empty())
      return;
    // A folder the service cannot enter is for the launcher's own process to
    // cope with as it always did. The parser reads file names relative to it.
    if (chdir(Request->WorkingFolder.c_str()) != 0) {
      WriteAll(AConnection, &ServiceDeclined, 1, WireDeadlineIn(ServicePatienceMs));
      return;
    }
    QStringList Args;
    for (size_t I = 1; I < Request->Arguments.size(); ++I)
      Args << QString::fromLocal8Bit(Request->Arguments[I]);
    const TCommandLine Cmd = ParseCommandLine(Args);
    // A window is not the service's to show.
    if (CommandNeedsWindow(Cmd)) {
      LeaveWorkingFolder();
      WriteAll(AConnection, &ServiceDeclined, 1, WireDeadlineIn(ServicePatienceMs));
      return;
    }
    // Ready; the run is the launcher's to give. It may have stopped waiting
    // (this service was busy) and run the print itself: a connection that
    // ends without the go, whenever that happens, is dropped unrun. The
    // request may have lain here long after its launcher left.
    if (!WriteAll(AConnection, &ServiceReady, 1, WireDeadlineIn(ServicePatienceMs))) {
      LeaveWorkingFolder();
      return;
    }
    char Go = 0;
    const bool Answered = ReadAll(AConnection, &Go, 1, WireDeadlineIn(ServicePatienceMs));
    if (!Answered || Go != LauncherGo) {
      // A launcher held up past the patience may still send the go: it
      // learns that the print was not run and runs it itself.
      if (!Answered && errno == ETIMEDOUT)
        WriteAll(AConnection, &ServiceDropped, 1, WireDeadlineIn(ServicePatienceMs));
      LeaveWorkingFolder();
      return;
    }
    const mode_t OwnUmask = umask(Request->Umask);
    const int Code = RunWithStreams(Cmd, Fds);
    ++FServed;
    const std::string Answer = ServiceResult + EncodeInt(Code);
    WriteAll(AConnection, Answer.data(), Answer.size(), WireDeadlineIn(ServicePatienceMs));
    // Tidying up after the answer keeps it off the launcher's time; the next
    // print waits for it.
    ForgetPreviousRun();
    LeaveWorkingFolder();
    umask(OwnUmask);
  }

  // Runs ACmd with the client's standard streams in place of the service's
  // own, which come back afterwards.
  int RunWithStreams(const TCommandLine &ACmd, const std::vector<int> &AFds)
  {
    ForgetPreviousRun();
    std::fflush(nullptr);
    for (int Fd = 0; Fd < 3; ++Fd)
      dup2(AFds[size_t(Fd)], Fd);
    std::clearerr(stdout);
    std::clearerr(stderr);
    if (ACmd.Kind == ckRun) // the runs that make an application object
      WriteToFd(2, FStartMessages);
    int Code = ecNothingPrinted;
    try {
      Code = RunWindowlessCommandInApplication(ACmd);
    } catch (const std::exception &E) {
      // In a process of its own this would have ended the program; here the
      // run fails and the service goes on.
      std::fprintf(stderr, "parvela: %s\n", E.what());
    } catch (...) {
      std::fprintf(stderr, "parvela: the print ended with an unknown error.\n");
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const int Null = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int Fd = 0; Fd < 3; ++Fd)
      dup2(Null, Fd);
    close(Null);
    return Code;
  }

  static void WriteToFd(int AFd, const std::string &AText)
  {
    for (size_t Done = 0; Done < AText.size();) {
      const ssize_t N = write(AFd, AText.data() + Done, AText.size() - Done);
      if (N < 0 && errno == EINTR)
        continue;
      if (N <= 0)
        return;
      Done += size_t(N);
    }
  }

  TServiceAddress FAddress;
  TExecutableIdentity FExe;
  std::string FStartMessages;
  int FListen = -1;
  ino_t FSocketInode = 0;
  int FServed = 0;
  bool FStopAsked = false;
};
} // namespace

void ForgetPreviousRun()
{
  SetAplNas(TAplNas{});
  frxResources().Clear();
  // The journal stays open from print to print (it opens anew when its file
  // was removed or replaced); a failure is told to each print, as to each
  // process.
  TPrintJournalRecorder &Journal = TPrintJournalRecorder::Program();
  Journal.ResetNotice();
  Journal.ClearLastFailure();
  Journal.OnFailure = nullptr;
  ForgetPrintServerSession();
}

namespace {
// Runs AStart with standard error going to a file of its own; answers what was
// written there.
std::string CaptureStandardError(const std::function<void()> &AStart)
{
  std::fflush(stderr);
  const int Saved = dup(2);
  const int Capture = memfd_create("parvela-start-up", MFD_CLOEXEC);
  if (Capture >= 0)
    dup2(Capture, 2);
  AStart();
  std::fflush(stderr);
  std::string Text;
  if (Capture >= 0) {
    dup2(Saved, 2);
    char Buffer[4096];
    ssize_t N;
    lseek(Capture, 0, SEEK_SET);
    while ((N = read(Capture, Buffer, sizeof Buffer)) > 0)
      Text.append(Buffer, size_t(N));
    close(Capture);
  }
  if (Saved >= 0)
    close(Saved);
  return Text;
}
} // namespace

int RunPrintService(int &argc, char **argv)
{
  // The address comes from the environment as the launcher saw it, before the
  // program adds anything to it.
  const std::optional<TExecutableIdentity> Exe = ExecutableIdentity(SelfExe);
  const std::optional<TServiceAddress> Address = PrintServiceAddress(SelfExe);
  if (!Exe || !Address)
    return 1;
  std::signal(SIGPIPE, SIG_IGN);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the start-up says (Qt's warnings about the session, say) a run in a
  // process of its own says before its output: each run gets it too.
  std::optional<QGuiApplication> App;
  const std::string StartMessages = CaptureStandardError([&] {
    App.emplace(argc, argv);
    SetUpWindowlessApplication();
  });
  TPrintService Service(*Address, *Exe, StartMessages);
  if (!Service.Listen())
    return 0;
  return Service.Exec();
}

int StopPrintServiceCommand()
{
  const std::optional<TServiceAddress> Address = PrintServiceAddress(SelfExe);
  const long Served = Address ? StopPrintService(Address->Socket) : -1;
  if (Served < 0) {
    std::printf("No print service was running.\n");
    return 1;
  }
  std::printf("The print service stopped after %ld print(s).\n", Served);
  return 0;
}
