#pragma once
// What the base form's keyboard and house-style rules ask of a control, so the
// form need not know the control's type: each control answers for itself. A
// widget that implements neither interface is treated as the plain Qt widget
// it is (a line edit, a button, a memo).
class QWidget;

class IFormControl
{
public:
  // A list, calendar or calculator of the control is open.
  virtual bool IsDroppedDown() const { return false; }
  // The control keeps this key (Enter, an arrow, Tab, Esc) for itself now,
  // rather than the window moving the focus or closing: by default while it
  // is dropped down.
  virtual bool KeepsKey(int /*AKey*/) const { return IsDroppedDown(); }
  // Left and Right do not move the focus from the control.
  virtual bool KeepsFocusOnHorizontalArrows() const { return false; }
  // The control has something the data has not got yet (a changed value, an
  // open cell editor, a search): Esc then does not close the window.
  virtual bool HasPendingCommit() const { return false; }
  // Hands the pending value to the data (AFocused: the widget with the focus,
  // perhaps a part of the control). False when the control has no such step,
  // and the window's generic one (the focus leaves and comes back) applies.
  virtual bool CommitPending(QWidget * /*AFocused*/) { return false; }
  // Esc for the control before the window's rules (a grid ends its search);
  // true when it used it.
  virtual bool TakeEscape() { return false; }
  // An Esc that did not close the window goes no further (a check box).
  virtual bool SwallowsEscape() const { return false; }
  // Space or Enter (AKey) opens the control's picker (an empty box with an
  // ellipsis button); OpenPicker answers whether a handler took the click.
  virtual bool OpensPickerOn(int /*AKey*/) const { return false; }
  virtual bool OpenPicker() { return false; }
  // Space drops the control's list or calendar down; true when it did.
  virtual bool DropDownOnSpace() { return false; }
  // "K" may open the popup calculator for the control.
  virtual bool OffersCalculator() const { return false; }
  // Space with the focus on AFocused may open it (a number box; the empty
  // cell editor of a grid).
  virtual bool OffersCalculatorOnSpace(const QWidget * /*AFocused*/) const { return false; }

protected:
  ~IFormControl() = default;
};

// A control that adjusts itself to the house style when its window is loaded,
// and says whether it keeps its own font, or its size too, when the window
// scales or styles it.
class IHouseStyleControl
{
public:
  virtual void AdjustToHouseStyle() {}
  virtual bool KeepsOwnFont() const { return false; }
  // The control measures itself from its own metrics when its window scales,
  // so the window changes neither its size nor its font (a toolbar).
  virtual bool ScalesItself() const { return false; }

protected:
  ~IHouseStyleControl() = default;
};
