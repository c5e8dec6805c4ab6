#pragma once
// The common library's text log: one tab-separated line per event appended to
// a file, a severity filter, an optional message box, a copy of every event on
// the debug output, monthly rotation and removal of old monthly files.
//
// Soft assertions and debug reports go to the program's log when it has one;
// without a log (the label program creates none) they are dropped and the
// caller carries on.
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum TLogSeverity
{
  lsNull,
  lsFatal,
  lsError,
  lsWarning,
  lsInfo,
  lsDebug
};

// "", "FATAL", "ERROR", "WARNING", "INFO", "DEBUG".
QString LogSeverityName(TLogSeverity ASeverity);

class TLogQX
{
public:
  // Where ShowDialog's message and the debug output go; tests replace them.
  using TMessageBox = std::function<void(const QString &AText, int AIcon)>;
  using TDebugOutput = std::function<void(const QString &AText)>;

  TLogQX();
  virtual ~TLogQX();

  virtual void Write(TLogSeverity ASeverity, const QString &AText, bool AShowDialog, bool ADecodeStrZS);
  void Write(const QString &AText) { Write(lsInfo, AText, false, true); }

  // Renames the log to its monthly name once a month and removes monthly files
  // more than 180 days old. ANow is the moment it runs (tests choose it).
  void LogRotate(const QDateTime &ANow = QDateTime::currentDateTime());
  // The monthly name for a rotation run on ADate: the log's name, the year and
  // the month of the previous month ("app.log.2015.12" in January 2016).
  QString MonthlyFileName(const QDate &ADate) const;
  void Delete();
  bool MoveTo(const QString &ANewDir);

  // The whole line Write would append (without the filter).
  QString FormatLine(TLogSeverity ASeverity, const QString &AText, bool ADecodeStrZS,
                     const QDateTime &ANow = QDateTime::currentDateTime()) const;

  QString LogFile() const { return FLogFile; }
  void SetLogFile(const QString &AValue) { FLogFile = AValue; }
  QString LogDir() const { return FLogDir; }
  // Adds the trailing separator and creates the directory when missing.
  void SetLogDir(const QString &AValue);
  QString FullFileName() const { return FLogDir + FLogFile; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  QString LogFormat() const { return FLogFormat; }
  void SetLogFormat(const QString &AValue) { FLogFormat = AValue; }
  QString DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const QString &AValue) { FDateTimeFormat = AValue; }
  TLogSeverity MinimumSeverity() const { return FMinimumSeverity; }
  void SetMinimumSeverity(TLogSeverity AValue) { FMinimumSeverity = AValue; }
  QString JmenoUziv() const { return FJmenoUziv; }
  void SetJmenoUziv(const QString &AValue) { FJmenoUziv = AValue; }

  static void SetMessageBox(TMessageBox ABox);
  static void SetDebugOutput(TDebugOutput AOutput);
  // The slots behind the two setters, for a TScopedOverride in tests.
  static TMessageBox &MessageBoxSlot();
  static TDebugOutput &DebugOutputSlot();

private:
  void AppendLine(const QString &ALine);

  QString FLogFile;
  QString FLogDir;
  bool FEnabled = true;
  QString FLogFormat;
  QString FDateTimeFormat;
  TLogSeverity FMinimumSeverity = lsDebug;
  QString FJmenoUziv;
  QMutex KritickaSekce;
};

// The application's log; null unless the program creates one.
TLogQX *Log();
void SetLog(std::unique_ptr<TLogQX> ALog);
std::unique_ptr<TLogQX> &LogSlot();

// The application's working date (column 0 of the log); today while none is set.
QDateTime WorkingDate();
void SetWorkingDate(const QDateTime &AValue);
QDateTime &WorkingDateSlot();

// Writes "DEBUG: text" and a stack-only report to the log (nothing without a
// log). With ACaptureStack the current stack is recorded first; thread id 0 is
// the current thread.
void LogDebugReport(TLogSeverity ASeverity, const QString &AText, bool ACaptureStack, quint64 AThreadID);
void LogDebugReport(const QString &AText);
// A failed soft assertion: a warning "AbAssert: text" with the stack.
void LogAssert(bool ACondition, const QString &AText);
// A soft assertion that the caller runs in the main thread.
void CheckMainThread();
