// The calculator's button rules, its tape and drawing, and the popup window
// that exchanges a value with a number box or a grid cell.
#include "DBCtrlsEh.h"
#include "DBGridEh.h"
#include "TScopedOverride.h"
#include "uCalculatorQX.h"
#include "uFormQX.h"
#include "uPopupCalculatorHook.h"
#include "uPopupCalculatorQX.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {
// Works a space-separated key list: "K2" keypad 2, "K+" keypad plus, "2" the main
// keyboard's 2, "Enter", "Space", "Del", "P", ",", ".", "K.".
void TypeKeys(QWidget *ATarget, const QString &AKeys)
{
  // Tokens are split on single spaces and empty pieces are dropped, so doubled spaces in a key
  // list are harmless.
  for (const QString &T : AKeys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Only a two-character token that starts with K is a keypad key, so "K." and "K+" are keypad
    // keys. A bare "K" stays "K", matches nothing and fails the check below.
    const bool Keypad = T.size() == 2 && T.startsWith(QLatin1Char('K'));
    const QString K = Keypad ? T.mid(1) : T;
    // Zero marks an unrecognised token, because none of the Qt key codes chosen below is zero.
    int Key = 0;
    if (K == "Enter")
      Key = Qt::Key_Return;
    else if (K == "Space")
      Key = Qt::Key_Space;
    else if (K == "Del")
      Key = Qt::Key_Delete;
    else if (K == "P")
      Key = Qt::Key_P;
    else if (K == "+")
      Key = Qt::Key_Plus;
    else if (K == "-")
      Key = Qt::Key_Minus;
    else if (K == "*")
      Key = Qt::Key_Asterisk;
    else if (K == "/")
      Key = Qt::Key_Slash;
    else if (K == ",")
      Key = Qt::Key_Comma;
    else if (K == ".")
      Key = Qt::Key_Period;
    else if (K.size() == 1 && K.at(0).isDigit())
      Key = Qt::Key_0 + K.at(0).digitValue();
    // On an unknown token this records the failure and returns from the helper, so the remaining
    // keys are not typed.
    QVERIFY2(Key != 0, qPrintable(T));
    // The same key code is sent either way. Only the modifier tells a keypad key from a
    // main-keyboard one, and the calculator reacts differently to the two.
    QTest::keyClick(ATarget, Qt::Key(Key), Keypad ? Qt::KeypadModifier : Qt::NoModifier);
  }
}

// Renders each kept display record with the calculator's own LineText, giving the tape as the user
// would read it, oldest line first.
QStringList Tape(const TCalculatorQX &C)
{
  QStringList L;
  for (const TDisplayRec &R : C.DisplayLines())
    L << C.LineText(R);
  return L;
}

// A window with a number box, as the program's windows have them.
class TfBoxDlg : public TFormQX
{
  Q_OBJECT
public:
  // The window mimics a real form: a label, a number box with four decimal places, and a second
  // plain edit. Loaded() is called last, once every child widget exists.
  explicit TfBoxDlg(QWidget *AOwner = nullptr) : TFormQX(AOwner)
  {
    setWindowTitle(QStringLiteral("Parvela"));
    resize(303, 140);
    Label = new QLabel(QStringLiteral("Počet kusů:"), this);
    Label->setGeometry(10, 14, 80, 16);
    Number = new TDBNumberEditEh(this);
    Number->setObjectName("Number");
    Number->setGeometry(100, 10, 120, 22);
    Number->DecimalPlaces = 4;
    Other = new QLineEdit(this);
    Other->setObjectName("Other");
    Other->setGeometry(100, 40, 120, 22);
    Loaded();
  }
  QLabel *Label;
  TDBNumberEditEh *Number;
  QLineEdit *Other;
};

// Activation and focus arrive asynchronously from the window system, so the window must be exposed
// first, and then focus is polled with QTRY_VERIFY rather than checked once.
void ShowAndFocus(QWidget &F, QWidget *AFocus)
{
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  F.activateWindow();
  AFocus->setFocus();
  QTRY_VERIFY(AFocus->hasFocus());
}

// topLevelWidgets can still list a popup that has closed, so only a visible one counts. A nullptr
// result lets callers check both that the popup appeared and that it went away.
TfPopupCalculatorQX *OpenCalculator()
{
  for (QWidget *W : QApplication::topLevelWidgets())
    if (auto *C = qobject_cast<TfPopupCalculatorQX *>(W); C && C->isVisible())
      return C;
  return nullptr;
}

