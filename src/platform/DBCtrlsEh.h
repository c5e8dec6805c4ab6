#pragma once
// Thin data-entry controls that play the roles the base form's keyboard rules
// are written against: a data edit box with edit buttons, a number box that can
// be empty and has up/down buttons, a date box with a drop-down calendar, a
// combo box and a check box. They keep a "modified" mark and hand their value
// to the data through UpdateData(), which calls OnUpdateData (the binding to a
// table field is installed by whoever binds the control).
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>
#include <functional>

#include "IFormControl.h"

// What every data edit control answers, whatever Qt widget it is built on. To
// the base form a changed value is a pending commit, handed over by UpdateData.
class TCustomDBEditEh : public IFormControl
{
public:
  virtual ~TCustomDBEditEh() = default;
  bool HasPendingCommit() const override { return Modified(); }
  bool CommitPending(QWidget *) override
  {
    UpdateData();
    return true;
  }
  // The user changed the value since it was last handed to the data.
  virtual bool Modified() const = 0;
  // Hands the value to the data (OnUpdateData) and clears the modified mark.
  virtual void UpdateData() = 0;
  // Puts back the value last handed over or set by the program.
  virtual void RevertModification() = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetReadOnly(bool AValue) = 0;

  std::function<void()> OnUpdateData;
  // Shown as a hint when the user tries to change a read-only box.
  QString ReadOnlyHint;
};

enum TEditButtonStyleEh
{
  ebsDropDownEh,
  ebsEllipsisEh,
  ebsGlyphEh,
  ebsUpDownEh,
  ebsPlusEh,
  ebsMinusEh
};

// A text box with optional edit buttons at its right end.
class TDBEditEh : public QLineEdit, public TCustomDBEditEh
{
  Q_OBJECT
  Q_PROPERTY(bool WantReturns MEMBER FWantReturns)
  Q_PROPERTY(QString ReadOnlyHint MEMBER ReadOnlyHint)
public:
  explicit TDBEditEh(QWidget *AParent = nullptr);

  int AddEditButton(TEditButtonStyleEh AStyle, const QString &ACaption = QString());
  int EditButtonCount() const { return FButtons.size(); }
  TEditButtonStyleEh EditButtonStyle(int AIndex) const { return FButtons.at(AIndex).Style; }
  // Clicks an edit button as the user would; answers whether a handler said it
  // handled the click.
  bool ClickEditButton(int AIndex);
  // The recently-used list of this box (none is kept: it is never dropped down).
  bool MRUListDroppedDown() const { return false; }
  bool IsDroppedDown() const override { return MRUListDroppedDown(); }
  // Space or Enter in an empty box with an ellipsis button (Space also in a
  // read-only one) opens what the button opens.
  bool OpensPickerOn(int AKey) const override;
  bool OpenPicker() override { return ClickEditButton(0); }
  bool WantReturns() const { return FWantReturns; }

  // Sets the value from the data: not a user modification.
  void SetDataText(const QString &AText);

  bool Modified() const override { return isModified(); }
  void UpdateData() override;
  void RevertModification() override;
  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool AValue) override { setReadOnly(AValue); }

signals:
  void EditButtonClick(int AIndex, bool &AHandled);

protected:
  void keyPressEvent(QKeyEvent *AEvent) override;

private:
  struct TButton
  {
    TEditButtonStyleEh Style;
    QAction *Action;
  };
  QList<TButton> FButtons;
  QString FDataText;
  bool FWantReturns = false;
};

// A number box that can be empty (Value is a null QVariant) and has up/down
// buttons; the wheel and the arrow buttons step by Increment.
class TDBNumberEditEh : public QAbstractSpinBox, public TCustomDBEditEh
{
  Q_OBJECT
  Q_PROPERTY(QVariant Value READ Value WRITE SetValue NOTIFY ValueChanged)
  Q_PROPERTY(QString ReadOnlyHint MEMBER ReadOnlyHint)
public:
  explicit TDBNumberEditEh(QWidget *AParent = nullptr);

