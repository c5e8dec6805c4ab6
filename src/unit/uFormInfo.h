#pragma once
// A borderless waiting box with a message and an optional spinner, shown
// without taking the focus while the program works; Esc in it sets Abort,
// which the working code polls.
#include "uFormQX.h"

class QFrame;
class QLabel;
class TAdvCircularProgress;

class TfFormInfo : public TFormQX
{
  Q_OBJECT
public:
  explicit TfFormInfo(QWidget *AOwner = nullptr);

  // Creates and shows an info box (the caller owns it).
  static TfFormInfo *ShowFormInfo(const QString &AText, bool AWithProgress);
  // Adds a line to the open info box, if there is one.
  static void ShowInfo(const QString &AInfoText);
  static QWidget *GetForm();

  void Info(const QString &AInfoText, bool AVisible);
  void Step();
  void ProcessMessagesWnd();

  QString InfoText() const { return FInfoText; }
  bool Abort() const { return FAbort; }
  void SetAbort(bool AValue) { FAbort = AValue; }
  QLabel *Label1() const { return FLabel1; }
  QFrame *panelProgress() const { return FPanelProgress; }
  TAdvCircularProgress *AdvCircularProgress1() const { return FProgress; }

  // The smallest size that shows ACaption (a window never shrinks below it).
  static QSize SizeForCaption(const QString &ACaption, bool AWithProgress);

  bool VisibleFadeBackground() override { return false; }
  bool StayOnTop() override { return false; }
  bool ExcludeFromCentring() override { return false; }

protected:
  void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;

private:
  void GrowToText();

  QString FInfoText;
  bool FAbort = false;
  QFrame *FPanel1;
  QLabel *FLabel1;
  QFrame *FPanelProgress;
  TAdvCircularProgress *FProgress;
};
