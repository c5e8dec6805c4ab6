#pragma once
// Binds an in-memory table to a report: the engine walks the table's records and
// reads its fields as text. The table is left open after the report has run.
#include "frxDataSource.h"

class TJvMemoryData;

class TfrxDBDataset : public TfrxDataSource
{
public:
  explicit TfrxDBDataset(TJvMemoryData *ADataSet = nullptr) : FDataSet(ADataSet) {}

  TJvMemoryData *DataSet() const { return FDataSet; }
  void SetDataSet(TJvMemoryData *ADataSet) { FDataSet = ADataSet; }
  // The name the template refers to the dataset by (e.g. frxDBPrint).
  QString UserName;

  QStringList FieldNames() const override;
  int RecordCount() const override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  QString FieldText(const QString &AFieldName) const override;

private:
  TJvMemoryData *FDataSet;
};
