#pragma once
// Customising a toolbar: the dialog that reorders, hides, adds separators to
// and removes items, and the layout text it keeps in the settings. The
// toolbar's side of it (Customize, LayoutText, RestoreLayoutFrom, SaveLayout,
// RestoreLayout) is in uToolBarCustomizeQX.cpp.
#include <QCoreApplication>
#include <QDialog>

class QListWidget;
class TToolBarQX;

class TToolBarCustomizeDialog : public QDialog
{
  // Its texts are found in the catalogues under its own name.
  Q_DECLARE_TR_FUNCTIONS(TToolBarCustomizeDialog)

public:
  explicit TToolBarCustomizeDialog(TToolBarQX *ABar);

private:
  void Fill(int ACurrent = -1);
  void Move(int ADir);
  void AddSeparator();
  void Remove();
  void Reset();

  TToolBarQX *FBar;
  QListWidget *FList;
};