// Runs AWhileOpen once the calculator is up, then presses Space in ABox.
// Answers whether the calculator opened at all.
bool PopupFromBox(QWidget *ABox, std::function<void(TfPopupCalculatorQX *)> AWhileOpen)
{
  bool Opened = false;
  // Pressing Space blocks inside the popup's modal loop, so the checks must run from a timer that
  // fires inside that nested loop. This polls every 10 ms until the popup is visible.
  QTimer Poll;
  Poll.setInterval(10);
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    TfPopupCalculatorQX *C = OpenCalculator();
    if (!C)
      return;
    // The timer is stopped before the callback so the callback runs at most once, even if it
    // processes events while typing into the popup.
    Poll.stop();
    Opened = true;
    AWhileOpen(C);
    if (C->isVisible())
      C->close(); // never leave a test hanging in the modal loop
  });
  Poll.start();
  // Stops polling after 3000 ms so a popup that never shows does not keep the timer running. Poll
  // is the context object, so the single shot dies with it.
  QTimer::singleShot(3000, &Poll, &QTimer::stop);
  // Returns only after the popup's modal loop ends, or at once if no popup opened.
  QTest::keyClick(ABox, Qt::Key_Space);
  // Covers the case where the popup never opened and the timer was never stopped by the callback.
  Poll.stop();
  return Opened;
}
} // namespace

class TestCalculatorQX : public QObject
{
  Q_OBJECT
private slots:
  // The hook is installed once for the whole run and held in the optional until cleanupTestCase
  // resets it, so every popup test goes through TfPopupCalculatorQX::Hook.
  void initTestCase() { Calculator.emplace(PopupCalculatorHookSlot(), TfPopupCalculatorQX::Hook()); }
  void cleanupTestCase() { Calculator.reset(); }

private:
  // Held in an optional so it is constructed in initTestCase rather than with the test object, and
  // can be ended explicitly in cleanupTestCase.
  std::optional<TScopedOverride<TPopupCalculatorHook>> Calculator;

private slots:

  // A tape line is the operator sign, a space, the value at two decimals, then a space or "%".
  // Only the last three lines are kept, which is why "chain uses each result" loses its first
  // line: 2 * 3 = 6, then 6 - 1 = 5. Percent takes the share of the running value: 200 + 10% of
  // 200 = 220, and 50 - 10% of 50 = 45. Dividing by zero yields 0. Del clears back to a single
  // "0.00" line.
  void keySequences_data()
  {
    QTest::addColumn<double>("Opening");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<double>("Value");
    QTest::addColumn<QStringList>("TapeLines");
    QTest::newRow("2 + 3 =") << 0.0 << "K2 K+ K3 Enter" << 5.0
                             << QStringList{"  2.00 ", "+ 3.00 ", "= 5.00 "};
    QTest::newRow("200 + 10 %") << 0.0 << "K2 K0 K0 K+ K1 K0 P" << 220.0
                                << QStringList{"  200.00 ", "+ 10.00%", "= 220.00 "};
    QTest::newRow("% after opening") << 7.0 << "P" << 7.0 << QStringList{"  7.00 "};
    QTest::newRow("% after =") << 0.0 << "K2 K+ K3 Enter P" << 5.0
                               << QStringList{"  2.00 ", "+ 3.00 ", "= 5.00 "};
    QTest::newRow("5 / 0 =") << 0.0 << "K5 K/ K0 Enter" << 0.0
                             << QStringList{"  5.00 ", "/ 0.00 ", "= 0.00 "};
    QTest::newRow("1 . 2 5 keypad point")
        << 0.0 << "K1 K. K2 K5" << 1.25 << QStringList{"  0.00 ", "  1.25 "};
    QTest::newRow("comma key is the point") << 0.0 << "K1 , K5" << 1.5 << QStringList{"  0.00 ", "  1.50 "};
    QTest::newRow("main keyboard digits do nothing") << 0.0 << "1 2 3" << 0.0 << QStringList{"  0.00 "};
    QTest::newRow("5 + C 3 =") << 0.0 << "K5 K+ Del K3 Enter" << 3.0
                               << QStringList{"  0.00 ", "  3.00 ", "= 3.00 "};
    QTest::newRow("1 / 3 =") << 0.0 << "K1 K/ K3 Enter" << 1.0 / 3
                             << QStringList{"  1.00 ", "/ 3.00 ", "= 0.33 "};
    QTest::newRow("chain uses each result")
        << 0.0 << "K2 K* K3 K- K1 Enter" << 5.0 << QStringList{"* 3.00 ", "- 1.00 ", "= 5.00 "};
    QTest::newRow("space is =") << 0.0 << "K4 K- K6 Space" << -2.0
                                << QStringList{"  4.00 ", "- 6.00 ", "= -2.00 "};
    QTest::newRow("opening value then digit starts anew")
        << 12.5 << "K3" << 3.0 << QStringList{"  12.50 ", "  3.00 "};
    QTest::newRow("opening value then operator")
        << 12.5 << "K+ K1 Enter" << 13.5 << QStringList{"  12.50 ", "+ 1.00 ", "= 13.50 "};
    QTest::newRow("thousands separators")
        << 0.0 << "K1 K2 K3 K4 K5 K6 K7" << 1234567.0 << QStringList{"  0.00 ", "  1,234,567.00 "};
    QTest::newRow("percent with minus")
        << 0.0 << "K5 K0 K- K1 K0 P" << 45.0 << QStringList{"  50.00 ", "- 10.00%", "= 45.00 "};
  }
  // The tolerance absorbs rounding in cases such as 1 / 3. On failure the message prints the value
  // to 17 significant digits.
  void keySequences()
  {
    QFETCH(double, Opening);
    QFETCH(QString, Keys);
    QFETCH(double, Value);
    QFETCH(QStringList, TapeLines);
    TCalculatorQX C;
    C.SetFloatValue(Opening);
    TypeKeys(&C, Keys);
    QVERIFY2(qAbs(C.FloatValue() - Value) < 1e-12, qPrintable(QString::number(C.FloatValue(), 'g', 17)));
    QCOMPARE(Tape(C), TapeLines);
  }

