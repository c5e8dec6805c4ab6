#include "uFormQX.h"

#include "AppUtilsQX.h"
#include "DBCtrlsEh.h"
#include "IFormControl.h"
#include "SysExceptions.h"
#include "SysUtilsQX.h"
#include "TBitBtn.h"
#include "TIniFile.h"
#include "uFormPlacementFile.h"
#include "uLogQX.h"
#include "uPopupCalculatorHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeView>
#include <QWheelEvent>

namespace {
QPointer<QWidget> &MainFormRef()
{
  static QPointer<QWidget> W;
  return W;
}

bool IsInternal(const QWidget *AWidget)
{
  return AWidget->objectName().startsWith(QLatin1String("qt_"));
}

// A control that wants Enter (and Up/Down) for itself: multi-line boxes and
// controls that say so through a WantReturns property.
bool WantsReturns(const QWidget *AControl)
{
  const QVariant V = AControl->property("WantReturns");
  if (V.isValid())
    return V.toBool();
  if (const auto *T = qobject_cast<const QPlainTextEdit *>(AControl))
    return !T->isReadOnly();
  if (const auto *T = qobject_cast<const QTextEdit *>(AControl))
    return !T->isReadOnly();
  return false;
}

// The control's own answers to the form's questions; null for a plain widget.
IFormControl *FormControl(QWidget *AControl)
{
  return dynamic_cast<IFormControl *>(AControl);
}

bool KeepsOwnFont(QWidget *AControl)
{
  const auto *H = dynamic_cast<IHouseStyleControl *>(AControl);
  return H && H->KeepsOwnFont();
}

// A multi-line text box, editable or only showing text.
bool IsMemo(const QWidget *AControl)
{
  return qobject_cast<const QPlainTextEdit *>(AControl) || qobject_cast<const QTextEdit *>(AControl);
}

bool IsPushButton(const QWidget *AControl)
{
  return qobject_cast<const QAbstractButton *>(AControl) && !qobject_cast<const QCheckBox *>(AControl) &&
         !qobject_cast<const QRadioButton *>(AControl);
}

bool IsEnterKey(int AKey)
{
  return AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
}

// A placement that could not be stored costs only the window's size next time,
// so nothing stops for it; the reason goes to the program's log, or to the
// debug output when the program keeps none.
void LogPlacementNotSaved(const QString &AReason)
{
  const QString Text = QStringLiteral("Window placement not saved: ") + AReason;
  if (TLogQX *L = Log())
    L->Write(lsWarning, Text, false, false);
  else
    qWarning("%s", qPrintable(Text));
}
} // namespace

// ------------------------------------------------------------------ creation

TFormQX::TFormQX(QWidget *AOwner) : QDialog(AOwner)
{
  setFont(HouseFont());
  FScaleQX = std::make_unique<TScaleQX>(this);
  FScaleQX->BeforeChangeScaleEvent = [this](QWidget *C, int M, int D, TScalingFlags &F) {
    BeforeChangeScale(C, M, D, F);
  };
  FScaleQX->AfterScaleEvent = [this] { AfterScale(); };
  // The window that was active when this one was made: what it is centred over.
  QWidget *Owner = AOwner ? AOwner->window() : nullptr;
  QWidget *Active = QApplication::activeWindow();
  if (Owner && Owner->isVisible())
    FBylAktivniForm = Owner;
  else if (Active && Active->isVisible() && Active != this)
    FBylAktivniForm = Active;
  else if (MainForm() && MainForm() != this)
    FBylAktivniForm = MainForm();
  CancelBalloonHint(QString());
  qApp->installEventFilter(this);
}

TFormQX::~TFormQX()
{
  FFormDestroying = true;
  qApp->removeEventFilter(this);
  if (!objectName().isEmpty() && BalloonHintOwner() == objectName())
    CancelBalloonHint(objectName());
  if (FFadeFormZobrazen)
    NotifyMainForm(FormMessages::Undarken);
}

QFont TFormQX::HouseFont()
{
  QFont F(QStringLiteral("Tahoma"));
  F.setPixelSize(11);
  F.setStyleStrategy(QFont::PreferDefault);
  return F;
}

QString TFormQX::IniSectionName() const
{
  return FIniSectionName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : FIniSectionName;
}

