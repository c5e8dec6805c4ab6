#pragma once
// The data grid: a table view over any item model (the in-memory table's model
// in the program). It answers the questions the base form's keyboard rules ask
// of a grid: is there data behind it, is its data being edited, is the in-place
// editor open, is an incremental search running.
#include <QTableView>
#include <functional>

#include "IFormControl.h"

class TDBGridEh : public QTableView, public IFormControl, public IHouseStyleControl
{
  Q_OBJECT
public:
  explicit TDBGridEh(QWidget *AParent = nullptr);

  // A grid has a data source when a model is set.
  bool HasDataSource() const { return model() != nullptr; }
  // The grid's data is being edited or a record inserted. A table model that
  // keeps such a state installs DataSetEditing; without it, an open in-place
  // editor is the only edit there is.
  bool DataSetEditing() const;
  std::function<bool()> DataSetEditing_;
  // Posts the record being edited (installed with the data binding).
  std::function<void()> OnPost;
  void Post();

  // The usual data-grid keys, once the data binding installs what they do:
  // Insert adds a record, Ctrl+Delete deletes the current one (asking first),
  // Down on the last row appends one unless that row is still empty.
  std::function<void()> OnInsertKey;
  std::function<void()> OnDeleteKey;
  std::function<void()> OnAppendKey;
  std::function<bool()> CurrentRowEmpty;

  bool InplaceEditorVisible() const { return state() == QAbstractItemView::EditingState; }
  bool InSearchMode() const { return FSearchMode; }
  void StopSearch() { FSearchMode = false; }

  // The base form's questions. A grid with data keeps every key but the Esc
  // that would close its window while nothing is edited; an open cell editor
  // or a search is pending; Esc first ends a search; Space in an empty cell
  // editor may open the calculator; the grid keeps its font size.
  bool KeepsKey(int AKey) const override;
  bool HasPendingCommit() const override { return InplaceEditorVisible() || InSearchMode(); }
  bool CommitPending(QWidget *AFocused) override;
  bool TakeEscape() override;
  bool OffersCalculator() const override { return true; }
  bool OffersCalculatorOnSpace(const QWidget *AFocused) const override;
  void AdjustToHouseStyle() override;
  bool KeepsOwnFont() const override { return true; }

protected:
  void keyboardSearch(const QString &ASearch) override;
  void keyPressEvent(QKeyEvent *AEvent) override;

private:
  // Hands the open in-place editor's text to the model and closes it.
  void CommitEditor();

private:
  bool FSearchMode = false;
};
