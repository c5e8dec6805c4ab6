#pragma once
// The command line of the program for cargo systems and scripts: prints, exports,
// previews or designs labels with the same print run as the main window, without
// showing it.
//   parvela --awb 125-1234-5675 --destination PRG --pieces 3 [more options]
//           (--print | --preview | --design | --pdf FILE | --zpl FILE) [--printer QUEUE]
//   parvela --alignment-label [--printer QUEUE] [--pdf FILE | --zpl FILE]
//   parvela --journal [--awb AWB] [--since DATE] [--format text|csv|json]
//   parvela --reprint ENTRY_ID --pieces LIST (--print | --pdf FILE)
//   parvela --batch FILE (--print | --pdf FILE) [--dry-run]
//   parvela --help | --version | --paths
//   --lang cs|en goes with any of them (alone: the main window in that language)
// Every option is declared once, in the option table of uCommandLine.cpp, with
// its help text and what it does; --help is made from that table.
#include "uRunMode.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// The exit codes a script can rely on.
enum TExitCode
{
  ecDone = 0,              // labels printed, written or shown
  ecNothingPrinted = 1,    // wrong input, a refusal or an error: nothing printed
  ecPrintedStepFailed = 2, // printed, but a step after the print failed: do not print again
  // The print service took the print and ended before it answered (parvela
  // says so; parvela-cli never answers it): printed or not, the journal knows.
  ecPrintServiceLost = 3
};

enum TCommandKind
{
  ckWindow, // no options of ours: the main window
  ckHelp,
  ckVersion,
  ckPaths, // where the program keeps its files
  ckRun,
  ckError
};

// What a ckRun command does.
enum TCommandAction
{
  caLabels,  // the labels of --awb, --destination, --pieces
  caJournal, // lists the print journal
  caReprint, // reprints pieces of a journal entry
  caBatch    // prints the shipments of a manifest in one job
};

struct TCommandLine
{
  TCommandKind Kind = ckWindow;
  QString Error; // ckError: what is wrong
  QString Awb;   // 13 characters, "000-0000-0000"
  QString Destination;
  QString Pieces;
  QString HAirWayBill;
  std::optional<int> Labels, First, Position;
  QString Title;
  std::optional<TRunMode> Mode; // none when no mode option was given
  QString PdfFile;
  // Thermal printers: the ZPL file, and the alignment label instead of labels.
  QString ZplFile;
  bool AlignmentLabel = false;
  TCommandAction Action = caLabels;
  // --journal: Awb holds the air waybill number (or part of it) to look for.
  QString Since;  // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]", local time
  QString Format; // "text", "csv" or "json"
  qint64 ReprintId = 0;
  QString ReprintPieces; // --reprint: the value of --pieces
  QString BatchFile;
  bool DryRun = false;
  // Printing: the queue for this run instead of the configured one, and
  // whether to wait (at most TimeoutSeconds) for the job's end state.
  QString Printer;
  bool Wait = false;
  std::optional<int> TimeoutSeconds;
  // --pdf: the dots per inch of the printer the file is meant for.
  std::optional<int> PdfDpi;
  // Print although the input checks found a likely typing error (a wrong
  // check digit, an empty destination).
  bool Force = false;
  // --lang: "cs" or "en" for the windows; empty: the locale's.
  QString Lang;

  // Whether the run needs a screen (the preview and the designer do).
  bool NeedsWindow() const
  {
    return Kind == ckRun && (Mode == TRunMode::Preview || Mode == TRunMode::Design);
  }
};

// AArgs without the program name. Options of the GUI library (one dash, such as
// "-platform offscreen") are left to it. A value that begins with "--" is taken
// only when joined to its option ("--destination=--X"); every number has a range.
TCommandLine ParseCommandLine(const QStringList &AArgs);
// The same for the arguments main() was given (the program name first).
TCommandLine ParseCommandLine(int argc, char *argv[]);
QString CommandLineUsage();

// Runs a parsed ckRun command: reads the settings and the airline list of the
// application directory, fills the boxes' values and runs the print. Answers
// the exit code (TExitCode); errors and warnings are written to AErr, a summary
// of a print or export to AOut. The values are not kept for the main window.
int RunCommandLine(const TCommandLine &ACmd, QTextStream &AOut, QTextStream &AErr);
