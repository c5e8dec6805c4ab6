#pragma once
// A grid's view of an in-memory table: one row per record (the record being
// inserted included), one column per field titled with its display label. Cells
// are edited in place through the table; moving the grid's current row moves the
// table's current record, which posts a changed record as the row is left.
#include "TDataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class QItemSelectionModel;

class TMemoryDataModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  explicit TMemoryDataModel(TDataSource *ASource, QObject *AParent = nullptr);
  ~TMemoryDataModel() override;

  TDataSource *DataSource() const { return FLink.DataSource(); }
  TJvMemoryData *DataSet() const { return FLink.DataSet(); }

  int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
  bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

  // Keeps a view's current row and the table's current record together.
  void SetSelectionModel(QItemSelectionModel *ASelection);

  // A value the table refuses while a cell is edited. Without a handler the
  // error propagates to the application's exception handling.
  std::function<void(const QString &)> OnEditError;

private:
  class TLink : public TDataLink
  {
  public:
    explicit TLink(TMemoryDataModel *AModel) : FModel(AModel) {}

  protected:
    void ActiveChanged() override { FModel->Reset(); }
    void DataSetChanged() override { FModel->Refresh(); }
    void DataSetScrolled(int) override { FModel->FollowCurrent(); }
    void EditingChanged() override { FModel->Refresh(); }
    void RecordChanged(TField *) override { FModel->CurrentRowChanged(); }
    void LayoutChanged() override { FModel->Reset(); }
    void RowInserted(int ARow) override { FModel->InsertRow(ARow); }
    void RowRemoved(int ARow) override { FModel->RemoveRow(ARow); }

  private:
    TMemoryDataModel *FModel;
  };

  void Reset();
  void Refresh();
  void InsertRow(int ARow);
  void RemoveRow(int ARow);
  void CurrentRowChanged();
  void FollowCurrent();
  void ViewRowChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious);
  int ActualRowCount() const;
  int ActualColumnCount() const;

  TLink FLink;
  int FRows = 0;
  int FColumns = 0;
  QPointer<QItemSelectionModel> FSelection;
  bool FSyncing = false;
};
