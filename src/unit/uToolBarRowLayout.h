#pragma once
// How a toolbar's items fall into rows: a pure function of the items' sizes and
// the toolbar's width, so that it can be checked without a window.
#include <QList>
#include <QRect>
#include <QSize>

// One item as the row layout sees it.
struct TToolBarLayoutItem
{
  QSize Size;
  bool Visible = true;
  // Separators and dividers: one that falls where a row breaks is not shown and
  // becomes the gap between the two rows instead.
  bool Separator = false;
  // The row ends after this item (unless it is the last item of all).
  bool Wrap = false;
};

struct TToolBarRowOptions
{
  // The top left of the first row; the bounds are given from there.
  QPoint Origin;
  // Where every row starts, from Origin.
  int Indent = 0;
  // With Wrapping, a row breaks before an item that would end beyond WrapWidth
  // (measured from Origin, as ClipWidth is).
  bool Wrapping = false;
  int WrapWidth = 0;
  // With HideClipped, an item that would end beyond ClipWidth is not shown.
  bool HideClipped = false;
  int ClipWidth = 0;
  // A separator at a row break makes a gap of its width on a flat toolbar and
  // of two thirds of it otherwise.
  bool Flat = true;
};

struct TToolBarRows
{
  // One per item; a null rectangle for an item that is not shown.
  QList<QRect> Bounds;
  int RowCount = 0;
  // The lowest edge of a shown item, measured from Origin; 0 when none is shown.
  int Bottom = 0;
  bool AnyShown = false;
};

TToolBarRows LayOutToolBarRows(const QList<TToolBarLayoutItem> &AItems, const TToolBarRowOptions &AOptions);

// The narrowest width at which the items, wrapping, take no more rows than at
// AFullWidth: five buttons that need two rows go three and two, not four and one.
int BalancedToolBarWrapWidth(const QList<TToolBarLayoutItem> &AItems, int AIndent, int AFullWidth);
