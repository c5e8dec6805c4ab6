#pragma once
// A framed group of radio buttons chosen by index, as a settings page uses it
// for a one-of-several choice: the items are texts, ItemIndex is the checked one
// (-1 none), and Click is raised whenever the checked item changes, by the user
// or by the program.
#include <QGroupBox>
#include <QStringList>

class QRadioButton;
class QButtonGroup;

class TRadioGroup : public QGroupBox
{
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY Click)
public:
  explicit TRadioGroup(QWidget *AParent = nullptr);

  QStringList Items() const { return FItems; }
  void SetItems(const QStringList &AItems);
  int ItemIndex() const;
  void SetItemIndex(int AIndex);
  // The button of an item (its objectName is the group's name and the index).
  QRadioButton *Button(int AIndex) const;

signals:
  void Click();

private:
  QStringList FItems;
  QButtonGroup *FGroup;
};
