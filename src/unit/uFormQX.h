#pragma once
// The base of every window of the program. Without code in the derived window
// it gives: the house font and style applied to every control, Enter and the
// arrow keys moving the focus, Esc closing unconfirmed and Ctrl+Enter closing
// confirmed (Res), F11 maximise/restore, the mouse wheel going to the control
// under the cursor, centring over the window that was active when it was made,
// keeping the window on its monitor, and an optional stored placement.
//
// Derived windows build their controls in their own constructor; the rest of
// the creation work (component adjustments, house style, centring decision)
// runs in Loaded(), which a derived constructor may call at its end and which
// showing calls otherwise.
#include "uFadeForm.h"
#include "uFormPlacement.h"
#include "uScaleQX.h"

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

enum TCloseAction
{
  caNone,
  caHide,
  caFree,
  caMinimize
};
enum TPosition
{
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormBorderStyle
{
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
struct TFormDefaultSize
{
  int Width = 0; // 0: keep the designed value
  int Height = 0;
  bool LimitHeightToPrevious = false;
  bool ScaleFrom96 = true;
};

// Private notifications between the program's windows.
namespace FormMessages {
constexpr QEvent::Type Darken = QEvent::Type(QEvent::User + 0x0101);
constexpr QEvent::Type Undarken = QEvent::Type(QEvent::User + 0x0102);
constexpr QEvent::Type RaiseDarkLayer = QEvent::Type(QEvent::User + 0x0103);
constexpr QEvent::Type AfterShown = QEvent::Type(QEvent::User + 0x0107);
constexpr QEvent::Type Release = QEvent::Type(QEvent::User + 0x0110);
} // namespace FormMessages

class TFormQX : public QDialog
{
  Q_OBJECT
  Q_PROPERTY(bool FormDestroying READ FormDestroying)
  Q_PROPERTY(bool Res READ GetRes WRITE SetRes)
public:
  using TIgnoreKeyDownEvent = std::function<void(QWidget *WC, int Key, bool &Result)>;

  explicit TFormQX(QWidget *AOwner = nullptr);
  ~TFormQX() override;

  // Finishes creation once the derived window has built its controls; runs once.
  void Loaded();

  bool EscClose() const { return FEscClose; }
  void SetEscClose(bool AValue) { FEscClose = AValue; }
  bool CtrlEnterClose() const { return FCtrlEnterClose; }
  void SetCtrlEnterClose(bool AValue) { FCtrlEnterClose = AValue; }
  bool Res() const { return GetRes(); }
  void SetRes(bool AValue) { FRes = AValue; }
  const QList<QImage> &ImageList16() const { return FImageList16; }
  TIgnoreKeyDownEvent OnIgnoreKeyDown;
  QString IniSectionName() const;
  void SetIniSectionName(const QString &AValue) { FIniSectionName = AValue; }
  TScaleQX &ScaleQX() { return *FScaleQX; }
  QWidget *BylAktivniForm() const { return FBylAktivniForm; }
  bool DataChanged() { return GetDataChanged(); }
  TCloseAction CloseAction() const { return FCloseAction; }
  void SetCloseAction(TCloseAction AValue) { FCloseAction = AValue; }
  bool FormDestroying() const { return FFormDestroying || FReleasePending; }
  bool ClickedSysBtnClose() const { return FClickedSysBtnClose; }
  bool CentrovatPoziciFormulare() const { return FCentrovatPoziciFormulare; }
  QRect ScreenActiveFormBounds() const;
  bool Inicializovano() const { return FInicializovano; }
  bool FormPositionSizeChange() const { return FFormPositionSizeChange; }
  bool FormWindowStateChange() const { return FFormWindowStateChange; }

  // With key preview the window sees the keys of all its controls first.
  bool KeyPreview = true;
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition AValue) { FPosition = AValue; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle AValue);
  bool HasMaximizeButton() const;
  bool HasMinimizeButton() const;

  // The window's own key and close events, as a derived window would set them.
  std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
  std::function<void(QChar &Key)> OnKeyPress;
  std::function<void(TCloseAction &Action)> OnClose;

  // The form-state file: placement is read and written only when it is set.
  static QString FormStateFileName();
  static void SetFormStateFileName(const QString &AFileName);
  static QString &FormStateFileNameSlot();
  // The application's main window (none until the program sets one).
  static QWidget *MainForm();
  static void SetMainForm(QWidget *AForm);

  int ShowModal();
  void ShowNoActive();
  void Scale(int ADpi);
  virtual void MinimizeForm() {}
  virtual void CheckMenuOnClick() {}
  virtual void SetHelpContext() {}
  int LoadBitmapFromRes(const QString &AName);
  bool FormularVycnivaMimoHlavni() const;
  // Queues this window's destruction; FormDestroying answers True meanwhile.
  void Release();
  bool RemoveCMRelease();
  bool IsCMRelease() const { return FReleasePending; }
  static void SaveFormDestroy(QWidget *AForm);
  static TFadeForm *ShowFadeForm(QWidget *AForm, int AAlpha, const QString &ANameSuffix);

  // Makes the focused control hand its pending value to its data.
  void CommitActiveControl();
  void CentreOverPreviousForm();
  void KeepOnMonitor();

  // Placement arithmetic (also used without a window).
  static QPoint CentredPosition(const QRect &APrevious, const QSize &ASize, const QRect &AWorkArea);
  static QRect KeptOnMonitor(const QRect &AWindow, const QRect &AWorkArea);
  static bool OutsideAreaExceeds(const QRect &AForm, const QRect &AMain, qint64 ALimit = 90000);

  // The control of the window that a widget belongs to (a spin box, not its
  // inner line edit; a grid, not its in-place editor).
  QWidget *ControlOf(QWidget *AWidget) const;

  void setVisible(bool AVisible) override;
  // Closes through the window's close handling, then ends it with AResult.
  void done(int AResult) override;

  // Operations derived windows may override.
  virtual bool GetRes() const { return FRes; }
  virtual bool IgnoreKey(QWidget *AControl, int AKey);
  virtual void FirstShow();
  virtual void AfterFirstShow() {}
  virtual void OtherFormShowing() {}
  virtual bool NotifiesActiveForm() { return true; }
  virtual bool VisibleFadeBackground() { return MainForm() != nullptr; }
  virtual QString SaveGlyphName() { return QStringLiteral("ulozit_16"); }
  virtual void ApplyStyleColor() {}
  virtual void RestorePlacement();
  virtual void GetDefaultSize(TFormDefaultSize &ASize);
  virtual bool ExcludeFromCentring() { return false; }
  virtual void AdjustComponent(QObject *AComponent);
  virtual QString SectionName(const QString &ASuffix);
  void Init();
  virtual void SavePlacement();
  virtual void DoInit() {}
  virtual TPlacementParts PlacementParts();
  virtual void BeforeChangeScale(QWidget *AControl, int AM, int AD, TScalingFlags &AFlags);
  virtual void RefreshLayout(bool AAfterScaling) { Q_UNUSED(AAfterScaling); }
  virtual void AfterScale();
  virtual bool GetDataChanged() { return FDataChanged; }
  virtual void SetDataChanged(bool AValue) { FDataChanged = AValue; }
  virtual bool StayOnTop() { return false; }
  virtual void AfterShown() {}
  virtual bool CommitOnClose() { return false; }
  virtual bool ProvestScale() { return true; }
  virtual bool IsEmbedded() { return false; }
  virtual void InitStyleGridDokl() {}
  virtual bool CanShowCalculator(QWidget *AControl)
  {
    Q_UNUSED(AControl);
    return true;
  }

  // The house style for one control (public so that controls made later can
  // get it too).
  static void ApplyHouseStyle(QWidget *AControl);
  static QFont HouseFont();

protected:
  virtual void KeyDown(int &AKey, Qt::KeyboardModifiers AShift);
  virtual void KeyPress(QChar &AKey);
  // Answers true when the wheel event was handled here.
  virtual bool MouseWheelHandler(QWidget *ATarget, QWheelEvent *AEvent);

  bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
  bool event(QEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  void closeEvent(QCloseEvent *AEvent) override;
  void changeEvent(QEvent *AEvent) override;
  void moveEvent(QMoveEvent *AEvent) override;
  void resizeEvent(QResizeEvent *AEvent) override;

private:
  bool HandleKey(QKeyEvent *AEvent);
  void MoveFocus(bool AForward);
  void ApplyFormClassPosition();
  bool ReadPlacement(TPlacementParts AWanted, TPlacementParts &ARestored, Qt::WindowStates &AState);
  void NotifyMainForm(QEvent::Type AType);
  QRect FrameBounds() const;
  QSize FrameExtra() const;
  void SetFrameBounds(const QRect &ABounds);
  QRect WorkArea() const;

  bool FEscClose = true;
  bool FCtrlEnterClose = true;
  QList<QImage> FImageList16;
  bool FFormPositionSizeChange = false;
  bool FFormWindowStateChange = false;
  bool FFadeFormZobrazen = false;
  int FScreenActiveFormLeft = 0, FScreenActiveFormTop = 0, FScreenActiveFormWidth = 0,
      FScreenActiveFormHeight = 0;
  QString FIniSectionName;
  bool FCentrovatPoziciFormulare = false;
  QPointer<QWidget> FBylAktivniForm;
  std::unique_ptr<TScaleQX> FScaleQX;
  bool FInicializovano = false;
  bool FDataChanged = false;
  bool FLockKeyEvent = false;
  // The key press last previewed and where: the same press reaching a parent
  // is its propagation, not a new key.
  const QEvent *FPreviewedKey = nullptr;
  QPointer<QWidget> FPreviewedAt;
  // The last physical key press the window handled, as the window system
  // stamped it (time 0: events made by the program itself, never compared).
  struct TPressStamp
  {
    quint64 Time = 0;
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    quint32 ScanCode = 0;
    bool operator==(const TPressStamp &) const = default;
  };
  TPressStamp FLastPress;
  // How deep the window is in handling a key (a command may open a modal window).
  int FKeyDepth = 0;
  struct TKeyDepthGuard
  {
    int &Depth;
    explicit TKeyDepthGuard(int &ADepth) : Depth(ADepth) { ++Depth; }
    ~TKeyDepthGuard() { --Depth; }
  };
  TCloseAction FCloseAction = caNone;
  bool FFormStateLaxModalMode = false;
  bool FFormDestroying = false;
  bool FBylInit = false;
  bool FRes = false;
  bool FClickedSysBtnClose = false;

  bool FLoaded = false;
  bool FReleasePending = false;
  bool FPositionRestored = false;
  bool FPlacing = false;
  int FPendingModalResult = -1;
  bool FClosing = false;
  TPosition FPosition = poDefaultPosOnly;
  TFormBorderStyle FBorderStyle = bsSizeable;

protected:
  bool LockKeyEvent() const { return FLockKeyEvent; }
  void SetLockKeyEvent(bool AValue) { FLockKeyEvent = AValue; }
};
