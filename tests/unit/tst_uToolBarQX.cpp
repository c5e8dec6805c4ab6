// The toolbar: item layout, painting, menu mirroring, drop-downs and the
// keyboard menu mode, on the window set up as the main window sets it up.
#include "ToolBarDemoWindow.h"
#include "uFormQX.h"
#include "uToolBarQX.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

namespace {
// Steps run one after another from timers, so they also run inside the nested
// loops of an open drop-down or of the keyboard menu mode.
class TSteps : public QObject
{
public:
  // Runs each step from a single-shot timer on the event loop rather than in a plain loop. A step
  // can therefore still fire while a drop-down's or the menu mode's nested loop is running. The
  // TSteps is the timer's context, so a timer still pending when it is destroyed never fires.
  explicit TSteps(std::vector<std::function<void()>> ASteps, int ADelay = 100)
      : FSteps(std::move(ASteps)), FDelay(ADelay)
  {
    QTimer::singleShot(FDelay, this, [this] { Run(); });
  }
  // Set only after the last step has run, or on the first tick if the list is empty; tests wait on
  // it with QTRY_VERIFY.
  bool Done = false;

private:
  // Runs one step, then schedules the next. With two steps and the default 100 ms delay, step 0
  // runs at about 100 ms, step 1 at about 200 ms, and Done is set right after step 1.
  void Run()
  {
    // The guard lets an empty list finish on the first tick without calling anything.
    if (FNext < FSteps.size())
      FSteps[FNext++]();
    // Checked again after the step because the step just run may have been the last one.
    if (FNext < FSteps.size())
      QTimer::singleShot(FDelay, this, [this] { Run(); });
    else
      Done = true;
  }
  std::vector<std::function<void()>> FSteps;
  // Index of the next step to run; it only grows, so each step runs at most once.
  size_t FNext = 0;
  int FDelay;
};

// Null when no popup is open or when the active popup is not a QMenu.
QMenu *ActivePopup()
{
  return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Does nothing when no menu is open, so a step whose menu has already closed is a no-op rather
// than a crash.
void KeyToPopup(Qt::Key AKey)
{
  if (QMenu *M = ActivePopup())
    QTest::keyClick(M, AKey);
}

// Closing the top popup can make its parent popup the active one, hence the loop. The bound of
// eight stops it if a close ever leaves the same popup active.
void CloseAllPopups()
{
  for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
    QApplication::activePopupWidget()->close();
}

// In toolbar coordinates, which is what QTest mouse calls on the bar expect.
QPoint Centre(TToolButtonQX *B)
{
  return B->BoundsRect().center();
}

// The shade the way a colour dialog would compute it (QColor's HSL, 0..255),
// to check our 0..240 conversion against an independent route.
QColor ShadeViaQColor(QColor C, int ADelta240)
{
  // Gets H, S and L as fractions in 0..1 from QColor, independent of the toolbar's own 0..240
  // routines.
  float H, S, L;
  C.getHslF(&H, &S, &L);
  // The 0..240 delta becomes a lightness fraction: -25 gives -25/240 ≈ -0.104. The sum is clamped
  // to 0..1, so very dark or very light colours stop at black or white.
  return QColor::fromHslF(H, S, qBound(0.0f, L + ADelta240 / 240.0f, 1.0f)).toRgb();
}

// Compares the red, green and blue channels separately and ignores alpha.
bool Near(QColor A, QColor B, int Tol = 3)
{
  return qAbs(A.red() - B.red()) <= Tol && qAbs(A.green() - B.green()) <= Tol &&
         qAbs(A.blue() - B.blue()) <= Tol;
}

// The accelerator letter of a toolbar button's caption.
char PlainMenuAccel(TToolBarQX *ABar, int AIndex)
{
  // Takes the character after the first '&' and upper-cases it: "S&ettings" gives 'E'. With no
  // '&', or '&' as the last character, the result is 0.
  const QString C = ABar->Buttons(AIndex)->Caption();
  const int I = static_cast<int>(C.indexOf(u'&'));
  return I >= 0 && I + 1 < C.size() ? C[I + 1].toUpper().toLatin1() : 0;
}

// Formats a colour as "(r,g,b)" for failure messages.
QString Str(QColor C)
{
  return QStringLiteral("(%1,%2,%3)").arg(C.red()).arg(C.green()).arg(C.blue());
}
} // namespace

// Each private slot is a test function; the ones ending in _data supply the rows for the function
// of the same name.
class TestToolBarQX : public QObject
{
  Q_OBJECT

private slots:
  // Runs after every test function, so a drop-down left open by a failing test does not leak into
  // the next one.
  void cleanup() { CloseAllPopups(); }

  void hlsConversion_data();
  void hlsConversion();
  void shadowMatchesIndependentConversion_data();
  void shadowMatchesIndependentConversion();

  void mirrorsTopLevelItems();
  void newMenuReplacesButtons();
  void itemStateGivesButtonState_data();
  void itemStateGivesButtonState();
  void actualHeight();
  void wrappingAndIndent_data();
  void wrappingAndIndent();
  void wrapsAtTheNarrowestWidthOfTheSameRows_data();
  void wrapsAtTheNarrowestWidthOfTheSameRows();
  void captionChangeResizesButtons();
  void checkButtons_data();
  void checkButtons();
  void actionLink();

  void gradientBackground();
  void hotAndPressedBoxes_data();
  void hotAndPressedBoxes();
  void longCaptionStaysInsideItsButton();
  void disabledCaptionIsGrey();
  void imageListFollowsState_data();
  void imageListFollowsState();
  void customDrawEvents();
  void handlerFontLastsForOneItem();

  void dropDownPosition_data();
  void dropDownPosition();
  void arrowKeysMoveAcrossDropDowns_data();
  void arrowKeysMoveAcrossDropDowns();
  void mouseMovesAcrossDropDowns();
  void subitemsRestoredInOrder();
  void secondDropDownRefused();
  void escapeTwiceInMenuMode_data();
  void escapeTwiceInMenuMode();
  void menuModeKeysStayInTheMenuOfAForm_data();
  void menuModeKeysStayInTheMenuOfAForm();
  void everyCommandReachable_data();
  void everyCommandReachable();
  void refreshAndFind();
  void layoutSurvivesCustomizing();

