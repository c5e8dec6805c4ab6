#pragma once
// Small tables kept as text: a version line, a line of field names and one line
// per record, values separated by TAB. Every field type has a text form; "#Null"
// marks a value that is not there.
#include "TJvMemoryData.h"

#include <QString>
#include <QStringList>

// Writes the whole table to the file, replacing it atomically. A table without
// records gives an empty file.
void SaveDataSetToFile(TJvMemoryData &ADataSet, const QString &AFileName);
// Appends the records of the file to the open table. A failure names the file and
// the line; the records read before that line stay in the table. AWarnings, when
// given, receives what was read but not as it stands (invalid UTF-8 bytes).
void LoadDataSetFromFile(TJvMemoryData &ADataSet, const QString &AFileName, QStringList *AWarnings = nullptr);
// Appends the lines of the format to ALines; fields named in AVynechat are left
// out. Returns to the record that was current.
void DataSetToLines(TJvMemoryData &ADataSet, QStringList &ALines, const QStringList &AVynechat = {},
                    bool ANullMarker = true);
// Appends the records the lines describe (the first line, the version, is not
// examined).
void LinesToDataSet(TJvMemoryData &ADataSet, const QStringList &ALines);
// The text form of the field's current value; with ANullMarker off a null is empty.
QString FieldToText(const TField &AField, bool ANullMarker);
// Sets the field from its text form; with AKeepExisting a null does not overwrite
// a value the field already holds.
void TextToFieldValue(TField &AField, const QString &AText, bool AKeepExisting = true);
