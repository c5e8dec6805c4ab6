// parvela --print through the print service, with real processes on the test
// print server: a print through the service writes what a print in a process
// of its own writes (output, errors, exit code, journal) and prints once; the
// first print runs in its own process and leaves a service behind; a service
// that goes away before it is ready for a print is replaced and the print made
// once, one that goes away after the launcher's go is reported and never
// printed again; a service that is not ready in time (busy with a long print)
// does not hold the print up, which runs in its own process, and never runs a
// request whose launcher stopped waiting; an environment of its own gets a
// service of its own; an unsafe socket folder gets none.
#include "PrintServiceAddress.h"
#include "PrintServiceClient.h"
#include "PrintServiceWire.h"
#include "ProgramCopy.h"
#include "TestPrintQueue.h"
#include "TestSupport.h"
#include "ZplListener.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString WithoutJobIds(QString AText)
{
  static const QRegularExpression Job(QStringLiteral("job \\d+"));
  return AText.replace(Job, QStringLiteral("job N"));
}

// The print journal's entries without what differs from run to run.
QList<QJsonObject> Comparable(const QJsonArray &AEntries)
{
  QList<QJsonObject> L;
  for (const QJsonValue &V : AEntries) {
    QJsonObject O = V.toObject();
    for (const char *Key : {"id", "time", "job_id"})
      O.remove(QLatin1String(Key));
    O.insert(QStringLiteral("output"), WithoutJobIds(O.value(QStringLiteral("output")).toString()));
    L << O;
  }
  return L;
}

int ListeningSocket(const QString &APath)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  const QByteArray P = QFile::encodeName(APath);
  std::memcpy(A.sun_path, P.constData(), size_t(P.size()));
  const int S = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (S >= 0 && (::bind(S, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0 || ::listen(S, 16) != 0)) {
    ::close(S);
    return -1;
  }
  return S;
}

int Connected(const QString &APath)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  const QByteArray P = QFile::encodeName(APath);
  std::memcpy(A.sun_path, P.constData(), size_t(P.size()));
  const int S = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (S >= 0 && ::connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0) {
    ::close(S);
    return -1;
  }
  return S;
}

// A printer on 127.0.0.1 that takes a job's connection and holds it: the job
// stays unfinished (the print server waits for the printer to close) until
// Release().
struct THeldPrinter
{
  int Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int Port = 0;
  THeldPrinter()
  {
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Len = sizeof A;
    if (::bind(Listener, reinterpret_cast<sockaddr *>(&A), sizeof A) == 0 && ::listen(Listener, 4) == 0 &&
        ::getsockname(Listener, reinterpret_cast<sockaddr *>(&A), &Len) == 0)
      Port = ntohs(A.sin_port);
  }
  ~THeldPrinter() { ::close(Listener); }
  QString Device() const { return QStringLiteral("socket://127.0.0.1:%1").arg(Port); }
  // Whether a job has come (its connection waits to be taken).
  bool JobArrived(int ATimeoutMs)
  {
    pollfd Wait{Listener, POLLIN, 0};
    return ::poll(&Wait, 1, ATimeoutMs) == 1;
  }
  // Takes the job's bytes and closes: the job ends.
  void Release()
  {
    const int C = ::accept(Listener, nullptr, nullptr);
    char Buffer[4096];
    for (pollfd Wait{C, POLLIN, 0}; ::poll(&Wait, 1, 30000) == 1 && ::read(C, Buffer, sizeof Buffer) > 0;) {
    }
    ::close(C);
  }
};

bool Answers(const QString &APath)
{
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  const QByteArray P = QFile::encodeName(APath);
  std::memcpy(A.sun_path, P.constData(), size_t(P.size()));
  const int S = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool Ok = ::connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A) == 0;
  ::close(S);
  return Ok;
}

// A copy of the program with a socket folder and a print queue of its own:
// a raw queue whose device takes every job, so that jobs can be counted.
struct TServiceCopy : TProgramCopy
{
  QTemporaryDir Runtime;
  TZplListener Device;
  TTestPrintQueue Queue{Device.Device(), true, QStringLiteral("pi_service")};