  void screenshot();
};

// ------------------------------------------------------------------ colours

void TestToolBarQX::hlsConversion_data()
{
  // Expected values use the 0..240 scale for hue, lightness and saturation, and the columns are in
  // H, L, S order.
  QTest::addColumn<QColor>("rgb");
  QTest::addColumn<int>("h");
  QTest::addColumn<int>("l");
  QTest::addColumn<int>("s");
  // Achromatic colours (black, white, grey) are expected to report hue 160, the same as pure blue.
  QTest::newRow("black") << QColor(0, 0, 0) << 160 << 0 << 0;
  QTest::newRow("white") << QColor(255, 255, 255) << 160 << 240 << 0;
  // On the 0..240 hue circle, red is 0, green is 80 (a third) and blue is 160 (two thirds).
  QTest::newRow("red") << QColor(255, 0, 0) << 0 << 120 << 240;
  QTest::newRow("green") << QColor(0, 255, 0) << 80 << 120 << 240;
  QTest::newRow("blue") << QColor(0, 0, 255) << 160 << 120 << 240;
  QTest::newRow("grey") << QColor(128, 128, 128) << 160 << 120 << 0;
  QTest::newRow("hot track") << QColor(198, 211, 239) << 147 << 206 << 135;
}

void TestToolBarQX::hlsConversion()
{
  QFETCH(QColor, rgb);
  QFETCH(int, h);
  QFETCH(int, l);
  QFETCH(int, s);
  // The fields are compared one at a time, so a failure names the component that is off.
  const THLS Hls = ColorRGBToHLS(rgb);
  QCOMPARE(Hls.H, h);
  QCOMPARE(Hls.L, l);
  QCOMPARE(Hls.S, s);
  // The round trip allows two steps per channel, because 0..240 components are coarser than 0..255
  // ones.
  const QColor Back = ColorHLSToRGB(Hls);
  QVERIFY2(Near(Back, rgb, 2), qPrintable(Str(Back)));
}

void TestToolBarQX::shadowMatchesIndependentConversion_data()
{
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<int>("delta");
  QTest::newRow("hot -25") << QColor(198, 211, 239) << -25;
  QTest::newRow("hot -50") << QColor(198, 211, 239) << -50;
  // Shades an already shaded colour, the same two-step route the painting test uses for its -75
  // shade.
  QTest::newRow("pressed -50") << GetShadowColor(QColor(198, 211, 239), -25) << -50;
  QTest::newRow("face -25") << QColor(240, 240, 240) << -25;
  // The two clamp rows push lightness past 0 and past 240; both routes must stop at the end of the
  // range.
  QTest::newRow("dark clamps at black") << QColor(10, 10, 40) << -50;
  QTest::newRow("light clamps at white") << QColor(250, 250, 240) << 50;
}

void TestToolBarQX::shadowMatchesIndependentConversion()
{
  QFETCH(QColor, colour);
  QFETCH(int, delta);
  const QColor Ours = GetShadowColor(colour, delta);
  const QColor Theirs = ShadeViaQColor(colour, delta);
  // Up to four per channel is accepted between the two conversions.
  QVERIFY2(Near(Ours, Theirs, 4), qPrintable(Str(Ours) + QStringLiteral(" vs ") + Str(Theirs)));
}

// ------------------------------------------------------------------ items and layout

void TestToolBarQX::mirrorsTopLevelItems()
{
  // The demo window builds its menu and toolbar the way the main window does, so the buttons
  // already mirror its top-level items.
  TToolBarDemoWindow W;
  TToolBarQX *Bar = W.ToolBarQX1;
  QCOMPARE(Bar->ButtonCount(), 3);
  const QStringList Expected{QStringLiteral("&System"), QStringLiteral("S&ettings"), QStringLiteral("&Info")};
  for (int i = 0; i < 3; ++i) {
    TToolButtonQX *B = Bar->Buttons(i);
    QCOMPARE(B->Caption(), Expected[i]);
    QVERIFY(B->Grouped());
    QVERIFY(B->AutoSize());
    // Each button is tied to the menu item at the same index.
    QCOMPARE(B->MenuItem(), W.MainMenu1.Item(i));
  }
  QVERIFY(Bar->ShowCaptions());
  // The layout positions are only checked once the window is shown.
  W.show();
  // Caption-sized buttons side by side on one row, each wide enough for its text.
  const QFontMetrics FM(Bar->font());
  // X is where the next button must start: each button begins one pixel past the previous one's
  // right edge.
  int X = 0;
  for (int i = 0; i < 3; ++i) {
    const QRect R = Bar->Buttons(i)->BoundsRect();
    QCOMPARE(R.left(), X);
    QCOMPARE(R.top(), 0);
    // The '&' only marks the accelerator and is not drawn. "&System" must therefore be wider than
    // the advance of "&System" minus that of "&".
    QVERIFY(R.width() > FM.horizontalAdvance(Expected[i]) - FM.horizontalAdvance(QStringLiteral("&")));
    X = R.right() + 1;
  }
  QCOMPARE(Bar->RowCount(), 1);
}

void TestToolBarQX::newMenuReplacesButtons()
{
  TToolBarDemoWindow W;
  TToolBarQX *Bar = W.ToolBarQX1;
  // QPointer turns null when its button is deleted, which shows that SetMenu destroyed the old
  // buttons.
  QList<QPointer<TToolButtonQX>> Old;
  for (int i = 0; i < Bar->ButtonCount(); ++i)
    Old << Bar->Buttons(i);
  TMainMenu Other;
  Other.AddItem(QStringLiteral("One"))->addAction(QStringLiteral("x"));
  Other.AddItem(QStringLiteral("Two"));
  Bar->SetMenu(&Other);
  for (const auto &B : Old)
    QVERIFY(B.isNull());
  QCOMPARE(Bar->ButtonCount(), 2);
  QCOMPARE(Bar->Buttons(1)->Caption(), QStringLiteral("Two"));

  // A null menu leaves the toolbar with no buttons.
  Bar->SetMenu(nullptr);
  QCOMPARE(Bar->ButtonCount(), 0);

  // A menu that goes away takes its buttons with it.
  {
    // Gone is destroyed at the end of this block; the toolbar is expected to drop its pointer to
    // it and the buttons with it.
    TMainMenu Gone;
    Gone.AddItem(QStringLiteral("A"));
    Bar->SetMenu(&Gone);
    QCOMPARE(Bar->ButtonCount(), 1);
  }
  QVERIFY(Bar->Menu() == nullptr);
  QCOMPARE(Bar->ButtonCount(), 0);
}

void TestToolBarQX::itemStateGivesButtonState_data()
{
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("down");
  QTest::newRow("plain") << "" << true << true << false;
  QTest::newRow("hidden") << "hide" << false << true << false;
  QTest::newRow("disabled") << "disable" << true << false << false;
  QTest::newRow("checked") << "check" << true << true << true;
}

void TestToolBarQX::itemStateGivesButtonState()
{
  QFETCH(QString, change);
  QFETCH(bool, visible);
  QFETCH(bool, enabled);
  QFETCH(bool, down);
  // Changes only item 1, so item 0 serves as an unchanged control.
  auto Apply = [&](QAction *Item) {
    if (change == QLatin1String("hide"))
      Item->setVisible(false);
    else if (change == QLatin1String("disable"))
      Item->setEnabled(false);
    else if (change == QLatin1String("check")) {
      // QAction ignores setChecked on an action that is not checkable, so it must be made
      // checkable first.
      Item->setCheckable(true);
      Item->setChecked(true);
    }
  };
  // Set before mirroring...
  {
    // This first block applies the state before SetMenu, so the button must pick it up while
    // mirroring.
    TMainMenu M;
    M.AddItem(QStringLiteral("A"));
    M.AddItem(QStringLiteral("B"));
    Apply(M.Item(1));
    TToolBarQX Bar;
    Bar.SetMenu(&M);
    TToolButtonQX *B = Bar.Buttons(1);
    QCOMPARE(B->Visible(), visible);
    QCOMPARE(B->Enabled(), enabled);
    QCOMPARE(B->Down(), down);
    QCOMPARE(Bar.Buttons(0)->Visible(), true);
  }
  // ...and changed afterwards: the button follows, and the layout closes the gap.
  TMainMenu M;
  M.AddItem(QStringLiteral("A"));
  M.AddItem(QStringLiteral("B"));
  M.AddItem(QStringLiteral("C"));
  TToolBarQX Bar;
  // Gives the row enough room that hiding button 1 can only close the gap, not change the
  // wrapping.
  Bar.resize(300, 22);
  Bar.SetMenu(&M);
  Apply(M.Item(1));
  TToolButtonQX *B = Bar.Buttons(1);
  QCOMPARE(B->Visible(), visible);
  QCOMPARE(B->Enabled(), enabled);
  QCOMPARE(B->Down(), down);
  // A hidden button takes no space: button 2 starts right after button 0.
  if (!visible)
    QCOMPARE(Bar.Buttons(2)->BoundsRect().left(), Bar.Buttons(0)->BoundsRect().right() + 1);
}

void TestToolBarQX::actualHeight()
{
  TToolBarQX Bar;
  QList<int> Reported;
  // Records every value the toolbar reports, so the test can see both the values and how often
  // they came.
  Bar.OnActualHeightChange = [&](int V) { Reported << V; };
  Bar.SetEdgeBorders(0);
  Bar.resize(200, 40);
  Bar.SetButtonHeight(22);
  // With no items, the toolbar's own 40-pixel height is reported.
  QCOMPARE(Bar.ActualHeight(), 40); // no items: the toolbar's own height
  QCOMPARE(Reported.last(), 40);
  auto *A = new TToolButtonQX(&Bar);
  // One button gives one row of button height, 22.
  QCOMPARE(Bar.ActualHeight(), 22);
  QCOMPARE(Reported.last(), 22);
  // Kept so the next steps can show that unchanged heights are not reported again.
  const qsizetype Count = Reported.size();
  new TToolButtonQX(&Bar);
  new TToolButtonQX(&Bar);
  Bar.SetButtonWidth(40);
  QCOMPARE(Bar.ActualHeight(), 22);
  QCOMPARE(Bar.RowCount(), 1);
  QCOMPARE(Reported.size(), Count); // raised on a change only
  // A wrap after A makes two rows, so the height becomes 2 × 22 = 44.
  A->SetWrap(true);
  QCOMPARE(Bar.RowCount(), 2);
  QCOMPARE(Bar.ActualHeight(), 44);
  QCOMPARE(Reported.last(), 44);
}

void TestToolBarQX::wrappingAndIndent_data()
{
  // A forcedWrapAfter of -1 means no button gets SetWrap; otherwise it is the index of the button
  // to wrap after.
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("wrapable");
  QTest::addColumn<int>("indent");
  QTest::addColumn<int>("forcedWrapAfter");
  QTest::addColumn<QList<QPoint>>("topLefts");
  using L = QList<QPoint>;
  // Buttons are 30 wide and 20 high: four in a row need 120, which fits in 200.
  QTest::newRow("all fit") << 200 << true << 0 << -1 << L{{0, 0}, {30, 0}, {60, 0}, {90, 0}};
  QTest::newRow("indent") << 200 << true << 10 << -1 << L{{10, 0}, {40, 0}, {70, 0}, {100, 0}};
  // Two rows are needed; they share the items evenly.
  QTest::newRow("wraps into even rows") << 100 << true << 10 << -1 << L{{10, 0}, {40, 0}, {10, 20}, {40, 20}};
  // A width of 65 holds two 30-pixel buttons (60) per row.
  QTest::newRow("narrow") << 65 << true << 0 << -1 << L{{0, 0}, {30, 0}, {0, 20}, {30, 20}};
  // When wrapping is off, the buttons stay on one row and run past the 65-pixel width to x = 90.
  QTest::newRow("not wrapable") << 65 << false << 0 << -1 << L{{0, 0}, {30, 0}, {60, 0}, {90, 0}};
  // A forced wrap after button 0 puts it alone on the first row, even though wrapping is off.
  QTest::newRow("forced wrap") << 200 << false << 0 << 0 << L{{0, 0}, {0, 20}, {30, 20}, {60, 20}};
  // At a width of 10 not even one button fits, yet each still gets a row of its own rather than
  // none.
  QTest::newRow("narrower than a button") << 10 << true << 0 << -1 << L{{0, 0}, {0, 20}, {0, 40}, {0, 60}};
}

void TestToolBarQX::wrappingAndIndent()
{
  QFETCH(int, width);
  QFETCH(bool, wrapable);
  QFETCH(int, indent);
  QFETCH(int, forcedWrapAfter);
  QFETCH(QList<QPoint>, topLefts);
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.SetButtonWidth(30);
  Bar.SetButtonHeight(20);
  Bar.SetWrapable(wrapable);
  Bar.SetIndent(indent);
  Bar.resize(width, 20);
  for (int i = 0; i < 4; ++i)
    new TToolButtonQX(&Bar);
  if (forcedWrapAfter >= 0)
    Bar.Buttons(forcedWrapAfter)->SetWrap(true);
  for (int i = 0; i < 4; ++i)
    QCOMPARE(Bar.Buttons(i)->BoundsRect().topLeft(), topLefts[i]);
  // The height is the last row's top plus one button height: for four rows, 60 + 20 = 80.
  QCOMPARE(Bar.ActualHeight(), topLefts.last().y() + 20);
  // AutoSize makes the toolbar as high as its rows.
  Bar.SetAutoSize(true);
  // With AutoSize set, the widget's own height follows the rows.
  QCOMPARE(Bar.height(), Bar.ActualHeight());
}

void TestToolBarQX::wrapsAtTheNarrowestWidthOfTheSameRows_data()
{
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("width");
  QTest::addColumn<QList<int>>("perRow");
  // Five 30-pixel buttons at a width of 130 could go four and one. The expected three and two is
  // the narrowest layout that still needs two rows: 90 pixels wide.
  QTest::newRow("five in two rows: three and two") << 5 << 130 << QList<int>{3, 2};
  // 5 × 30 = 150 fills the width exactly, so all five fit on one row.
  QTest::newRow("five in one row") << 5 << 150 << QList<int>{5};
  // Seven buttons at 150 could go five and two; four and three keeps the same two rows at a width
  // of 120.
  QTest::newRow("seven in two rows: four and three") << 7 << 150 << QList<int>{4, 3};
}

void TestToolBarQX::wrapsAtTheNarrowestWidthOfTheSameRows()
{
  QFETCH(int, buttons);
  QFETCH(int, width);
  QFETCH(QList<int>, perRow);
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.SetButtonWidth(30);
  Bar.SetButtonHeight(20);
  Bar.resize(width, 20);
  for (int i = 0; i < buttons; ++i)
    new TToolButtonQX(&Bar);
  // Counts buttons per row by watching their top coordinate change. This relies on the buttons
  // being laid out row by row in index order.
  QList<int> Rows;
  int LastTop = -1;
  for (int i = 0; i < buttons; ++i) {
    const int Top = Bar.Buttons(i)->BoundsRect().top();
    if (Top != LastTop)
      Rows << 0;
    ++Rows.last();
    LastTop = Top;
  }
  QCOMPARE(Rows, perRow);
  QCOMPARE(Bar.RowCount(), perRow.size());
}

void TestToolBarQX::captionChangeResizesButtons()
{
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(400, 30);
  // List mode with captions shown, so the caption sets the button size.
  Bar.SetList(true);
  Bar.SetShowCaptions(true);
  auto *A = new TToolButtonQX(&Bar);
  auto *B = new TToolButtonQX(&Bar);
  A->SetCaption(QStringLiteral("Go"));
  B->SetCaption(QStringLiteral("Stop"));
  // A fixed width set before the next caption change, so the test can see the toolbar replace it.
  Bar.SetButtonWidth(51);
  Bar.SetButtonHeight(19);
  QCOMPARE(Bar.ButtonWidth(), 51);
  const QFontMetrics FM(Bar.font());

  // A caption change asks for the size that fits the widest caption.
  B->SetCaption(QStringLiteral("A much longer caption"));
  // After a longer caption, the shared button width grows to fit the widest caption.
  const int Wide = Bar.ButtonWidth();
  QVERIFY2(Wide > FM.horizontalAdvance(QStringLiteral("A much longer caption")),
           qPrintable(QString::number(Wide)));
  // The height becomes the font's line height plus 6.
  QCOMPARE(Bar.ButtonHeight(), FM.height() + 6);
  // A's short caption still gets the shared width, so B starts at that width.
  QCOMPARE(A->BoundsRect().width(), Wide);
  QCOMPARE(B->BoundsRect().left(), Wide);

  B->SetCaption(QStringLiteral("Ok"));
  // The shared width shrinks again once the long caption is gone.
  QVERIFY(Bar.ButtonWidth() < Wide);
  QCOMPARE(A->BoundsRect().width(), Bar.ButtonWidth());

  // A caption-sized button keeps its own width.
  A->SetAutoSize(true);
  A->SetCaption(QStringLiteral("Wider than Ok"));
  QVERIFY(A->BoundsRect().width() > B->BoundsRect().width());
  QCOMPARE(B->BoundsRect().left(), A->BoundsRect().right() + 1);
}

void TestToolBarQX::checkButtons_data()
{
  QTest::addColumn<bool>("grouped");
  QTest::addColumn<bool>("allowAllUp");
  QTest::addColumn<QList<int>>("clicks");
  QTest::addColumn<QList<bool>>("down");
  using C = QList<int>;
  using D = QList<bool>;
  // Each row lists the buttons clicked, in order, and the expected Down state of all three buttons
  // afterwards.
  QTest::newRow("single toggles") << false << false << C{0} << D{true, false, false};
  QTest::newRow("single toggles back") << false << false << C{0, 0} << D{false, false, false};
  QTest::newRow("ungrouped independent") << false << false << C{0, 1} << D{true, true, false};
  QTest::newRow("group moves down") << true << false << C{0, 2} << D{false, false, true};
  // With grouping on and AllowAllUp off, clicking the down button of a group leaves it down.
  QTest::newRow("group stays down") << true << false << C{1, 1} << D{false, true, false};
  // With AllowAllUp on, a second click on a grouped button raises it, so no button stays down.
  QTest::newRow("group all up") << true << true << C{1, 1} << D{false, false, false};
}

void TestToolBarQX::checkButtons()
{
  QFETCH(bool, grouped);
  QFETCH(bool, allowAllUp);
  QFETCH(QList<int>, clicks);
  QFETCH(QList<bool>, down);
  TToolBarQX Bar;
  Bar.resize(200, 30);
  int Clicked = 0;
  for (int i = 0; i < 3; ++i) {
    auto *B = new TToolButtonQX(&Bar);
    B->SetStyle(tbsCheck);
    B->SetGrouped(grouped);
    B->SetAllowAllUp(allowAllUp);
    // Every accepted click adds one, so the count must equal the number of clicks made.
    B->OnClick = [&](QObject *) { ++Clicked; };
  }
  // Shown so that the synthetic mouse events are delivered to the bar.
  Bar.show();
  for (int I : clicks)
    QTest::mouseClick(&Bar, Qt::LeftButton, {}, Centre(Bar.Buttons(I)));
  for (int i = 0; i < 3; ++i)
    QCOMPARE(Bar.Buttons(i)->Down(), down[i]);
  QCOMPARE(Clicked, clicks.size());
  // A press released outside the button is no click.
  QTest::mousePress(&Bar, Qt::LeftButton, {}, Centre(Bar.Buttons(0)));
  // Released at the far corner (199, 29), outside button 0, which must not count as a click.
  QTest::mouseRelease(&Bar, Qt::LeftButton, {}, QPoint(199, 29));
  QCOMPARE(Clicked, clicks.size());
}

void TestToolBarQX::actionLink()
{
  TToolBarQX Bar;
  Bar.resize(200, 30);
  auto *B = new TToolButtonQX(&Bar);
  QAction A(QStringLiteral("&Bold"));
  A.setCheckable(true);
  // The image index is stored on the action, and the button reads it from there when linked.
  SetMenuItemImageIndex(&A, 3);
  int Triggered = 0;
  connect(&A, &QAction::triggered, [&] { ++Triggered; });
  // Linking copies the caption and the image index; later changes to checked and enabled state
  // flow on to the button.
  B->SetAction(&A);
  QCOMPARE(B->Caption(), QStringLiteral("&Bold"));
  QCOMPARE(B->ImageIndex(), 3);
  A.setChecked(true);
  QVERIFY(B->Down());
  A.setEnabled(false);
  QVERIFY(!B->Enabled());
  A.setEnabled(true);
  Bar.show();
  // A click on the linked button triggers the action exactly once.
  QTest::mouseClick(&Bar, Qt::LeftButton, {}, Centre(B));
  QCOMPARE(Triggered, 1);
  // A button set apart from the action's image no longer follows it.
  B->SetImageIndex(5);
  SetMenuItemImageIndex(&A, 4);
  QCOMPARE(B->ImageIndex(), 5);
}

// ------------------------------------------------------------------ painting

void TestToolBarQX::gradientBackground()
{
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(120, 22);
  // Only the gradient is painted behind the items, which the pixel checks below rely on.
  Bar.SetDrawingStyle(dsGradient);
  Bar.SetGradientStartColor(QColor(255, 255, 255));
  Bar.SetGradientEndColor(QColor(100, 140, 200));
  new TToolButtonQX(&Bar); // an item that is neither hot nor down shows only the gradient
  QImage Img = Bar.grab().toImage();
  // Top row shows the start colour, bottom row the end colour.
  QVERIFY(Near(Img.pixelColor(60, 0), QColor(255, 255, 255), 8));
  QVERIFY2(Near(Img.pixelColor(60, 21), QColor(100, 140, 200), 8), qPrintable(Str(Img.pixelColor(60, 21))));
  // The middle row is about halfway between them: (255+100)/2 ≈ 178, (255+140)/2 ≈ 198,
  // (255+200)/2 ≈ 228.
  QVERIFY(Near(Img.pixelColor(60, 11), QColor(178, 198, 228), 10));
  QVERIFY(Near(Img.pixelColor(5, 11), Img.pixelColor(60, 11), 2)); // same behind the button

  // Horizontal: the start colour is on the left edge and the end colour on the right edge.
  Bar.SetGradientDirection(gdHorizontal);
  Img = Bar.grab().toImage();
  QVERIFY(Near(Img.pixelColor(0, 11), QColor(255, 255, 255), 8));
  QVERIFY(Near(Img.pixelColor(119, 11), QColor(100, 140, 200), 8));

  // Default end colour: the button face a quarter darker.
  TToolBarQX Plain;
  // A fresh toolbar's end colour must equal its face colour shaded by -25.
  QCOMPARE(Plain.GradientEndColor(), GetShadowColor(Plain.Color(), -25));
  QCOMPARE(Plain.HotTrackColor(), QColor(198, 211, 239));
}

void TestToolBarQX::hotAndPressedBoxes_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<int>("style");
  // A negative x counts from the right edge: with a button from x 0 to 39, x = -15 gives 39 + 1 -
  // 15 = 25.
  QTest::addColumn<QPoint>("pixel"); // relative to the button; negative x from its right edge
  QTest::addColumn<int>("shade");    // shade of the hot colour: 0, -25, -50, -75; 1 = not framed
  QTest::newRow("hot fill") << "hot" << int(tbsButton) << QPoint(3, 3) << 0;
  QTest::newRow("hot border") << "hot" << int(tbsButton) << QPoint(0, 5) << -50;
  QTest::newRow("hot border bottom right") << "hot" << int(tbsButton) << QPoint(-1, 5) << -50;
  QTest::newRow("pressed fill") << "pressed" << int(tbsButton) << QPoint(3, 3) << -25;
  QTest::newRow("pressed border") << "pressed" << int(tbsButton) << QPoint(0, 5) << -75;
  // A checked button that is down fills with the plain hot colour, whereas a pressed plain button
  // fills with the -25 shade.
  QTest::newRow("checked fill") << "down" << int(tbsCheck) << QPoint(3, 3) << 0;
  QTest::newRow("idle") << "" << int(tbsButton) << QPoint(3, 3) << 1;
  // The drop-down style frames its main part and its arrow part separately, so the columns 15 and
  // 14 from the right are both border.
  QTest::newRow("drop-down main part border") << "hot" << int(tbsDropDown) << QPoint(-15, 5) << -50;
  QTest::newRow("drop-down arrow part border") << "hot" << int(tbsDropDown) << QPoint(-14, 5) << -50;
  QTest::newRow("drop-down arrow part fill") << "hot" << int(tbsDropDown) << QPoint(-12, 3) << 0;
}