void TFormQX::Loaded()
{
  if (FLoaded)
    return;
  FLoaded = true;
  if (AplPixelsPerInch() != 96 && ProvestScale())
    Scale(AplPixelsPerInch());
  if (FIniSectionName.isEmpty())
    FIniSectionName = QString::fromLatin1(metaObject()->className());
  // Holding Shift while a window opens forgets its stored placement.
  if (IsShiftDown() && !FormStateFileName().isEmpty()) {
    try {
      TIniFile Ini(FormStateFileName());
      Ini.EraseSection(SectionName(QString()));
      Ini.EraseSection(SectionName(QStringLiteral("FormPosition")));
      Ini.UpdateFile();
    } catch (const std::exception &) {
      // A placement that cannot be forgotten is only restored again.
    }
  }
  const auto Objects = findChildren<QObject *>();
  for (QObject *O : Objects) {
    if (O->isWidgetType() && IsInternal(static_cast<QWidget *>(O)))
      continue;
    AdjustComponent(O);
  }
  for (QObject *O : Objects)
    if (O->isWidgetType() && !IsInternal(static_cast<QWidget *>(O)) && !static_cast<QWidget *>(O)->isWindow())
      ApplyHouseStyle(static_cast<QWidget *>(O));
  ApplyStyleColor();
  FFadeFormZobrazen = false;

  // Centring decision.
  auto *Prev = qobject_cast<TFormQX *>(FBylAktivniForm.data());
  if ((FPosition == poMainFormCenter || FPosition == poDefaultPosOnly) && Prev &&
      !Prev->ExcludeFromCentring()) {
    FPosition = poDefaultPosOnly;
    FCentrovatPoziciFormulare = true;
    const QRect B = Prev->frameGeometry();
    FScreenActiveFormLeft = B.left();
    FScreenActiveFormTop = B.top();
    FScreenActiveFormWidth = B.width();
    FScreenActiveFormHeight = B.height();
  } else {
    if (FPosition == poDefaultPosOnly)
      FPosition = poMainFormCenter;
    FCentrovatPoziciFormulare = false;
    FScreenActiveFormLeft = FScreenActiveFormTop = FScreenActiveFormWidth = FScreenActiveFormHeight = 0;
  }
  try {
    InitStyleGridDokl();
  } catch (...) {
    // A grid style is decoration; the window works without it.
  }
}

QRect TFormQX::ScreenActiveFormBounds() const
{
  return QRect(FScreenActiveFormLeft, FScreenActiveFormTop, FScreenActiveFormWidth, FScreenActiveFormHeight);
}

void TFormQX::ApplyHouseStyle(QWidget *AControl)
{
  if (HasControlColor(AControl) && !qobject_cast<QAbstractItemView *>(AControl)) {
    const QVariant Ro = AControl->property("readOnly");
    bool ReadOnly = Ro.isValid() && Ro.toBool();
    if (auto *E = dynamic_cast<TCustomDBEditEh *>(AControl))
      ReadOnly = E->IsReadOnly();
    SetControlColor(AControl, ReadOnly ? ReadOnlyColor() : EditableColor());
  }
  if (KeepsOwnFont(AControl) || qobject_cast<QTextBrowser *>(AControl) ||
      !AControl->testAttribute(Qt::WA_SetFont))
    return;
  // A control with its own font: the window's font when it differs only in
  // nothing, else the house face; a plain italic becomes a grey upright text.
  QFont F = AControl->font();
  const bool PlainWindowText =
      ControlFontColor(AControl) == QApplication::palette().color(QPalette::WindowText) ||
      ControlFontColor(AControl) == QApplication::palette().color(QPalette::Text);
  const bool NoStyle = !F.bold() && !F.italic() && !F.underline() && !F.strikeOut();
  if (PlainWindowText && NoStyle && F.pixelSize() == 11) {
    AControl->setFont(QFont());
    AControl->setAttribute(Qt::WA_SetFont, false);
    return;
  }
  F.setFamily(QStringLiteral("Tahoma"));
  if (F.italic() && !F.bold() && !F.underline() && !F.strikeOut()) {
    F.setItalic(false);
    SetControlFontColor(AControl, QColor(0x80, 0x80, 0x80));
  }
  AControl->setFont(F);
}

void TFormQX::AdjustComponent(QObject *AComponent)
{
  static const QList<QPair<QString, QString>> Glyphs{
      {QStringLiteral("BtnOK"), QStringLiteral("BTN_OK_16")},
      {QStringLiteral("BtnZrusit"), QStringLiteral("BTN_CANCEL_16")},
      {QStringLiteral("BtnSave"), QString()},
      {QStringLiteral("BtnClose"), QStringLiteral("zavrit_16")},
      {QStringLiteral("BtnZavrit"), QStringLiteral("zavrit_16")},
      {QStringLiteral("BtnCancel"), QStringLiteral("zavrit_16")},
      {QStringLiteral("BtnPridat"), QStringLiteral("pridat_16")},
      {QStringLiteral("BtnOpravit"), QStringLiteral("opravit_16")},
      {QStringLiteral("BtnSmazat"), QStringLiteral("smazat_16")}};
  if (auto *B = qobject_cast<TBitBtn *>(AComponent)) {
    for (const auto &G : Glyphs)
      if (B->objectName().compare(G.first, Qt::CaseInsensitive) == 0) {
        const QString Res = G.second.isEmpty() ? SaveGlyphName() : G.second;
        if (HasBitmapResource(Res))
          SetButtonGlyph(B, Res);
        break;
      }
  } else if (auto *H = dynamic_cast<IHouseStyleControl *>(AComponent)) {
    H->AdjustToHouseStyle();
  }
}

QString TFormQX::SectionName(const QString &ASuffix)
{
  return ASuffix.isEmpty() ? IniSectionName() : IniSectionName() + QLatin1Char('_') + ASuffix;
}

void TFormQX::Init()
{
  LogAssert(!FBylInit, QStringLiteral("Vícenásobné volání Init"));
  FBylInit = true;
  DoInit();
}

void TFormQX::SetBorderStyle(TFormBorderStyle AValue)
{
  FBorderStyle = AValue;
  Qt::WindowFlags F = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (AValue) {
  case bsNone:
    F = Qt::Dialog | Qt::FramelessWindowHint;
    break;
  case bsSingle:
    F |= Qt::WindowMinimizeButtonHint;
    break;
  case bsSizeable:
    F |= Qt::WindowMinMaxButtonsHint;
    break;
  default:
    break;
  }
  const bool WasVisible = isVisible();
  setWindowFlags(F);
  setSizeGripEnabled(false);
  if (AValue != bsSizeable && AValue != bsSizeToolWin)
    layout() ? void() : setFixedSize(size());
  if (WasVisible)
    show();
}

