#pragma once
// Exception tracking: every thrown C++ exception leaves the stack of the throw,
// its time and its place, kept per thread, so that a report made later (in a
// catch block, in the exception dialog, on the GUI thread for a worker's failure)
// can show where the failure happened. Recording costs a few microseconds per
// throw; names, files and lines are resolved only when the stack is printed.
#include "SysExceptions.h"

#include <QDateTime>
#include <QStringList>

#include <boost/stacktrace/stacktrace.hpp>
#include <memory>

// The stack recorded for one thrown exception.
struct TStackInfoList
{
  QDateTime TimeStamp;
  quint64 ThreadID = 0;
  const void *ExceptAddr = nullptr;   // the return address into the throwing function
  const void *ExceptObject = nullptr; // the thrown object, while it lives
  boost::stacktrace::stacktrace Stack{0, 0};

  // One line per frame: "[address] function (Line n, "file")", without the
  // module name; frames without debug information show the address and what
  // the symbol table knows.
  QStringList Lines() const;
};

// Switches recording on or off for all threads. The program switches it on
// before the first window and off after the last.
void StartExceptionTracking();
void StopExceptionTracking();
bool ExceptionTrackingActive();

// The stack of the last exception thrown on the thread (null when none was
// recorded while tracking was on).
std::shared_ptr<const TStackInfoList> LastExceptStackList(quint64 AThreadID);
// Forgets what was recorded for a thread (a finished worker).
void ForgetExceptStackList(quint64 AThreadID);

// Kernel thread ids: what a user or a debugger sees for a thread.
quint64 CurrentThreadID();
quint64 MainThreadID();

// The class name a report shows: our own class names, demangled C++ names for
// anything else.
QString ExceptionClassName(const std::exception &E);

// Stands in for a thrown object that is not a std::exception (throw 42), so
// that the handlers see every failure as an exception with a class and a text.
class EForeignException : public Exception
{
public:
  explicit EForeignException(const QString &ATypeName);
  QString ClassName() const override { return FTypeName; }

  // Only inside a catch block: describes the exception being handled.
  static EForeignException FromCurrent();

private:
  QString FTypeName;
};