  // The number shown, as the user typed it so far; null when the box is empty
  // or holds no number.
  QVariant Value() const;
  void SetValue(const QVariant &AValue);
  bool IsNull() const { return Value().isNull(); }

  int DecimalPlaces = 0;
  double MinValue = 0; // MinValue == MaxValue: no limits
  double MaxValue = 0;
  double Increment = 1;

  // The box's own calculator (the popup calculator is a window of its own).
  bool CalculatorDroppedDown() const { return false; }
  bool IsDroppedDown() const override { return CalculatorDroppedDown(); }
  bool OffersCalculator() const override { return true; }
  bool OffersCalculatorOnSpace(const QWidget *) const override { return true; }

  void stepBy(int ASteps) override;
  QValidator::State validate(QString &AInput, int &APos) const override;

  bool Modified() const override;
  void UpdateData() override;
  void RevertModification() override;
  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool AValue) override { setReadOnly(AValue); }

  static QVariant ParseNumber(const QString &AText);

signals:
  void ValueChanged(const QVariant &AValue);

protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent *AEvent) override;

private:
  QString FormatNumber(double AValue) const;
  double Clamp(double AValue) const;
  QVariant FDataValue;
};

// A date box with a drop-down calendar.
class TDBDateTimeEditEh : public QDateEdit, public TCustomDBEditEh
{
  Q_OBJECT
  Q_PROPERTY(QString ReadOnlyHint MEMBER ReadOnlyHint)
public:
  explicit TDBDateTimeEditEh(QWidget *AParent = nullptr);

  void DropDown();
  bool DroppedDown() const;
  void SetDataDate(QDate ADate);
  bool IsDroppedDown() const override { return DroppedDown(); }
  bool DropDownOnSpace() override
  {
    DropDown();
    return true;
  }

  bool Modified() const override { return date() != FDataDate; }
  void UpdateData() override;
  void RevertModification() override { setDate(FDataDate); }
  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool AValue) override { setReadOnly(AValue); }

private:
  QDate FDataDate;
};

// A combo box whose list can be dropped down by the program.
class TDBComboBoxEh : public QComboBox, public TCustomDBEditEh
{
  Q_OBJECT
  Q_PROPERTY(QString ReadOnlyHint MEMBER ReadOnlyHint)
public:
  explicit TDBComboBoxEh(QWidget *AParent = nullptr);

  void DropDown() { showPopup(); }
  bool DroppedDown() const;
  void SetDataText(const QString &AText);
  bool IsDroppedDown() const override { return DroppedDown(); }
  bool DropDownOnSpace() override
  {
    DropDown();
    return true;
  }

  bool Modified() const override { return currentText() != FDataText; }
  void UpdateData() override;
  void RevertModification() override { setCurrentText(FDataText); }
  bool IsReadOnly() const override { return FReadOnly; }
  void SetReadOnly(bool AValue) override;

protected:
  // Esc in a changed box puts the last value back (the window closes on the
  // next Esc), as in the other data boxes.
  void keyPressEvent(QKeyEvent *AEvent) override;

private:
  QString FDataText;
  bool FReadOnly = false;
};

// A check box bound to a Boolean value. An Esc that does not close its window
// stops at the box.
class TDBCheckBoxEh : public QCheckBox, public IFormControl
{
  Q_OBJECT
  Q_PROPERTY(bool ReadOnly READ IsReadOnly WRITE SetReadOnly)
  Q_PROPERTY(QString ReadOnlyHint MEMBER ReadOnlyHint)
public:
  explicit TDBCheckBoxEh(QWidget *AParent = nullptr) : QCheckBox(AParent) {}
  explicit TDBCheckBoxEh(const QString &AText, QWidget *AParent = nullptr) : QCheckBox(AText, AParent) {}
  bool IsReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  QString ReadOnlyHint;
  bool SwallowsEscape() const override { return true; }

protected:
  // A read-only check box keeps its state against clicks and Space.
  void checkStateSet() override;
  void nextCheckState() override;

private:
  bool FReadOnly = false;
};
