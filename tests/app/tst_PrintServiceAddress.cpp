// The print service's address and the launcher's choices, without processes:
// which environments and builds share a service, which socket folders are safe
// to listen in, which command lines go to the service, that a request that
// does not parse is refused rather than half read, and what the launcher makes
// of each answer of a stand-in service (whether it sent the go that lets the
// service run the print).
#include "PrintServiceAddress.h"
#include "PrintServiceClient.h"
#include "PrintServiceWire.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
using TStrings = std::vector<std::string>;

// Each data row changes one entry of this environment, or one field of BaseExe, and compares the
// socket name.
const TStrings BaseEnvironment = {"HOME=/home/op",      "LANG=C.UTF-8", "CUPS_SERVER=/run/cups/cups.sock",
                                  "PATH=/usr/bin:/bin", "PWD=/home/op", "SHLVL=1",
                                  "_=/usr/bin/parvela"};

// Fixed path, size, modification time in nanoseconds, device and inode; the tests change one field
// at a time.
TExecutableIdentity BaseExe()
{
  TExecutableIdentity E;
  E.Path = "/usr/bin/parvela-cli";
  E.Size = 29000000;
  E.ModifiedNs = 1765000000000000000;
  E.Device = 2049;
  E.Inode = 4711;
  return E;
}

// ABase with the entry of AEntry's name replaced (or added); "-NAME" removes it.
TStrings With(TStrings ABase, const std::string &AEntry)
{
  // For a removal the name is all after '-'; otherwise it is the text before '='.
  // "CUPS_SERVER=printhost:631" erases the existing CUPS_SERVER entry and appends the new one at
  // the end.
  const bool Remove = AEntry[0] == '-';
  const std::string Name = Remove ? AEntry.substr(1) : AEntry.substr(0, AEntry.find('='));
  std::erase_if(ABase, [&](const std::string &E) { return E.substr(0, E.find('=')) == Name; });
  if (!Remove)
    ABase.push_back(AEntry);
  return ABase;
}

bool WriteEmptyFile(const std::string &APath)
{
  FILE *F = std::fopen(APath.c_str(), "w");
  // True only when the file opened and closed without error.
  return F && std::fclose(F) == 0;
}

int ListeningSocket(const std::string &APath)
{
  // The zero-initialised address keeps a terminating zero, because the copy is cut to one byte
  // less than sun_path.
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  std::memcpy(A.sun_path, APath.data(), std::min(APath.size(), sizeof A.sun_path - 1));
  const int S = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Returns -1 when bind or listen fails, closing the socket; a failed socket() returns its
  // negative value as is.
  if (S >= 0 && (bind(S, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0 || listen(S, 4) != 0)) {
    close(S);
    return -1;
  }
  return S;
}

TStrings Strings(const QStringList &AList)
{
  TStrings L;
  // Converts the Qt argument list to the std::string vector the service functions take.
  for (const QString &S : AList)
    L.push_back(S.toStdString());
  return L;
}
} // namespace

class TestPrintServiceAddress : public QObject
{
  Q_OBJECT

private slots:
  void sameServiceOnlyForSameProgramAndEnvironment_data()
  {
    QTest::addColumn<QString>("change"); // an environment entry, or exe:FIELD
    QTest::addColumn<bool>("same");
    QTest::newRow("another print server") << "CUPS_SERVER=printhost:631" << false;
    QTest::newRow("another home") << "HOME=/home/other" << false;
    QTest::newRow("another language") << "LANG=cs_CZ.UTF-8" << false;
    QTest::newRow("a program variable") << "PARVELA_SOMETHING=1" << false;
    QTest::newRow("no CUPS_SERVER") << "-CUPS_SERVER" << false;
    // An empty CUPS_SERVER differs from the base value and from no CUPS_SERVER at all.
    QTest::newRow("an empty value is a value") << "CUPS_SERVER=" << false;
    // Working folder, shell level, "_", terminal size and the launcher's wait do not change the
    // name, so the same service serves them.
    QTest::newRow("another folder (PWD)") << "PWD=/tmp" << true;
    QTest::newRow("OLDPWD") << "OLDPWD=/var" << true;
    QTest::newRow("SHLVL") << "SHLVL=3" << true;
    QTest::newRow("the shell's _") << "_=/bin/env" << true;
    QTest::newRow("terminal size") << "COLUMNS=200" << true;
    QTest::newRow("the launcher's wait") << "PARVELA_PRINT_SERVICE_WAIT_MS=0" << true;
    // Any change in size, time, inode or path counts as another program.
    QTest::newRow("rebuilt: size") << "exe:size" << false;
    QTest::newRow("rebuilt: time") << "exe:time" << false;
    QTest::newRow("replaced: inode") << "exe:inode" << false;
    QTest::newRow("another copy: path") << "exe:path" << false;
  }
  void sameServiceOnlyForSameProgramAndEnvironment()
  {
    QFETCH(QString, change);
    QFETCH(bool, same);
    const std::string Base = ServiceSocketName(BaseExe(), BaseEnvironment);
    TExecutableIdentity Exe = BaseExe();
    TStrings Env = BaseEnvironment;
    if (change == u"exe:size")
      Exe.Size += 1;
    else if (change == u"exe:time")
      Exe.ModifiedNs += 1;
    else if (change == u"exe:inode")
      Exe.Inode += 1;
    else if (change == u"exe:path")
      Exe.Path = "/opt/parvela/bin/parvela-cli";
    else
      Env = With(Env, change.toStdString());
    // Only equality with the base name matters, not the name's form.
    QCOMPARE(ServiceSocketName(Exe, Env) == Base, same);
  }