void TestToolBarQX::hotAndPressedBoxes()
{
  QFETCH(QString, state);
  QFETCH(int, style);
  QFETCH(QPoint, pixel);
  QFETCH(int, shade);
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(120, 22);
  Bar.SetDrawingStyle(dsGradient);
  // A white gradient makes every unframed pixel white, which is the colour expected for shade 1.
  Bar.SetGradientStartColor(Qt::white);
  Bar.SetGradientEndColor(Qt::white);
  Bar.SetButtonWidth(40);
  Bar.SetButtonHeight(22);
  auto *B = new TToolButtonQX(&Bar);
  B->SetStyle(static_cast<TToolButtonStyle>(style));
  // Hot comes from the hot index. Both pressed and down use SetDown, so the button style alone
  // tells the two apart.
  if (state == QLatin1String("hot"))
    Bar.SetHotIndex(0);
  else if (state == QLatin1String("pressed") || state == QLatin1String("down"))
    B->SetDown(true);
  const QRect R = B->BoundsRect();
  const QPoint P(pixel.x() < 0 ? R.right() + 1 + pixel.x() : R.left() + pixel.x(), R.top() + pixel.y());
  const QColor Got = Bar.grab().toImage().pixelColor(P);
  const QColor Hot = Bar.HotTrackColor();
  QColor Want = Qt::white;
  if (shade == 0)
    Want = Hot;
  else if (shade == -25 || shade == -50)
    Want = ShadeViaQColor(Hot, shade);
  else if (shade == -75)
    Want = ShadeViaQColor(ShadeViaQColor(Hot, -25), -50);
  QVERIFY2(Near(Got, Want, 4), qPrintable(Str(Got) + QStringLiteral(" want ") + Str(Want)));
  if (style == tbsDropDown) {
    // The triangle points down in the arrow part: widest row on top.
    const QImage Img = Bar.grab().toImage();
    // With a 22-pixel-high button, H2 is 11.
    const int H2 = R.height() / 2;
    const QColor Text = Bar.palette().color(QPalette::ButtonText);
    // On a 40-pixel button at x 0: (30, 11) and (33, 13) must be near the text colour, but (30,
    // 13) must not. The triangle narrows from the top row downwards.
    QVERIFY(Near(Img.pixelColor(R.right() + 1 - 10, H2), Text, 40));
    QVERIFY(Near(Img.pixelColor(R.right() + 1 - 7, H2 + 2), Text, 40));
    QVERIFY(!Near(Img.pixelColor(R.right() + 1 - 10, H2 + 2), Text, 40));
  }
}

