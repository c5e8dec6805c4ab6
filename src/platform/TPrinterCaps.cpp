#include "TPrinterCaps.h"

#include <cmath>
#include <cups/cups.h>
#include <memory>

namespace {
struct TDest
{
  cups_dest_t *Dest = nullptr;
  cups_dinfo_t *Info = nullptr;
  explicit TDest(const QString &AQueue)
  {
    if (AQueue.isEmpty())
      return;
    Dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, AQueue.toUtf8().constData(), nullptr);
    if (Dest)
      Info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, Dest);
  }
  ~TDest()
  {
    if (Info)
      cupsFreeDestInfo(Info);
    if (Dest)
      cupsFreeDests(1, Dest);
  }
  TDest(const TDest &) = delete;
  TDest &operator=(const TDest &) = delete;
  bool Ok() const { return Dest && Info; }
};
} // namespace

QMarginsF TPrinterCaps::UnprintableMargins(const QString &AQueue, const QSizeF &APaperMm)
{
  TDest D(AQueue);
  if (!D.Ok())
    return {};
  cups_size_t Size{};
  // Sizes are in hundredths of a millimetre.
  const int W = int(std::lround(APaperMm.width() * 100)), L = int(std::lround(APaperMm.height() * 100));
  if (!cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, D.Dest, D.Info, W, L, CUPS_MEDIA_FLAGS_DEFAULT, &Size) &&
      !cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, D.Dest, D.Info, L, W, CUPS_MEDIA_FLAGS_DEFAULT, &Size))
    return {};
  return QMarginsF(Size.left / 100.0, Size.top / 100.0, Size.right / 100.0, Size.bottom / 100.0);
}

double TPrinterCaps::Resolution(const QString &AQueue)
{
  TDest D(AQueue);
  if (!D.Ok())
    return 0;
  ipp_attribute_t *A = cupsFindDestDefault(CUPS_HTTP_DEFAULT, D.Dest, D.Info, "printer-resolution");
  if (!A)
    return 0;
  int Y = 0;
  ipp_res_t Units = IPP_RES_PER_INCH;
  const int X = ippGetResolution(A, 0, &Y, &Units);
  return Units == IPP_RES_PER_CM ? X * 2.54 : X;
}
