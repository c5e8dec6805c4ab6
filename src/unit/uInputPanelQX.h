#pragma once
// Small input windows that drop down from a control: TfInputPanelQX gives the
// OK/"Zrušit" button row, the confirmation result and an optional click-away
// layer over the window the panel was opened from; TfInputPanelPopup makes it
// a borderless popup with a thin frame in the window colour.
#include "uFormQX.h"

#include <QPointer>

class QPushButton;
class QFrame;

struct TFadeFormParam
{
  bool ZobrazitFadeForm = false; // lay the click-away layer over the window behind
  int AlphaBlend = 0;            // its opacity
};

struct TInputPanelParam
{
  TFadeFormParam FadeForm;
};

class TfInputPanelQX : public TFormQX
{
  Q_OBJECT
public:
  explicit TfInputPanelQX(QWidget *AOwner = nullptr);
  ~TfInputPanelQX() override;

  TInputPanelParam InputPanelParam;
  // The content area above the button row.
  QWidget *ClientPanel() const { return FClientPanel; }
  QFrame *PanelBtn() const { return FPanelBtn; }
  // The click-away layer while it is shown.
  TFadeForm *FadeForm() const { return FFadeForm; }

  void setVisible(bool AVisible) override;

protected:
  void ShowFadeLayer(QWidget *AOver);
  void HideFadeLayer();

private:
  QWidget *FClientPanel;
  QFrame *FPanelBtn;
  QPushButton *FBtnOK;
  QPushButton *FBtnZrusit;
  QPointer<TFadeForm> FFadeForm;
  QObject *FFadeClickFilter = nullptr;
};

class TfInputPanelPopup : public TfInputPanelQX
{
  Q_OBJECT
public:
  explicit TfInputPanelPopup(QWidget *AOwner = nullptr);

  int BorderWidth() const { return FBorderWidth; }
  bool VisibleFadeBackground() override { return false; }
  // The frame of the popup is drawn in this colour.
  QColor BorderColor() const;

protected:
  void paintEvent(QPaintEvent *AEvent) override;
  void changeEvent(QEvent *AEvent) override;

private:
  int FBorderWidth;
};
