#include "uFormQX.h"

#include "AppUtilsQX.h"
#include "IFormControl.h"
#include "uPopupCalculatorHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeView>
#include <QWheelEvent>

// The window's key and wheel rules: which control a key belongs to, which keys
// a control keeps, Enter and the arrows moving the focus, Esc and Ctrl+Enter
// closing, the calculator and drop-down keys, and the wheel going to the
// control under the mouse. The controls answer for themselves (IFormControl).

namespace {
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
} // namespace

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
