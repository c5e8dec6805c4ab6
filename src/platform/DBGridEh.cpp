#include "DBGridEh.h"

#include <QApplication>
#include <QKeyEvent>

TDBGridEh::TDBGridEh(QWidget *AParent) : QTableView(AParent)
{
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
}

bool TDBGridEh::DataSetEditing() const
{
  if (DataSetEditing_)
    return DataSetEditing_();
  return InplaceEditorVisible();
}

void TDBGridEh::Post()
{
  if (OnPost)
    OnPost();
}

void TDBGridEh::keyboardSearch(const QString &ASearch)
{
  FSearchMode = !ASearch.isEmpty();
  QTableView::keyboardSearch(ASearch);
}

void TDBGridEh::CommitEditor()
{
  if (state() != QAbstractItemView::EditingState)
    return;
  QWidget *Editor = QApplication::focusWidget();
  if (Editor && viewport()->isAncestorOf(Editor)) {
    commitData(Editor);
    closeEditor(Editor, QAbstractItemDelegate::NoHint);
  }
}

void TDBGridEh::keyPressEvent(QKeyEvent *AEvent)
{
  const Qt::KeyboardModifiers Mods = AEvent->modifiers() & ~Qt::KeypadModifier;
  const int Key = AEvent->key();
  if (Key == Qt::Key_Insert && Mods == Qt::NoModifier && OnInsertKey) {
    CommitEditor();
    OnInsertKey();
    AEvent->accept();
    return;
  }
  if (Key == Qt::Key_Delete && Mods == Qt::ControlModifier && OnDeleteKey) {
    CommitEditor();
    OnDeleteKey();
    AEvent->accept();
    return;
  }
  if (Key == Qt::Key_Down && Mods == Qt::NoModifier && OnAppendKey && model() &&
      (!currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1)) {
    CommitEditor();
    if (model()->rowCount() == 0 || !(CurrentRowEmpty && CurrentRowEmpty()))
      OnAppendKey();
    AEvent->accept();
    return;
  }
  QTableView::keyPressEvent(AEvent);
}
