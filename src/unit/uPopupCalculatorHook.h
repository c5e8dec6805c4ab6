#pragma once
// The one place through which the base form opens the popup calculator of a
// number box or grid cell. The composition root installs the calculator
// window's two functions; until then no calculator can be shown.
#include <functional>

class QWidget;

struct TPopupCalculatorHook
{
  // May the calculator open for this control (its value, read-only state)?
  std::function<bool(QWidget *AControl)> CanShow;
  // Opens it below the control.
  std::function<void(QWidget *AControl)> Popup;
};

void SetPopupCalculatorHook(TPopupCalculatorHook AHook);
TPopupCalculatorHook &PopupCalculatorHookSlot();
bool PopupCalculatorCanShow(QWidget *AControl);
void PopupCalculatorPopup(QWidget *AControl);