bool TFormQX::HasMaximizeButton() const
{
  return windowFlags() & Qt::WindowMaximizeButtonHint;
}
bool TFormQX::HasMinimizeButton() const
{
  return windowFlags() & Qt::WindowMinimizeButtonHint;
}

QString &TFormQX::FormStateFileNameSlot()
{
  static QString F;
  return F;
}
QString TFormQX::FormStateFileName()
{
  return FormStateFileNameSlot();
}
void TFormQX::SetFormStateFileName(const QString &AFileName)
{
  FormStateFileNameSlot() = AFileName;
}
QWidget *TFormQX::MainForm()
{
  return MainFormRef();
}
void TFormQX::SetMainForm(QWidget *AForm)
{
  MainFormRef() = AForm;
}

// ---------------------------------------------------------------- showing

int TFormQX::ShowModal()
{
  if (auto *A = qobject_cast<TFormQX *>(QApplication::activeWindow()); A && A != this && NotifiesActiveForm())
    A->OtherFormShowing();
  FFormStateLaxModalMode = false;
  if (FBorderStyle != bsDialog)
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  FRes = false;
  return exec();
}

void TFormQX::ShowNoActive()
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  show();
  raise();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TFormQX::NotifyMainForm(QEvent::Type AType)
{
  // The main window of this program ignores these; a window that darkens
  // itself for a dialog would handle them.
  if (QWidget *M = MainForm(); M && M != this) {
    QEvent E(AType);
    QCoreApplication::sendEvent(M, &E);
  }
}

void TFormQX::setVisible(bool AVisible)
{
  if (!AVisible || isVisible()) {
    QDialog::setVisible(AVisible);
    return;
  }
  Loaded();
  setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTop());
  if (VisibleFadeBackground() && (isModal() || testAttribute(Qt::WA_ShowModal)) &&
      !ApplicationQXClass().VypnoutDoubleBuffered() && !FFadeFormZobrazen && MainForm() &&
      MainForm()->isVisible()) {
    NotifyMainForm(FormMessages::Darken);
    FFadeFormZobrazen = true;
  }
  if (auto *A = qobject_cast<TFormQX *>(QApplication::activeWindow()); A && A != this && NotifiesActiveForm())
    A->OtherFormShowing();
  if (!FInicializovano && !IsEmbedded()) {
    if (!testAttribute(Qt::WA_Resized))
      adjustSize();
    FPlacing = true;
    RestorePlacement();
    if (!FPositionRestored && !FCentrovatPoziciFormulare)
      ApplyFormClassPosition();
    FPlacing = false;
  }
  QDialog::setVisible(true);
  if (!IsEmbedded()) {
    KeepOnMonitor();
    if (FFadeFormZobrazen)
      NotifyMainForm(FormMessages::RaiseDarkLayer);
  }
  if (!FInicializovano) {
    FInicializovano = true;
    FirstShow();
    AfterFirstShow();
    QCoreApplication::postEvent(this, new QEvent(FormMessages::AfterShown));
  }
}

void TFormQX::ApplyFormClassPosition()
{
  QRect Over;
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    Over = WorkArea();
    break;
  case poMainFormCenter:
    if (MainForm() && MainForm() != this && MainForm()->isVisible())
      Over = MainForm()->frameGeometry();
    else
      Over = WorkArea();
    break;
  case poOwnerFormCenter:
    Over = parentWidget() ? parentWidget()->window()->frameGeometry() : WorkArea();
    break;
  default:
    return;
  }
  const QRect B = FrameBounds();
  SetFrameBounds(QRect(CentredPosition(Over, B.size(), WorkArea()), B.size()));
}

void TFormQX::FirstShow()
{
  CheckMenuOnClick();
  RefreshLayout(false);
}

void TFormQX::GetDefaultSize(TFormDefaultSize &ASize)
{
  ASize.Width = 0;
  ASize.Height = 0;
  ASize.LimitHeightToPrevious = false;
  ASize.ScaleFrom96 = true;
}

TPlacementParts TFormQX::PlacementParts()
{
  return (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) ? ppSize : 0;
}

bool TFormQX::ReadPlacement(TPlacementParts AWanted, TPlacementParts &ARestored, Qt::WindowStates &AState)
{
  ARestored = 0;
  AState = windowState();
  if (FormStateFileName().isEmpty())
    return false;
  try {
    const TIniFile Ini(FormStateFileName());
    const QString S = SectionName(QStringLiteral("FormPosition"));
    if (Ini.SectionExists(S)) {
      const TStoredPlacement Stored = ReadStoredPlacement(Ini, S);
      QRect B = FrameBounds();
      QSize Size = size();
      if ((AWanted & ppSize) && Stored.Height.value_or(-1) >= 0) {
        Size = QSize(Stored.Width.value_or(Size.width()), *Stored.Height);
        ARestored |= ppSize;
      }
      if ((AWanted & ppPosition) && Stored.Top.value_or(-1) >= 0) {
        B.moveTo(Stored.Left.value_or(B.left()), *Stored.Top);
        ARestored |= ppPosition;
      }
      if (ARestored) {
        move(B.topLeft());
        resize(Size);
      }
      const int Current = (windowState() & Qt::WindowMaximized)   ? 2
                          : (windowState() & Qt::WindowMinimized) ? 1
                                                                  : 0;
      if (Stored.WindowState.value_or(Current) == 2 && HasMaximizeButton())
        AState = Qt::WindowMaximized;
    }
  } catch (const std::exception &) {
    // A damaged placement file leaves the designed placement.
  }
  FFormPositionSizeChange = false;
  FFormWindowStateChange = false;
  return ARestored != 0;
}