  TServiceCopy()
  {
    Environment = {{QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path()},
                   {QStringLiteral("PARVELA_PRINT_SERVICE"), QStringLiteral("1")},
                   {QStringLiteral("PARVELA_PRINT_SERVICE_IDLE_SECONDS"), QStringLiteral("120")}};
    App.WriteSettings({"TypZapatiStitku=1", "PrintLaser=0", "DefPrinterName=" + Queue.Name()});
  }
  // A service still running ends with its executable, which goes with the
  // copy; it is stopped first all the same.
  ~TServiceCopy() { Stop(); }

  QString Folder() const { return Runtime.path() + QStringLiteral("/parvela"); }
  // The service's socket as the launcher works it out for this environment.
  QString Socket() const
  {
    std::vector<std::string> Env;
    for (const QString &E : RunEnvironment().toStringList())
      Env.push_back(E.toStdString());
    const auto Exe = ExecutableIdentity(App.Path(QStringLiteral("parvela-cli")).toStdString());
    return Folder() + u'/' + QString::fromStdString(Exe ? ServiceSocketName(*Exe, Env) : std::string());
  }
  QStringList Sockets() const { return QDir(Folder()).entryList({QStringLiteral("*.sock")}, QDir::System); }
  // The services of this copy's program that are running.
  int ServiceProcesses() const
  {
    const QByteArray Wanted = QFile::encodeName(App.Path(QStringLiteral("parvela-cli"))) + '\0' +
                              QByteArray(ServePrintsArgument) + '\0';
    int N = 0;
    for (const QString &Pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      QFile F(QStringLiteral("/proc/%1/cmdline").arg(Pid));
      if (Pid.toInt() > 0 && F.open(QIODevice::ReadOnly) && F.readAll() == Wanted)
        ++N;
    }
    return N;
  }
  // Waits for the service that the last print started.
  bool WaitForService()
  {
    for (int I = 0; I < 600 && !Answers(Socket()); ++I)
      QTest::qWait(50);
    return Answers(Socket());
  }
  // Stops the service of this environment; answers the prints it ran, -1
  // when none was running.
  int Stop()
  {
    const QString Launcher = Exe;
    Exe = App.Path(QStringLiteral("parvela-cli"));
    QString Out;
    const int Code = Run({QStringLiteral("--serve-prints"), QStringLiteral("stop")}, &Out);
    Exe = Launcher;
    static const QRegularExpression Count(QStringLiteral("after (\\d+) print"));
    const QRegularExpressionMatch M = Count.match(Out);
    return Code == 0 && M.hasMatch() ? M.captured(1).toInt() : -1;
  }
  // A print; AOwnProcess keeps the service out of it.
  int Print(const QStringList &AArgs, QString *AOut, QString *AErr, bool AOwnProcess = false)
  {
    if (AOwnProcess)
      Environment << qMakePair(QStringLiteral("PARVELA_PRINT_SERVICE"), QStringLiteral("0"));
    const int Code = Run(AArgs, AOut, AErr);
    if (AOwnProcess)
      Environment.removeLast();
    return Code;
  }
  QJsonArray Journal()
  {
    QString Out;
    Environment << qMakePair(QStringLiteral("PARVELA_PRINT_SERVICE"), QStringLiteral("0"));
    Run({QStringLiteral("--journal"), QStringLiteral("--format"), QStringLiteral("json")}, &Out);
    Environment.removeLast();
    return QJsonDocument::fromJson(Out.toUtf8()).array();
  }
  // Every job the queue was given, finished or not.
  int Jobs() const { return JobsOf(Queue.Name()); }
  static int JobsOf(const QString &AQueue)
  {
    return int(TestSupport::RunProgram(QStringLiteral("lpstat"), {"-W", "all", "-o", AQueue})
                   .split(u'\n', Qt::SkipEmptyParts)
                   .size());
  }
};

const QStringList OneLabel = {"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1", "--print"};
} // namespace

