#include "DBGridEh.h"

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
