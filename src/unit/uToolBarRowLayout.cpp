/*
 * Places each visible item left to right from Origin plus Indent, starting a new row when wrapping
 * needs it or an item's Wrap asks for it, with a separator at a break turned into the gap between
 * rows. BalancedToolBarWrapWidth reruns that layout at trial widths to find the narrowest one that
 * keeps the row count.
 */
#include "uToolBarRowLayout.h"

#include <QtGlobal>

TToolBarRows LayOutToolBarRows(const QList<TToolBarLayoutItem> &AItems, const TToolBarRowOptions &AOptions)
{
  TToolBarRows Res;
  Res.Bounds.resize(AItems.size());
  const int Last = static_cast<int>(AItems.size()) - 1;
  int X = AOptions.Indent, Y = 0, RowH = 0;
  bool RowStarted = false;
  auto NewRow = [&](int Gap) {
    Y += RowH + Gap;
    X = AOptions.Indent;
    RowH = 0;
    RowStarted = false;
  };
  for (int i = 0; i <= Last; ++i) {
    const TToolBarLayoutItem &Item = AItems[i];
    if (!Item.Visible)
      continue;
    const QSize S = Item.Size;
    // A separator 6 wide gives a gap of 6 on a flat toolbar and 6*2/3 = 4 otherwise.
    const int SepGap = AOptions.Flat ? S.width() : S.width() * 2 / 3;
    // RowStarted keeps the first item of a row from breaking, so an item wider than WrapWidth
    // still gets a row of its own.
    if (AOptions.Wrapping && RowStarted && X + S.width() > AOptions.WrapWidth) {
      if (Item.Separator) {
        NewRow(SepGap);
        continue;
      }
      NewRow(0);
    }
    // X does not advance past a clipped item, so a narrower item after it may still fit.
    if (AOptions.HideClipped && X + S.width() > AOptions.ClipWidth)
      continue;
    Res.Bounds[i] = QRect(AOptions.Origin.x() + X, AOptions.Origin.y() + Y, S.width(), S.height());
    if (!RowStarted) {
      ++Res.RowCount;
      RowStarted = true;
    }
    Res.AnyShown = true;
    RowH = qMax(RowH, S.height());
    Res.Bottom = qMax(Res.Bottom, Y + S.height());
    X += S.width();
    // The check on the last item keeps its Wrap from adding an empty row.
    if (Item.Wrap && i < Last)
      NewRow(Item.Separator ? SepGap : 0);
  }
  return Res;
}

int BalancedToolBarWrapWidth(const QList<TToolBarLayoutItem> &AItems, int AIndent, int AFullWidth)
{
  TToolBarRowOptions Options;
  Options.Indent = AIndent;
  Options.Wrapping = true;
  auto RowsAt = [&](int AWidth) {
    Options.WrapWidth = AWidth;
    return LayOutToolBarRows(AItems, Options).RowCount;
  };
  const int Rows = RowsAt(AFullWidth);
  // Binary search over widths 1 to AFullWidth; Hi starts at AFullWidth, which always meets the row
  // count.
  int Lo = 1, Hi = AFullWidth;
  while (Lo < Hi) {
    const int Mid = Lo + (Hi - Lo) / 2;
    if (RowsAt(Mid) <= Rows)
      Hi = Mid;
    else
      Lo = Mid + 1;
  }
  return Hi;
}
