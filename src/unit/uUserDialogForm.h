#pragma once
// The window of the message dialog. It carries no controls of its own: the
// dialog component builds the message, icon, buttons and hint line on it for
// every showing and frees it afterwards.
#include "uFormQX.h"

#include <functional>

class TUserDlgForm : public TFormQX
{
  Q_OBJECT
public:
  explicit TUserDlgForm(QWidget *AOwner = nullptr);

  // Whether the window may ask the main window to darken behind it.
  void SetFadeBackgroundAllowed(bool AValue) { FFadeBackgroundAllowed = AValue; }
  bool VisibleFadeBackground() override { return FFadeBackgroundAllowed && TFormQX::VisibleFadeBackground(); }

  // Runs when the window is shown (focus the default button, play the sound).
  std::function<void()> OnShowDialog;

protected:
  void showEvent(QShowEvent *AEvent) override;

private:
  bool FFadeBackgroundAllowed = true;
};
