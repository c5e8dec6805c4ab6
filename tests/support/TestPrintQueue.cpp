#include "TestPrintQueue.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int Run(const QString &AProgram, const QStringList &AArgs)
{
  int Code = -1;
  TestSupport::RunProgram(AProgram, AArgs, &Code, 20000);
  return Code;
}
} // namespace

TTestPrintQueue::TTestPrintQueue(const QString &ADevice, bool ARaw)
{
  static int Counter = 0;
  FName = QStringLiteral("pi_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++Counter);
  QStringList Args = {QStringLiteral("-p"), FName, QStringLiteral("-E"), QStringLiteral("-v"), ADevice};
  if (ARaw)
    Args << QStringLiteral("-m") << QStringLiteral("raw");
  else
    Args << QStringLiteral("-m") << QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");
  FCreated = Run(QStringLiteral("lpadmin"), Args) == 0;
}

TTestPrintQueue::~TTestPrintQueue()
{
  Remove();
}

void TTestPrintQueue::Reject()
{
  Run(QStringLiteral("cupsreject"), {FName});
}

void TTestPrintQueue::Disable()
{
  Run(QStringLiteral("cupsdisable"), {FName});
}

void TTestPrintQueue::Remove()
{
  if (!FCreated)
    return;
  // Removing a queue cancels its jobs, so nothing of ours stays pending on the
  // shared server.
  Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), FName});
  FCreated = false;
}

int TTestPrintQueue::UnusedPort()
{
  // Bind to port 0, read the port the system chose, close: nothing listens there
  // afterwards (another program taking it within the test is very unlikely).
  const int S = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Len = sizeof(A);
  int Port = 0;
  if (::bind(S, reinterpret_cast<sockaddr *>(&A), sizeof(A)) == 0 &&
      ::getsockname(S, reinterpret_cast<sockaddr *>(&A), &Len) == 0)
    Port = ntohs(A.sin_port);
  ::close(S);
  return Port;
}
