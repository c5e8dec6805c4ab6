#pragma once
// The window in which the user meets an unexpected failure: the message, a
// details area with the error report (built once the window is on screen, so
// the user is not kept waiting for it), and Send, which turns the report into
// a bug report e-mail. One such window exists at a time.
#include "ExceptDlgReportQX.h"
#include "uFormQX.h"

#include <QEvent>
#include <QPointer>
#include <exception>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDebugThread;

class TfExceptDlgQX : public TFormQX
{
  Q_OBJECT
public:
  explicit TfExceptDlgQX(QWidget *AOwner = nullptr);
  ~TfExceptDlgQX() override;

  // Presents one exception in a dialog of class TDlg unless one is already
  // open, and answers the report text (message and report).
  template <class TDlg = TfExceptDlgQX>
  static QString ShowException(const std::exception &E, const TDebugThread *AThread)
  {
    return ShowExceptionDlg(
        [](TExceptDlgData &AData) {
          TDlg Dlg;
          Dlg.Present(AData);
        },
        E, AThread);
  }
  // The open dialog (only while one is shown).
  static TfExceptDlgQX *Instance();

  // Ready-made handlers for installing the dialog directly as the
  // application's exception handler; a failure while their dialog is open
  // gets the class library's plain message instead.
  static void ExceptionHandler(QObject *Sender, const std::exception &E);
  static void ExceptionThreadHandler(TDebugThread *AThread);

  void CopyReportToClipboard();
  QString BuildReportText() const;
  void ApplyDetailsVisible(bool AValue);
  void FillDetails();
  void FitMessageScrollBars();
  bool DetailsVisible() const { return FDetailsVisible; }
  int NonDetailsHeight() const { return FNonDetailsHeight; }
  int FullHeight() const { return FFullHeight; }
  const QStringList &Report() const;

  virtual int SeparatorWidth() { return 78; }
  virtual QChar SeparatorChar() { return u'-'; }
  bool VisibleFadeBackground() override { return false; }
  void FirstShow() override;

  QPushButton *OkBtn = nullptr;
  QPushButton *SendBtn = nullptr;
  QPushButton *DetailsBtn = nullptr;
  QLabel *LCaption = nullptr;
  QPlainTextEdit *TextLabel = nullptr;
  QFrame *Bevel1 = nullptr;
  QPlainTextEdit *DetailsMemo = nullptr;

protected:
  struct TNoUi
  {
  };
  // For derived dialogs with a form of their own: they set the component
  // pointers and call FormCreate.
  TfExceptDlgQX(QWidget *AOwner, TNoUi);
  void FormCreate();
  // Takes the dialog's controls from a form made with setupUi; any form that
  // has the dialog's controls under their names will do.
  template <class TUi> void BindControls(const TUi &AUi)
  {
    OkBtn = AUi.OkBtn;
    SendBtn = AUi.SendBtn;
    DetailsBtn = AUi.DetailsBtn;
    LCaption = AUi.LCaption;
    TextLabel = AUi.TextLabel;
    Bevel1 = AUi.Bevel1;
    DetailsMemo = AUi.DetailsMemo;
  }
  // Shows the prepared data modally until the dialog is done.
  void Present(TExceptDlgData &AData);

  virtual void EnableSend();
  virtual void DisableSend();
  virtual void BuildReport();
  virtual void SendBtnClick();
  virtual void OkBtnClick();
  virtual void DetailsBtnClick();
  // Where the error icon is drawn: level with the first text line.
  virtual int IconTop() const;

public:
  // The error icon's place, wholly inside the window.
  QRect IconRect() const;

protected:
  // Ends the modal loop, runs AAction with the window hidden and shows the
  // window again unless AAction answers true.
  void RunHidden(std::function<bool()> AAction);
  // A message shown over the dialog the next time it appears (an error icon).
  void SetPendingMessage(const QString &AText) { FPendingMessage = AText; }

  bool event(QEvent *AEvent) override;
  void paintEvent(QPaintEvent *AEvent) override;
  void resizeEvent(QResizeEvent *AEvent) override;
  void showEvent(QShowEvent *AEvent) override;

private:
  void Connect();
  void Anchor();

  bool FDetailsVisible = false;
  QPointer<QWidget> FLastActiveControl;
  int FNonDetailsHeight = 0;
  int FFullHeight = 0;
  TExceptDlgData *FData = nullptr;
  TExceptDlgData FOwnData; // when shown without prepared data
  bool FFitting = false;
  bool FFillPending = false;
  int FFillWaits = 0;
  std::function<bool()> FHiddenAction;
  QString FPendingMessage;
  // Right and bottom margins of the anchored controls, taken at creation.
  int FButtonsRight = 0, FTextRight = 0, FBevelRight = 0, FMemoRight = 0;
};

// The private notification that builds the report once the dialog is painted.
constexpr QEvent::Type ExceptDlgFillDetailsEvent = QEvent::Type(QEvent::User + 0x0100);
// Shows the pending message once the dialog is back on screen.
constexpr QEvent::Type ExceptDlgPendingMessageEvent = QEvent::Type(QEvent::User + 0x0101);
