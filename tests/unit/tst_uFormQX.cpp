// The base form driven as a user drives it: real windows, real key and wheel
// events, offscreen.
#include "DBCtrlsEh.h"
#include "DBGridEh.h"
#include "TBitBtn.h"
#include "TIniFile.h"
#include "TScopedOverride.h"
#include "uFormPlacementFile.h"
#include "uFormQX.h"
#include "uPopupCalculatorHook.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {
// A small dialog: three boxes in a column and an OK button.
class TfTestDlg : public TFormQX
{
  Q_OBJECT
public:
  // The geometry is fixed, so the focus order and wheel positions in the tests are fixed too.
  // Loaded runs after all four controls are created and placed.
  explicit TfTestDlg(QWidget *AOwner = nullptr) : TFormQX(AOwner)
  {
    resize(300, 220);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(10, 10, 120, 22);
    Number = new TDBNumberEditEh(this);
    Number->setObjectName("Number");
    Number->setGeometry(10, 40, 120, 22);
    // 5 is the starting value the Esc, wheel and calculator tests compare against.
    Number->SetValue(5);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setGeometry(10, 70, 200, 60);
    Button = new TBitBtn(QStringLiteral("OK"), this);
    Button->setObjectName("BtnPress");
    Button->setGeometry(10, 140, 75, 25);
    // Clicks counts each clicked signal, so a key that pressed the button twice would show 2.
    connect(Button, &QPushButton::clicked, this, [this] { ++Clicks; });
    Loaded();
  }
  QLineEdit *Edit1;
  TDBNumberEditEh *Number;
  QPlainTextEdit *Memo;
  TBitBtn *Button;
  int Clicks = 0;
  int AfterShownCount = 0;

protected:
  // Only counts the calls; afterShownRunsOnceFromPostedEvent checks when and how often it runs.
  void AfterShown() override { ++AfterShownCount; }
};

// open() shows the dialog window-modal without blocking, unlike exec. The focus arrives
// asynchronously after activation, hence QTRY_VERIFY.
void ShowAndFocus(TFormQX &F, QWidget *AFocus)
{
  F.open(); // window-modal, like a dialog the program shows
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  F.activateWindow();
  AFocus->setFocus();
  QTRY_VERIFY(AFocus->hasFocus());
}
} // namespace

