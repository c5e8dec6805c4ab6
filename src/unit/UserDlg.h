#pragma once
// The common library's message dialog: a message (with parameters substituted),
// an optional icon and sound, and a row or column of up to 16 buttons with free
// captions, glyphs, hints, enabled and visible masks, a default button and an
// escape button. Show builds a fresh window each time and answers the number
// of the pressed button; the component keeps its settings between showings.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;
#include "uUserDialogForm.h"

enum TDefaultIcons
{
  icCustom,
  icWarning,
  icError,
  icInformation,
  icConfirmation,
  icNone
};
enum TWAV
{
  wavNone,
  wavFile,
  wavAsterisk,
  wavExclamation,
  wavQuestion,
  wavDefault,
  wavResource
};

// At most this many buttons exist: one bit of the enabled and visible masks each.
constexpr int UserDlgMaxButtons = 16;

class TUserDlg : public QObject
{
  Q_OBJECT
public:
  explicit TUserDlg(QObject *AOwner = nullptr);
  ~TUserDlg() override;

  // Setting the captions makes the first "OK" button the default while no
  // default is chosen.
  const QStringList &Buttons() const { return FButtons; }
  void SetButtons(const QStringList &AValue);
  // Setting a custom picture switches the icon to icCustom.
  const QImage &CustomIcon() const { return FCustomIcon; }
  void SetCustomIcon(const QImage &AValue);
  // Values of 20 or less become 20.
  int ButtonsMinWidth() const { return FButtonsMinWidth; }
  void SetButtonsMinWidth(int AValue);

  QString About;
  QString Preview;
  quint16 ButtonsEnabled = 0xFFFF; // bit n enables button n
  quint16 ButtonsVisible = 0xFFFF; // bit n shows button n
  QStringList ButtonGlyphs;        // bitmap resource names, line n for button n
  QStringList Message;
  QStringList Params; // "name=value" lines
  QString Title;
  TWAV WAV = wavNone;
  QString CustomWAV; // file name (wavFile) or resource name (wavResource)
  QFont Font;
  TDefaultIcons Icon = icNone;
  QColor BackColor;
  int Default = -1; // button focused when the dialog opens
  bool ButtonsSameWidth = true;
  bool ButtonsShowGlyph = false;
  Qt::CursorShape ButtonsCursor = Qt::ArrowCursor;
  QStringList Hints; // line n: hint of button n
  bool VedleSebe = true;
  bool VisibleFadeBackground = true;
  int Cancel = -1; // the escape button; -1: none (no caption close button either)
  bool ButtonTabStop = true;
  int BtnNo = 0; // the number of the pressed button

  // Builds and shows the dialog modally; with ATop non-zero at (ALeft, ATop),
  // otherwise centred. Answers the pressed button's number.
  int Show(int ATop = 0, int ALeft = 0);
  // Stores Name=Value, replacing an entry of the same name.
  void SetParam(const QString &AName, const QVariant &AValue);
  // The button "btn<n>" of the window while it is shown.
  QAbstractButton *FindButton(int AIndex) const;

  // While Show runs: the window, the message label and the hint line.
  TUserDlgForm *Frm() const { return FFrm; }
  QWidget *MessageLabel() const { return FLblMessage; }
  QLabel *LabelHint() const { return FLabelHint; }
  QWidget *HintPanel() const { return FHintPanel; }

  // Every ":name" (case-insensitive) replaced by the value of each "name=value"
  // entry; values with line breaks make new lines.
  static QStringList SubstituteParams(const QStringList &ALines, const QStringList &AParams);
  // The captions without their trailing empty ones; a single "OK" when none is left.
  static QStringList EffectiveButtons(const QStringList &AButtons);
  // A text as it reads without link mark-up: tags removed, "<br>" a line
  // break and "<p>" two.
  static QString PlainTextOfMarkup(const QString &AText);

protected:
  // The message label: a plain label here; the link dialog may make another.
  virtual QWidget *CreateMessageLabel(QWidget *AParent);
  virtual void SetMessageText(const QString &AText);
  virtual QString GetMessageText();
  virtual void SetupMessageLabel(QWidget *ALabel);
  virtual void SizeToMessage(const QStringList &ALines, int AIconHeight);
  virtual int LineHeight();
  // Width of the widest line in the dialog font (bold when it has "<b>").
  int WidestLine(const QStringList &ALines) const;
  bool HasHints() const;

  bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
  void ButtonClick(int AIndex);
  void DialogShown();

  QStringList FButtons;
  QImage FCustomIcon;
  int FButtonsMinWidth = 75;
  QPointer<TUserDlgForm> FFrm;
  QPointer<QWidget> FLblMessage;
  QPointer<QLabel> FLabelHint;
  QPointer<QWidget> FHintPanel;
};

// Plays a dialog sound: system sounds as a beep, a WAV file (when it exists)
// or a WAV resource of the program without waiting. Never raises.
void PlayUserDlgSound(TWAV AWav, const QString &ACustomWav);
// Replaces what plays a WAV file (tests); nullptr restores the default player.
void SetUserDlgSoundPlayer(std::function<void(const QString &AFileName)> APlayer);
std::function<void(const QString &AFileName)> &UserDlgSoundPlayerSlot();