void TestToolBarQX::longCaptionStaysInsideItsButton()
{
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(200, 22);
  Bar.SetDrawingStyle(dsGradient);
  Bar.SetGradientStartColor(Qt::white);
  Bar.SetGradientEndColor(Qt::white);
  Bar.SetShowCaptions(true);
  Bar.SetList(true);
  auto *A = new TToolButtonQX(&Bar);
  new TToolButtonQX(&Bar);
  // This caption is far wider than the 40 pixels the button gets below.
  A->SetCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
  // The width is forced to 40 after the caption is set, overriding the width the caption change
  // asked for.
  Bar.SetButtonWidth(40);
  Bar.SetButtonHeight(22);
  const QImage Img = Bar.grab().toImage();
  int Inside = 0, Beyond = 0;
  // Counts dark pixels (grey below 128) left and right of x = 40. The second button has no
  // caption, so any dark pixel beyond 40 is caption text that overflowed.
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(Img.pixel(x, y)) < 128)
        (x < 40 ? Inside : Beyond) += 1;
  QVERIFY(Inside > 0);
  QCOMPARE(Beyond, 0);
}

void TestToolBarQX::disabledCaptionIsGrey()
{
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(200, 22);
  Bar.SetDrawingStyle(dsGradient);
  Bar.SetGradientStartColor(Qt::white);
  Bar.SetGradientEndColor(Qt::white);
  Bar.SetShowCaptions(true);
  Bar.SetList(true);
  auto *A = new TToolButtonQX(&Bar);
  A->SetCaption(QStringLiteral("WWWW"));
  // Returns the smallest grey value in the whole image, that is, the darkest pixel of the caption
  // on a white background.
  auto Darkest = [&] {
    const QImage Img = Bar.grab().toImage();
    int D = 255;
    for (int y = 0; y < Img.height(); ++y)
      for (int x = 0; x < Img.width(); ++x)
        D = qMin(D, qGray(Img.pixel(x, y)));
    return D;
  };
  const int Enabled = Darkest();
  A->SetEnabled(false);
  const int Disabled = Darkest();
  // The disabled text must be no darker than the palette's disabled text colour, allowing 10 grey
  // levels.
  QVERIFY2(Disabled >= qGray(Bar.palette().color(QPalette::Disabled, QPalette::WindowText).rgb()) - 10,
           qPrintable(QString::number(Disabled)));
  // It must also be at least 40 grey levels lighter than the enabled text.
  QVERIFY(Disabled > Enabled + 40);
}

