#pragma once
// The settings record that shapes every label print, and its file Parvela.ini in
// the application directory (section "options"). One global copy lives for the
// whole run; every write stores the whole record.
#include <QString>
#include <QStringList>
#include <cstdint>

enum TTypZapatiStitku : std::uint8_t
{
  tzNull = 0,
  tzText = 1,
  tzLogo = 2
};

struct TAplNas
{
  TTypZapatiStitku TypZapatiStitku = tzLogo;
  QString TextZapati;
  QString FileNameLogo;
  QString DefPrinterName;
  int LabelHorniOkraj = 10; // mm
  int LabelLevyOkraj = 10;  // mm
  int LabelVedleSebe = 10;  // report units (pixels at 96 per inch)
  int LabelPodSebou = 10;   // report units
  int StartovniStitek = 1;  // 1 top left .. 4 bottom right
  bool PrintLaser = true;   // four labels per sheet

  bool operator==(const TAplNas &) const = default;
};

// The global settings record.
extern TAplNas AplNas;

// "Parvela.ini" in the folder of the user's files: the application directory
// for a program that keeps its files there, else the user's configuration
// folder (GetUserFilesDir).
QString GetIniFileName();
// Every field from the settings file, defaults for missing keys; an empty printer
// name is replaced by the current printer's name. A stored start position
// outside 1-4 (only a hand-edited file holds one) becomes 1, and AWarnings, when
// given, receives a line that says so.
void ReadIni(TAplNas &ANas, QStringList *AWarnings = nullptr);
// Reads the settings file (ReadIni) into the global record. The record is
// replaced only once the whole file was read: a failure raises and leaves it
// as it was.
void LoadAplNas(QStringList *AWarnings = nullptr);
// Replaces the global record whole; LoadAplNas and a start with default
// settings go through here, the one place that does.
void SetAplNas(const TAplNas &ANas);
// The numbers of the settings file that a print uses, each with its range. A
// value outside its range (a hand-edited file) would print empty or endless
// pages or overflow the page geometry: raises EErrorQX naming the key, the
// value, the range and the file. Runs before anything is printed.
void CheckAplNasRanges(const TAplNas &ANas);
// Writes all ten keys at once; raises EInOutError naming the file when it cannot
// be written, leaving the old file whole.
void WriteIni(TAplNas ANas);
