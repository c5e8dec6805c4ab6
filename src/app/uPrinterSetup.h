#pragma once
// How the program speaks to one printer queue: through the print server's
// driver (pages as PDF) or natively in ZPL to a thermal label printer, with the
// printer's resolution and calibration offsets that move everything printed on
// it. Kept in the settings file, one section "printer QUEUE" per queue, so
// every queue has its own and the "options" section stays as it is.
#include <QString>

enum TPrinterLanguage
{
  plDriver, // pages rendered by the program and handed to the queue's driver
  plZpl     // one ZPL document, raw, drawn by the printer itself
};

struct TPrinterSetup
{
  TPrinterLanguage Language = plDriver;
  int Dpi = 203; // ZPL only: 203, 300 or 600
  double OffsetXmm = 0, OffsetYmm = 0;

  bool operator==(const TPrinterSetup &) const = default;
};

// The section of a queue: "printer " followed by the queue's name.
QString PrinterSetupSection(const QString &AQueue);
// The queue's setup from the settings file; defaults for a queue without a
// section and for values that cannot be read (an unknown language is the
// driver, an unsupported resolution 203, an offset that is no number 0).
TPrinterSetup ReadPrinterSetup(const QString &AQueue);
// Writes the four keys of the queue's section; other sections and keys stay.
// Raises EInOutError naming the file when it cannot be written, leaving the
// old file whole.
void WritePrinterSetup(const QString &AQueue, const TPrinterSetup &ASetup);

// An offset as the file stores it: a decimal with a dot, no trailing zeros.
QString FormatOffsetMm(double AMm);