void TestToolBarQX::imageListFollowsState_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<QColor>("colour");
  QTest::newRow("normal") << "" << QColor(Qt::red);
  QTest::newRow("hot") << "hot" << QColor(Qt::green);
  QTest::newRow("disabled") << "disabled" << QColor(Qt::blue);
}

void TestToolBarQX::imageListFollowsState()
{
  QFETCH(QString, state);
  QFETCH(QColor, colour);
  // Each list holds one solid 16×16 image in its own colour, so the pixel colour shows which list
  // was drawn from.
  auto Solid = [](QColor C) {
    QPixmap P(16, 16);
    P.fill(C);
    return P;
  };
  TImageList Normal, Hot, Disabled;
  Normal.Add(Solid(Qt::red));
  Hot.Add(Solid(Qt::green));
  Disabled.Add(Solid(Qt::blue));
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(100, 24);
  Bar.SetDrawingStyle(dsGradient);
  Bar.SetImages(&Normal);
  Bar.SetHotImages(&Hot);
  Bar.SetDisabledImages(&Disabled);
  Bar.SetButtonWidth(24);
  Bar.SetButtonHeight(24);
  auto *B = new TToolButtonQX(&Bar);
  B->SetImageIndex(0);
  if (state == QLatin1String("hot"))
    Bar.SetHotIndex(0);
  else if (state == QLatin1String("disabled"))
    B->SetEnabled(false);
  // Not List: centred across, 4 from the top.
  const QColor Got = Bar.grab().toImage().pixelColor(12, 12);
  QVERIFY2(Near(Got, colour, 2), qPrintable(Str(Got)));
}

void TestToolBarQX::customDrawEvents()
{
  TToolBarQX Bar;
  Bar.SetEdgeBorders(0);
  Bar.resize(100, 22);
  Bar.SetDrawingStyle(dsGradient);
  Bar.SetGradientStartColor(Qt::white);
  Bar.SetGradientEndColor(Qt::white);
  new TToolButtonQX(&Bar);
  new TToolButtonQX(&Bar);
  Bar.SetHotIndex(0);
  QStringList Log;
  Bar.OnAdvancedCustomDraw = [&](TToolBarQX *, const QRect &, TCustomDrawStage S, bool &) {
    // Stages are logged as their integer values; each toolbar entry starts with "bar".
    Log << QStringLiteral("bar%1").arg(S);
  };
  Bar.OnAdvancedCustomDrawButton = [&](TToolBarQX *, TToolButtonQX *B, int State, TCustomDrawStage S, int &,
                                       bool &Default) {
    // Item entries read "b<index>:<stage>", with an "h" added for a hot item; only item 0 is hot
    // here.
    Log << QStringLiteral("b%1:%2%3").arg(B->Index()).arg(S).arg(State & cdsHot ? "h" : "");
    if (B->Index() == 1 && S == cdPrePaint)
      Default = false; // the handler draws this one itself
  };
  const QImage Img = Bar.grab().toImage();
  // Item erase stages come first, the toolbar's post-paint last; the gradient
  // painter takes the items over, so no item post-paint follows.
  QCOMPARE(Log,
           (QStringList{"bar2", "bar3", "bar0", "b0:2h", "b0:3h", "b0:0h", "b1:2", "b1:3", "b1:0", "bar1"}));
  // Item 0 was drawn normally, so its fill is the hot colour.
  QVERIFY(Near(Img.pixelColor(3, 3), Bar.HotTrackColor(), 3));

  // A toolbar handler that says no leaves every item undrawn.
  Bar.OnAdvancedCustomDrawButton = nullptr;
  Bar.OnCustomDraw = [](TToolBarQX *, const QRect &, bool &Default) { Default = false; };
  // The bar handler refuses default drawing, so even hot item 0 shows the bar's own colour at (3,
  // 3).
  QVERIFY(Near(Bar.grab().toImage().pixelColor(3, 3), Bar.Color(), 3));
}

