#pragma once
// Small helpers the windows of the common library share: key-state tests,
// enabling and read-only switching with the house colours, safe focusing,
// balloon hints, keyboard-queue flushing, the e-mail hand-off, button glyphs,
// redraw suspension, component names, a restricted event pump, form lookup and
// menu walking.
#include "HouseFonts.h" // RegisterHouseFonts, for the windows' callers
#include "TBalloonHint.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QObject;
class QPainter;
class QPushButton;
class QRect;
class QWidget;
class TBitBtn;
struct QMetaObject;

bool IsShiftDown();
bool IsAltDown();
bool IsCtrlDown();

// House colours.
QColor DisabledTextColor();
QColor ReadOnlyColor();
QColor EditableColor();
// The colour a control draws its text in (labels, edits, buttons differ in Qt).
QColor ControlFontColor(const QWidget *AControl);
void SetControlFontColor(QWidget *AControl, const QColor &AColor);
// Sets the background of a text-entry control; false when it has none.
bool SetControlColor(QWidget *AControl, const QColor &AColor);
bool HasControlColor(const QWidget *AControl);

void EnableControl(QWidget *AControl, bool AEnable, bool ARecursive);
void SetControlReadOnly(QWidget *AControl, bool AReadOnly, bool ASetEnabled, const QString &AReasonText);
bool SafeFocus(QWidget *AControl);

// The balloon hint belongs to one window (its owner name). Answers the balloon
// window, or nullptr when nothing was shown.
QWidget *ShowBalloonHint(QWidget *AForm, QWidget *AControl, const QString &AText, TJvIconKind AIconKind,
                         const QString &AHeader, int AVisibleTime = 2000, int AMaxWidth = 0,
                         TJvBalloonPosition APosition = bpAuto);
void CancelBalloonHint(const QString &AFormName);
QString BalloonHintOwner();
TBalloonHint &BalloonHint();
// The hint an edit control shows (information icon, 2 s, automatic position).
class TBallonHintQX
{
public:
  static void Show(QWidget *AControl, const QString &AHint, const QString &AHeader);
};

void FlushKeyboard();

// The mailto: link of the short form of a message (subject and body encoded).
QString MailtoLink(const QString &AAddress, const QString &ASubject, const QString &ABody);
// A body shorter than 1000 characters without attachment goes as a mailto: link,
// anything else through the mail hand-off with the compose window shown.
bool SendMail(const QString &AAddress, const QString &ASubject, const QString &ABody,
              const QString &AAttachmentFile);

QImage MakeTwoFrameGlyph(const QImage &ABitmap);
// A bitmap of the program's resources (":/bitmaps/<name>.bmp|.png"); null when absent.
QImage LoadBitmapResource(const QString &AResName);
bool HasBitmapResource(const QString &AResName);
void LoadTwoFrameGlyph(QImage &ABitmap, const QString &AResName);
void SetButtonGlyph(QWidget *AControl, const QString &AResName);
QIcon IconFromResource(const QString &AResName);

int AutoWidthButton(QAbstractButton *AButton);
TBitBtn *CreateButton(QObject *AOwner, QWidget *AParent, const QString &ACaption, const QString &AGlyphName,
                      std::function<void()> AOnClick);

void RedrawOff(QWidget *AWidget);
void RedrawOn(QWidget *AWidget);

QString NumberedName(const QString &ABaseName, int AN);
QString UniqueComponentName(const QObject *AOwner, const QString &ABaseName);

// The first top-level window of AFormClass (any when null) with the caption and
// name given (case-insensitive, any when empty) that is not being destroyed.
QWidget *FindOpenForm(const QMetaObject *AFormClass, const QString &ACaption, const QString &AName);

// Processes the events waiting for the program, letting through only what keeps
// a progress window alive (painting, timers, mouse moves, key presses, anything
// for the cancel button or AControl); other user input is dropped. Answers
// whether anything was waiting.
bool PumpWindowMessage(QWidget *AForm, QWidget *ACancelButton, QWidget *AControl);

void ForEachMenuItem(QMenu *AMenu, const std::function<void(void *AArg, QAction *AItem)> &ARoutine,
                     void *AArg);
void DrawMenuGroupCaption(QPainter &ACanvas, const QRect &ARect, const QColor &ABackColor,
                          const QString &AText, const QColor &ALineColor);
