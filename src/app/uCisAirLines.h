#pragma once
// The airline editor: a grid over the airline table edited in place, a
// navigator with Insert and Delete, and OK and Cancel, both of which save the
// list (the grid edits the shared table directly, so there is nothing to undo).
// Only the window's close box leaves the file as it was.
#include "uFormQX.h"

#include <memory>

class QWidget;
class TDataSource;
class TMemoryDataModel;
namespace Ui {
class TfCisAirLines;
}

class TfCisAirLines : public TFormQX
{
  Q_OBJECT
public:
  TfCisAirLines(QWidget *AParent, TDataSource *ADSmdAirLines);
  ~TfCisAirLines() override;

  // Shows the editor modally on the airline table and saves the list when it
  // closes confirmed. Answers whether it was confirmed.
  static bool Open(QWidget *AParent, TDataSource *ADSmdAirLines);

  // Appends an empty airline at the end and puts the focus into the grid.
  void DBNavigatorQX1ClickInsert(QObject *Sender);
  // OK and Cancel: both confirm.
  void BitBtnClick();

protected:
  bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  void showEvent(QShowEvent *AEvent) override;

private:
  void FitColumns();

  std::unique_ptr<Ui::TfCisAirLines> FUi;
  TDataSource *FDSmdAirLines;
  TMemoryDataModel *FModel;
};