void TestToolBarQX::handlerFontLastsForOneItem()
{
  TToolBarQX Bar;
  Bar.resize(100, 22);
  Bar.SetShowCaptions(true);
  (new TToolButtonQX(&Bar))->SetCaption(QStringLiteral("A"));
  (new TToolButtonQX(&Bar))->SetCaption(QStringLiteral("B"));
  QList<int> Sizes;
  // Records the canvas font size seen for each item, and enlarges it to 30 only while item 0 is
  // drawn.
  Bar.OnCustomDrawButton = [&](TToolBarQX *Sender, TToolButtonQX *B, int, bool &) {
    Sizes << Sender->Canvas()->font().pixelSize();
    if (B->Index() == 0) {
      QFont F = Sender->Canvas()->font();
      F.setPixelSize(30);
      Sender->Canvas()->setFont(F);
    }
  };
  QFont F = Bar.font();
  F.setPixelSize(11);
  Bar.setFont(F);
  Bar.grab();
  // Item 1 still sees 11, so a font changed by the handler lasts for one item only.
  QCOMPARE(Sizes, (QList<int>{11, 11}));
  // The canvas is only available while painting; afterwards it reads null.
  QVERIFY(Bar.Canvas() == nullptr);
}

// ------------------------------------------------------------------ drop-downs

void TestToolBarQX::dropDownPosition_data()
{
  QTest::addColumn<bool>("nearBottom");
  QTest::newRow("room below") << false;
  QTest::newRow("near the bottom") << true;
}

void TestToolBarQX::dropDownPosition()
{
  QFETCH(bool, nearBottom);
  TToolBarDemoWindow W;
  const QRect Area = W.screen()->availableGeometry();
  // Near the bottom, 60 pixels are left below the window, too little for the popup, which must
  // then open above the button.
  W.move(Area.left() + 50, nearBottom ? Area.bottom() - 60 : Area.top() + 50);
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  TToolBarQX *Bar = W.ToolBarQX1;
  TToolButtonQX *B = Bar->Buttons(1);
  // The button's rectangle in global coordinates, to compare with the popup's global geometry.
  const QRect Global(Bar->mapToGlobal(B->BoundsRect().topLeft()), B->BoundsRect().size());
  QRect PopupGeom;
  // The steps run inside the drop-down's nested loop: first record the open menu's geometry, then
  // close it with Escape.
  TSteps Steps({[&] {
                  if (QMenu *M = ActivePopup())
                    PopupGeom = M->geometry();
                },
                [] { KeyToPopup(Qt::Key_Escape); }});
  // A press is enough to open the drop-down; the steps then run while it is open.
  QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(B));
  QTRY_VERIFY(Steps.Done);
  QVERIFY(!PopupGeom.isNull());
  // The popup lines up with the button's left edge and sits right below the button, or right above
  // it near the bottom.
  QCOMPARE(PopupGeom.left(), Global.left());
  if (nearBottom)
    QCOMPARE(PopupGeom.bottom() + 1, Global.top());
  else
    QCOMPARE(PopupGeom.top(), Global.bottom() + 1);
  // The pure calculation agrees.
  const QPoint P = Bar->DropDownPosition(B, PopupGeom.height());
  QCOMPARE(P, PopupGeom.topLeft());
}

void TestToolBarQX::arrowKeysMoveAcrossDropDowns_data()
{
  QTest::addColumn<int>("start");
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<int>("disabled");
  // dropped lists the button dropped at the start and then after each arrow key.
  QTest::addColumn<QList<int>>("dropped");
  const int R = Qt::Key_Right, L = Qt::Key_Left;
  QTest::newRow("right") << 0 << QList<int>{R} << -1 << QList<int>{0, 1};
  // Right from the last button wraps to the first; Left from the first wraps to the last.
  QTest::newRow("right wraps") << 2 << QList<int>{R} << -1 << QList<int>{2, 0};
  QTest::newRow("left wraps") << 0 << QList<int>{L} << -1 << QList<int>{0, 2};
  QTest::newRow("left") << 2 << QList<int>{L, L} << -1 << QList<int>{2, 1, 0};
  // Disabling item 1 makes Right jump from button 0 straight to button 2.
  QTest::newRow("skips disabled") << 0 << QList<int>{R} << 1 << QList<int>{0, 2};
  QTest::newRow("round trip") << 0 << QList<int>{R, R, R} << -1 << QList<int>{0, 1, 2, 0};
}

void TestToolBarQX::arrowKeysMoveAcrossDropDowns()
{
  QFETCH(int, start);
  QFETCH(QList<int>, keys);
  QFETCH(int, disabled);
  QFETCH(QList<int>, dropped);
  TToolBarDemoWindow W;
  if (disabled >= 0)
    W.MainMenu1.Item(disabled)->setEnabled(false);
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  TToolBarQX *Bar = W.ToolBarQX1;
  QList<int> Seen;
  std::vector<std::function<void()>> S;
  // Records -1 when no button is dropped.
  auto Record = [&] { Seen << (Bar->DroppedButton() ? Bar->DroppedButton()->Index() : -1); };
  // Alternates recording and sending a key, then records once more and closes. Three Rights from 0
  // record 0, 1, 2, 0.
  for (int K : keys) {
    S.push_back(Record);
    S.push_back([K] { KeyToPopup(static_cast<Qt::Key>(K)); });
  }
  S.push_back(Record);
  S.push_back([] { KeyToPopup(Qt::Key_Escape); });
  TSteps Steps(std::move(S));
  QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(Bar->Buttons(start)));
  QTRY_VERIFY(Steps.Done);
  QTRY_VERIFY(!ActivePopup());
  QCOMPARE(Seen, dropped);
  // Escape leaves the last button hot.
  QCOMPARE(Bar->HotIndex(), dropped.last());
}

void TestToolBarQX::mouseMovesAcrossDropDowns()
{
  TToolBarDemoWindow W;
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  TToolBarQX *Bar = W.ToolBarQX1;
  QList<int> Seen;
  auto Record = [&] { Seen << (Bar->DroppedButton() ? Bar->DroppedButton()->Index() : -1); };
  auto MoveTo = [&](int I) {
    if (QMenu *M = ActivePopup()) {
      const QPoint G = Bar->mapToGlobal(Centre(Bar->Buttons(I)));
      QMouseEvent E(QEvent::MouseMove, M->mapFromGlobal(G), G, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(M, &E);
    }
  };
  // Moving to button 2 switches the drop-down to it. A second move to the same button changes
  // nothing, and the press on it closes the menu.
  TSteps Steps({Record, [&] { MoveTo(2); }, Record, [&] { MoveTo(2); }, Record,
                [&] {
                  // A press on the open menu's own button closes it.
                  if (QMenu *M = ActivePopup()) {
                    const QPoint G = Bar->mapToGlobal(Centre(Bar->Buttons(2)));
                    QTest::mousePress(M, Qt::LeftButton, {}, M->mapFromGlobal(G));
                  }
                },
                Record});
  QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(Bar->Buttons(0)));
  QTRY_VERIFY(Steps.Done);
  // 0 from the first press, 2 after each move, -1 after the closing press.
  QCOMPARE(Seen, (QList<int>{0, 2, 2, -1}));
  QVERIFY(!ActivePopup());
}