class TestPrintService : public QObject
{
  Q_OBJECT

private slots:
  void firstPrintRunsItselfAndLeavesAService()
  {
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QVERIFY(P.Sockets().isEmpty());
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY2(Out.contains(QStringLiteral("sent to %1 (job").arg(P.Queue.Name())), qPrintable(Out + Err));
    QVERIFY(P.WaitForService());
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QCOMPARE(P.Jobs(), 2);
    QCOMPARE(P.Journal().size(), 2);
    QCOMPARE(P.Stop(), 1); // the second print was the service's
    QVERIFY(P.Sockets().isEmpty());
  }

  void firstPrintsAtOnceLeaveOneService()
  {
    // Both find no service and start one: one of them listens, the other
    // leaves; both prints are made once. (A service that loses its socket to
    // another ends by itself as well.)
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QProcess First, Second;
    for (QProcess *L : {&First, &Second}) {
      L->setProcessEnvironment(P.RunEnvironment());
      L->start(P.Exe, OneLabel);
    }
    QVERIFY(First.waitForFinished(120000) && Second.waitForFinished(120000));
    QCOMPARE(First.exitCode(), 0);
    QCOMPARE(Second.exitCode(), 0);
    QVERIFY(P.WaitForService());
    for (int I = 0; I < 600 && P.ServiceProcesses() > 1; ++I)
      QTest::qWait(50);
    QCOMPARE(P.ServiceProcesses(), 1);
    QCOMPARE(P.Sockets().size(), 1);
    QCOMPARE(P.Jobs(), 2);
    QVERIFY(P.Stop() >= 0); // the second may have found the first's service
    for (int I = 0; I < 600 && P.ServiceProcesses() > 0; ++I)
      QTest::qWait(50);
    QCOMPARE(P.ServiceProcesses(), 0);
  }

