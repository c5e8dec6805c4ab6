#pragma once
// What every program of the common library needs to know about itself and about
// failures: the application's answers (maker, addresses, version, file places),
// the expected-error type, the raise helpers, thread and command-line tests, the
// printer lookup and the executable's version.
#include "SysExceptions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

enum TIconTyp
{
  itApplication,
  itError,
  itInformation,
  itQuestion,
  itWarning
};
enum TFormatZpravy
{
  fzNull,
  fzPlainText,
  fzHtml
};

// Message-box icon values carried by EErrorQX.
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONWARNING = 48;
constexpr int MB_ICONINFORMATION = 64;

// An expected, user-facing error: shown as a message with its icon, never as a
// failure report.
class EErrorQX : public Exception
{
public:
  EErrorQX(const QString &Msg, int AIkona) : Exception(Msg), FIkona(AIkona) {}
  QString ClassName() const override { return QStringLiteral("EErrorQX"); }
  virtual bool ZapsatWarning() const { return false; }
  int FIkona;
};

// The application's answers about itself and its maker. A program may put a
// subclass in place through SetApplicationQXClass before anything asks.
class TApplicationQX
{
public:
  virtual ~TApplicationQX() = default;

  virtual void Test();
  virtual QString GetVyrobce();
  virtual QString GetCopyright(bool ACopyright);
  virtual QString GetVyrobceTelefon();
  virtual QString VytisklProgram(bool A1, bool A2, bool A3);
  virtual QString EmailFirmy();
  virtual QString EmailChyba();
  virtual QString EmailVerify();
  virtual QString GetUrlBase();
  virtual QString FormatVerze();
  virtual int GetRokVerze();
  virtual QString GetDatumVydaniVerze();
  virtual QString GetTextPodpisProgram(TFormatZpravy FormatZpravy);
  virtual QString XmlNodeNameDB(const QString &AIniSectionName, bool ARozlisitDatabazi);
  virtual QString IniFileApp();
  virtual void ReadUserParSys() {}
  virtual void ReadProgParSys() {}
  virtual void BeforeCommit(void * /*AdoConnection*/) {}
  virtual void AfterRollback(void * /*AdoConnection*/) {}

  QString GetTextViceInformaciVyrobce();
  QString ZmenyUrl();
  QString BannerUrl();
  int GetCisloVerze();
  void InitUziv(const QString &AKodUziv, bool ALoadFromIni);
  bool ReleaseSelfTest();
  bool VypnoutDoubleBuffered();

  // The per-user settings file InitUziv sets (empty until then).
  static QString IniAppLocFileName();
};

// The class reference: every call goes through it, so a subclass's answers win.
TApplicationQX &ApplicationQXClass();
// Installs a subclass; effective for every later ApplicationQXClass() call.
void SetApplicationQXClass(std::unique_ptr<TApplicationQX> AClass);
// Called by InitUziv with ALoadFromIni: loads screen and placement settings. The
// composition root puts the screen unit's loader here, so this unit does not
// depend on it.
void SetInitUzivLoader(std::function<void()> ALoader);
// The slots behind the two setters above, for a TScopedOverride in tests.
std::unique_ptr<TApplicationQX> &ApplicationQXClassSlot();
std::function<void()> &InitUzivLoaderSlot();

[[noreturn]] void RaiseUnexpected(const QString &ADetail);
[[noreturn]] void RaiseError(const QString &AMessage, int AIkona);
template <class TError = EErrorQX> [[noreturn]] void RaiseErrorClass(const QString &AMessage, int AIkona)
{
  throw TError(AMessage, AIkona);
}

bool IsMainThread();

// Whole-word, case-insensitive test of the command-line parameters (the program
// path is not a parameter); "-word" or "/word" does not match "word".
bool HasCommandLineSwitch(const QString &AWord);
bool HasCommandLineSwitch(const QString &AWord, const QStringList &AParameters);

// Index of a printer by name (case-insensitive); the current printer's index when
// the name is not installed or empty; -1 without printers.
int FindPrinterIndex(const QString &APrinterName);

QString GetExeFileVersion();
std::array<quint16, 4> GetExeLongVersion();
int GetScreenColorDepth();
QString GetUserDisplayName();

// The directory of the executable with a trailing separator and its first
// character in upper case when it is a lower-case ASCII letter.
QString GetAppDir();
// Makes GetAppDir answer another directory (tests, the command-line tools);
// an empty text restores the executable's directory.
void SetAppDirOverride(const QString &ADir);
QString &AppDirOverrideSlot();

// The locale's short date, a space and its long time (without a time zone):
// how reports and the log show a moment.
QString DefaultDateTimeFormat();
QString DateTimeToStr(const QDateTime &AValue);