  // One callback per key that changes or restates the value: K2 gives 2, K+ gives 2, K3 gives 3,
  // Enter gives 5. The main-keyboard 7 is ignored and adds nothing.
  void valueChangedAfterEveryButton()
  {
    TCalculatorQX C;
    QList<double> Seen;
    C.OnValueChanged = [&](QObject *S, double V) {
      QCOMPARE(S, &C);
      Seen << V;
    };
    TypeKeys(&C, "K2 K+ K3 Enter 7");
    QCOMPARE(Seen, (QList<double>{2, 2, 3, 5}));
  }

  // Button 14 has no key in TypeKeys, so it is pressed directly. It negates the entry, and the
  // last tape line shows the sign.
  void signButton()
  {
    TCalculatorQX C;
    TypeKeys(&C, "K8");
    C.PressButton(14);
    QCOMPARE(C.FloatValue(), -8.0);
    QCOMPARE(Tape(C).last(), QStringLiteral("  -8.00 "));
  }

  // Digits and the + - * / operators map only with KeypadModifier. Delete, P and full stop map
  // without it. 255 means no button, which is also the answer for Ctrl+Enter and Ctrl+Space.
  void keyMap_data()
  {
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Modifiers");
    QTest::addColumn<int>("Button");
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 9;
    QTest::newRow("main 9") << int(Qt::Key_9) << 0 << 255;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 17;
    QTest::newRow("ctrl enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 255;
    QTest::newRow("ctrl space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 255;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << 16;
    QTest::newRow("p") << int(Qt::Key_P) << 0 << 18;
    QTest::newRow("main plus") << int(Qt::Key_Plus) << 0 << 255;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 11;
    QTest::newRow("keypad times") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << 12;
    QTest::newRow("keypad divide") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << 13;
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << 15;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << 255;
  }
  void keyMap()
  {
    QFETCH(int, Key);
    QFETCH(int, Modifiers);
    QFETCH(int, Button);
    QCOMPARE(int(TCalculatorQX::ButtonAtFunction(Key, Qt::KeyboardModifiers(Modifiers))), Button);
  }

  // Calls the static LineText with an explicit precision and auto flag. With auto set, a whole
  // value drops its decimals (7 gives "- 7 ") and 1.25 keeps two. Precision 0 rounds 1234.5 to
  // "1,235". 0.1 + 0.2 at precision 17 prints as 0.3 padded with zeros, and negative zero prints
  // without its sign.
  void lineText_data()
  {
    QTest::addColumn<int>("Op");
    QTest::addColumn<double>("Value");
    QTest::addColumn<bool>("Percent");
    QTest::addColumn<int>("Precision");
    QTest::addColumn<bool>("Auto");
    QTest::addColumn<QString>("Text");
    QTest::newRow("plain") << int(opNull) << 2.0 << false << 2 << false << "  2.00 ";
    QTest::newRow("rounded to precision") << int(opEq) << 1.0 / 3 << false << 2 << false << "= 0.33 ";
    QTest::newRow("percent") << int(opAdd) << 10.0 << true << 2 << false << "+ 10.00%";
    QTest::newRow("precision 0") << int(opMul) << 1234.5 << false << 0 << false << "* 1,235 ";
    QTest::newRow("auto precision") << int(opDiv) << 1.25 << false << 2 << true << "/ 1.25 ";
    QTest::newRow("auto precision, whole") << int(opSub) << 7.0 << false << 2 << true << "- 7 ";
    QTest::newRow("15 significant digits")
        << int(opNull) << 0.1 + 0.2 << false << 17 << false << "  0.30000000000000000 ";
    QTest::newRow("negative zero") << int(opNull) << -0.0 << false << 2 << false << "  0.00 ";
  }
  void lineText()
  {
    QFETCH(int, Op);
    QFETCH(double, Value);
    QFETCH(bool, Percent);
    QFETCH(int, Precision);
    QFETCH(bool, Auto);
    QFETCH(QString, Text);
    QCOMPARE(TCalculatorQX::LineText(TDisplayRec{TOperator(Op), Value, Percent}, Precision, Auto), Text);
  }

  // 1 + 2 + 3 + 4 = 10 produces five lines, and only the newest three survive.
  void tapeKeepsThreeLines()
  {
    TCalculatorQX C;
    TypeKeys(&C, "K1 K+ K2 K+ K3 K+ K4 Enter");
    QCOMPARE(C.DisplayLines().size(), 3);
    QCOMPARE(Tape(C), (QStringList{"+ 3.00 ", "+ 4.00 ", "= 10.00 "}));
  }

  // Button 7 is drawn as 35 x 29 from (2, 70), so its drawn rect ends at x = 36. The hit area
  // still takes x = 39, while x = 40 falls in the gap. The fourth column of the top row has no
  // button, and points in the display area also give 255.
  void geometryAndHitTest_data()
  {
    QTest::addColumn<QPoint>("Point");
    QTest::addColumn<int>("Button");
    // 204 × 208: cells 40 × 34, buttons from y = 70.
    QTest::newRow("7 top-left corner") << QPoint(2, 70) << 7;
    QTest::newRow("7 last pixel of hit area") << QPoint(39, 101) << 7;
    QTest::newRow("gap after 7") << QPoint(40, 80) << 255;
    QTest::newRow("8") << QPoint(45, 75) << 8;
    QTest::newRow("= bottom right") << QPoint(170, 180) << 17;
    QTest::newRow("empty cell right of +") << QPoint(170, 80) << 255;
    QTest::newRow("display") << QPoint(50, 20) << 255;
  }
  // The same size is set for every row, so the expected rects for button 7 and the display are
  // constant.
  void geometryAndHitTest()
  {
    QFETCH(QPoint, Point);
    QFETCH(int, Button);
    TCalculatorQX C;
    C.resize(204, 208);
    QCOMPARE(C.ButtonRect(7), QRect(2, 70, 35, 29));
    QCOMPARE(C.DisplayRect(), QRect(2, 2, 200, 66));
    QCOMPARE(int(C.XYToButton(Point.x(), Point.y())), Button);
  }

  // Pressing records ButtonDown and takes focus. The button fires on release even if the mouse has
  // moved, and ButtonDown returns to 255. Then 7 + 2 = 9, with the click on the empty cell
  // ignored.
  void mouseWorksTheButtonPressed()
  {
    TCalculatorQX C;
    C.resize(204, 208);
    C.show();
    QVERIFY(QTest::qWaitForWindowExposed(&C));
    const QPoint Seven = C.ButtonRect(7).center(), Plus = C.ButtonRect(10).center();
    QTest::mousePress(&C, Qt::LeftButton, {}, Seven);
    QCOMPARE(int(C.ButtonDown()), 7);
    QVERIFY(C.Focused());
    // Released elsewhere, the pressed button still counts.
    QTest::mouseRelease(&C, Qt::LeftButton, {}, Plus);
    QCOMPARE(C.FloatValue(), 7.0);
    QCOMPARE(int(C.ButtonDown()), 255);
    QTest::mouseClick(&C, Qt::LeftButton, {}, Plus);
    QTest::mouseClick(&C, Qt::LeftButton, {}, C.ButtonRect(2).center());
    QTest::mouseClick(&C, Qt::LeftButton, {}, QPoint(170, 80)); // no button there
    QTest::mouseClick(&C, Qt::LeftButton, {}, C.ButtonRect(17).center());
    QCOMPARE(C.FloatValue(), 9.0);
  }

  // Repaints without a change reuse the cached image. A keystroke or a change to the look
  // invalidates it, and the next repaint renders exactly once more.
  void renderedOnlyAfterAChange()
  {
    TCalculatorQX C;
    C.resize(200, 200);
    C.show();
    QVERIFY(QTest::qWaitForWindowExposed(&C));
    C.repaint();
    const int Renders = C.CacheRenders();
    QVERIFY(C.CacheValid());
    C.repaint();
    C.repaint();
    QCOMPARE(C.CacheRenders(), Renders);
    TypeKeys(&C, "K5");
    QVERIFY(!C.CacheValid());
    C.repaint();
    QCOMPARE(C.CacheRenders(), Renders + 1);
    C.CalculatorLook().SetButtonColor(Qt::darkBlue);
    QVERIFY(!C.CacheValid());
    C.repaint();
    QCOMPARE(C.CacheRenders(), Renders + 2);
    // The cache is what the control shows: a digit button is drawn in its colour.
    const QColor Mid =
        C.Cache().pixelColor(C.ButtonRect(5).center() + QPoint(0, C.ButtonRect(5).height() / 3));
    // The sample is taken a third of the button height below the centre rather than at the centre
    // itself. Blue must exceed red by more than 40 for the dark blue fill to count.
    QVERIFY2(Mid.blue() > Mid.red() + 40, qPrintable(Mid.name()));
  }

  // The button font grows with the widget: 10 points at 200 x 200 and at the popup's 201 x 221,
  // and 15 points at 400 x 300.
  void fontSizesFollowTheSize_data()
  {
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<int>("ButtonPoints");
    QTest::newRow("200") << QSize(200, 200) << 10;
    QTest::newRow("201 x 221 (in the popup)") << QSize(201, 221) << 10;
    QTest::newRow("400 x 300") << QSize(400, 300) << 15;
  }
  void fontSizesFollowTheSize()
  {
    QFETCH(QSize, Size);
    QFETCH(int, ButtonPoints);
    TCalculatorQX C;
    C.resize(Size);
    C.show();
    QVERIFY(QTest::qWaitForWindowExposed(&C));
    C.repaint();
    QCOMPARE(C.CalculatorLook().Font().pointSize(), ButtonPoints);
    // The display font is the largest whose line fits one tape line.
    QFont F = C.CalculatorLook().DisplayAppearance().Font();
    const int LH = C.DisplayLineHeight();
    // Checked from both sides: the chosen size fits DisplayLineHeight and one point more does not,
    // so the display font is the largest that fits.
    QVERIFY(QFontMetrics(F, &C).height() <= LH);
    F.setPointSize(F.pointSize() + 1);
    QVERIFY(QFontMetrics(F, &C).height() > LH);
  }

  // Rounds to four decimal places, with ties going to the even digit: 0.00005 gives 0 and 0.00015
  // gives 0.0002. Negative values round symmetrically. QCOMPARE on doubles is fuzzy, so binary
  // representation noise does not matter.
  void roundResult_data()
  {
    QTest::addColumn<double>("Value");
    QTest::addColumn<double>("Rounded");
    QTest::newRow("1/3") << 1.0 / 3 << 0.3333;
    QTest::newRow("2/3") << 2.0 / 3 << 0.6667;
    QTest::newRow("half to even, down") << 0.00005 << 0.0;
    QTest::newRow("half to even, up") << 0.00015 << 0.0002;
    QTest::newRow("half to even, 2.00025") << 2.00025 << 2.0002;
    QTest::newRow("negative half") << -0.00015 << -0.0002;
    QTest::newRow("above half") << 1.23456 << 1.2346;
    QTest::newRow("whole") << 220.0 << 220.0;
  }
  void roundResult()
  {
    QFETCH(double, Value);
    QFETCH(double, Rounded);
    QCOMPARE(TfPopupCalculatorQX::RoundResult(Value), Rounded);
  }

  // Anything that is not a usable number starts at 0, including null, empty text, non-numeric text
  // and 1e300. Numeric text is parsed.
  void startValue_data()
  {
    QTest::addColumn<QVariant>("Value");
    QTest::addColumn<double>("Start");
    QTest::newRow("null") << QVariant() << 0.0;
    QTest::newRow("empty text") << QVariant(QString()) << 0.0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0.0;
    QTest::newRow("text number") << QVariant(QStringLiteral("12.5")) << 12.5;
    QTest::newRow("integer") << QVariant(42) << 42.0;
    QTest::newRow("beyond currency") << QVariant(1e300) << 0.0;
  }
  void startValue()
  {
    QFETCH(QVariant, Value);
    QFETCH(double, Start);
    QCOMPARE(TfPopupCalculatorQX::StartValue(Value), Start);
  }

  // The popup is 209 x 250. Only x is pulled back so the right edge stays inside the work area:
  // 1024 - 209 = 815, so 816 becomes 815. A y of 700 is kept even though 700 + 250 passes 738.
  void popupPosition_data()
  {
    QTest::addColumn<QPoint>("Anchor");
    QTest::addColumn<QRect>("Work");
    QTest::addColumn<QPoint>("Expected");
    QTest::newRow("fits") << QPoint(100, 50) << QRect(0, 0, 1024, 738) << QPoint(100, 50);
    QTest::newRow("ends exactly at the edge") << QPoint(815, 50) << QRect(0, 0, 1024, 738) << QPoint(815, 50);
    QTest::newRow("one pixel over") << QPoint(816, 50) << QRect(0, 0, 1024, 738) << QPoint(815, 50);
    QTest::newRow("near the right edge") << QPoint(1000, 700) << QRect(0, 0, 1024, 738) << QPoint(815, 700);
  }
  void popupPosition()
  {
    QFETCH(QPoint, Anchor);
    QFETCH(QRect, Work);
    QFETCH(QPoint, Expected);
    QCOMPARE(TfPopupCalculatorQX::PopupPosition(Anchor.x(), Anchor.y(), QSize(209, 250), Work), Expected);
  }

  // The popup opens at 0 for a null box, is 209 x 250, and sits at the box's bottom-left in global
  // coordinates. Typing 7 and then pressing Esc closes it without writing, so the box stays null
  // and unmodified.
  void spaceInEmptyBoxOpensAtZeroAndEscLeavesIt()
  {
    TfBoxDlg F;
    ShowAndFocus(F, F.Number);
    QVERIFY(F.Number->IsNull());
    QStringList SeenTape;
    QSize SeenSize;
    QPoint SeenPos;
    QString SeenStatus;
    const bool Opened = PopupFromBox(QApplication::focusWidget(), [&](TfPopupCalculatorQX *C) {
      SeenTape = Tape(*C->CalculatorQX());
      SeenSize = C->size();
      SeenPos = C->pos();
      SeenStatus = C->AdvOfficeStatusBar1()->findChild<QLabel *>()->text();
      TypeKeys(C->CalculatorQX(), "K7");
      QTest::keyClick(C->CalculatorQX(), Qt::Key_Escape);
    });
    QVERIFY(Opened);
    QCOMPARE(SeenTape, QStringList{"  0.00 "});
    QCOMPARE(SeenSize, QSize(209, 250));
    QCOMPARE(SeenPos, F.Number->mapToGlobal(QPoint(0, F.Number->height())));
    QCOMPARE(SeenStatus, QStringLiteral("Ctrl+Enter - Insert result"));
    QVERIFY(!OpenCalculator());
    QVERIFY(F.Number->IsNull());
    QVERIFY(!F.Number->Modified());
  }

  // Ctrl+Enter writes the displayed value, not a pending sum: after 4 + 2 the box gets 2. From 10,
  // "* 3 =" writes 30, and 1 / 3 writes 0.3333.
  void ctrlEnterWritesTheResult_data()
  {
    QTest::addColumn<QVariant>("Start");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QVariant>("Result");
    QTest::newRow("2 + 3 = from empty") << QVariant() << "K2 K+ K3 Enter" << QVariant(5.0);
    QTest::newRow("1 / 3 = rounded to 4 places") << QVariant() << "K1 K/ K3 Enter" << QVariant(0.3333);
    QTest::newRow("from the box's value") << QVariant(10) << "K* K3 Enter" << QVariant(30.0);
    QTest::newRow("without =") << QVariant(4) << "K+ K2" << QVariant(2.0);
  }
  void ctrlEnterWritesTheResult()
  {
    QFETCH(QVariant, Start);
    QFETCH(QString, Keys);
    QFETCH(QVariant, Result);
    TfBoxDlg F;
    F.Number->SetValue(Start);
    ShowAndFocus(F, F.Number);
    QVERIFY(PopupFromBox(QApplication::focusWidget(), [&](TfPopupCalculatorQX *C) {
      TypeKeys(C->CalculatorQX(), Keys);
      QTest::keyClick(C->CalculatorQX(), Qt::Key_Return, Qt::ControlModifier);
    }));
    QVERIFY(!OpenCalculator());
    QCOMPARE(F.Number->Value().toDouble(), Result.toDouble());
    // Written like typed input: the box can still take it back with Esc.
    QVERIFY(F.Number->Modified());
    F.Number->RevertModification();
    // An integer start comes back as a double after the revert, so the expected value is converted
    // to match.
    QCOMPARE(F.Number->Value(), Start.isNull() ? QVariant() : QVariant(Start.toDouble()));
  }

  // Both ways of leaving discard the entry: 9 was typed and calculated, yet the box keeps 8 and is
  // not marked modified.
  void clickAwayAndStatusPanelLeaveTheBox_data()
  {
    QTest::addColumn<bool>("OnLayer");
    QTest::newRow("click on the layer over the window") << true;
    QTest::newRow("click on the status bar panel") << false;
  }
  void clickAwayAndStatusPanelLeaveTheBox()
  {
    QFETCH(bool, OnLayer);
    TfBoxDlg F;
    F.Number->SetValue(8);
    ShowAndFocus(F, F.Number);
    bool HadLayer = false;
    QVERIFY(PopupFromBox(QApplication::focusWidget(), [&](TfPopupCalculatorQX *C) {
      TypeKeys(C->CalculatorQX(), "K9 Enter");
      // The fade layer must be a visible child of the dialog, and its name must be the prefix
      // followed by exactly five more characters.
      HadLayer = C->FadeForm() && C->FadeForm()->parentWidget() == &F && C->FadeForm()->isVisible() &&
                 C->FadeForm()->objectName().startsWith("FadeFormTfPopupCalculatorQX_") &&
                 C->FadeForm()->objectName().size() == int(strlen("FadeFormTfPopupCalculatorQX_")) + 5;
      if (OnLayer && C->FadeForm())
        QTest::mouseClick(C->FadeForm(), Qt::LeftButton, {}, QPoint(20, 20));
      else
        QTest::mouseClick(C->AdvOfficeStatusBar1()->findChild<QLabel *>(), Qt::LeftButton);
    }));
    QVERIFY(HadLayer);
    QVERIFY(!OpenCalculator());
    QCOMPARE(F.Number->Value(), QVariant(8));
    QVERIFY(!F.Number->Modified());
    // The layer goes away after the popup closes, not at once, so its absence is polled.
    QTRY_VERIFY(!F.findChild<TFadeForm *>());
  }

  // With the dialog 250 px from the right edge of the work area, a 209 px popup would spill over.
  // Its x is clamped to the work area's right edge minus 209, while y stays just below the box.
  void shiftedLeftNearTheRightEdge()
  {
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    TfBoxDlg F;
    ShowAndFocus(F, F.Number);
    F.move(Work.x() + Work.width() - 250, Work.y() + 40);
    // The window manager applies the move asynchronously, so the position is polled before the
    // popup opens.
    QTRY_COMPARE(F.pos().x(), Work.x() + Work.width() - 250);
    QPoint SeenPos;
    QVERIFY(PopupFromBox(QApplication::focusWidget(), [&](TfPopupCalculatorQX *C) {
      SeenPos = C->pos();
      QTest::keyClick(C->CalculatorQX(), Qt::Key_Escape);
    }));
    QCOMPARE(SeenPos.x(), Work.x() + Work.width() - 209);
    QCOMPARE(SeenPos.y(), F.Number->mapToGlobal(QPoint(0, F.Number->height())).y());
  }

  // CanShow needs the box to be visible, editable and enabled. PopupCalculatorCanShow refuses
  // nullptr and a plain QLineEdit.
  void notForReadOnlyHiddenOrDisabledBoxes()
  {
    TDBNumberEditEh Box;
    QVERIFY(!TfPopupCalculatorQX::CanShow(&Box)); // not visible
    Box.show();
    QVERIFY(TfPopupCalculatorQX::CanShow(&Box));
    Box.SetReadOnly(true);
    QVERIFY(!TfPopupCalculatorQX::CanShow(&Box));
    Box.SetReadOnly(false);
    Box.setEnabled(false);
    QVERIFY(!TfPopupCalculatorQX::CanShow(&Box));
    QVERIFY(!PopupCalculatorCanShow(nullptr));
    QLineEdit Plain;
    QVERIFY(!PopupCalculatorCanShow(&Plain));
  }

  // For a grid, CanShow holds only when the current cell is in the numeric column and its in-place
  // editor is visible.
  void gridCellGetsTheResult()
  {
    TFormQX F;
    F.resize(300, 200);
    QStandardItemModel Model(3, 2);
    for (int R = 0; R < 3; ++R) {
      Model.setData(Model.index(R, 0), QStringLiteral("Row %1").arg(R));
      Model.setData(Model.index(R, 1), 1.5 * (R + 1));
    }
    auto *Grid = new TDBGridEh(&F);
    Grid->setGeometry(5, 5, 290, 190);
    Grid->setModel(&Model);
    F.Loaded();
    ShowAndFocus(F, Grid);
    Grid->setCurrentIndex(Model.index(1, 0));
    Grid->edit(Model.index(1, 0));
    QVERIFY(!TfPopupCalculatorQX::CanShow(Grid)); // a text column
    Grid->setCurrentIndex(Model.index(1, 1));
    QVERIFY(!TfPopupCalculatorQX::CanShow(Grid)); // no in-place editor
    Grid->edit(Model.index(1, 1));
    QTRY_VERIFY(Grid->InplaceEditorVisible());
    QVERIFY(TfPopupCalculatorQX::CanShow(Grid));
    const QRect Cell = Grid->visualRect(Model.index(1, 1));
    QPoint SeenPos;
    QStringList SeenTape;
    bool Opened = false;
    // Popup blocks in its modal loop, so this timer runs the checks inside that loop. The cell
    // starts at 1.5 * 2 = 3, and "* 2 =" then Ctrl+Enter writes 6 back to the model.
    QTimer::singleShot(50, [&] {
      TfPopupCalculatorQX *C = OpenCalculator();
      if (!C)
        return;
      Opened = true;
      SeenPos = C->pos();
      SeenTape = Tape(*C->CalculatorQX());
      TypeKeys(C->CalculatorQX(), "K* K2 Enter");
      QTest::keyClick(C->CalculatorQX(), Qt::Key_Return, Qt::ControlModifier);
    });
    TfPopupCalculatorQX::Popup(Grid);
    QVERIFY(Opened);
    QCOMPARE(SeenTape, QStringList{"  3.00 "});
    // The popup sits under the cell. QRect::bottom is the cell's last pixel row, hence the + 1,
    // and the point is mapped through the viewport because visualRect is in viewport coordinates.
    QCOMPARE(SeenPos, Grid->viewport()->mapToGlobal(QPoint(Cell.left(), Cell.bottom() + 1)));
    QCOMPARE(Model.data(Model.index(1, 1)).toDouble(), 6.0);
  }
};

// The full QApplication is used because these tests create and show widgets.
QTEST_MAIN(TestCalculatorQX)
#include "tst_uCalculatorQX.moc"
