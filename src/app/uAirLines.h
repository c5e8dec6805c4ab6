#pragma once
// The airline list: the table that maps an air waybill prefix to the airline
// name printed on every label, and its file AirLines.dat among the user's files.
#include <QString>
#include <QStringList>

class TJvMemoryData;

// Declares the two fields "Kod" (10, "Code") and "nazev" (30, "Name") on a closed table.
void CreateAirLinesFields(TJvMemoryData &AAirLines);
// "AirLines.dat" in the folder of the user's files (GetUserFilesDir): where the
// list is saved.
QString GetAirLinesFileName();
// Opens the table, appends the records of the user's file, or of the shipped
// sample list while the user has none (FindAppFile), moves to the first record.
// A file that cannot be read raises; the records before the failing line stay in
// the table, and when it was the user's file the table remembers the failure so
// that the next MDAirLinesToFile keeps a copy of it before replacing it (the
// error message names the copy). Lines read with invalid UTF-8 bytes replaced go
// to AWarnings when given.
void LoadAirLines(TJvMemoryData &AAirLines, QStringList *AWarnings = nullptr);
// The command line's load: a file that cannot be read whole is a warning in
// AWarnings, and the run goes on with the airlines read before the failing line.
void LoadAirLinesOrWarn(TJvMemoryData &AAirLines, QStringList &AWarnings);
// The whole table replaces the file. After a failed load the unreadable file is
// first copied beside itself (AirLinesBackupName); when that copy cannot be made
// nothing is written and EInOutError is raised.
void MDAirLinesToFile(TJvMemoryData &AAirLines);
// The first free name for a kept copy of a file: "<name>.bak", else
// "<name>.2.bak", "<name>.3.bak", ...
QString AirLinesBackupName(const QString &AFileName);
// The name of the first airline whose code equals the prefix exactly (letter case
// and blanks count), moving the table to it; "<-->" when there is none.
QString FindAirLineName(TJvMemoryData &AAirLines, const QString &APrefix);