  void orderOfTheEnvironmentDoesNotMatter()
  {
    // The same entries in reverse order must give the same name.
    TStrings Reversed(BaseEnvironment.rbegin(), BaseEnvironment.rend());
    QCOMPARE(ServiceSocketName(BaseExe(), Reversed), ServiceSocketName(BaseExe(), BaseEnvironment));
  }

  void folder_data()
  {
    QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR; "-" when unset
    QTest::addColumn<QString>("folder");
    // The folder is XDG_RUNTIME_DIR plus "parvela", without a doubled slash after a trailing one.
    QTest::newRow("runtime folder") << "/run/user/1000"
                                    << "/run/user/1000/parvela";
    QTest::newRow("trailing slash") << "/run/user/1000/"
                                    << "/run/user/1000/parvela";
    // Unset, empty or relative runtime values fall back to /tmp/parvela- followed by the uid
    // passed in, here 1000.
    QTest::newRow("unset") << "-"
                           << "/tmp/parvela-1000";
    QTest::newRow("empty") << ""
                           << "/tmp/parvela-1000";
    QTest::newRow("relative") << "run"
                              << "/tmp/parvela-1000";
  }
  void folder()
  {
    QFETCH(QString, runtime);
    QFETCH(QString, folder);
    const TStrings Env =
        runtime == u"-" ? BaseEnvironment : With(BaseEnvironment, "XDG_RUNTIME_DIR=" + runtime.toStdString());
    QCOMPARE(QString::fromStdString(ServiceFolderPath(Env, 1000)), folder);
  }

