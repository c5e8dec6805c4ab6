// How toolbar items fall into rows, without a toolbar: breaking, separators at
// a break, forced wraps, hidden and clipped items, and the balanced wrap width.
#include "uToolBarRowLayout.h"

#include <QtTest>

namespace {
using TItems = QList<TToolBarLayoutItem>;
using TRects = QList<QRect>;

// Builds a plain item of the given size, 22 high by default. Tests vary only the width and, in one
// row, the height.
TToolBarLayoutItem Button(int AWidth, int AHeight = 22)
{
  return {QSize(AWidth, AHeight), true, false, false};
}
// Differs from Button only in its third flag and a fixed height of 22. The breaking rows treat
// this item's width as the gap between rows.
TToolBarLayoutItem Separator(int AWidth)
{
  return {QSize(AWidth, 22), true, true, false};
}
// Takes the item by value, so a helper result can be marked without changing the original.
TToolBarLayoutItem Wrapped(TToolBarLayoutItem AItem)
{
  AItem.Wrap = true;
  return AItem;
}
TToolBarLayoutItem Hidden(TToolBarLayoutItem AItem)
{
  AItem.Visible = false;
  return AItem;
}
// Turns on breaking at the given width. With AFlat false the layout uses two thirds of a
// separator's width as the row gap.
TToolBarRowOptions WrapAt(int AWidth, bool AFlat = true)
{
  TToolBarRowOptions O;
  O.Wrapping = true;
  O.WrapWidth = AWidth;
  O.Flat = AFlat;
  return O;
}
} // namespace

// Registered so that QTest data columns and QFETCH can hold these types and the lists built from
// them.
Q_DECLARE_METATYPE(TToolBarLayoutItem)
Q_DECLARE_METATYPE(TToolBarRowOptions)

class TestToolBarRowLayout : public QObject
{
  Q_OBJECT
private slots:
  void rows_data();
  void rows();
  void balancedWrapWidth_data();
  void balancedWrapWidth();
};

