#pragma once
// Screen settings of the common library: the application DPI and the grid
// font sizes per screen size, kept in the per-user settings file, and the
// width and height classes of a monitor.
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QScreen;
class QWidget;

enum TSirkaMonitoru
{
  smNormal,
  smSirokouhly1280,
  smSirokouhly1700
};
enum TVyskaMonitoru
{
  vmNormal,
  vmVysoky
};
enum TFontQualityQX
{
  fqDefault,
  fqClearType
};

class TScreenQX
{
public:
  TScreenQX() = delete;

  // Reads the per-user file (nothing without one); failures are ignored.
  static void LoadFromIni();
  static void SaveToIni();
  // The same on a given file and primary work area (what the two above use).
  static void LoadFromIni(const QString &AFileName, const QRect &APrimaryWorkArea);
  static void SaveToIni(const QString &AFileName, const QRect &APrimaryWorkArea);
  // Makes LoadFromIni run when the application services load a user's settings.
  static void RegisterInitUzivLoader();
  // The loader RegisterInitUzivLoader installs.
  static std::function<void()> InitUzivLoader();

  static int MaxDPI() { return 190; }
  static int MinDPI() { return 80; }

  static void SetActiveForm(QWidget *AActiveForm);
  static QWidget *ActiveForm();
  static QWidget *PreviousActiveForm();

  // Without a monitor, the main window's monitor.
  static TSirkaMonitoru SirkaMonitoru(QScreen *AMonitor = nullptr);
  static TVyskaMonitoru VyskaMonitoru(QScreen *AMonitor = nullptr);
  // The classes of a work area of this width/height at the application DPI.
  static TSirkaMonitoru SirkaProSirku(int AWorkAreaWidth);
  static TVyskaMonitoru VyskaProVysku(int AWorkAreaHeight);

  static TFontQualityQX FontQuality();
  static int FontSizeGridSezn();
  static int FontSizeGridDokl();
  static bool FontSizeGridDoklUlozen();
  // Back to the start-up values (96 DPI, default quality, sizes 0).
  static void Reset();

  // The primary monitor's work area ("right" and "bottom" as used in the key names).
  static QRect PrimaryWorkArea();
};