  void unsafeFolderRefused_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("safe");
    QTest::newRow("made here") << "missing" << true;
    QTest::newRow("0700") << "0700" << true;
    QTest::newRow("group may enter") << "0750" << false;
    QTest::newRow("everyone may write") << "0777" << false;
    QTest::newRow("sticky, open to all") << "1777" << false;
    QTest::newRow("symbolic link to a safe folder") << "link" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("another user's") << "foreign" << false;
  }
  void unsafeFolderRefused()
  {
    QFETCH(QString, kind);
    QFETCH(bool, safe);
    // Each row works in a fresh temporary root on a path named "parvela".
    QTemporaryDir Root;
    const std::string Folder = Root.filePath(QStringLiteral("parvela")).toStdString();
    // A link to a real 0700 folder is still refused: the path itself must be the folder.
    if (kind == u"link") {
      const std::string Real = Root.filePath(QStringLiteral("real")).toStdString();
      QCOMPARE(mkdir(Real.c_str(), 0700), 0);
      QCOMPARE(symlink(Real.c_str(), Folder.c_str()), 0);
    } else if (kind == u"file") {
      QVERIFY(WriteEmptyFile(Folder));
    } else if (kind == u"foreign") {
      // Giving a folder to another user needs the superuser, so the row is skipped otherwise.
      if (geteuid() != 0)
        QSKIP("only the superuser can give a folder to another user");
      QCOMPARE(mkdir(Folder.c_str(), 0700), 0);
      QCOMPARE(chown(Folder.c_str(), 65534, 65534), 0);
    } else if (kind != u"missing") {
      QCOMPARE(mkdir(Folder.c_str(), 0700), 0);
      // The kind is read as octal, "0750" to mode 0750; chmod follows mkdir because mkdir's mode
      // is cut by the umask.
      QCOMPARE(chmod(Folder.c_str(), mode_t(kind.toInt(nullptr, 8))), 0);
    }
    std::string Why;
    // Why is filled exactly when the folder is refused.
    QCOMPARE(EnsureSafeServiceFolder(Folder, geteuid(), &Why), safe);
    QCOMPARE(Why.empty(), safe);
    // A missing folder is made by the check itself, with mode 0700.
    if (kind == u"missing") {
      struct stat St;
      QCOMPARE(stat(Folder.c_str(), &St), 0);
      QCOMPARE(St.st_mode & 0777, mode_t(0700));
    }
  }

  void whichCommandsGoToTheService_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("service");
    // The label arguments alone neither print nor preview.
    const QStringList Label = {"parvela", "--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1"};
    QTest::newRow("print") << Label + QStringList{"--print"} << true;
    QTest::newRow("print and wait") << Label + QStringList{"--print", "--wait"} << true;
    QTest::newRow("reprint") << QStringList{"parvela", "--reprint", "4", "--pieces", "all", "--print"}
                             << true;
    QTest::newRow("batch") << QStringList{"parvela", "--batch", "m.csv", "--print"} << true;
    // A --print beside an unknown option still goes to the service.
    QTest::newRow("wrong, with --print") << QStringList{"parvela", "--print", "--colour"} << true;
    QTest::newRow("pdf") << Label + QStringList{"--pdf", "x.pdf"} << false;
    QTest::newRow("preview") << Label + QStringList{"--preview"} << false;
    QTest::newRow("main window") << QStringList{"parvela"} << false;
    // "--print" as an option's value, after "--", after a GUI library option, or as "--print=1"
    // does not count as --print.
    QTest::newRow("value that reads --print")
        << Label + QStringList{"--title=--print", "--pdf", "x"} << false;
    QTest::newRow("after --") << Label + QStringList{"--", "--print"} << false;
    QTest::newRow("GUI library option") << Label + QStringList{"-platform", "xcb", "--print"} << false;
    QTest::newRow("--print= is no --print") << Label + QStringList{"--print=1"} << false;
  }
  void whichCommandsGoToTheService()
  {
    QFETCH(QStringList, args);
    QFETCH(bool, service);
    QCOMPARE(IsPrintServiceCommand(Strings(args)), service);
  }

  void requestsRoundTripOrAreRefused_data()
  {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("valid");
    QTest::newRow("whole") << "" << true;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("version only") << "version only" << false;
    QTest::newRow("cut short") << "short" << false;
    QTest::newRow("a byte too many") << "long" << false;
    QTest::newRow("another version") << "version" << false;
    QTest::newRow("from before the version") << "unversioned" << false;
    QTest::newRow("unknown kind") << "kind" << false;
    QTest::newRow("umask out of range") << "umask" << false;
    QTest::newRow("argument longer than the request") << "length" << false;
  }
  void requestsRoundTripOrAreRefused()
  {
    QFETCH(QString, damage);
    QFETCH(bool, valid);
    // A umask, a folder with a space, an argument with non-ASCII bytes and an empty argument all
    // must survive the round trip.
    TServiceRequest R;
    R.Umask = 027;
    R.WorkingFolder = "/home/op/work dir";
    R.Arguments = {"parvela", "--destination", "PRG \xc4\x8c", "", "--print"};
    // Dropping the first four bytes leaves the body: byte 0 version, byte 1 kind, bytes 2 and 3
    // the umask.
    std::string Body = EncodeServiceRequest(R).substr(4); // without the length
    QCOMPARE(Body[0], ServiceWireVersion);
    if (damage == u"empty")
      Body.clear();
    else if (damage == u"version only")
      Body.resize(1);
    else if (damage == u"short")
      Body.pop_back();
    else if (damage == u"long")
      Body += 'x';
    else if (damage == u"version")
      Body[0] = char(ServiceWireVersion + 1);
    else if (damage == u"unversioned")
      Body.erase(0, 1); // began with the kind: a launcher of an older build
    else if (damage == u"kind")
      Body[1] = 'X';
    else if (damage == u"umask")
      Body[2] = char(0xff), Body[3] = char(0xff);
    else if (damage == u"length")
      Body[Body.size() - 11] = char(0x7f); // the last argument's length (7) grows
    // Any damage must give no request at all rather than a partly read one.
    const std::optional<TServiceRequest> Back = DecodeServiceRequest(Body);
    QCOMPARE(Back.has_value(), valid);
    if (valid) {
      QCOMPARE(int(Back->Kind), int(R.Kind));
      QCOMPARE(Back->Umask, R.Umask);
      QCOMPARE(Back->WorkingFolder, R.WorkingFolder);
      QVERIFY(Back->Arguments == R.Arguments);
    }
  }

  void launcherGivesTheGoOnlyWhenReadyInTime_data()
  {
    // What a stand-in service does after reading the request; what the
    // launcher makes of it, and whether the stand-in got the go (the one
    // thing that lets a service run the print).
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("go");
    QTest::newRow("no one listens") << "stale" << int(THandOver::Unreachable) << 0 << false;
    QTest::newRow("closes at once") << "close" << int(THandOver::Unreachable) << 0 << false;
    QTest::newRow("declines") << "decline" << int(THandOver::Declined) << 0 << false;
    QTest::newRow("answers nonsense") << "nonsense" << int(THandOver::Unreachable) << 0 << false;
    // Busy: the launcher stops waiting and closes without the go.
    QTest::newRow("never ready") << "silent" << int(THandOver::Busy) << 0 << false;
    QTest::newRow("ready after the launcher stopped waiting") << "late" << int(THandOver::Busy) << 0 << false;
    QTest::newRow("ready, runs it") << "run" << int(THandOver::Served) << 7 << true;
    QTest::newRow("ready, ends after the go") << "lose" << int(THandOver::Lost) << 0 << true;
    QTest::newRow("ready, dropped a go that came too late") << "drop" << int(THandOver::Busy) << 0 << true;
  }
  void launcherGivesTheGoOnlyWhenReadyInTime()
  {
    QFETCH(QString, service);
    QFETCH(int, outcome);
    QFETCH(int, code);
    QFETCH(bool, go);
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath(QStringLiteral("s.sock")).toStdString();
    // The socket listens before the thread starts, so the launcher can connect at once.
    const int Listener = ListeningSocket(Path);
    QVERIFY(Listener >= 0);
    if (service == u"stale")
      close(Listener); // the socket file stays, with no one behind it
    bool GotRequest = false, GotGo = false;
    // This thread plays the service: it reads the request, answers as the row says, and records
    // whether the go arrived.
    std::thread StandIn([&] {
      if (service == u"stale")
        return;
      const int C = accept(Listener, nullptr, nullptr);
      std::string Body;
      std::vector<int> Fds;
      // The request counts only when it decodes and comes with exactly three descriptors; they are
      // closed straight away.
      GotRequest =
          C >= 0 && ReceiveWithDescriptors(C, &Body, &Fds) && DecodeServiceRequest(Body) && Fds.size() == 3;
      for (int Fd : Fds)
        close(Fd);
      char Byte = 0;
      // Send writes one answer byte to the launcher.
      auto Send = [&](char AByte) { WriteAll(C, &AByte, 1); };
      // Reads the go, or waits for the launcher to close the connection.
      auto ReadGo = [&] { GotGo = ReadAll(C, &Byte, 1) && Byte == LauncherGo; };
      if (service == u"decline")
        Send(ServiceDeclined);
      else if (service == u"nonsense")
        Send('?');
      else if (service == u"silent")
        ReadGo();
      else if (service == u"late") {
        // "late" first waits out the launcher, then says ready to a closed exchange.
        ReadGo();
        Send(ServiceReady);
      } else if (service != u"close") {
        // The remaining rows say ready and wait for the go: "run" then sends a result of 7, "drop"
        // a drop notice, "lose" just closes.
        Send(ServiceReady);
        ReadGo();
        if (service == u"run")
          WriteAll(C, (ServiceResult + EncodeInt(7)).data(), 5);
        else if (service == u"drop")
          Send(ServiceDropped);
      }
      // After an answer that ends the exchange the launcher sends nothing
      // more, the go least of all, and closes.
      if (service == u"decline" || service == u"nonsense" || service == u"run" || service == u"drop")
        GotGo = (ReadAll(C, &Byte, 1) && Byte == LauncherGo) || GotGo;
      // Closing here ends the exchange for the launcher, which "lose" turns into Lost after the
      // go.
      close(C);
    });
    // The launcher waits up to 300 for the service to say ready before giving up as Busy.
    const THandOverResult R = HandToPrintService(Path, {"parvela", "--print"}, 300);
    StandIn.join();
    // For "stale" the listener was already closed before the thread started.
    if (service != u"stale")
      close(Listener);
    QCOMPARE(int(R.Outcome), outcome);
    QCOMPARE(R.ExitCode, code);
    // Every row except "stale" received the request.
    QCOMPARE(GotRequest, service != u"stale");
    QCOMPARE(GotGo, go);
  }
};

QTEST_GUILESS_MAIN(TestPrintServiceAddress)
#include "tst_PrintServiceAddress.moc"