void TestToolBarRowLayout::rows_data()
{
  QTest::addColumn<TItems>("items");
  QTest::addColumn<TToolBarRowOptions>("options");
  QTest::addColumn<TRects>("bounds");
  QTest::addColumn<int>("rowCount");
  QTest::addColumn<int>("bottom");

  const TItems Three{Button(30), Button(30), Button(30)};
  TToolBarRowOptions Shifted = WrapAt(200);
  Shifted.Origin = QPoint(2, 3);
  Shifted.Indent = 10;
  // Wrapping stays off, so items are never moved to a new row. Any item past the clip width of 70
  // is dropped instead.
  TToolBarRowOptions Clipping;
  Clipping.HideClipped = true;
  Clipping.ClipWidth = 70;

  QTest::newRow("one row") << Three << WrapAt(200) << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {60, 0, 30, 22}}
                           << 1 << 22;
  // X starts at the origin plus the indent (2 + 10 = 12), and y at 3. The expected bottom is still
  // 22.
  QTest::newRow("origin and indent") << Three << Shifted
                                     << TRects{{12, 3, 30, 22}, {42, 3, 30, 22}, {72, 3, 30, 22}} << 1 << 22;
  // 30 + 30 = 60 fits in 70, but the third item would end at 90. It therefore starts a second row
  // at y 22, and the bottom is 44.
  QTest::newRow("breaks before the item that does not fit")
      << Three << WrapAt(70) << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {0, 22, 30, 22}} << 2 << 44;
  QTest::newRow("no breaking without wrapping")
      << Three << TToolBarRowOptions() << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {60, 0, 30, 22}} << 1 << 22;
  // The first row is 30 high from its taller button, so the second row starts at 30 and ends at
  // 52.
  QTest::newRow("the tallest item makes the row's height")
      << TItems{Button(30, 30), Button(30), Button(30)} << WrapAt(60)
      << TRects{{0, 0, 30, 30}, {30, 0, 30, 22}, {0, 30, 30, 22}} << 2 << 52;
  // The separator gets an empty rect. Its width of 6 pushes the next row to 22 + 6 = 28.
  QTest::newRow("separator at a break becomes the gap")
      << TItems{Button(30), Button(30), Separator(6), Button(30)} << WrapAt(60)
      << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {}, {0, 28, 30, 22}} << 2 << 50;
  // Two thirds of 9 is 6, so the result matches the flat case above.
  QTest::newRow("not flat: two thirds of the separator")
      << TItems{Button(30), Button(30), Separator(9), Button(30)} << WrapAt(60, false)
      << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {}, {0, 28, 30, 22}} << 2 << 50;
  QTest::newRow("forced wrap") << TItems{Wrapped(Button(30)), Button(30)} << TToolBarRowOptions()
                               << TRects{{0, 0, 30, 22}, {0, 22, 30, 22}} << 2 << 44;
  QTest::newRow("wrap on the last item adds no row")
      << TItems{Button(30), Wrapped(Button(30))} << TToolBarRowOptions()
      << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}} << 1 << 22;
  // A separator that wraps by itself keeps its own rect but still adds its 6 to the next row's y.
  QTest::newRow("wrapped separator keeps its place and gives its gap")
      << TItems{Button(30), Wrapped(Separator(6)), Button(30)} << TToolBarRowOptions()
      << TRects{{0, 0, 30, 22}, {30, 0, 6, 22}, {0, 28, 30, 22}} << 2 << 50;
  QTest::newRow("hidden items take no room")
      << TItems{Button(30), Hidden(Button(30)), Button(30)} << WrapAt(60)
      << TRects{{0, 0, 30, 22}, {}, {30, 0, 30, 22}} << 1 << 22;
  // The third item would span 60 to 90, past the clip width of 70, so it gets an empty rect.
  QTest::newRow("clipped items are left out")
      << Three << Clipping << TRects{{0, 0, 30, 22}, {30, 0, 30, 22}, {}} << 1 << 22;
  // With nothing visible there are no rows, the bottom is 0 and AnyShown is false.
  QTest::newRow("nothing shown") << TItems{Hidden(Button(30))} << WrapAt(60) << TRects{{}} << 0 << 0;
}

void TestToolBarRowLayout::rows()
{
  QFETCH(TItems, items);
  QFETCH(TToolBarRowOptions, options);
  QFETCH(TRects, bounds);
  QFETCH(int, rowCount);
  QFETCH(int, bottom);
  const TToolBarRows Rows = LayOutToolBarRows(items, options);
  QCOMPARE(Rows.Bounds, bounds);
  QCOMPARE(Rows.RowCount, rowCount);
  QCOMPARE(Rows.Bottom, bottom);
  // AnyShown must be true exactly when at least one row was laid out.
  QCOMPARE(Rows.AnyShown, rowCount > 0);
}

void TestToolBarRowLayout::balancedWrapWidth_data()
{
  QTest::addColumn<TItems>("items");
  QTest::addColumn<int>("indent");
  QTest::addColumn<int>("fullWidth");
  QTest::addColumn<int>("width");
  const TItems Five(5, Button(25));
  // At 100, four buttons of 25 fill the first row and leave one. At 75 the rows hold three and
  // two.
  QTest::newRow("four and one become three and two") << Five << 0 << 100 << 75;
  // The indent is added to the balanced width: 75 + 10 = 85.
  QTest::newRow("indent counts") << Five << 10 << 110 << 85;
  QTest::newRow("one row: just wide enough") << TItems{Button(30), Button(30), Button(30)} << 0 << 200 << 90;
  // At 40 only one 25-wide item fits per row, and the expected result is 1.
  QTest::newRow("one item per row: any width will do") << Five << 0 << 40 << 1;
}

void TestToolBarRowLayout::balancedWrapWidth()
{
  QFETCH(TItems, items);
  QFETCH(int, indent);
  QFETCH(int, fullWidth);
  QFETCH(int, width);
  QCOMPARE(BalancedToolBarWrapWidth(items, indent, fullWidth), width);
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestToolBarRowLayout)
#include "tst_uToolBarRowLayout.moc"
