#pragma once
// The in-memory table: fields declared in code, records held in memory, a current
// record with browse/edit/insert states, and change notifications that grids,
// navigators and data-aware controls follow through data sources and data links.
#include "SysExceptions.h"
#include "TFieldValues.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TJvMemoryData;

enum TDataSetState
{
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert
};

enum TLocateOption
{
  loCaseInsensitive = 1,
  loPartialKey = 2
};
using TLocateOptions = int;

// Identifies a record independently of its position; survives inserts and deletes
// of other records. 0 is "no bookmark".
using TBookmark = quint64;

// One column of a table. Owned by its table; reads and writes the current record
// (or the edit buffer while the table is being edited).
class TField
{
public:
  TField(TJvMemoryData *ADataSet, const QString &AName, TFieldType AType, int ASize, int AIndex);

  TJvMemoryData *DataSet() const { return FDataSet; }
  const QString &FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  int Index() const { return FIndex; }
  QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const QString &ALabel) { FDisplayLabel = ALabel; }
  bool Required() const { return FRequired; }
  void SetRequired(bool ARequired) { FRequired = ARequired; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AReadOnly) { FReadOnly = AReadOnly; }

  bool IsStringType() const;  // string, memo, wide string, wide memo
  bool IsIntegerType() const; // small integer, integer, word, byte
  bool IsFloatType() const;   // float, currency, BCD
  bool IsNumeric() const { return IsIntegerType() || IsFloatType(); }
  // The range an integer field accepts.
  qint64 MinValue() const;
  qint64 MaxValue() const;

  // The stored value: an invalid QVariant for null, else QString, int, bool,
  // double, QDate, QTime, QDateTime (no time zone: kept as UTC wall-clock) or
  // QByteArray depending on the type.
  QVariant Value() const;
  // Stores a value, converting it to the field's type; an invalid QVariant stores
  // null. Raises EConvertError for text that does not convert, EDatabaseError for
  // a value outside the field's range or a table not being edited.
  void SetValue(const QVariant &AValue);
  bool IsNull() const { return !Value().isValid(); }
  void Clear() { SetValue(QVariant()); }

  QString AsString() const;
  void SetAsString(const QString &AText);
  int AsInteger() const;
  void SetAsInteger(int AValue) { SetValue(AValue); }
  double AsFloat() const;
  void SetAsFloat(double AValue) { SetValue(AValue); }
  bool AsBoolean() const;
  void SetAsBoolean(bool AValue) { SetValue(AValue); }
  // Date fields answer midnight, time fields the time on 30 Dec 1899.
  QDateTime AsDateTime() const;
  void SetAsDateTime(const QDateTime &AValue) { SetValue(AValue); }

  // Converts any value to what this field stores (the rule SetValue applies).
  QVariant Convert(const QVariant &AValue) const;
  // The text form of a stored value as AsString gives it.
  QString ValueToString(const QVariant &AValue) const;

private:
  [[noreturn]] void RaiseAccess(const char *ATypeName) const;

  TJvMemoryData *FDataSet;
  QString FFieldName;
  QString FDisplayLabel;
  TFieldType FDataType;
  int FSize;
  int FIndex;
  bool FRequired = false;
  bool FReadOnly = false;
};

// Events a table sends to the links of its data sources.
enum TDataEvent
{
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deActiveChange,
  deRowInserted,
  deRowRemoved
};

class TJvMemoryData : public QObject
{
  Q_OBJECT
public:
  explicit TJvMemoryData(QObject *AOwner = nullptr);
  ~TJvMemoryData() override;

  // --- Fields (declared while the table is closed) ---
  TField *AddField(const QString &AName, TFieldType AType, int ASize = 0);
  int FieldCount() const { return int(FFields.size()); }
  TField *Fields(int AIndex) const { return FFields.at(AIndex).get(); }
  // Case-insensitive; FieldByName raises EDatabaseError when there is none.
  TField *FindField(const QString &AName) const;
  TField *FieldByName(const QString &AName) const;
  QStringList FieldNames() const;

