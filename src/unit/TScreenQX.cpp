/*
 * Keeps the screen settings in one process-wide state and moves them between that state and the
 * per-user settings file. LoadFromIni reads the DPI and grid font sizes under keys built from the
 * primary work area's right and bottom edges, clamps and snaps the DPI and hands it to
 * SetAplPixelsPerInch. SaveToIni writes the same keys back, so each screen size keeps its own
 * values. The monitor width and height classes compare a work area with thresholds scaled by the
 * application DPI. LoadFromIni runs from InitUziv only after RegisterInitUzivLoader has installed
 * it.
 */
#include "TScreenQX.h"

#include "SysUtilsQX.h"
#include "TIniFile.h"
#include "uFormQX.h"
#include "uScaleQX.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
// Shared by every static member of TScreenQX; Reset replaces it as a whole.
struct TScreenState
{
  TFontQualityQX FontQuality = fqDefault;
  int FontSizeGridSezn = 0;
  int FontSizeGridDokl = 0;
  bool FontSizeGridDoklUlozen = false;
  // QPointer fields become null when their form is destroyed, so callers may get null.
  QPointer<QWidget> ActiveForm, PreviousActiveForm;
};
TScreenState &State()
{
  static TScreenState S;
  return S;
}

// With the default rounding mode std::nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double AValue)
{
  return int(std::nearbyint(AValue));
}

// Example: a work area at (0,0) of 1920x1040 gives "DPI_1920_1040" or "Font_1920_1040".
QString SizeName(const char *APrefix, const QRect &AWork)
{
  // Right and bottom edges as the window system gives them (exclusive).
  return QString::asprintf("%s_%d_%d", APrefix, AWork.x() + AWork.width(), AWork.y() + AWork.height());
}

// Answers null when there is neither a monitor nor a main form; callers then fall back to the
// normal class.
QScreen *MonitorOrMain(QScreen *AMonitor)
{
  if (AMonitor)
    return AMonitor;
  if (QWidget *M = TFormQX::MainForm())
    return M->screen();
  return nullptr;
}
} // namespace

QRect TScreenQX::PrimaryWorkArea()
{
  QScreen *S = QGuiApplication::primaryScreen();
  if (!S)
    return QRect();
  const QRect Work = S->availableGeometry();
  return Work.isValid() ? Work : S->geometry();
}

void TScreenQX::LoadFromIni()
{
  const QString File = TApplicationQX::IniAppLocFileName();
  if (File.isEmpty())
    return;
  LoadFromIni(File, PrimaryWorkArea());
}

void TScreenQX::SaveToIni()
{
  const QString File = TApplicationQX::IniAppLocFileName();
  if (File.isEmpty())
    return;
  SaveToIni(File, PrimaryWorkArea());
}

void TScreenQX::LoadFromIni(const QString &AFileName, const QRect &APrimaryWorkArea)
{
  try {
    const TIniFile Ini(AFileName);
    const QString Dpi = QStringLiteral("DPI");
    int NewDpi = 96;
    // A stored AplPixelsPerInch wins over the per-size key, and the grid font sizes are then not
    // read, so they keep their current values.
    if (Ini.ValueExists(Dpi, QStringLiteral("AplPixelsPerInch"))) {
      NewDpi = Ini.ReadInteger(Dpi, QStringLiteral("AplPixelsPerInch"), 96);
    } else {
      // The height class is judged at the DPI in force before this load: at 96 a 1080-high work
      // area is over 1024, so the default is 110.
      const int Default = VyskaProVysku(APrimaryWorkArea.height()) == vmVysoky ? 110 : 96;
      NewDpi = Ini.ReadInteger(Dpi, SizeName("DPI", APrimaryWorkArea), Default);
      const QString Font = SizeName("Font", APrimaryWorkArea);
      State().FontSizeGridSezn = Ini.ReadInteger(Font, QStringLiteral("FontSizeGridSezn"), 10);
      State().FontSizeGridDokl = Ini.ReadInteger(Font, QStringLiteral("FontSizeGridDokl"), 10);
      State().FontSizeGridDoklUlozen = Ini.ValueExists(Font, QStringLiteral("FontSizeGridDokl"));
      // Without a stored FontSizeGridDokl both sizes are scaled from 96 DPI, using the DPI before
      // clamping: 10 at 144 DPI becomes 15.
      if (!State().FontSizeGridDoklUlozen) {
        State().FontSizeGridSezn = MulDiv(State().FontSizeGridSezn, NewDpi, 96);
        State().FontSizeGridDokl = MulDiv(State().FontSizeGridDokl, NewDpi, 96);
      }
    }
    const QString Font = SizeName("Font", APrimaryWorkArea);
    State().FontQuality = Ini.ReadBool(Font, QStringLiteral("ClearType"), true) ? fqClearType : fqDefault;
    // A value nobody could have chosen (0, negative, huge) would make every
    // window unusable: keep to the range a user can set.
    NewDpi = qBound(MinDPI(), NewDpi, MaxDPI());
    // After clamping to 80..190, values within 9 of 96 snap to 96: 104 becomes 96, 106 stays.
    if (std::abs(NewDpi - 96) < 10)
      NewDpi = 96;
    SetAplPixelsPerInch(NewDpi);
  } catch (...) {
    // Screen settings are a convenience; the program runs at its defaults.
  }
}

