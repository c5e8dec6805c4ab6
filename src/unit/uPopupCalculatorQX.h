#pragma once
// The calculator that drops down under a number box or a grid cell: Space or
// "K" opens it (the base form's key rule), Ctrl+Enter writes the result back,
// Esc or a click elsewhere leaves the box as it was.
#include "uInputPanelQX.h"
#include "uPopupCalculatorHook.h"

class QLabel;
class QStatusBar;
class TCalculatorQX;
class TDBGridEh;
class TDBNumberEditEh;

class TfPopupCalculatorQX : public TfInputPanelPopup
{
  Q_OBJECT
public:
  explicit TfPopupCalculatorQX(QWidget *AOwner = nullptr);

  static bool CanShow(TDBNumberEditEh *ANumberEdit);
  static bool CanShow(TDBGridEh *AGrid);
  static void Popup(TDBNumberEditEh *ANumberEdit);
  static void Popup(TDBGridEh *AGrid);
  // Puts the two operations into the base form's calculator hook.
  static void Register();
  // The two functions Register installs, for a TScopedOverride in tests.
  static TPopupCalculatorHook Hook();

  // Shows the window at screen point (X, Y) with AValue; answers whether it
  // was confirmed, and then the result in AValue.
  bool DoPopup(double &AValue, int X, int Y);

  // Where the window goes for the anchor (X, Y): shifted left to end at the
  // primary work area's right edge when it would stick out.
  static QPoint PopupPosition(int X, int Y, const QSize &ASize, const QRect &APrimaryWorkArea);
  // A result as the box stores it: 4 decimal places, halves to even.
  static double RoundResult(double AValue);
  // The start value from a box's text or value: 0 for empty or unreadable.
  static double StartValue(const QVariant &AValue);
  // Results the box cannot store (infinite, beyond the currency range).
  static bool ResultFits(double AValue);

  TCalculatorQX *CalculatorQX() const { return FCalculatorQX; }
  QWidget *PanelHlavni() const { return FPanelHlavni; }
  QStatusBar *AdvOfficeStatusBar1() const { return FStatusBar; }

  bool IgnoreKey(QWidget *AControl, int AKey) override;

protected:
  void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;

private:
  TCalculatorQX *FCalculatorQX;
  QWidget *FPanelHlavni;
  QStatusBar *FStatusBar;
  QLabel *FStatusPanel;
};