  void serviceEndsByItself_data()
  {
    QTest::addColumn<QString>("why");
    QTest::newRow("program rebuilt") << "rebuilt";
    QTest::newRow("idle for its time") << "idle";
  }
  void serviceEndsByItself()
  {
    // A service of an old build would only hold memory; nor does an unused
    // one stay. It takes its socket file with it.
    QFETCH(QString, why);
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    if (why == u"idle")
      P.Environment << qMakePair(QStringLiteral("PARVELA_PRINT_SERVICE_IDLE_SECONDS"), QStringLiteral("1"));
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY(P.WaitForService());
    QCOMPARE(P.ServiceProcesses(), 1);
    if (why == u"rebuilt") {
      // A running program cannot be written: a new time stands for a new build.
      const timespec Later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(P.App.Path(QStringLiteral("parvela-cli"))).constData(),
                           Later, 0),
               0);
    }
    for (int I = 0; I < 600 && P.ServiceProcesses() > 0; ++I)
      QTest::qWait(50);
    QCOMPARE(P.ServiceProcesses(), 0);
    QVERIFY(P.Sockets().isEmpty());
  }

  void serviceWritesWhatItsOwnProcessWrites()
  {
    // Each command line once in a process of its own, once through the
    // service: the same standard output and error (but for the job number),
    // exit code and journal entries, and one job each.
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    // Qt warns at start-up of a runtime folder that others may read: a
    // process's start-up messages come with every print the service runs.
    QVERIFY(QFile::setPermissions(P.Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup |
                                                        QFile::ReadOther | QFile::ExeOther));
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0); // starts the service
    QVERIFY(P.WaitForService());
    // Names of files are the launcher's: relative to its working folder.
    P.WorkingFolder = P.Runtime.path();
    QVERIFY(TestSupport::WriteWholeFile(P.Runtime.filePath(QStringLiteral("manifest.csv")),
                                        "awb,destination,pieces,hawb\n125-1234-5675,PRG,2,\n"));
    struct TCase
    {
      const char *Name;
      QStringList Args;
      int Code;
      int JobsEach;
    };
    const QList<TCase> Cases = {
        // The airline list is empty: a warning on standard error.
        {"printed with a warning",
         {"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "2", "--title", "same", "--print"},
         0,
         1},
        {"queue not installed", OneLabel + QStringList{"--printer", "NoSuchQueue"}, 1, 0},
        {"wrong air waybill", {"--awb", "125-12", "--destination", "PRG", "--pieces", "1", "--print"}, 1, 0},
        {"check digit without --force",
         {"--awb", "125-1234-5670", "--destination", "PRG", "--pieces", "1", "--print"},
         1,
         0},
        {"manifest in the working folder", {"--batch", "manifest.csv", "--print"}, 0, 1},
        {"help", {"--print", "--help"}, 0, 0},
    };
    for (const TCase &C : Cases) {
      QString OwnOut, OwnErr, ServedOut, ServedErr;
      const int JobsBefore = P.Jobs();
      const int JournalBefore = int(P.Journal().size());
      const int OwnCode = P.Print(C.Args, &OwnOut, &OwnErr, true);
      const QJsonArray AfterOwn = P.Journal();
      const int ServedCode = P.Print(C.Args, &ServedOut, &ServedErr);
      const QJsonArray AfterServed = P.Journal();
      QVERIFY2(OwnCode == C.Code, C.Name);
      QVERIFY2(ServedCode == OwnCode, C.Name);
      QVERIFY2(WithoutJobIds(ServedOut) == WithoutJobIds(OwnOut), qPrintable(ServedOut + " | " + OwnOut));
      QVERIFY2(ServedErr == OwnErr, qPrintable(ServedErr + " | " + OwnErr));
      QVERIFY2(P.Jobs() == JobsBefore + 2 * C.JobsEach, C.Name);
      // Newest first: the served run's entries, then the own process's.
      const int Added = int(AfterOwn.size()) - JournalBefore;
      QVERIFY2(AfterServed.size() == AfterOwn.size() + Added, C.Name);
      QVERIFY2(Comparable(AfterServed).mid(0, Added) == Comparable(AfterOwn).mid(0, Added), C.Name);
    }
    QCOMPARE(P.Stop(), int(Cases.size()));
  }

  void eachPrintStartsAfresh()
  {
    // What a print leaves in the service must not reach the next one: the
    // journal file it had open (removed in between: the next entry goes to a
    // new file, not to the removed one) and the notice of a journal failure,
    // which a process gives once (each print gives it again).
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY(P.WaitForService());
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY(QFile::remove(P.App.Path(QStringLiteral("PrintJournal.db"))));
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QCOMPARE(P.Journal().size(), 1);

    QVERIFY(QFile::remove(P.App.Path(QStringLiteral("PrintJournal.db"))));
    QVERIFY(QDir().mkpath(P.App.Path(QStringLiteral("PrintJournal.db"))));
    QString FirstErr;
    QCOMPARE(P.Print(OneLabel, &Out, &FirstErr), 2);
    QVERIFY2(FirstErr.contains(QStringLiteral("the print journal does not have this run")),
             qPrintable(FirstErr));
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 2);
    QCOMPARE(Err, FirstErr);
    QCOMPARE(P.Stop(), 4);
  }

  void serviceGoneLateOrBusy_data()
  {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("wait"); // PARVELA_PRINT_SERVICE_WAIT_MS; empty: the default
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("left"); // a service of the program's own is left running
    QTest::newRow("socket without a service") << "stale"
                                              << "" << 0 << 1 << true;
    QTest::newRow("closes before it is ready") << "close"
                                               << "" << 0 << 1 << false;
    QTest::newRow("declines it") << "decline"
                                 << "" << 0 << 1 << false;
    QTest::newRow("never ready") << "silent"
                                 << "" << 0 << 1 << false;
    QTest::newRow("ready after the launcher stopped waiting") << "late"
                                                              << "0" << 0 << 1 << false;
    QTest::newRow("drops a go that came too late") << "drop"
                                                   << "" << 0 << 1 << false;
    QTest::newRow("closes after the go") << "take"
                                         << "" << 3 << 0 << false;
  }
  void serviceGoneLateOrBusy()
  {
    // A stand-in listens at the service's address and leaves the print as
    // the row says: printed once (by the launcher's own process when the
    // stand-in did not run it), or reported and never printed. The launcher
    // sends the go only to a stand-in that is ready in time, and a stand-in
    // that is never ready holds up nothing.
    QFETCH(QString, service);
    QFETCH(QString, wait);
    QFETCH(int, code);
    QFETCH(int, jobs);
    QFETCH(bool, left);
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QVERIFY(QDir().mkpath(P.Folder()));
    QCOMPARE(::chmod(QFile::encodeName(P.Folder()).constData(), 0700), 0);
    const int Listener = ListeningSocket(P.Socket());
    QVERIFY(Listener >= 0);
    if (service == u"stale")
      ::close(Listener); // the socket file stays, with no one behind it
    if (!wait.isEmpty())
      P.Environment << qMakePair(QStringLiteral("PARVELA_PRINT_SERVICE_WAIT_MS"), wait);
    QProcess Launcher;
    Launcher.setProcessEnvironment(P.RunEnvironment());
    Launcher.setWorkingDirectory(P.App.Dir());
    Launcher.start(P.Exe, OneLabel);
    if (service != u"stale") {
      pollfd Wait{Listener, POLLIN, 0};
      QCOMPARE(::poll(&Wait, 1, 60000), 1);
      const int Connection = ::accept(Listener, nullptr, nullptr);
      QVERIFY(Connection >= 0);
      std::string Body;
      std::vector<int> Fds;
      QVERIFY(ReceiveWithDescriptors(Connection, &Body, &Fds));
      for (int Fd : Fds)
        ::close(Fd);
      QCOMPARE(int(Fds.size()), 3);
      const auto Request = DecodeServiceRequest(Body);
      QVERIFY(Request);
      QCOMPARE(QString::fromStdString(Request->Arguments.back()), QStringLiteral("--print"));
      QCOMPARE(QDir(QString::fromStdString(Request->WorkingFolder)), QDir(P.App.Dir()));
      char Go = 0;
      if (service == u"decline") {
        QVERIFY(WriteAll(Connection, &ServiceDeclined, 1));
      } else if (service == u"silent" || service == u"late") {
        // The launcher gives up and closes without the go (the end of the
        // stream, however long this waits); a late "ready" changes nothing.
        QVERIFY(!ReadAll(Connection, &Go, 1));
        if (service == u"late")
          WriteAll(Connection, &ServiceReady, 1);
      } else if (service == u"drop" || service == u"take") {
        QVERIFY(WriteAll(Connection, &ServiceReady, 1));
        QVERIFY(ReadAll(Connection, &Go, 1));
        QCOMPARE(Go, LauncherGo);
        if (service == u"drop")
          QVERIFY(WriteAll(Connection, &ServiceDropped, 1));
      }
      ::close(Connection);
    }
    QVERIFY(Launcher.waitForFinished(120000));
    const QString Out = QString::fromLocal8Bit(Launcher.readAllStandardOutput());
    const QString Err = QString::fromLocal8Bit(Launcher.readAllStandardError());
    if (service != u"stale")
      ::close(Listener);
    QVERIFY2(Launcher.exitCode() == code, qPrintable(Out + Err));
    QCOMPARE(Err.contains(QStringLiteral("may or may not have been printed")), code == 3);
    QCOMPARE(P.Jobs(), jobs);
    QCOMPARE(P.Journal().size(), jobs);
    if (left) {
      // The stale socket was replaced by a service that answers.
      QVERIFY(P.WaitForService());
      QCOMPARE(P.Stop(), 0);
    }
  }

  void serviceRunsNothingWithoutTheGo_data()
  {
    QTest::addColumn<QString>("client");
    QTest::addColumn<int>("runs");
    QTest::newRow("closes right after the request") << "gone" << 0;
    QTest::newRow("closes after ready") << "ready" << 0;
    QTest::newRow("sends the go") << "go" << 1;
  }
  void serviceRunsNothingWithoutTheGo()
  {
    // A real service and a client that speaks for a launcher: a request whose
    // connection ends before the go is not run, however far it got (its
    // launcher has run the print itself).
    QFETCH(QString, client);
    QFETCH(int, runs);
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0); // starts the service
    QVERIFY(P.WaitForService());
    const int JobsBefore = P.Jobs();
    const int Connection = Connected(P.Socket());
    QVERIFY(Connection >= 0);
    const int Null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    TServiceRequest R;
    R.WorkingFolder = P.App.Dir().toStdString();
    R.Arguments = {"parvela"};
    for (const QString &A : OneLabel)
      R.Arguments.push_back(A.toStdString());
    QVERIFY(SendWithDescriptors(Connection, EncodeServiceRequest(R), {Null, Null, Null}));
    ::close(Null);
    char Answer = 0;
    if (client != u"gone") {
      QVERIFY(ReadAll(Connection, &Answer, 1));
      QCOMPARE(Answer, ServiceReady);
    }
    if (client == u"go") {
      QVERIFY(WriteAll(Connection, &LauncherGo, 1));
      std::int32_t Code = -1;
      QVERIFY(ReadAll(Connection, &Answer, 1) && ReadAll(Connection, &Code, sizeof Code));
      QCOMPARE(Answer, ServiceResult);
      QCOMPARE(Code, 0);
    }
    ::close(Connection);
    // The service takes connections in turn: the stop comes after the request.
    QCOMPARE(P.Stop(), runs);
    QCOMPARE(P.Jobs(), JobsBefore + runs);
    QCOMPARE(P.Journal().size(), 1 + runs);
  }

  void busyServiceDoesNotHoldUpTheNextPrint()
  {
    // A print that waits for its job holds the service until the printer
    // finishes it. The next print does not wait for that: it runs in a
    // process of its own, and starts no second service. Each prints once.
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    THeldPrinter Printer;
    QVERIFY(Printer.Port > 0);
    TTestPrintQueue Held(Printer.Device(), true, QStringLiteral("pi_held"));
    QVERIFY(Held.Created());
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0); // starts the service
    QVERIFY(P.WaitForService());
    QProcess Long;
    Long.setProcessEnvironment(P.RunEnvironment());
    Long.start(P.Exe, OneLabel + QStringList{"--printer", Held.Name(), "--wait", "--timeout", "300"});
    QVERIFY(Long.waitForStarted());
    QVERIFY(Printer.JobArrived(120000));
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY2(Out.contains(QStringLiteral("sent to %1 (job").arg(P.Queue.Name())), qPrintable(Out + Err));
    QVERIFY(!Long.waitForFinished(10)); // still waiting for its job
    Printer.Release();
    QVERIFY(Long.waitForFinished(120000));
    const QString LongOut = QString::fromLocal8Bit(Long.readAllStandardOutput());
    QVERIFY2(Long.exitCode() == 0 && LongOut.contains(QStringLiteral("completed")),
             qPrintable(LongOut + QString::fromLocal8Bit(Long.readAllStandardError())));
    QCOMPARE(P.Jobs(), 2);
    QCOMPARE(TServiceCopy::JobsOf(Held.Name()), 1);
    QCOMPARE(P.Journal().size(), 3);
    QCOMPARE(P.ServiceProcesses(), 1);
    QCOMPARE(P.Stop(), 1); // the long print only
  }

  void anotherEnvironmentGetsAnotherService()
  {
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY(P.WaitForService());
    P.Environment << qMakePair(QStringLiteral("PARVELA_SERVICE_TEST_MARK"), QStringLiteral("other"));
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY(P.WaitForService());
    QCOMPARE(P.Sockets().size(), 2);
    // Neither print went to a service: each started one of its own.
    QCOMPARE(P.Stop(), 0);
    P.Environment.removeLast();
    QCOMPARE(P.Stop(), 0);
    QCOMPARE(P.Jobs(), 2);
  }

  void unsafeFolderGetsNoService()
  {
    REQUIRE_PRINT_SERVER();
    TServiceCopy P;
    QVERIFY(P.Queue.Created());
    QVERIFY(QDir().mkpath(P.Folder()));
    QCOMPARE(::chmod(QFile::encodeName(P.Folder()).constData(), 0777), 0);
    QString Out, Err;
    QCOMPARE(P.Print(OneLabel, &Out, &Err), 0);
    QVERIFY2(Out.contains(QStringLiteral("sent to %1").arg(P.Queue.Name())), qPrintable(Out + Err));
    // No service was started, and nothing was put in the folder.
    QVERIFY(QDir(P.Folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(P.Stop(), -1);
    QCOMPARE(P.Jobs(), 1);
  }
};

QTEST_GUILESS_MAIN(TestPrintService)
#include "tst_PrintService.moc"