void TScreenQX::SaveToIni(const QString &AFileName, const QRect &APrimaryWorkArea)
{
  try {
    // Creates the folder first so that the file can be written on a first save.
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    TIniFile Ini(AFileName);
    Ini.WriteInteger(QStringLiteral("DPI"), SizeName("DPI", APrimaryWorkArea), AplPixelsPerInch());
    const QString Font = SizeName("Font", APrimaryWorkArea);
    Ini.WriteInteger(Font, QStringLiteral("FontSizeGridSezn"), State().FontSizeGridSezn);
    Ini.WriteInteger(Font, QStringLiteral("FontSizeGridDokl"), State().FontSizeGridDokl);
    Ini.WriteBool(Font, QStringLiteral("ClearType"), State().FontQuality == fqClearType);
    Ini.UpdateFile();
  } catch (...) {
    // Not being able to remember the screen settings must not stop the program.
  }
}

void TScreenQX::RegisterInitUzivLoader()
{
  SetInitUzivLoader(InitUzivLoader());
}

std::function<void()> TScreenQX::InitUzivLoader()
{
  return [] { LoadFromIni(); };
}

void TScreenQX::SetActiveForm(QWidget *AActiveForm)
{
  // Only the form active before the latest call is kept as the previous one.
  State().PreviousActiveForm = State().ActiveForm;
  State().ActiveForm = AActiveForm;
}

QWidget *TScreenQX::ActiveForm()
{
  return State().ActiveForm;
}
QWidget *TScreenQX::PreviousActiveForm()
{
  return State().PreviousActiveForm;
}

TSirkaMonitoru TScreenQX::SirkaProSirku(int AWorkAreaWidth)
{
  const double F = AplPixelsPerInch() / 96.0;
  // Example at 120 DPI: the thresholds are 2125 and 1600, so a 1920 wide area is smSirokouhly1280;
  // an area exactly at a threshold is not wider.
  if (RoundEven(1700 * F) < AWorkAreaWidth)
    return smSirokouhly1700;
  if (RoundEven(1280 * F) < AWorkAreaWidth)
    return smSirokouhly1280;
  return smNormal;
}

TVyskaMonitoru TScreenQX::VyskaProVysku(int AWorkAreaHeight)
{
  const double F = AplPixelsPerInch() / 96.0;
  // At 120 DPI the threshold is 1280, so a 1200-high area is vmNormal.
  return RoundEven(1024 * F) < AWorkAreaHeight ? vmVysoky : vmNormal;
}

TSirkaMonitoru TScreenQX::SirkaMonitoru(QScreen *AMonitor)
{
  QScreen *S = MonitorOrMain(AMonitor);
  // Without any screen the width 0 gives smNormal.
  return SirkaProSirku(S ? S->availableGeometry().width() : 0);
}

TVyskaMonitoru TScreenQX::VyskaMonitoru(QScreen *AMonitor)
{
  QScreen *S = MonitorOrMain(AMonitor);
  return S ? VyskaProVysku(S->availableGeometry().height()) : vmNormal;
}

TFontQualityQX TScreenQX::FontQuality()
{
  return State().FontQuality;
}
int TScreenQX::FontSizeGridSezn()
{
  return State().FontSizeGridSezn;
}
int TScreenQX::FontSizeGridDokl()
{
  return State().FontSizeGridDokl;
}
bool TScreenQX::FontSizeGridDoklUlozen()
{
  return State().FontSizeGridDoklUlozen;
}

void TScreenQX::Reset()
{
  // Also forgets the active and previous forms.
  State() = TScreenState();
  SetAplPixelsPerInch(96);
}
