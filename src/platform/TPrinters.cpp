#include "TPrinters.h"

#include <QPrinterInfo>

std::optional<TPrinters::TSnapshot> &TPrinters::Override()
{
  static std::optional<TSnapshot> O;
  return O;
}

TPrinters::TSnapshot TPrinters::Snapshot()
{
  if (Override()) {
    TSnapshot S = *Override();
    if (S.Names.isEmpty())
      S.Current = -1;
    return S;
  }
  TSnapshot S;
  S.Names = QPrinterInfo::availablePrinterNames();
  if (!S.Names.isEmpty()) {
    const int I = S.Names.indexOf(QPrinterInfo::defaultPrinterName());
    S.Current = I < 0 ? 0 : I;
  }
  return S;
}

QStringList TPrinters::Printers() { return Snapshot().Names; }

int TPrinters::PrinterIndex() { return Snapshot().Current; }

QString TPrinters::CurrentPrinterName()
{
  const TSnapshot S = Snapshot();
  return S.Current >= 0 && S.Current < S.Names.size() ? S.Names[S.Current] : QString();
}

void TPrinters::SetOverride(const QStringList &ANames, int ACurrentIndex)
{
  Override() = TSnapshot{ANames, ACurrentIndex};
}

void TPrinters::ClearOverride() { Override().reset(); }
