#pragma once
// The installed-printer list: the print server's queue names in the system's
// order and the index of the current printer (the system default printer).
// Tests can put a fixed list in place of the print server's, including an
// empty one, without touching the shared print server.
#include <QString>
#include <QStringList>

#include "TScopedOverride.h"
#include <optional>

class TPrinters
{
public:
  // The installed printers' names, asked of the print server on every call outside
  // a TPrintServerSnapshot, so a queue added while the program runs is seen.
  static QStringList Printers();
  // The index of the current printer in Printers(); -1 when there are none. When
  // the server names no default printer, the first one.
  static int PrinterIndex();
  // The current printer's name; empty without printers.
  static QString CurrentPrinterName();
  // The installed printer named AName (compared without regard to case), as
  // the print server spells it; empty when it is not installed. Asks the
  // server about that one queue, whose description a print needs anyway, not
  // for the whole list, whose answer grows with every queue on the server.
  static QString Find(const QString &AName);

  // Names and current index from one question to the print server, for callers
  // that need both (each question costs a round trip to CUPS).
  struct TSnapshot
  {
    QStringList Names;
    int Current = -1;
  };
  static TSnapshot Snapshot();

  // Replaces the print server's list until ClearOverride (tests, diagnostics).
  static void SetOverride(const QStringList &ANames, int ACurrentIndex);
  static void ClearOverride();
  // The slot behind SetOverride; tests put a list in with a TScopedOverride,
  // most simply through OverriddenBy.
  static std::optional<TSnapshot> &Override();
  using TOverride = TScopedOverride<std::optional<TSnapshot>>;
  static TOverride OverriddenBy(const QStringList &ANames, int ACurrentIndex)
  {
    return TOverride(Override(), TSnapshot{ANames, ACurrentIndex});
  }
};
