#pragma once
// The connection between a table and the controls that show it: a data source
// names one table, any number of data links (a grid, a navigator, an edit box)
// hang on the data source and hear what happens to the table.
#include "TJvMemoryData.h"

#include <QObject>
#include <QPointer>

#include <vector>

class TDataLink;

class TDataSource : public QObject
{
  Q_OBJECT
public:
  explicit TDataSource(QObject *AOwner = nullptr, TJvMemoryData *ADataSet = nullptr);
  ~TDataSource() override;

  TJvMemoryData *DataSet() const { return FDataSet; }
  void SetDataSet(TJvMemoryData *ADataSet);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);
  TDataSetState State() const;

  // Called by the table.
  void NotifyDataEvent(TDataEvent AEvent, TField *AField, int AInfo);
  void DataSetDestroyed();

  void AddLink(TDataLink *ALink);
  void RemoveLink(TDataLink *ALink);

signals:
  void StateChange();
  void DataChange(TField *AField);

private:
  void NotifyLinks(TDataEvent AEvent, TField *AField, int AInfo);

  QPointer<TJvMemoryData> FDataSet;
  std::vector<TDataLink *> FLinks;
  bool FEnabled = true;
};

// Hears one data source. Subclasses override the notifications they need.
class TDataLink
{
public:
  TDataLink() = default;
  TDataLink(const TDataLink &) = delete;
  TDataLink &operator=(const TDataLink &) = delete;
  virtual ~TDataLink();

  TDataSource *DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource *ASource);
  TJvMemoryData *DataSet() const;
  // The table is open and the data source enabled.
  bool Active() const { return FActive; }
  bool Editing() const;
  int RecordCount() const;

  // Called by the data source.
  void DataEvent(TDataEvent AEvent, TField *AField, int AInfo);
  void SourceGone();

protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() {}
  virtual void DataSetScrolled(int /*ADistance*/) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void RecordChanged(TField * /*AField*/) {}
  virtual void LayoutChanged() { DataSetChanged(); }
  // Asked before a record is posted: write pending control values into fields.
  virtual void UpdateData() {}
  // A grid row appeared or went away; without an override a full refresh.
  virtual void RowInserted(int /*ARow*/) { DataSetChanged(); }
  virtual void RowRemoved(int /*ARow*/) { DataSetChanged(); }

private:
  void UpdateActive();

  TDataSource *FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
};