void TestToolBarQX::subitemsRestoredInOrder()
{
  TToolBarDemoWindow W;
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  TToolBarQX *Bar = W.ToolBarQX1;
  QMenu *System = W.MainMenu1.Item(0)->menu();
  QMenu *Settings = W.MainMenu1.Item(1)->menu();
  const QList<QAction *> SystemItems = System->actions();
  const QList<QAction *> SettingsItems = Settings->actions();
  QCOMPARE(SystemItems.size(), 4);
  QList<QAction *> InPopup1, InPopup2;
  int Popups = 0;
  // Called once per drop-down with the bar as sender; one drop-down plus one Right gives two
  // calls.
  Bar->OnPopupMenu = [&](QObject *Sender) {
    QCOMPARE(Sender, Bar);
    ++Popups;
  };
  // TempMenu holds the actions of the dropped item's submenu while it is open; they are captured
  // before and after Right moves to Settings.
  TSteps Steps({[&] {
                  if (Bar->TempMenu())
                    InPopup1 = Bar->TempMenu()->actions();
                },
                [] { KeyToPopup(Qt::Key_Right); },
                [&] {
                  if (Bar->TempMenu())
                    InPopup2 = Bar->TempMenu()->actions();
                },
                [] { KeyToPopup(Qt::Key_Escape); }});
  QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(Bar->Buttons(0)));
  QTRY_VERIFY(Steps.Done);
  QCOMPARE(InPopup1, SystemItems);
  QCOMPARE(InPopup2, SettingsItems);
  QCOMPARE(Popups, 2);
  // Once the menu has closed, TempMenu is gone and both submenus must again hold the same actions
  // in the same order.
  QTRY_VERIFY(Bar->TempMenu() == nullptr);
  QCOMPARE(System->actions(), SystemItems);
  QCOMPARE(Settings->actions(), SettingsItems);
}

void TestToolBarQX::secondDropDownRefused()
{
  TToolBarDemoWindow W;
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  TToolBarQX *Bar = W.ToolBarQX1;
  int Answer = -1;
  TSteps Steps(
      {[&] { Answer = Bar->Buttons(2)->CheckMenuDropdown() ? 1 : 0; }, [] { KeyToPopup(Qt::Key_Escape); }});
  QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(Bar->Buttons(0)));
  QTRY_VERIFY(Steps.Done);
  QCOMPARE(Answer, 0);
  // A button with nothing to drop down answers no as well.
  auto *Plain = new TToolButtonQX(Bar);
  QVERIFY(!Plain->CheckMenuDropdown());
}

void TestToolBarQX::escapeTwiceInMenuMode_data()
{
  QTest::addColumn<QString>("entry");
  QTest::newRow("F10") << "F10";
  QTest::newRow("Alt alone") << "Alt";
}

void TestToolBarQX::escapeTwiceInMenuMode()
{
  QFETCH(QString, entry);
  TToolBarDemoWindow W;
  W.show();
  W.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&W));
  W.Edit->setFocus();
  TToolBarQX *Bar = W.ToolBarQX1;
  struct
  {
    bool Loop;
    int Hot;
    int Dropped;
  } At[4] = {};
  // Takes a snapshot of menu-mode state, hot index and dropped button index for later checks
  // outside the nested loops.
  auto Snap = [&](int I) {
    At[I] = {Bar->InMenuLoop(), Bar->HotIndex(), Bar->DroppedButton() ? Bar->DroppedButton()->Index() : -1};
  };
  // Keys go to the edit while no menu is open, and to the popup while one is. The menu mode must
  // take the edit's keys for itself.
  TSteps Steps({[&] { Snap(0); }, [&] { QTest::keyClick(W.Edit, Qt::Key_Right); },
                [&] { QTest::keyClick(W.Edit, Qt::Key_Down); }, [&] { Snap(1); },
                [] { KeyToPopup(Qt::Key_Escape); }, [&] { Snap(2); },
                [&] { QTest::keyClick(W.Edit, Qt::Key_Escape); }, [&] { Snap(3); }});
  if (entry == QLatin1String("F10"))
    QTest::keyClick(W.Edit, Qt::Key_F10);
  else {
    // Alt pressed and released with no other key enters the menu mode, just as F10 does.
    QTest::keyPress(W.Edit, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(W.Edit, Qt::Key_Alt, Qt::NoModifier);
  }
  QTRY_VERIFY(Steps.Done);
  QVERIFY(At[0].Loop);
  QCOMPARE(At[0].Hot, 0);
  QCOMPARE(At[1].Dropped, 1); // Right moved to Settings, Down opened it
  QVERIFY(At[2].Loop);        // first Escape: menu closed, mode stays, button hot
  QCOMPARE(At[2].Dropped, -1);
  QCOMPARE(At[2].Hot, 1);
  QVERIFY(!At[3].Loop); // second Escape: mode left, nothing hot
  QCOMPARE(At[3].Hot, -1);
  QVERIFY(!Bar->InMenuLoop());
  // The keys of the menu mode never reached the edit.
  QVERIFY(W.Edit->text().isEmpty());
}

void TestToolBarQX::menuModeKeysStayInTheMenuOfAForm_data()
{
  QTest::addColumn<QString>("entry");
  QTest::newRow("F10, Down opens System") << "F10";
  QTest::newRow("Alt+S, Right opens Settings") << "AltS";
}

void TestToolBarQX::menuModeKeysStayInTheMenuOfAForm()
{
  // On a window with the base form's keyboard rules (Down moves the focus, Esc
  // closes the window) the keys of the menu mode stay in the menu.
  QFETCH(QString, entry);
  // Unlike the demo window, TFormQX has the base form's key handling, so the menu mode has to win
  // over it.
  TFormQX W;
  W.resize(303, 200);
  auto *L = new QVBoxLayout(&W);
  auto *Bar = new TToolBarQX(&W);
  Bar->setFixedHeight(22);
  Bar->SetShowCaptions(true);
  L->addWidget(Bar);
  TMainMenu Menu;
  QMenu *System = Menu.AddItem(QStringLiteral("&System"), QStringLiteral("System1"));
  System->addAction(QStringLiteral("&Print"));
  QMenu *Settings = Menu.AddItem(QStringLiteral("S&ettings"), QStringLiteral("Settings1"));
  Settings->addAction(QStringLiteral("&Options"));
  Bar->SetMenu(&Menu);
  auto *Edit1 = new QLineEdit(&W);
  auto *Edit2 = new QLineEdit(&W);
  L->addWidget(Edit1);
  L->addWidget(Edit2);
  W.show();
  W.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&W));
  Edit1->setFocus();
  int Dropped = -1;
  bool FocusKept = false, LoopAfterFirstEsc = false;
  std::vector<std::function<void()>> S;
  // After F10, Down opens the hot System item. After Alt+S the System drop-down is already open,
  // and Right moves to Settings.
  if (entry == QLatin1String("F10"))
    S.push_back([&] { QTest::keyClick(Edit1, Qt::Key_Down); });
  else
    S.push_back([&] { KeyToPopup(Qt::Key_Right); });
  // An empty step gives the drop-down a tick to open before it is inspected.
  S.push_back([] {});
  S.push_back([&] {
    Dropped = Bar->DroppedButton() ? Bar->DroppedButton()->Index() : -1;
    // If Down had gone to the form, focus would have moved on to Edit2.
    FocusKept = !Edit2->hasFocus();
  });
  S.push_back([] { KeyToPopup(Qt::Key_Escape); });
  S.push_back([&] {
    LoopAfterFirstEsc = Bar->InMenuLoop();
    // The first Escape closed only the menu; this second one, sent to the edit, must end the menu
    // mode without closing the window.
    QTest::keyClick(Edit1, Qt::Key_Escape);
  });
  TSteps Steps(std::move(S));
  if (entry == QLatin1String("F10"))
    QTest::keyClick(Edit1, Qt::Key_F10);
  else
    QTest::keyClick(Edit1, Qt::Key_S, Qt::AltModifier);
  QTRY_VERIFY(Steps.Done);
  QTRY_VERIFY(!Bar->InMenuLoop());
  QCOMPARE(Dropped, entry == QLatin1String("F10") ? 0 : 1);
  QVERIFY(FocusKept);
  QVERIFY(LoopAfterFirstEsc);
  // The Esc that left the menu mode was used up there.
  QVERIFY(W.isVisible());
  QVERIFY(Edit1->hasFocus());
}

