#pragma once
// A print queue of a test's own on the shared test print server: uniquely named
// (the test program's pid and a counter), removed with its jobs when it goes
// out of scope. Never touches the shared queues.
#include <QString>
#include <QStringList>

class TTestPrintQueue
{
public:
  // ADevice: the device URI ("cups-pdf:/", "socket://127.0.0.1:PORT");
  // ARaw: a queue without a driver that passes documents to the device as sent.
  explicit TTestPrintQueue(const QString &ADevice = QStringLiteral("cups-pdf:/"), bool ARaw = false);
  ~TTestPrintQueue();
  TTestPrintQueue(const TTestPrintQueue &) = delete;
  TTestPrintQueue &operator=(const TTestPrintQueue &) = delete;

  const QString &Name() const { return FName; }
  bool Created() const { return FCreated; }
  void Reject();  // cupsreject: the queue refuses new jobs
  void Disable(); // cupsdisable: the queue is stopped (jobs would be held)
  void Remove();  // the queue goes away now (as if an administrator deleted it)

  // A TCP port on 127.0.0.1 on which nothing listens (for a backend that fails).
  static int UnusedPort();

private:
  QString FName;
  bool FCreated = false;
};
