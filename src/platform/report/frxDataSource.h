#pragma once
// What the report engine needs of a dataset: its field names, its records one
// after the other and a field's value as text. Any table can be bound to a
// report through a small adapter; TfrxListDataSource holds its records itself.
#include <QString>
#include <QStringList>
#include <vector>

class TfrxDataSource
{
public:
  virtual ~TfrxDataSource() = default;

  virtual QStringList FieldNames() const = 0;
  virtual int RecordCount() const = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The current record's value of the field as text; empty for a null value.
  // Only called with names HasField accepted.
  virtual QString FieldText(const QString &AFieldName) const = 0;

  // Field names are compared without regard to letter case, as databases do.
  virtual bool HasField(const QString &AFieldName) const;
};

// An in-memory list of records, each a list of texts in field order.
class TfrxListDataSource : public TfrxDataSource
{
public:
  explicit TfrxListDataSource(const QStringList &AFieldNames = {}) : FFieldNames(AFieldNames) {}

  void SetFieldNames(const QStringList &AFieldNames) { FFieldNames = AFieldNames; }
  // Missing trailing values are empty.
  void Append(const QStringList &AValues) { FRows.push_back(AValues); }
  void ClearRecords()
  {
    FRows.clear();
    FRecNo = 0;
  }

  QStringList FieldNames() const override { return FFieldNames; }
  int RecordCount() const override { return int(FRows.size()); }
  void First() override { FRecNo = 0; }
  void Next() override
  {
    if (FRecNo < int(FRows.size()))
      ++FRecNo;
  }
  bool Eof() const override { return FRecNo >= int(FRows.size()); }
  QString FieldText(const QString &AFieldName) const override;

private:
  QStringList FFieldNames;
  std::vector<QStringList> FRows;
  int FRecNo = 0;
};