void TestToolBarQX::everyCommandReachable_data()
{
  QTest::addColumn<QString>("route");
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("menu");
  // row counts only selectable items, so it is the number of Down presses from the first item.
  QTest::addColumn<int>("row"); // among the selectable items
  QTest::addColumn<QChar>("accel");
  struct
  {
    const char *Name;
    int Menu, Row;
    char Accel;
  } Commands[] = {{"Print1", 0, 0, 'P'},    {"Preview1", 0, 1, 'V'},      {"Exitapplication1", 0, 2, 'X'},
                  {"Airlines1", 1, 0, 'A'}, {"Designreport1", 1, 1, 'D'}, {"Logo1", 1, 2, 'O'},
                  {"mAbout", 2, 0, 'A'}};
  // Three routes times seven commands give 21 rows.
  for (const char *Route : {"mouse", "arrows", "alt"})
    for (const auto &C : Commands)
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(Route, C.Name)))
          << QString::fromLatin1(Route) << QString::fromLatin1(C.Name) << C.Menu << C.Row << QChar(C.Accel);
}

void TestToolBarQX::everyCommandReachable()
{
  QFETCH(QString, route);
  QFETCH(QString, command);
  QFETCH(int, menu);
  QFETCH(int, row);
  QFETCH(QChar, accel);
  TToolBarDemoWindow W;
  W.show();
  W.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&W));
  W.Edit->setFocus();
  TToolBarQX *Bar = W.ToolBarQX1;
  QAction *Target = W.FindCommand(command);
  QVERIFY(Target);
  std::vector<std::function<void()>> S;
  if (route == QLatin1String("mouse")) {
    // Mouse route: the press on the button opens the menu, and this step clicks the centre of the
    // target action in it.
    S.push_back([&] {
      if (QMenu *M = ActivePopup())
        QTest::mouseClick(M, Qt::LeftButton, {}, M->actionGeometry(Target).center());
    });
  } else if (route == QLatin1String("arrows")) {
    // Arrow route: F10 makes button 0 hot, Right moves to the wanted menu, Down opens it, Down
    // moves to the row and Return runs the command.
    for (int i = 0; i < menu; ++i)
      S.push_back([&] { QTest::keyClick(W.Edit, Qt::Key_Right); });
    S.push_back([&] { QTest::keyClick(W.Edit, Qt::Key_Down); });
    for (int i = 0; i < row; ++i)
      S.push_back([] { KeyToPopup(Qt::Key_Down); });
    S.push_back([] { KeyToPopup(Qt::Key_Return); });
  } else {
    // Accelerator route: Alt plus the top item's letter opens its menu, then the command's letter
    // is typed into the popup.
    S.push_back([&] {
      if (QMenu *M = ActivePopup())
        QTest::keyClick(M, accel.toLatin1());
    });
  }
  S.push_back([] {}); // let the command run
  TSteps Steps(std::move(S));
  if (route == QLatin1String("mouse"))
    QTest::mousePress(Bar, Qt::LeftButton, {}, Centre(Bar->Buttons(menu)));
  else if (route == QLatin1String("arrows"))
    QTest::keyClick(W.Edit, Qt::Key_F10);
  else
    QTest::keyClick(W.Edit, PlainMenuAccel(Bar, menu), Qt::AltModifier);
  QTRY_VERIFY(Steps.Done);
  QTRY_VERIFY(!Bar->InMenuLoop());
  // Exactly one command must have fired, and it must be the target.
  QCOMPARE(W.Fired, QStringList{command});
  QVERIFY(!ActivePopup());
}

void TestToolBarQX::refreshAndFind()
{
  TToolBarDemoWindow W;
  TToolBarQX *Bar = W.ToolBarQX1;
  // Captions match exactly, including the '&' and the case.
  QCOMPARE(Bar->FindButtonFromCaption(QStringLiteral("S&ettings")), Bar->Buttons(1));
  QVERIFY(Bar->FindButtonFromCaption(QStringLiteral("s&ettings")) == nullptr); // case counts
  QVERIFY(Bar->FindButtonFromCaption(QStringLiteral("Settings")) == nullptr);
  // Accelerator lookup ignores case: 'e' finds "S&ettings".
  QCOMPARE(Bar->FindAccelButton(QChar(u'e')), Bar->Buttons(1));
  W.MainMenu1.AddItem(QStringLiteral("&Help"));
  // A new menu item only gets a button after RefreshMenu.
  QCOMPARE(Bar->ButtonCount(), 3);
  Bar->RefreshMenu();
  QCOMPARE(Bar->ButtonCount(), 4);
  QCOMPARE(Bar->Buttons(3)->Caption(), QStringLiteral("&Help"));
  // A caption change of an item reaches its button.
  W.MainMenu1.Item(2)->setText(QStringLiteral("&Information"));
  QCOMPARE(Bar->Buttons(2)->Caption(), QStringLiteral("&Information"));
}

void TestToolBarQX::layoutSurvivesCustomizing()
{
  TToolBarQX Bar;
  Bar.resize(300, 30);
  const QStringList Names{"A", "B", "C"};
  for (const QString &N : Names) {
    auto *B = new TToolButtonQX(&Bar);
    B->setObjectName(N);
    B->SetCaption(N);
  }
  (new TToolButtonQX(&Bar))->SetStyle(tbsSeparator);
  const QString Original = Bar.LayoutText();
  // Moves C to the front (order C, A, B, separator); Buttons(1) is then A, which is hidden.
  Bar.Buttons(2)->SetIndex(0);
  Bar.Buttons(1)->SetVisible(false);
  const QString Changed = Bar.LayoutText();
  // One line per item in index order: buttons as "B", name and 1 or 0 for visible, separators as
  // "S".
  QCOMPARE(Changed, QStringLiteral("B\tC\t1\nB\tA\t0\nB\tB\t1\nS"));
  // Restoring either text must reproduce it exactly, without adding or losing items.
  Bar.RestoreLayoutFrom(Original);
  QCOMPARE(Bar.LayoutText(), Original);
  Bar.RestoreLayoutFrom(Changed);
  QCOMPARE(Bar.LayoutText(), Changed);
  QCOMPARE(Bar.ButtonCount(), 4);
  // Text from an older layout with unknown buttons and extra separators.
  Bar.RestoreLayoutFrom(QStringLiteral("S\nB\tZ\t1\nB\tB\t1\nS\ngarbage"));
  QCOMPARE(Bar.ButtonCount(), 5);
  QCOMPARE(Bar.Buttons(1)->Caption(), QStringLiteral("B"));
}

void TestToolBarQX::screenshot()
{
  const QByteArray Out = qgetenv("PARVELA_TOOLBAR_SHOT");
  // Skipped unless the environment variable names an output file.
  if (Out.isEmpty())
    QSKIP("set PARVELA_TOOLBAR_SHOT to a PNG path (under Xvfb) to take the screenshot");
  TToolBarDemoWindow W;
  W.move(40, 40);
  W.show();
  QVERIFY(QTest::qWaitForWindowExposed(&W));
  // With 300 ms steps: Down in the open System menu, a pause so it repaints, grab the whole
  // screen, then close the menu.
  TSteps Steps({[] { KeyToPopup(Qt::Key_Down); }, [] {},
                [&] { W.screen()->grabWindow(0).save(QString::fromLocal8Bit(Out)); },
                [] { KeyToPopup(Qt::Key_Escape); }},
               300);
  QTest::mousePress(W.ToolBarQX1, Qt::LeftButton, {}, Centre(W.ToolBarQX1->Buttons(0)));
  // The four steps take about 1.2 s, well within the 10-second wait.
  QTRY_VERIFY_WITH_TIMEOUT(Steps.Done, 10000);
}

QTEST_MAIN(TestToolBarQX)
#include "tst_uToolBarQX.moc"