  // --- Opening and closing ---
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool AActive);
  void Open() { SetActive(true); }
  // Discards the records and any pending edit.
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AReadOnly) { FReadOnly = AReadOnly; }
  bool CanModify() const { return Active() && !FReadOnly; }

  // --- Editing ---
  void EmptyTable();
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts a modified record, cancels an unmodified one (the rule applied before
  // every move, so leaving a changed record keeps the change).
  void CheckBrowseMode();
  bool Modified() const { return FModified; }

  // --- Moving ---
  void First();
  void Prior();
  void Next();
  void Last();
  // Moves by ADistance records; answers how many records it actually moved.
  int MoveBy(int ADistance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  bool IsEmpty() const { return FRecords.empty() && FState != dsInsert; }
  int RecordCount() const { return int(FRecords.size()); }
  // 1-based position of the current record; 0 without one. While inserting, the
  // position the new record will take.
  int RecNo() const;
  void SetRecNo(int ARecNo);
  // Finds the first record whose fields (names separated by ';') equal the values
  // and makes it current; letter case and blanks count unless the options say
  // otherwise. Answers false and stays put when there is none.
  bool Locate(const QString &AKeyFields, const QVariant &AKeyValues, TLocateOptions AOptions = 0);
  void Refresh();

  // --- Bookmarks ---
  TBookmark GetBookmark() const;
  bool BookmarkValid(TBookmark ABookmark) const;
  void GotoBookmark(TBookmark ABookmark);

  // --- Controls ---
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // --- Events ---
  std::function<void(TJvMemoryData &)> OnNewRecord; // fill defaults of an appended record
  std::function<void(TJvMemoryData &)> BeforePost;  // raise to refuse the record
  std::function<void(TJvMemoryData &)> AfterScroll;

  // --- For grids: reading any record without moving ---
  // While inserting, the row of the record being inserted, else -1. Grid rows are
  // the records with that row placed among them.
  int InsertRow() const { return FState == dsInsert ? FInsertAt : -1; }
  int GridRowCount() const { return RecordCount() + (FState == dsInsert ? 1 : 0); }
  // The grid row of the current record, -1 without one.
  int GridCurrentRow() const;
  QVariant GridValue(int ARow, int AField) const;
  // Makes a grid row current (posting a changed record first).
  void GotoGridRow(int ARow);

  // Registered by TDataSource.
  void AttachDataSource(TDataSource *ASource);
  void DetachDataSource(TDataSource *ASource);

private:
  friend class TField;
  struct TMemRecord
  {
    TBookmark Id = 0;
    std::vector<QVariant> Values;
  };

  const QVariant &CurrentValue(int AField) const;
  void SetCurrentValue(TField *AField, const QVariant &AValue);
  void CheckActive() const;
  void CheckBrowse(); // CheckBrowseMode when active, error when closed
  void StartInsert(int AAt);
  void MoveTo(int AIndex);
  void SetEnds(bool ABof, bool AEof, int AIndex);
  void DataEvent(TDataEvent AEvent, TField *AField = nullptr, int AInfo = 0);
  void SetState(TDataSetState AState);
  void DoAfterScroll();
  int IndexOfBookmark(TBookmark ABookmark) const;
  bool RecordMatches(const TMemRecord &ARecord, const std::vector<TField *> &AFields,
                     const std::vector<QVariant> &AKeys, TLocateOptions AOptions) const;

  std::vector<std::unique_ptr<TField>> FFields;
  std::vector<TMemRecord> FRecords;
  std::vector<QVariant> FBuffer; // the record being edited or inserted
  std::vector<TDataSource *> FSources;
  TDataSetState FState = dsInactive;
  int FCur = -1;      // index of the current record in FRecords
  int FInsertAt = -1; // where an inserted record goes when posted
  TBookmark FNextId = 1;
  bool FBof = true;
  bool FEof = true;
  bool FModified = false;
  bool FReadOnly = false;
  int FDisableCount = 0;
  bool FDisableActive = false;
  TDataSetState FDisableState = dsInactive;
};