class TestFormQX : public QObject
{
  Q_OBJECT
private slots:
  // Return moves on to Number, whose inner widget holds the focus, so ControlOf maps it back to
  // the number box. Up then returns to Edit1, and neither key closes the window.
  void enterMovesForwardAndUpBack()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Edit1);
    QTest::keyClick(F.Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget() ? F.ControlOf(QApplication::focusWidget()) : nullptr,
             static_cast<QWidget *>(F.Number));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(F.Edit1));
    QVERIFY(F.isVisible());
  }

  // Esc closes the window, resets Res from true to false, and ends with Rejected.
  void escClosesUnconfirmed()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Edit1);
    F.SetRes(true);
    QTest::keyClick(F.Edit1, Qt::Key_Escape);
    QVERIFY(!F.isVisible());
    QVERIFY(!F.Res());
    QCOMPARE(F.result(), int(QDialog::Rejected));
  }

  // Typing 7 marks the box modified. The first Esc only restores 5 and leaves the window open; the
  // second Esc closes it.
  void escInModifiedDataBoxRevertsFirst()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Number);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QVERIFY(F.Number->Modified());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(F.isVisible());
    QCOMPARE(F.Number->Value(), QVariant(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!F.isVisible());
  }

  // OnUpdateData sees the new value, 42, before the window closes. Afterwards Res is true, the
  // result is Accepted and the box is no longer modified.
  void ctrlEnterCommitsAndConfirms()
  {
    TfTestDlg F;
    QVariant Committed;
    F.Number->OnUpdateData = [&] { Committed = F.Number->Value(); };
    ShowAndFocus(F, F.Number);
    QLineEdit *Inner = F.Number->findChild<QLineEdit *>();
    // Selecting all makes the typed 42 replace the 5 instead of being appended to it.
    Inner->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "42");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!F.isVisible());
    QVERIFY(F.Res());
    QCOMPARE(F.result(), int(QDialog::Accepted));
    QCOMPARE(Committed, QVariant(42));
    QVERIFY(!F.Number->Modified());
  }

  // With both switches off, neither Ctrl+Enter nor Esc closes the window, and Res stays false.
  void ctrlEnterSwitchedOffDoesNothing()
  {
    TfTestDlg F;
    F.SetCtrlEnterClose(false);
    F.SetEscClose(false);
    ShowAndFocus(F, F.Edit1);
    QTest::keyClick(F.Edit1, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(F.Edit1, Qt::Key_Escape);
    QVERIFY(F.isVisible());
    QVERIFY(!F.Res());
  }

  void enterOnButtonPressesIt_data()
  {
    QTest::addColumn<bool>("autoDefault");
    QTest::newRow("a dialog's auto-default button") << true;
    QTest::newRow("a button that is no default button") << false;
  }
  // Return on the button clicks it exactly once whether it is auto-default or not. Focus stays on
  // the button and the dialog does not close.
  void enterOnButtonPressesIt()
  {
    QFETCH(bool, autoDefault);
    TfTestDlg F;
    F.Button->setAutoDefault(autoDefault);
    ShowAndFocus(F, F.Button);
    QTest::keyClick(F.Button, Qt::Key_Return);
    QCOMPARE(F.Clicks, 1);
    QVERIFY(F.Button->hasFocus());
    QVERIFY(F.isVisible());
  }

  // Neither Left nor Right clicks the button, while Up moves the focus away.
  void leftRightStayOnBitmapButton()
  {
    // Left and Right do not move the focus away from a bitmap button; Up and
    // Down do.
    TfTestDlg F;
    ShowAndFocus(F, F.Button);
    QTest::keyClick(F.Button, Qt::Key_Left);
    QVERIFY(F.Button->hasFocus());
    QTest::keyClick(F.Button, Qt::Key_Right);
    QVERIFY(F.Button->hasFocus());
    QCOMPARE(F.Clicks, 0);
    QTest::keyClick(F.Button, Qt::Key_Up);
    QVERIFY(!F.Button->hasFocus());
  }

  // With 100 lines, ten Down presses must move the scroll bar off 0 while the focus stays in the
  // memo.
  void readOnlyMemoScrollsWithArrows()
  {
    // A memo that only shows text keeps its arrow keys: they scroll it.
    TfTestDlg F;
    QStringList Lines;
    for (int I = 0; I < 100; ++I)
      Lines << QStringLiteral("line %1 of a long report").arg(I);
    F.Memo->setPlainText(Lines.join(u'\n'));
    F.Memo->setReadOnly(true);
    ShowAndFocus(F, F.Memo);
    for (int I = 0; I < 10; ++I)
      QTest::keyClick(F.Memo, Qt::Key_Down);
    QVERIFY(F.Memo->hasFocus());
    QVERIFY(F.Memo->verticalScrollBar()->value() > 0);
    QTest::keyClick(F.Memo, Qt::Key_Up);
    QTest::keyClick(F.Memo, Qt::Key_Left);
    QTest::keyClick(F.Memo, Qt::Key_Right);
    QVERIFY(F.Memo->hasFocus());
  }

  void everyWayOfClosingRunsTheCloseHandling_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("own OK button: done") << "done" << int(QDialog::Accepted);
    QTest::newRow("accept") << "accept" << int(QDialog::Accepted);
    QTest::newRow("reject") << "reject" << int(QDialog::Rejected);
    QTest::newRow("Esc") << "esc" << int(QDialog::Rejected);
    QTest::newRow("Ctrl+Enter") << "ctrlenter" << int(QDialog::Accepted);
  }
  void everyWayOfClosingRunsTheCloseHandling()
  {
    QFETCH(QString, how);
    QFETCH(int, result);
    TfTestDlg F;
    int Closes = 0;
    bool Refuse = true;
    // Setting Action to caNone refuses the close. Closes counts every time the handler runs.
    F.OnClose = [&](TCloseAction &Action) {
      ++Closes;
      if (Refuse)
        Action = caNone;
    };
    auto CloseIt = [&] {
      if (how == QLatin1String("done"))
        F.done(QDialog::Accepted);
      else if (how == QLatin1String("accept"))
        F.accept();
      else if (how == QLatin1String("reject"))
        F.reject();
      else if (how == QLatin1String("esc"))
        QTest::keyClick(F.Edit1, Qt::Key_Escape);
      else
        QTest::keyClick(F.Edit1, Qt::Key_Return, Qt::ControlModifier);
    };
    int Shown = 0;
    // The zero timer fires inside ShowModal's event loop. The first attempt is refused and the
    // window stays visible; the second is let through and ends ShowModal.
    QTimer::singleShot(0, &F, [&] {
      ++Shown;
      F.Edit1->setFocus();
      // A close handler that refuses keeps the window open.
      CloseIt();
      QVERIFY(F.isVisible());
      Refuse = false;
      CloseIt();
    });
    const int Answer = F.ShowModal();
    QCOMPARE(Shown, 1);
    // Two handler calls show that both the refused and the accepted attempt went through the close
    // handling.
    QCOMPARE(Closes, 2);
    QCOMPARE(Answer, result);
    QVERIFY(!F.isVisible());
  }

  // In an editable memo, Return inserts a line break and Up stays inside, giving "a\nb" with the
  // focus unchanged.
  void memoKeepsEnterAndUpDown()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Memo);
    QTest::keyClicks(F.Memo, "a");
    QTest::keyClick(F.Memo, Qt::Key_Return);
    QTest::keyClicks(F.Memo, "b");
    QTest::keyClick(F.Memo, Qt::Key_Up);
    QCOMPARE(F.Memo->toPlainText(), QStringLiteral("a\nb"));
    QVERIFY(F.Memo->hasFocus());
  }

  void shiftLeftStaysWithControl()
  {
    TfTestDlg F;
    int KeyDowns = 0;
    // Adds 1 for each Left key that reaches the form's key-down handler.
    F.OnKeyDown = [&](int &Key, Qt::KeyboardModifiers) { KeyDowns += Key == Qt::Key_Left; };
    ShowAndFocus(F, F.Edit1);
    QTest::keyClicks(F.Edit1, "abc");
    const int Before = KeyDowns;
    // After typing "abc" the cursor is at the end, so Shift+Left selects "c". The form's handler
    // never sees this key.
    QTest::keyClick(F.Edit1, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(KeyDowns, Before);
    QCOMPARE(F.Edit1->selectedText(), QStringLiteral("c"));
    QVERIFY(F.Edit1->hasFocus());
  }

  void lockedKeysAreIgnored()
  {
    // A window's key-down handler may consume a key before the rules run.
    TfTestDlg F;
    // Setting Key to 0 consumes Esc, so the close rule never runs.
    F.OnKeyDown = [](int &Key, Qt::KeyboardModifiers) {
      if (Key == Qt::Key_Escape)
        Key = 0;
    };
    ShowAndFocus(F, F.Edit1);
    QTest::keyClick(F.Edit1, Qt::Key_Escape);
    QVERIFY(F.isVisible());
  }

  void ignoreKeyEventHasLastWord()
  {
    TfTestDlg F;
    // Result = true tells the form to leave Return in Edit1 alone, so the focus does not move.
    F.OnIgnoreKeyDown = [&](QWidget *WC, int Key, bool &Result) {
      if (WC == F.Edit1 && Key == Qt::Key_Return)
        Result = true;
    };
    ShowAndFocus(F, F.Edit1);
    QTest::keyClick(F.Edit1, Qt::Key_Return);
    QVERIFY(F.Edit1->hasFocus());
  }

  void wheelOverUnfocusedNumberBox()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Edit1);
    QWidget *Target = F.Number->findChild<QLineEdit *>();
    const QPoint Local = Target->rect().center();
    // One wheel notch upwards (120) is sent to the inner line edit of the unfocused number box.
    QWheelEvent Wheel(QPointF(Local), QPointF(Target->mapToGlobal(Local)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Target, &Wheel);
    // The wheel moves the focus to the number box and raises its value from 5 to 6.
    QVERIFY(F.ControlOf(QApplication::focusWidget()) == F.Number);
    QCOMPARE(F.Number->Value(), QVariant(6));
  }

  void spaceAndKAskTheCalculator()
  {
    TfTestDlg F;
    QList<QWidget *> Popped;
    {
      // The first function accepts every widget, and the second records the widget it is shown
      // for. The override ends with the block.
      TScopedOverride Calculator(PopupCalculatorHookSlot(),
                                 {[](QWidget *) { return true; }, [&](QWidget *C) { Popped << C; }});
      ShowAndFocus(F, F.Number);
      QTest::keyClicks(QApplication::focusWidget(), "k");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Both "k" and Space open the calculator for the number box, and neither key changes the value
    // of 5.
    QCOMPARE(Popped, (QList<QWidget *>{F.Number, F.Number}));
    QCOMPARE(F.Number->Value(), QVariant(5));
  }

  void spaceInEmptyGridCellAsksTheCalculator_data()
  {
    QTest::addColumn<QString>("typed"); // before the Space
    QTest::addColumn<bool>("popped");
    QTest::newRow("empty cell") << "" << true;
    QTest::newRow("cell with text") << "12" << false;
  }
  // Row (0,0) holds an empty string. Space in its inline editor opens the calculator only while
  // the cell is empty.
  void spaceInEmptyGridCellAsksTheCalculator()
  {
    QFETCH(QString, typed);
    QFETCH(bool, popped);
    TfTestDlg F;
    QStandardItemModel Model(2, 1);
    Model.setItem(0, 0, new QStandardItem(QString()));
    auto *G = new TDBGridEh(&F);
    G->setGeometry(10, 170, 200, 40);
    G->setModel(&Model);
    G->show();
    QList<QWidget *> Popped;
    // Held in an optional so the hook can be removed right after the Space, before the checks run.
    std::optional<TScopedOverride<TPopupCalculatorHook>> Calculator;
    Calculator.emplace(PopupCalculatorHookSlot(), TPopupCalculatorHook{[](QWidget *) { return true; },
                                                                       [&](QWidget *C) { Popped << C; }});
    ShowAndFocus(F, G);
    G->setCurrentIndex(Model.index(0, 0));
    G->edit(Model.index(0, 0));
    QTRY_VERIFY(G->InplaceEditorVisible());
    // The focused widget is the inline editor, not the grid itself.
    QWidget *Editor = QApplication::focusWidget();
    QVERIFY(Editor && Editor != G);
    if (!typed.isEmpty())
      QTest::keyClicks(Editor, typed);
    QTest::keyClick(Editor, Qt::Key_Space);
    Calculator.reset();
    QCOMPARE(Popped.size(), popped ? 1 : 0);
    if (popped)
      QCOMPARE(Popped.first(), static_cast<QWidget *>(G));
    else
      QCOMPARE(qobject_cast<QLineEdit *>(Editor)->text(), typed + " ");
  }

  void ellipsisBoxOpensPickerWhenEmpty_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    // Each row gives the box's text, whether it is read-only, the key pressed and the expected
    // number of picker clicks.
    QTest::newRow("space, empty") << "" << false << int(Qt::Key_Space) << 1;
    QTest::newRow("enter, empty") << "" << false << int(Qt::Key_Return) << 1;
    QTest::newRow("space, text, writable types") << "x" << false << int(Qt::Key_Space) << 0;
    // Read-only text cannot take a typed space, so Space opens the picker even though the box is
    // not empty.
    QTest::newRow("space, text, read-only") << "x" << true << int(Qt::Key_Space) << 1;
  }
  void ellipsisBoxOpensPickerWhenEmpty()
  {
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, key);
    QFETCH(int, clicks);
    TFormQX F;
    auto *E = new TDBEditEh(&F);
    E->AddEditButton(ebsEllipsisEh);
    E->SetDataText(text);
    E->setReadOnly(readOnly);
    new QLineEdit(&F);
    int Clicks = 0;
    // H = true marks the click as handled.
    QObject::connect(E, &TDBEditEh::EditButtonClick, [&](int, bool &H) {
      ++Clicks;
      H = true;
    });
    ShowAndFocus(F, E);
    QTest::keyClick(E, Qt::Key(key));
    QCOMPARE(Clicks, clicks);
    if (!clicks)
      QCOMPARE(E->text(), text + " ");
  }

  // A close sent by the program keeps Res as it was set, and does not count as a click on the
  // system close button.
  void caption_closeLeavesResFalse()
  {
    TfTestDlg F;
    ShowAndFocus(F, F.Edit1);
    F.SetRes(true);
    QCloseEvent E;
    QCoreApplication::sendEvent(&F, &E); // not spontaneous: the program's own close
    QVERIFY(F.Res());
    QVERIFY(!F.ClickedSysBtnClose());
  }

  void afterShownRunsOnceFromPostedEvent()
  {
    TfTestDlg F;
    F.show();
    // show only posts AfterShown; it runs once the posted event is delivered.
    QCOMPARE(F.AfterShownCount, 0); // posted, not called
    QTRY_COMPARE(F.AfterShownCount, 1);
    F.hide();
    F.show();
    // Hiding and showing again, then waiting, does not run AfterShown a second time.
    QTest::qWait(20);
    QCOMPARE(F.AfterShownCount, 1);
  }

  void centringArithmetic_data()
  {
    QTest::addColumn<QRect>("previous");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("work");
    QTest::addColumn<QPoint>("expected");
    const QRect Work(0, 0, 1024, 768);
    // The dialog is 100 × 100 larger than the previous window, so it moves 50 left and 50 up:
    // (250, 150).
    QTest::newRow("400 over 300: 50 to the left")
        << QRect(300, 200, 300, 200) << QSize(400, 300) << Work << QPoint(250, 150);
    // 800 − 50 = 750, and 750 + 400 passes 1024, so x becomes 1024 − 400 = 624.
    QTest::newRow("right overhang moved back")
        << QRect(800, 100, 300, 200) << QSize(400, 300) << Work << QPoint(624, 50);
    // 600 − 50 = 550, and 550 + 300 passes 768, so y becomes 768 − 300 = 468.
    QTest::newRow("bottom overhang moved back")
        << QRect(100, 600, 300, 200) << QSize(400, 300) << Work << QPoint(50, 468);
    // At 1100 wide the window cannot fit, so x keeps 800 − 150 = 400.
    QTest::newRow("wider than the work area: left alone")
        << QRect(800, 100, 300, 200) << QSize(1100, 300) << Work << QPoint(400, 50);
    // (301 − 400) / 2 = −49.5 becomes −49, and the negative position is kept.
    QTest::newRow("odd difference rounds toward zero")
        << QRect(0, 0, 301, 201) << QSize(400, 300) << Work << QPoint(-49, -49);
  }
  void centringArithmetic()
  {
    QFETCH(QRect, previous);
    QFETCH(QSize, size);
    QFETCH(QRect, work);
    QFETCH(QPoint, expected);
    QCOMPARE(TFormQX::CentredPosition(previous, size, work), expected);
  }

  void monitorClamps_data()
  {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("expected");
    // Work area 1024 × 728 below a 40-pixel bar at the top.
    QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
    // A window that starts 10 pixels before the right end is moved to the left edge, 0.
    QTest::newRow("left edge 10 before the right end")
        << QRect(1014, 100, 300, 200) << QRect(0, 100, 300, 200);
    QTest::newRow("left of the work area") << QRect(-50, 100, 300, 200) << QRect(0, 100, 300, 200);
    QTest::newRow("above the work area") << QRect(100, 10, 300, 200) << QRect(100, 40, 300, 200);
    // A top too close to the bottom moves to the work area's top, 40.
    QTest::newRow("top near the bottom") << QRect(100, 760, 300, 200) << QRect(100, 40, 300, 200);
    // A window taller than the work area is cut to 728.
    QTest::newRow("taller than the work area") << QRect(100, 40, 300, 900) << QRect(100, 40, 300, 728);
  }
  void monitorClamps()
  {
    QFETCH(QRect, window);
    QFETCH(QRect, expected);
    QCOMPARE(TFormQX::KeptOnMonitor(window, QRect(0, 40, 1024, 728)), expected);
  }

  void dialogCentredOverActiveWindow()
  {
    TFormQX Main;
    // With poDesigned the main window keeps the geometry given here.
    Main.SetPosition(poDesigned);
    Main.setGeometry(200, 150, 300, 200);
    Main.show();
    QVERIFY(QTest::qWaitForWindowActive(&Main));
    TFormQX Dlg;
    Dlg.resize(400, 300);
    // Loaded is called while Main is the active window, which is how the dialog learns what to
    // centre over.
    Dlg.Loaded();
    QCOMPARE(Dlg.BylAktivniForm(), static_cast<QWidget *>(&Main));
    QVERIFY(Dlg.CentrovatPoziciFormulare());
    Dlg.show();
    // Centring uses Main's frame geometry: 100 × 100 larger gives 50 left and 50 up.
    QCOMPARE(Dlg.pos(), QPoint(Main.frameGeometry().left() - 50, Main.frameGeometry().top() - 50));
  }

  void shownWindowKeptOnMonitor()
  {
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    TFormQX F;
    F.SetPosition(poDesigned);
    // Starts 10 pixels before the right end and 100 pixels taller than the work area.
    F.setGeometry(Work.right() - 10, Work.top() + 10, 200, Work.height() + 100);
    F.show();
    QCOMPARE(F.pos().x(), Work.left());
    // The shown window follows the monitorClamps rules: moved to the left edge, and its frame
    // height cut to the work area.
    QCOMPARE(F.frameGeometry().height(), Work.height());
  }

  void placementFileRoundTrip()
  {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("state.ini");
    // Points the placement file at the temporary folder for this test only.
    TScopedOverride StateFile(TFormQX::FormStateFileNameSlot(), File);
    {
      TfTestDlg F;
      F.show();
      F.resize(333, 222);
      QResizeEvent E(QSize(333, 222), QSize(300, 220));
      QCoreApplication::sendEvent(&F, &E);
      // Only a user's resize counts; mark it as the window manager would.
      F.setWindowState(Qt::WindowNoState);
      QVERIFY(!F.FormPositionSizeChange());
      QWindowStateChangeEvent S(Qt::WindowMinimized);
      QCoreApplication::sendEvent(&F, &S);
      F.close();
    }
    TIniFile Ini(File);
    // The section name is the class name plus "_FormPosition".
    QVERIFY(Ini.SectionExists("TfTestDlg_FormPosition"));
    Ini.WriteInteger("TfTestDlg_FormPosition", "width", 350);
    Ini.WriteInteger("TfTestDlg_FormPosition", "height", 250);
    // The saved width and height are replaced in the file, so the next dialog must show 350 × 250
    // instead of its own 300 × 220.
    Ini.UpdateFile();
    {
      TfTestDlg F;
      F.show();
      QCOMPARE(F.size(), QSize(350, 250));
    }
  }

  void unsavedPlacementIsLoggedAndTheWindowCloses()
  {
    // The placement file cannot be written (its folder is a file): the window
    // still closes, and the reason is not lost.
    QTemporaryDir Dir;
    const QString NotAFolder = Dir.filePath("not-a-folder");
    QVERIFY(QFile(NotAFolder).open(QIODevice::WriteOnly));
    std::optional<TScopedOverride<QString>> StateFile;
    // The path leads through a regular file, so the placement cannot be written.
    StateFile.emplace(TFormQX::FormStateFileNameSlot(), NotAFolder + "/state.ini");
    TfTestDlg F;
    F.show();
    QWindowStateChangeEvent S(Qt::WindowMinimized);
    QCoreApplication::sendEvent(&F, &S);
    // The warning must appear and name the file; QTest fails the test otherwise.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Window placement not saved: .*state\\.ini"));
    F.close();
    // The override is dropped only after close, so the failed save uses the bad path.
    StateFile.reset();
    QVERIFY(!F.isVisible());
  }

  void storedPlacementKeys()
  {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("state.ini");
    // Every field is given, and a negative left is allowed.
    const TStoredPlacement All{.Top = 12, .Left = -40, .Height = 300, .Width = 500, .WindowState = 2};
    {
      TIniFile Ini(File);
      WriteStoredPlacement(Ini, "TfX_FormPosition", All);
      Ini.UpdateFile();
    }
    QCOMPARE(ReadStoredPlacement(TIniFile(File), "TfX_FormPosition"), All);
    // The keys as files written by earlier versions have them, in their order.
    QFile F(File);
    QVERIFY(F.open(QIODevice::ReadOnly));
    // Keys are written in this order with CR LF line ends, all lower case except WindowState.
    QCOMPARE(F.readAll(),
             QByteArray(
                 "[TfX_FormPosition]\r\ntop=12\r\nleft=-40\r\nheight=300\r\nwidth=500\r\nWindowState=2\r\n"));
    F.close();

    // Only the parts given are written; the others stay as the file has them.
    {
      TIniFile Ini(File);
      // Only WindowState is given, so only that key is rewritten; the other four keep what All
      // wrote.
      WriteStoredPlacement(Ini, "TfX_FormPosition", TStoredPlacement{.WindowState = 0});
      Ini.UpdateFile();
    }
    TStoredPlacement Expected = All;
    Expected.WindowState = 0;
    QCOMPARE(ReadStoredPlacement(TIniFile(File), "TfX_FormPosition"), Expected);

    // What is not a whole number is not there.
    QVERIFY(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // "TOP = 7 " still reads as Top 7, despite the upper case and spaces, while "x" and an empty
    // value leave left and width unset.
    F.write("[TfX_FormPosition]\r\nTOP = 7 \r\nleft=x\r\nwidth=\r\n");
    F.close();
    QCOMPARE(ReadStoredPlacement(TIniFile(File), "TfX_FormPosition"), TStoredPlacement{.Top = 7});
  }

  void releaseMarksDestroying()
  {
    // QPointer turns null when the form is deleted, which is how the final check sees the deferred
    // deletion.
    QPointer<TFormQX> F = new TFormQX;
    F->Release();
    QVERIFY(F->FormDestroying());
    // RemoveCMRelease reports that a release was pending and withdraws it, clearing
    // FormDestroying.
    QVERIFY(F->RemoveCMRelease());
    QVERIFY(!F->FormDestroying());
    F->Release();
    QTRY_VERIFY(F.isNull());
  }

  void fadeFormNamesAndCovers()
  {
    TFormQX F;
    F.resize(200, 100);
    TFadeForm *A = TFormQX::ShowFadeForm(&F, 100, "X");
    TFadeForm *B = TFormQX::ShowFadeForm(&F, 100, "X");
    TFadeForm *C = TFormQX::ShowFadeForm(&F, 100, "-bad name");
    QCOMPARE(A->objectName(), QStringLiteral("FadeFormX"));
    // A second "X" and the invalid "-bad name" both get numbered names, in creation order.
    QCOMPARE(B->objectName(), QStringLiteral("adeForm1"));
    QCOMPARE(C->objectName(), QStringLiteral("adeForm2"));
    // The fade form covers the whole client area of the form it is shown on.
    QCOMPARE(A->geometry(), F.rect());
    const QRegion R = TFadeForm::FadeRegion(QSize(200, 100));
    // The region rounds the top corners and leaves the bottom corners square.
    QVERIFY(!R.contains(QPoint(0, 0))); // rounded top corner
    QVERIFY(R.contains(QPoint(0, 99))); // square bottom corner
    QVERIFY(R.contains(QPoint(199, 99)));
  }

  void outsideMainWindowArea_data()
  {
    QTest::addColumn<QRect>("form");
    QTest::addColumn<bool>("exceeds");
    QTest::newRow("inside") << QRect(10, 10, 300, 300) << false;
    // The form lies wholly right of the 400 × 400 window: 300 × 300 = 90 000 pixels outside does
    // not exceed the limit, and one row taller does.
    QTest::newRow("90 000 outside is not more") << QRect(400, 0, 300, 300) << false;
    QTest::newRow("90 001 outside") << QRect(400, 0, 300, 301) << true;
  }
  void outsideMainWindowArea()
  {
    QFETCH(QRect, form);
    QFETCH(bool, exceeds);
    QCOMPARE(TFormQX::OutsideAreaExceeds(form, QRect(0, 0, 400, 400)), exceeds);
  }

  void houseFontAndSection()
  {
    TfTestDlg F;
    // The house font is 11 pixels. The section name is the class name, and SectionName adds "_"
    // and the part.
    QCOMPARE(F.font().pixelSize(), 11);
    QCOMPARE(F.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(F.IniSectionName(), QStringLiteral("TfTestDlg"));
    QCOMPARE(F.SectionName("FormPosition"), QStringLiteral("TfTestDlg_FormPosition"));
    QVERIFY(F.EscClose());
    QVERIFY(F.CtrlEnterClose());
    QVERIFY(!F.Res());
    // Asking for a bitmap that does not exist returns -1.
    QCOMPARE(F.LoadBitmapFromRes("no_such_bitmap"), -1);
  }
};

// As in the navigator test, QTEST_MAIN builds the application, and the moc include compiles the
// Q_OBJECT classes of this file.
QTEST_MAIN(TestFormQX)
#include "tst_uFormQX.moc"
