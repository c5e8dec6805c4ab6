#include "TPrinters.h"

#include <QPrinterInfo>

std::optional<TPrinters::TOverride> &TPrinters::Override()
{
  static std::optional<TOverride> O;
  return O;
}

QStringList TPrinters::Printers()
{
  if (Override())
    return Override()->Names;
  return QPrinterInfo::availablePrinterNames();
}

int TPrinters::PrinterIndex()
{
  if (Override())
    return Override()->Names.isEmpty() ? -1 : Override()->Current;
  const QStringList Names = QPrinterInfo::availablePrinterNames();
  if (Names.isEmpty())
    return -1;
  const int I = Names.indexOf(QPrinterInfo::defaultPrinterName());
  return I < 0 ? 0 : I;
}

QString TPrinters::CurrentPrinterName()
{
  const QStringList Names = Printers();
  const int I = PrinterIndex();
  return I >= 0 && I < Names.size() ? Names[I] : QString();
}

void TPrinters::SetOverride(const QStringList &ANames, int ACurrentIndex)
{
  Override() = TOverride{ANames, ACurrentIndex};
}

void TPrinters::ClearOverride() { Override().reset(); }