void TFormQX::RestorePlacement()
{
  TPlacementParts Restored = 0;
  Qt::WindowStates State = windowState();
  const TPlacementParts Wanted = PlacementParts();
  if (Wanted)
    ReadPlacement(Wanted, Restored, State);
  if (!(Restored & ppSize)) {
    TFormDefaultSize D;
    GetDefaultSize(D);
    if (D.Width > 0 || D.Height > 0) {
      const int W = D.Width > 0 ? (D.ScaleFrom96 ? ScaleByAppDpi(D.Width) : D.Width) : width();
      const int H = D.Height > 0 ? (D.ScaleFrom96 ? ScaleByAppDpi(D.Height) : D.Height) : height();
      resize(W, H);
    }
    if (D.LimitHeightToPrevious && FBylAktivniForm && FBylAktivniForm->height() < height())
      resize(width(), FBylAktivniForm->height());
  }
  FPositionRestored = Restored & ppPosition;
  if (!FPositionRestored && FCentrovatPoziciFormulare && FPosition == poDefaultPosOnly)
    CentreOverPreviousForm();
  if (State & Qt::WindowMaximized)
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormQX::SavePlacement()
{
  if (IsEmbedded() || FormStateFileName().isEmpty())
    return;
  const TPlacementParts Parts = PlacementParts();
  if (!Parts || (!FFormPositionSizeChange && !FFormWindowStateChange))
    return;
  try {
    TIniFile Ini(FormStateFileName());
    TStoredPlacement Stored;
    if (FFormPositionSizeChange && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
      if (Parts & ppPosition) {
        Stored.Top = pos().y();
        Stored.Left = pos().x();
      }
      if (Parts & ppSize) {
        Stored.Height = height();
        Stored.Width = width();
      }
    }
    if (FFormWindowStateChange)
      Stored.WindowState = (windowState() & Qt::WindowMaximized)   ? 2
                           : (windowState() & Qt::WindowMinimized) ? 1
                                                                   : 0;
    WriteStoredPlacement(Ini, SectionName(QStringLiteral("FormPosition")), Stored);
    Ini.UpdateFile();
  } catch (const std::exception &E) {
    // Placement is a convenience: a file that cannot be written keeps the old
    // one, and the window carries on.
    LogPlacementNotSaved(ExceptionMessage(E));
  }
}

QSize TFormQX::FrameExtra() const
{
  // Before its first show a window has no frame yet; it will get the one the
  // window it is placed over has.
  QSize Extra = frameGeometry().size() - size();
  if (Extra.isEmpty() && !isVisible() && FBylAktivniForm)
    Extra = FBylAktivniForm->frameGeometry().size() - FBylAktivniForm->size();
  return Extra;
}

QRect TFormQX::FrameBounds() const
{
  return QRect(pos(), size() + FrameExtra());
}

void TFormQX::SetFrameBounds(const QRect &ABounds)
{
  const QSize Frame = FrameExtra();
  move(ABounds.topLeft());
  resize(ABounds.size() - Frame);
}

QRect TFormQX::WorkArea() const
{
  QScreen *S = QGuiApplication::screenAt(FrameBounds().center());
  if (!S)
    S = screen();
  if (!S)
    S = QGuiApplication::primaryScreen();
  return S ? S->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint TFormQX::CentredPosition(const QRect &APrevious, const QSize &ASize, const QRect &AWorkArea)
{
  int Left = APrevious.left() + (APrevious.width() - ASize.width()) / 2;
  int Top = APrevious.top() + (APrevious.height() - ASize.height()) / 2;
  const int WorkRight = AWorkArea.left() + AWorkArea.width();
  const int WorkBottom = AWorkArea.top() + AWorkArea.height();
  if (AWorkArea.width() >= ASize.width() && Left + ASize.width() > WorkRight) {
    const int Over = Left + ASize.width() - WorkRight;
    if (Left - Over >= AWorkArea.left())
      Left -= Over;
  }
  if (AWorkArea.height() >= ASize.height() && Top + ASize.height() > WorkBottom) {
    const int Over = Top + ASize.height() - WorkBottom;
    if (Top - Over >= AWorkArea.top())
      Top -= Over;
  }
  return QPoint(Left, Top);
}

QRect TFormQX::KeptOnMonitor(const QRect &AWindow, const QRect &AWorkArea)
{
  const int WorkRight = AWorkArea.left() + AWorkArea.width();
  const int WorkBottom = AWorkArea.top() + AWorkArea.height();
  int Left = qMax(AWindow.left(), AWorkArea.left());
  if (Left + 20 > WorkRight)
    Left = AWorkArea.left();
  int Top = AWindow.top();
  if (Top + 20 > WorkBottom)
    Top = AWorkArea.top();
  Top = qMax(Top, AWorkArea.top());
  return QRect(Left, Top, qMin(AWindow.width(), AWorkArea.width()),
               qMin(AWindow.height(), AWorkArea.height()));
}

bool TFormQX::OutsideAreaExceeds(const QRect &AForm, const QRect &AMain, qint64 ALimit)
{
  const QRect I = AForm.intersected(AMain);
  const qint64 Outside =
      qint64(AForm.width()) * AForm.height() - (I.isEmpty() ? 0 : qint64(I.width()) * I.height());
  return Outside > ALimit;
}

void TFormQX::CentreOverPreviousForm()
{
  const QRect B = FrameBounds();
  const QRect Prev(FScreenActiveFormLeft, FScreenActiveFormTop, FScreenActiveFormWidth,
                   FScreenActiveFormHeight);
  QScreen *S = QGuiApplication::screenAt(Prev.center());
  const QRect Work = S ? S->availableGeometry() : WorkArea();
  SetFrameBounds(QRect(CentredPosition(Prev, B.size(), Work), B.size()));
}

void TFormQX::KeepOnMonitor()
{
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  const bool SavedPos = FFormPositionSizeChange, SavedState = FFormWindowStateChange;
  const QRect B = FrameBounds();
  const QRect K = KeptOnMonitor(B, WorkArea());
  if (K != B)
    SetFrameBounds(K);
  FFormPositionSizeChange = SavedPos;
  FFormWindowStateChange = SavedState;
}

bool TFormQX::FormularVycnivaMimoHlavni() const
{
  QWidget *M = MainForm();
  if (!M)
    return false;
  return OutsideAreaExceeds(frameGeometry(), M->frameGeometry());
}

int TFormQX::LoadBitmapFromRes(const QString &AName)
{
  const QImage Img = LoadBitmapResource(AName);
  if (Img.isNull())
    return -1;
  FImageList16.append(Img.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return FImageList16.size() - 1;
}

// ---------------------------------------------------------------- scaling

void TFormQX::Scale(int ADpi)
{
  const bool Visible = isVisible();
  if (Visible)
    RedrawOff(this);
  FScaleQX->Scale(ADpi);
  if (Visible)
    RedrawOn(this);
}

void TFormQX::BeforeChangeScale(QWidget *AControl, int AM, int AD, TScalingFlags &AFlags)
{
  Q_UNUSED(AM);
  Q_UNUSED(AD);
  if (KeepsOwnFont(AControl))
    AFlags &= ~sfFont; // grids keep their font size
  else if (AControl->inherits("TToolBarQX"))
    AFlags = 0;
}

void TFormQX::AfterScale()
{
  RefreshLayout(true);
  // Menus measure their items again when a caption changes.
  for (QAction *A : findChildren<QAction *>()) {
    const QString T = A->text();
    A->setText(QString());
    A->setText(T);
  }
}

// ---------------------------------------------------------------- closing

void TFormQX::Release()
{
  if (FReleasePending)
    return;
  FReleasePending = true;
  QCoreApplication::postEvent(this, new QEvent(FormMessages::Release));
}

bool TFormQX::RemoveCMRelease()
{
  const bool Was = FReleasePending;
  QCoreApplication::removePostedEvents(this, FormMessages::Release);
  FReleasePending = false;
  return Was;
}

void TFormQX::SaveFormDestroy(QWidget *AForm)
{
  if (!AForm)
    return;
  try {
    auto *F = qobject_cast<TFormQX *>(AForm);
    if (F)
      F->SetCloseAction(caNone);
    AForm->close();
    if (F)
      F->RemoveCMRelease();
    delete AForm;
  } catch (...) {
    // Destroying a window must never bring down its caller.
  }
}

void TFormQX::done(int AResult)
{
  // However a window is closed (Esc, Ctrl+Enter, its own OK button, the close
  // box), its close handling runs once, on the one path through closeEvent.
  if (FClosing) {
    QDialog::done(AResult);
    return;
  }
  FPendingModalResult = AResult;
  close();
  FPendingModalResult = -1;
}

void TFormQX::closeEvent(QCloseEvent *AEvent)
{
  const bool WasClosing = FClosing;
  FClosing = true;
  const auto Restore = qScopeGuard([this, WasClosing] { FClosing = WasClosing; });
  if (AEvent->spontaneous()) {
    // The caption's close button or the system menu: not confirmed.
    FRes = false;
    FClickedSysBtnClose = true;
  }
  if (CommitOnClose())
    CommitActiveControl();
  TCloseAction Action = caHide;
  if (OnClose)
    OnClose(Action);
  if (FFadeFormZobrazen) {
    NotifyMainForm(FormMessages::Undarken);
    FFadeFormZobrazen = false;
  }
  try {
    SavePlacement();
  } catch (...) {
    // A window must close even when its placement cannot be stored.
    LogPlacementNotSaved(QStringLiteral("unknown failure"));
  }
  if (FCloseAction != caNone)
    Action = FCloseAction;
  const int ModalResult = FPendingModalResult;
  FPendingModalResult = -1;
  switch (Action) {
  case caNone:
    AEvent->ignore();
    return;
  case caMinimize:
    AEvent->ignore();
    showMinimized();
    return;
  case caHide:
  case caFree:
    if (ModalResult >= 0) {
      AEvent->accept();
      done(ModalResult);
    } else {
      QDialog::closeEvent(AEvent);
    }
    if (Action == caFree && AEvent->isAccepted())
      Release();
    return;
  }
}

void TFormQX::changeEvent(QEvent *AEvent)
{
  if (AEvent->type() == QEvent::WindowStateChange && !FPlacing && FInicializovano) {
    auto *E = static_cast<QWindowStateChangeEvent *>(AEvent);
    // Maximising keeps the normal bounds stored first.
    if ((windowState() & Qt::WindowMaximized) && !(E->oldState() & Qt::WindowMaximized))
      SavePlacement();
    FFormWindowStateChange = true;
  }
  QDialog::changeEvent(AEvent);
}

void TFormQX::moveEvent(QMoveEvent *AEvent)
{
  if (AEvent->spontaneous() && isVisible() && FInicializovano && !FPlacing)
    FFormPositionSizeChange = true;
  QDialog::moveEvent(AEvent);
}

void TFormQX::resizeEvent(QResizeEvent *AEvent)
{
  if (AEvent->spontaneous() && isVisible() && FInicializovano && !FPlacing)
    FFormPositionSizeChange = true;
  QDialog::resizeEvent(AEvent);
}

bool TFormQX::event(QEvent *AEvent)
{
  if (AEvent->type() == FormMessages::AfterShown) {
    AfterShown();
    return true;
  }
  if (AEvent->type() == FormMessages::Release) {
    if (FReleasePending)
      deleteLater();
    return true;
  }
  return QDialog::event(AEvent);
}

// ---------------------------------------------------------------- keyboard

QWidget *TFormQX::ControlOf(QWidget *AWidget) const
{
  QWidget *Control = AWidget;
  for (QWidget *W = AWidget; W && W != this; W = W->parentWidget()) {
    if (qobject_cast<QAbstractSpinBox *>(W) || qobject_cast<QComboBox *>(W) ||
        qobject_cast<QAbstractScrollArea *>(W) || FormControl(W))
      Control = W;
    if (W->isWindow())
      break;
  }
  // The inner line edit of a combo box inside a grid belongs to the grid.
  return Control;
}

bool TFormQX::IgnoreKey(QWidget *AControl, int AKey)
{
  bool Result = false;
  const bool Vertical = AKey == Qt::Key_Up || AKey == Qt::Key_Down;
  const bool Arrow = Vertical || AKey == Qt::Key_Left || AKey == Qt::Key_Right;
  if (WantsReturns(AControl) && (IsEnterKey(AKey) || Vertical))
    Result = true;
  else if (IsMemo(AControl) && Arrow)
    Result = true; // a memo that shows text scrolls and moves its caret with them
  else if (IFormControl *C = FormControl(AControl); C && C->KeepsKey(AKey))
    Result = true; // a list dropped down, a grid with data
  else if (IsPushButton(AControl) && IsEnterKey(AKey))
    Result = true;
  if (OnIgnoreKeyDown)
    OnIgnoreKeyDown(AControl, AKey, Result);
  return Result;
}

void TFormQX::MoveFocus(bool AForward)
{
  focusNextPrevChild(AForward);
  FlushKeyboard();
}

void TFormQX::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
  if (FLockKeyEvent || IsEmbedded())
    return;
  if ((AKey == Qt::Key_Left || AKey == Qt::Key_Right) && (AShift & Qt::ShiftModifier))
    return;
  if (OnKeyDown)
    OnKeyDown(AKey, AShift);
  if (AKey == 0)
    return;
  QWidget *Focused = focusWidget();
  if (!Focused)
    return;
  QWidget *C = ControlOf(Focused);
  const bool Ctrl = AShift & Qt::ControlModifier;
  const bool Shift = AShift & Qt::ShiftModifier;
  const bool Alt = AShift & Qt::AltModifier;

  IFormControl *Own = FormControl(C);
  // An empty (or read-only) box with an ellipsis button opens its picker.
  if ((AKey == Qt::Key_Space || IsEnterKey(AKey)) && !Ctrl && !Shift && Own && Own->OpensPickerOn(AKey)) {
    FlushKeyboard();
    const bool Handled = Own->OpenPicker();
    if (IsEnterKey(AKey) && !Handled)
      MoveFocus(true);
    AKey = 0;
    return;
  }

  const bool Navigation = (AKey == Qt::Key_Down && !Alt) || AKey == Qt::Key_Up || AKey == Qt::Key_Left ||
                          AKey == Qt::Key_Right || AKey == Qt::Key_Tab || AKey == Qt::Key_Backtab ||
                          (IsEnterKey(AKey) && !Ctrl);
  if (Navigation) {
    if (IgnoreKey(C, AKey)) {
      // A focused push button keeps Enter, which presses it, whether or not
      // the button is a default button of its window.
      if (IsEnterKey(AKey) && IsPushButton(C) && C->isEnabled()) {
        AKey = 0;
        static_cast<QAbstractButton *>(C)->click();
      }
      return;
    }
    const bool Forward =
        AKey == Qt::Key_Down || AKey == Qt::Key_Right || (AKey == Qt::Key_Tab && !Shift) || IsEnterKey(AKey);
    const bool Horizontal = AKey == Qt::Key_Left || AKey == Qt::Key_Right;
    if ((Own && Own->IsDroppedDown()) || qobject_cast<QTreeView *>(C))
      return;
    if (Horizontal && Own && Own->KeepsFocusOnHorizontalArrows()) {
      // Bitmap buttons do not move the focus with Left and Right; the button
      // must not either (a push button would move it itself).
      AKey = 0;
      return;
    }
    MoveFocus(Forward);
    AKey = 0;
    return;
  }

  if (AKey == Qt::Key_Escape && Own && Own->TakeEscape()) {
    AKey = 0;
    return;
  }
  // Esc closes the window unless the control keeps it or has a value the data
  // has not got yet (Esc in a changed box takes the change back first).
  if (AKey == Qt::Key_Escape && FEscClose && !IgnoreKey(C, AKey) && !(Own && Own->HasPendingCommit())) {
    FRes = false;
    AKey = 0;
    close();
    return;
  }
  if (IsEnterKey(AKey) && Ctrl && FCtrlEnterClose) {
    AKey = 0;
    CommitActiveControl();
    FRes = true;
    if (isModal() || testAttribute(Qt::WA_ShowModal)) {
      FPendingModalResult = QDialog::Accepted;
      close();
    }
    return;
  }
  if (AKey == Qt::Key_Escape && Own && Own->SwallowsEscape()) {
    AKey = 0;
    FlushKeyboard();
    return;
  }
  if (AKey == Qt::Key_F11 && !Alt && !Ctrl) {
    TFormQX *Target = this;
    if (auto *Outer = parentWidget() ? qobject_cast<TFormQX *>(parentWidget()->window()) : nullptr)
      Target = Outer;
    if (Target->HasMaximizeButton()) {
      if (Target->windowState() & Qt::WindowMaximized) {
        Target->showNormal();
      } else {
        Target->SavePlacement();
        Target->showMaximized();
      }
      Target->FFormWindowStateChange = true;
      AKey = 0;
    }
    return;
  }
  if (AKey == Qt::Key_Backspace && Ctrl && HasMinimizeButton() && !IsEmbedded()) {
    MinimizeForm();
    AKey = 0;
  }
}

void TFormQX::KeyPress(QChar &AKey)
{
  if (OnKeyPress)
    OnKeyPress(AKey);
  if (AKey.isNull())
    return;
  QWidget *Focused = focusWidget();
  if (!Focused)
    return;
  if (!isVisible()) {
    AKey = QChar();
    return;
  }
  QWidget *C = ControlOf(Focused);
  const char16_t Ch = AKey.unicode();
  if (Ch == u'\t' || Ch == u'\r' || Ch == u'\n') {
    if (!IgnoreKey(C, Ch == u'\t' ? Qt::Key_Tab : Qt::Key_Return))
      AKey = QChar();
    return;
  }
  IFormControl *Own = FormControl(C);
  if (!Own)
    return;
  if (Ch == u'K' || Ch == u'k') {
    if (Own->OffersCalculator() && PopupCalculatorCanShow(C) && CanShowCalculator(C)) {
      PopupCalculatorPopup(C);
      AKey = QChar();
    }
    return;
  }
  if (Ch == u' ') {
    // A number box, or a grid cell being typed into and still empty, asks for
    // the calculator; a date box or a combo box drops down.
    if (Own->OffersCalculatorOnSpace(Focused) && PopupCalculatorCanShow(C) && CanShowCalculator(C)) {
      PopupCalculatorPopup(C);
      AKey = QChar();
    } else if (Own->DropDownOnSpace()) {
      AKey = QChar();
    }
  }
}

bool TFormQX::HandleKey(QKeyEvent *AEvent)
{
  const TKeyDepthGuard Depth(FKeyDepth);
  int Key = AEvent->key();
  KeyDown(Key, AEvent->modifiers());
  if (Key == 0)
    return true;
  const QString Text = AEvent->text();
  if (Text.size() == 1) {
    QChar Ch = Text.at(0);
    KeyPress(Ch);
    if (Ch.isNull())
      return true;
  }
  return false;
}

bool TFormQX::eventFilter(QObject *AWatched, QEvent *AEvent)
{
  const QEvent::Type T = AEvent->type();
  // A release in this window ends the press that was previewed. Releases in
  // other windows do not: a command the press started may show a modal window
  // in which the user types and closes it, and the press then still travels
  // on to this window's parents, which must not run the command again.
  if (T == QEvent::KeyRelease && FKeyDepth == 0 && AWatched->isWidgetType() &&
      static_cast<QWidget *>(AWatched)->window() == this)
    FPreviewedKey = nullptr;
  if ((T != QEvent::KeyPress && T != QEvent::Wheel) || !AWatched->isWidgetType() || FFormDestroying)
    return QDialog::eventFilter(AWatched, AEvent);
  auto *W = static_cast<QWidget *>(AWatched);
  if (W->window() != this)
    return false;
  if (T == QEvent::Wheel)
    return MouseWheelHandler(W, static_cast<QWheelEvent *>(AEvent));
  if (!KeyPreview && W != this)
    return false;
  // A key the control leaves alone travels on to its parents; the window has
  // already seen it at the control and must not act on it once per parent.
  if (AEvent == FPreviewedKey && FPreviewedAt && FPreviewedAt != W && W->isAncestorOf(FPreviewedAt))
    return false;
  // The window system may deliver one physical press a second time once a
  // modal window that the press opened has closed (the X server's press
  // carries its own time stamp): it must not start its command again.
  auto *K = static_cast<QKeyEvent *>(AEvent);
  const TPressStamp Stamp{K->timestamp(), K->key(), K->modifiers(), K->nativeScanCode()};
  if (Stamp.Time != 0 && AEvent->spontaneous() && Stamp == FLastPress)
    return false;
  FLastPress = AEvent->spontaneous() ? Stamp : TPressStamp();
  FPreviewedKey = AEvent;
  FPreviewedAt = W;
  return HandleKey(K);
}

void TFormQX::keyPressEvent(QKeyEvent *AEvent)
{
  // With key preview the window's rules already ran: the dialog's own Enter
  // (default button) and Esc (reject) handling must not run a second time.
  if (KeyPreview) {
    AEvent->ignore();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

bool TFormQX::MouseWheelHandler(QWidget *ATarget, QWheelEvent *AEvent)
{
  for (QWidget *W = ATarget; W && W != this; W = W->parentWidget())
    if (auto *Box = qobject_cast<QScrollArea *>(W)) {
      // A scroll box scrolls three lines per wheel notch.
      const auto Action = AEvent->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub;
      for (int I = 0; I < 3; ++I)
        Box->verticalScrollBar()->triggerAction(Action);
      return true;
    }
  QWidget *Control = ControlOf(ATarget);
  if (!Control || Control == this || Control->isWindow())
    return false;
  QWidget *Focused = focusWidget() ? ControlOf(focusWidget()) : nullptr;
  if (Control == Focused)
    return false;
  if (Control->focusPolicy() != Qt::NoFocus && Control->isEnabled()) {
    const bool Panel =
        qobject_cast<QGroupBox *>(Control) || QByteArray(Control->metaObject()->className()) == "QFrame";
    if (!Panel)
      Control->setFocus(Qt::MouseFocusReason);
  }
  if (Control == ATarget)
    return false; // it gets the wheel itself
  // The wheel landed on an inner part (the line edit of a number box): the
  // control itself takes it, and the event counts as handled.
  const QPointF Local = Control->mapFromGlobal(AEvent->globalPosition());
  QWheelEvent Copy(Local, AEvent->globalPosition(), AEvent->pixelDelta(), AEvent->angleDelta(),
                   AEvent->buttons(), AEvent->modifiers(), AEvent->phase(), AEvent->inverted(),
                   AEvent->source());
  QCoreApplication::sendEvent(Control, &Copy);
  return true;
}

void TFormQX::CommitActiveControl()
{
  QWidget *Active = QApplication::activeWindow();
  if (Active && Active != this)
    return;
  QWidget *Focused = focusWidget();
  if (!Focused)
    return;
  QWidget *C = ControlOf(Focused);
  if (IFormControl *Own = FormControl(C); Own && Own->CommitPending(Focused))
    return;
  if (auto *L = qobject_cast<QLineEdit *>(C); L && !L->isModified())
    return;
  // Anything else validates when it loses the focus: leave it and come back.
  // A failure raised in a focus event goes to the application's exception
  // handler as events are delivered; what is left to catch here is a focus
  // change that cannot happen (the control cannot take the focus, its window
  // is hidden), and that step is simply skipped.
  try {
    focusNextPrevChild(true);
  } catch (...) {
  }
  try {
    SafeFocus(C);
  } catch (...) {
  }
}

// ---------------------------------------------------------------- fade form

TFadeForm *TFormQX::ShowFadeForm(QWidget *AForm, int AAlpha, const QString &ANameSuffix)
{
  if (!AForm)
    return nullptr;
  auto *F = new TFadeForm(AForm, AAlpha);
  const QString Name = QStringLiteral("FadeForm") + ANameSuffix;
  static const QRegularExpression Ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  const bool Taken = [&] {
    for (QObject *O : AForm->findChildren<QObject *>(Name))
      if (O != F)
        return true;
    return false;
  }();
  F->setObjectName(
      Ident.match(Name).hasMatch() && !Taken ? Name : UniqueComponentName(AForm, QStringLiteral("FadeForm")));
  F->setGeometry(AForm->rect());
  F->setMask(TFadeForm::FadeRegion(F->size()));
  F->setAttribute(Qt::WA_ShowWithoutActivating);
  F->show();
  F->raise();
  return F;
}

TFadeForm::TFadeForm(QWidget *AFormCenter, int AAlpha)
    : QWidget(AFormCenter), FFormCenter(AFormCenter), FAlpha(qBound(0, AAlpha, 255))
{
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setEnabled(false);
  setAutoFillBackground(false);
}

QRegion TFadeForm::FadeRegion(const QSize &ASize)
{
  QPainterPath P;
  P.addRoundedRect(QRectF(0, 0, ASize.width() + 1, ASize.height() + 1), 3, 3);
  QRegion R(P.toFillPolygon().toPolygon());
  // Only the top corners are rounded.
  R += QRegion(0, ASize.height() - 3, 3, 3);
  R += QRegion(ASize.width() - 3, ASize.height() - 3, 3, 3);
  return R;
}

void TFadeForm::paintEvent(QPaintEvent *)
{
  QPainter P(this);
  P.fillRect(rect(), QColor(0, 0, 0, FAlpha));
}
