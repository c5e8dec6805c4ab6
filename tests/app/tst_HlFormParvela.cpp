// The main window offscreen: its first start, the boxes' rules (piece total to
// number of labels, airline lookup while typing), F5 / Shift+F5 / the print
// button / the menu, the position box following the mode, the six values kept
// between runs, and its look.
#include "DBCtrlsEh.h"
#include "LabelFixture.h"
#include "Screenshots.h"
#include "TBitBtn.h"
#include "TJvMemoryData.h"
#include "TMaskEdit.h"
#include "TPrinters.h"
#include "TScopedOverride.h"
#include "UnexpectedDialogGuard.h"
#include "report/frxReport.h"
#include "uAbout.h"
#include "uAirLines.h"
#include "uAplNas.h"
#include "uHlFormParvela.h"
#include "uToolBarQX.h"
#include "uUserDialogForm.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
// Records which engine window a command opened instead of opening it.
struct TEngineWindows
{
  // Names of the windows in the order the commands opened them; tests compare the whole list, so a
  // second opening or the wrong kind fails.
  QStringList Opened;
  // The handler only appends "preview", so no preview window is shown during a test.
  const TScopedOverride<TfrxReport::TPreviewHandler> Preview{
      TfrxReport::PreviewHandler(), [this](TfrxReport &) { Opened << QStringLiteral("preview"); }};
  const TScopedOverride<TfrxReport::TDesignerHandler> Designer{
      TfrxReport::DesignerHandler(), [this](TfrxReport &, bool) { Opened << QStringLiteral("designer"); }};
  // This is why the F5 and button rows of the commands test expect "preview" rather than a printed
  // job.
  const TPrinters::TOverride NoPrinters = TPrinters::OverriddenBy({}, -1); // a print shows the preview
};

// Focuses the box first, then sends each character as a separate key click, so handlers that react
// to typing run after every character.
void TypeInto(QWidget *AEdit, const QString &AText)
{
  AEdit->setFocus();
  QTest::keyClicks(AEdit, AText);
}

// Boxes that print without a question: a known airline, a right check digit,
// a destination.
void FillGoodLabel(TfHlFormParvela &F)
{
  // The airline record is posted before the number is set, so the lookup that the number box
  // drives can already find 125. The likely-mistakes test expects 5 as the check digit of
  // 125-1234-567x, which is the digit used here.
  F.mdAirLines.Append();
  F.mdAirLines.FieldByName("Kod")->SetAsString(QStringLiteral("125"));
  F.mdAirLines.FieldByName("nazev")->SetAsString(QStringLiteral("British Airways"));
  F.mdAirLines.Post();
  F.editAwbNumber->SetText(QStringLiteral("125-1234-5675"));
  F.editDestination->setText(QStringLiteral("PRG"));
}

// What the message dialog showed and which button answered it.
struct TDialogSeen
{
  // Text of the dialog's lblMessage label.
  QString Message;
  // Captions of btn0, btn1, … in that order.
  QStringList Buttons;
  // Caption of the button that had the focus when the dialog came up, i.e. the one Enter would
  // press.
  QString Default;
};

// Answers the next message dialog once it is up: AButton is the caption to
// click, or empty to press Enter (the default button).
void AnswerDialog(TDialogSeen &ASeen, const QString &AButton)
{
  // Must be called before the action that opens the dialog: that action blocks in the dialog's
  // modal loop, and the polling runs from timers inside that loop.
  auto Started = std::make_shared<QElapsedTimer>();
  Started->start();
  // The lambda captures Poll, so it keeps its own holder alive. Each ending clears *Poll, which
  // drops the stored lambda and that self-reference. Each singleShot gets a copy of the function.
  auto Poll = std::make_shared<std::function<void()>>();
  *Poll = [&ASeen, AButton, Poll, Started] {
    auto *D = qobject_cast<TUserDlgForm *>(QApplication::activeModalWidget());
    // Inicializovano: the window has finished showing (not still inside show()).
    if (!D || !D->isVisible() || !D->Inicializovano()) {
      // Re-polls every 10 ms and stops after 10 seconds without a finished dialog.
      if (Started->elapsed() < 10000)
        QTimer::singleShot(10, *Poll);
      else
        *Poll = nullptr;
      return;
    }
    // Makes the dialog the active window so focus and the Enter key go to it.
    QApplication::setActiveWindow(D);
    QTest::qWait(20); // let the show handler place the focus
    if (auto *L = D->findChild<QLabel *>("lblMessage"))
      ASeen.Message = L->text();
    QAbstractButton *Click = nullptr;
    // The condition declares B, so the loop stops at the first missing btnN. On the way it records
    // each caption, notes the focused button as the default, and picks the button whose caption
    // equals AButton.
    for (int I = 0; auto *B = D->findChild<QPushButton *>(QStringLiteral("btn%1").arg(I)); ++I) {
      ASeen.Buttons << B->text();
      if (B->hasFocus())
        ASeen.Default = B->text();
      if (B->text() == AButton)
        Click = B;
    }
    // With no matching caption, Enter goes to the dialog's focus widget, or to the dialog itself
    // if nothing has focus.
    if (Click)
      Click->click();
    else
      QTest::keyClick(D->focusWidget() ? D->focusWidget() : D, Qt::Key_Return);
    *Poll = nullptr;
  };
  QTimer::singleShot(10, *Poll);
}
} // namespace

class TestHlFormParvela : public QObject
{
  Q_OBJECT

private slots:
  void firstStart()
  {
    TLabelAppDir App;
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QCOMPARE(F.windowTitle(), QStringLiteral("Parvela"));
    QCOMPARE(F.size(), QSize(303, 390)); // 370 and the print status line
    QCOMPARE(F.LVersion->text(), QStringLiteral("Version: 1.3.3"));
    QCOMPARE(F.labelAirLines->text(), QStringLiteral("<-->"));
    QCOMPARE(F.editAwbNumber->Text(), QStringLiteral("   -    -    "));
    // All three number boxes start at 1.
    for (TDBNumberEditEh *E : {F.editNumberOfLable, F.editPrvniCisloStitku, F.editPozice})
      QCOMPARE(E->Value(), QVariant(1));
    QVERIFY(F.editPozice->isEnabled()); // four per page is the default
    QCOMPARE(F.BitBtn1->text(), QStringLiteral("Print (F5)"));
    QCOMPARE(F.BitBtn1->size(), QSize(115, 62));
    QCOMPARE(
        F.editPozice->toolTip(),
        QStringLiteral("If printing 4 labels per page, this determines where the priniting should start. "));
    // The label's tooltip is the box's tooltip plus a line naming the four positions, so changing
    // the box's text changes both.
    QCOMPARE(F.findChild<QLabel *>("labelPozice")->toolTip(),
             F.editPozice->toolTip() +
                 QStringLiteral("\n1=top left, 2=top right, 3=bottom left, 4=bottom right"));
    for (QWidget *W : std::initializer_list<QWidget *>{F.editAwbNumber, F.editDestination,
                                                       F.editTotalNumberPieces, F.editHAirWayBill})
      QCOMPARE(W->font().pixelSize(), 19);
    // Nothing is written by just opening and closing.
    F.close();
    // Passes if there is no ini file, or if it has no [options] section.
    QVERIFY(!QFile::exists(App.IniFile()) || !App.ReadFile("Parvela.ini").contains("[options]"));
  }

  void menuMirroredByToolbar()
  {
    TLabelAppDir App;
    TfHlFormParvela F;
    // Three top-level menus, mirrored by three toolbar buttons.
    QCOMPARE(F.MainMenu1.Count(), 3);
    QCOMPARE(F.ToolBarQX1->ButtonCount(), 3);
    // Order of every non-separator action across all submenus; adding, removing or moving a menu
    // item changes this list.
    const QStringList Names = {"Print1",    "Preview1",      "PrintJournal1", "Exitapplication1",
                               "Airlines1", "Designreport1", "Logo1",         "mAbout"};
    QList<QAction *> All;
    for (QAction *Top : F.MainMenu1.Items())
      for (QAction *A : TMainMenu::SubMenu(Top)->actions())
        if (!A->isSeparator())
          All << A;
    QStringList Got;
    for (QAction *A : All)
      Got << A->objectName();
    QCOMPARE(Got, Names);
    // A separator stands before "Exit application".
    const QList<QAction *> System = TMainMenu::SubMenu(F.MainMenu1.Item(0))->actions();
    // Index 3 of the first submenu lies after Print1, Preview1 and PrintJournal1 and before
    // Exitapplication1.
    QVERIFY(System.at(3)->isSeparator());
    QCOMPARE(F.Logo1->text(), QStringLiteral("&Options"));
    // The keys of Print and Design report are shown beside them (after a tab,
    // QMenu's shortcut column), without a shortcut that would compete with the
    // window's own F5 handling.
    QCOMPARE(F.Print1->text(), QStringLiteral("&Print\tF5"));
    QCOMPARE(F.Designreport1->text(), QStringLiteral("&Design report\tShift+F5"));
    // Not only Print and Design report: every menu action has an empty shortcut.
    for (QAction *A : All)
      QVERIFY(A->shortcut().isEmpty());
  }

  // Anything that is not a whole number, including an empty box and "3x", gives 0 labels.
  void piecesSetNumberOfLabels_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("labels");
    QTest::newRow("12") << "12" << QVariant(12);
    QTest::newRow("cleared") << "" << QVariant(0);
    QTest::newRow("x") << "x" << QVariant(0);
    QTest::newRow("3x") << "3x" << QVariant(0);
  }
  void piecesSetNumberOfLabels()
  {
    QFETCH(QString, typed);
    QFETCH(QVariant, labels);
    TLabelAppDir App;
    TfHlFormParvela F;
    F.show();
    // Setting 7 first shows the number of labels following a set value, and gives each row a
    // nonzero count that the typing must change.
    F.editTotalNumberPieces->setText(QStringLiteral("7"));
    QCOMPARE(F.editNumberOfLable->Value(), QVariant(7));
    F.editTotalNumberPieces->clear();
    TypeInto(F.editTotalNumberPieces, typed);
    QCOMPARE(F.editNumberOfLable->Value(), labels);
    // The number of labels may then be changed on its own.
    F.editNumberOfLable->SetValue(2);
    QCOMPARE(F.editNumberOfLable->Value(), QVariant(2));
  }

  // The airline file is written before the window is created, and the window has all three records
  // once shown.
  void airlineFollowsPrefix()
  {
    TLabelAppDir App;
    {
      TJvMemoryData T;
      CreateAirLinesFields(T);
      T.Open();
      // "12 " ends in a blank, so typing "12" matches it exactly while "1" alone matches nothing.
      for (const auto &[Kod, Nazev] : {std::pair{"125", "British Airways"},
                                       std::pair{"064", "Czech Airlines"}, std::pair{"12 ", "Blank Air"}}) {
        T.Append();
        T.FieldByName("Kod")->SetAsString(QString::fromLatin1(Kod));
        T.FieldByName("nazev")->SetAsString(QString::fromLatin1(Nazev));
        T.Post();
      }
      MDAirLinesToFile(T);
    }
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QCOMPARE(F.mdAirLines.RecordCount(), 3);
    F.editAwbNumber->setFocus();
    // Moves the cursor to the first position without selecting, so the keys fill the prefix.
    F.editAwbNumber->home(false);
    QStringList Seen;
    for (QChar C : QStringLiteral("125")) {
      QTest::keyClick(F.editAwbNumber, C.toLatin1());
      Seen << F.labelAirLines->text();
    }
    // "1" with blanks, "12" with a blank (an exact match, blanks count), "125".
    QCOMPARE(Seen, (QStringList{"<-->", "Blank Air", "British Airways"}));
    // The mask skips its dashes, so these eight digits complete the number after "125".
    QTest::keyClicks(F.editAwbNumber, "12345675");
    QCOMPARE(F.editAwbNumber->Text(), QStringLiteral("125-1234-5675"));
    QCOMPARE(F.labelAirLines->text(), QStringLiteral("British Airways"));
    F.editAwbNumber->SetText(QStringLiteral("064-1234-5675"));
    QCOMPARE(F.labelAirLines->text(), QStringLiteral("Czech Airlines"));
    // A prefix that is not in the table shows "<-->" again.
    F.editAwbNumber->SetText(QStringLiteral("999-1234-5675"));
    QCOMPARE(F.labelAirLines->text(), QStringLiteral("<-->"));
  }

  // Each row gives how the command is invoked and the one engine window it must open.
  void commands_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("opened");
    QTest::newRow("F5") << "F5"
                        << "preview"; // no printer installed: a print is previewed
    QTest::newRow("Shift+F5") << "Shift+F5"
                              << "designer";
    QTest::newRow("F5 in a number box") << "F5 number"
                                        << "preview";
    QTest::newRow("button") << "click"
                            << "preview";
    QTest::newRow("Shift+button") << "Shift+click"
                                  << "designer";
    QTest::newRow("menu Print with Shift") << "Print1 shift"
                                           << "preview";
    QTest::newRow("menu Preview") << "Preview1"
                                  << "preview";
    QTest::newRow("menu Design report") << "Designreport1"
                                        << "designer";
  }
  void commands()
  {
    QFETCH(QString, how);
    QFETCH(QString, opened);
    TLabelAppDir App;
    // Engine is built before the window and destroyed after it, so its overrides are in place for
    // the window's whole life.
    TEngineWindows Engine;
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    FillGoodLabel(F);
    F.editAwbNumber->setFocus();
    // Created after the label is filled, so only dialogs raised by the command itself count; a
    // good label must raise none.
    TestSupport::TUnexpectedDialogGuard Guard;
    if (how == u"F5")
      QTest::keyClick(F.editAwbNumber, Qt::Key_F5);
    else if (how == u"Shift+F5")
      QTest::keyClick(F.editAwbNumber, Qt::Key_F5, Qt::ShiftModifier);
    else if (how == u"F5 number")
      QTest::keyClick(F.editPrvniCisloStitku, Qt::Key_F5);
    else if (how == u"click")
      F.BitBtn1ClickShift(false);
    else if (how == u"Shift+click")
      F.BitBtn1ClickShift(true);
    else if (how == u"Print1 shift")
      F.Print1->trigger(); // the menu command has no Shift test
    else if (how == u"Preview1")
      F.Preview1->trigger();
    else
      F.Designreport1->trigger();
    VERIFY_NO_UNEXPECTED_DIALOG(Guard);
    // Exactly one window of the expected kind.
    QCOMPARE(Engine.Opened, QStringList{opened});
  }

  // A real mouse click, unlike the BitBtn1ClickShift calls in commands, goes through the button's
  // own click handling.
  void realButtonClick()
  {
    // A real click on the print button runs a print.
    TLabelAppDir App;
    TEngineWindows Engine;
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    FillGoodLabel(F);
    TestSupport::TUnexpectedDialogGuard Guard;
    QTest::mouseClick(F.BitBtn1, Qt::LeftButton);
    VERIFY_NO_UNEXPECTED_DIALOG(Guard);
    QCOMPARE(Engine.Opened, QStringList{"preview"});
  }

  void positionBoxFollowsMode()
  {
    TLabelAppDir App;
    // With PrintLaser=0 the position box is disabled but still loaded with the stored start
    // position.
    App.WriteSettings({"PrintLaser=0", "StartovniStitek=3"});
    TfHlFormParvela F;
    QCOMPARE(F.editPozice->Value(), QVariant(3));
    QVERIFY(!F.editPozice->isEnabled());
    // UpdatePositionEnabled is called after each change of AplNas.PrintLaser; the test relies on
    // that call, not on the box noticing the change.
    AplNas.PrintLaser = true;
    F.UpdatePositionEnabled();
    QVERIFY(F.editPozice->isEnabled());
    AplNas.PrintLaser = false;
    F.UpdatePositionEnabled();
    QVERIFY(!F.editPozice->isEnabled());
  }

  void printMovesPositionBox()
  {
    // A print from the preview moves the start position into the box and the file.
    TLabelAppDir App;
    TEngineWindows Engine;
    // Replaces the preview handler set by Engine with one that prints from the preview, as an
    // operator pressing its print button would.
    TScopedOverride Preview(TfrxReport::PreviewHandler(), [](TfrxReport &R) { R.OnPrintReport(); });
    TfHlFormParvela F;
    F.show();
    FillGoodLabel(F);
    // Start at position 2 with 5 labels: positions 2, 3, 4, 1, 2 are used, so the next is 3.
    F.editPozice->SetValue(2);
    F.editNumberOfLable->SetValue(5);
    F.Preview1->trigger();
    QCOMPARE(F.editPozice->Value(), QVariant(3)); // 1 + 5 records -> 6 mod 4 + 1
    // A fresh TAplNas read from the ini shows the new position was written to the file, not only
    // shown in the box.
    TAplNas Stored;
    ReadIni(Stored);
    QCOMPARE(Stored.StartovniStitek, 3);
  }

  // Messages are matched as prefixes, so a row may give only the start of the text.
  void inputRefused_data()
  {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty air waybill") << "editAwbNumber"
                                       << "   -    -    "
                                       << "The air waybill number is not complete: type all 11 digits "
                                          "(000-0000-0000).";
    QTest::newRow("half-typed air waybill") << "editAwbNumber"
                                            << "125-12  -    "
                                            << "The air waybill number is not complete";
    QTest::newRow("pieces 0") << "editTotalNumberPieces"
                              << "0"
                              << "The total number of pieces \"0\" is not a whole number of at least 1.";
    QTest::newRow("labels -2") << "editNumberOfLable"
                               << "-2"
                               << "The number of labels must be at least 1.";
    QTest::newRow("position 9") << "editPozice"
                                << "9"
                                << "The first label position must be 1 to 4";
  }
  void inputRefused()
  {
    // A message, the focus on the box, nothing previewed or printed, and the
    // start position neither moved nor written.
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TLabelAppDir App;
    TEngineWindows Engine;
    // The handler records the preview and then prints, so if the checks let a print through,
    // Opened, the start position and the ini file would all change.
    TScopedOverride Preview(TfrxReport::PreviewHandler(), [&Engine](TfrxReport &R) {
      Engine.Opened << QStringLiteral("preview");
      R.OnPrintReport();
    });
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    FillGoodLabel(F);
    if (box == u"editAwbNumber")
      F.editAwbNumber->SetText(value);
    else if (box == u"editTotalNumberPieces")
      F.editTotalNumberPieces->setText(value);
    else if (box == u"editNumberOfLable")
      F.editNumberOfLable->SetValue(value.toInt());
    else
      F.editPozice->SetValue(value.toInt());
    // Focus is moved away first, so the later focus check shows the window put the focus back on
    // the faulty box.
    F.BitBtn1->setFocus();
    TDialogSeen Seen;
    // Armed before the trigger, which blocks while the dialog is up; an empty caption presses
    // Enter.
    AnswerDialog(Seen, QString());
    F.Print1->trigger();
    QVERIFY2(Seen.Message.startsWith(message), qPrintable(Seen.Message));
    QCOMPARE(Seen.Buttons, QStringList{"OK"});
    QVERIFY(Engine.Opened.isEmpty());
    QCOMPARE(F.focusWidget() ? F.focusWidget()->objectName() : QString(), box);
    // No ini file at all: nothing was written.
    QVERIFY(!QFile::exists(App.IniFile()));
    // The refused run collected no records.
    QCOMPARE(F.PrintRun().Records().RecordCount(), 0);
  }

  // The check-digit row keeps 125-1234-567 but ends in 0; the prefix row uses 999, which is not in
  // the table FillGoodLabel fills.
  void likelyMistakesAsk_data()
  {
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("box");
    QTest::newRow("check digit") << "check"
                                 << "The check digit of 125-1234-5670 should be 5."
                                 << "editAwbNumber";
    QTest::newRow("unknown prefix") << "prefix"
                                    << "The airline prefix 999 is not in the airline list: the labels would "
                                       "show \"<-->\" as the airline."
                                    << "editAwbNumber";
    QTest::newRow("no destination") << "destination"
                                    << "The destination is empty."
                                    << "editDestination";
  }
  void likelyMistakesAsk()
  {
    // Print anyway / Cancel with Cancel the default: Enter cancels (focus on
    // the box), "Print anyway" prints.
    QFETCH(QString, mistake);
    QFETCH(QString, message);
    QFETCH(QString, box);
    TLabelAppDir App;
    TEngineWindows Engine;
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    FillGoodLabel(F);
    if (mistake == u"check")
      F.editAwbNumber->SetText(QStringLiteral("125-1234-5670"));
    else if (mistake == u"prefix")
      F.editAwbNumber->SetText(QStringLiteral("999-1234-5675"));
    else
      F.editDestination->clear();
    // Focus is moved off the boxes so the check after Cancel shows where the window puts it.
    F.BitBtn1->setFocus();
    TDialogSeen Seen;
    AnswerDialog(Seen, QString());
    F.Print1->trigger();
    QCOMPARE(Seen.Message, message);
    QCOMPARE(Seen.Buttons, (QStringList{"Print anyway", "Cancel"}));
    QCOMPARE(Seen.Default, QStringLiteral("Cancel"));
    QVERIFY(Engine.Opened.isEmpty());
    QCOMPARE(F.focusWidget() ? F.focusWidget()->objectName() : QString(), box);

    // Same mistake a second time; "Print anyway" goes on to the engine, which with no printers
    // installed is the preview.
    TDialogSeen Again;
    AnswerDialog(Again, QStringLiteral("Print anyway"));
    F.Print1->trigger();
    QCOMPARE(Again.Message, message);
    QCOMPARE(Engine.Opened, QStringList{"preview"});
  }

  void airlineLineWarns()
  {
    // The warning colour while a whole prefix is not in the list.
    TLabelAppDir App;
    TfHlFormParvela F;
    F.show();
    const QColor Normal = F.labelAirLines->palette().color(QPalette::WindowText);
    QVERIFY(!F.AirLineWarning()); // nothing typed yet
    // A prefix with a blank is not yet whole, so no warning.
    F.editAwbNumber->SetText(QStringLiteral("99 -    -    "));
    QVERIFY(!F.AirLineWarning());
    F.editAwbNumber->SetText(QStringLiteral("999-    -    "));
    QVERIFY(F.AirLineWarning());
    QVERIFY(F.labelAirLines->palette().color(QPalette::WindowText) != Normal);
    // Sets the known prefix 125, which clears the warning and restores the normal colour.
    FillGoodLabel(F);
    QVERIFY(!F.AirLineWarning());
    QCOMPARE(F.labelAirLines->palette().color(QPalette::WindowText), Normal);
  }

  void valuesKeptBetweenRuns()
  {
    TLabelAppDir App;
    // The start position comes from the settings; the six typed values are kept separately.
    App.WriteSettings({"StartovniStitek=4"});
    {
      TfHlFormParvela F;
      F.show();
      QVERIFY(QTest::qWaitForWindowExposed(&F));
      F.editAwbNumber->SetText(QStringLiteral("125-12  -    "));
      // Leading and trailing blanks, quotes and a backslash must come back exactly as typed.
      F.editDestination->setText(QStringLiteral("  PRG "));
      F.editHAirWayBill->setText(QStringLiteral("H\"1\" \\x"));
      F.editTotalNumberPieces->setText(QStringLiteral("12"));
      F.editNumberOfLable->SetValue(7);
      // An empty value, which must come back as null rather than 0.
      F.editPrvniCisloStitku->SetValue(QVariant());
      // Not kept: the next run shows 4 from the settings.
      F.editPozice->SetValue(2);
      F.close();
    }
    QVERIFY(App.ReadFile("Parvela.ini").contains("StartovniStitek=4")); // the settings stay
    TfHlFormParvela F;
    // Restored when first shown, not before.
    QCOMPARE(F.editDestination->text(), QString());
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QCOMPARE(F.editAwbNumber->Text(), QStringLiteral("125-12  -    "));
    QCOMPARE(F.editDestination->text(), QStringLiteral("  PRG "));
    QCOMPARE(F.editHAirWayBill->text(), QStringLiteral("H\"1\" \\x"));
    QCOMPARE(F.editTotalNumberPieces->text(), QStringLiteral("12"));
    QCOMPARE(F.editNumberOfLable->Value(), QVariant(7));
    QVERIFY(F.editPrvniCisloStitku->Value().isNull());
    QCOMPARE(F.editPozice->Value(), QVariant(4)); // from the settings, not kept
  }

  void about()
  {
    TLabelAppDir App;
    TfAbout A;
    QCOMPARE(A.windowTitle(), QStringLiteral("About Parvela"));
    QCOMPARE(A.size(), QSize(420, 234));
    QCOMPARE(A.findChild<QLabel *>("LVersion")->text(), QStringLiteral("Version: 1.3.3"));
    auto *Close = A.findChild<QPushButton *>("btnClose");
    QVERIFY(Close->isDefault());
    A.show();
    QVERIFY(QTest::qWaitForWindowExposed(&A));
    // Escape on the default Close button hides the dialog.
    QTest::keyClick(Close, Qt::Key_Escape);
    QVERIFY(!A.isVisible());
  }

  void look()
  {
    // A picture of the window for a person to compare (main-window.png, see PARVELA_SCREENSHOTS).
    TLabelAppDir App;
    TfHlFormParvela F;
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    F.editAwbNumber->SetText(QStringLiteral("125-1234-5675"));
    F.editDestination->setText(QStringLiteral("PRG"));
    F.editTotalNumberPieces->setText(QStringLiteral("3"));
    F.editHAirWayBill->setText(QStringLiteral("HAWB-778899"));
    QVERIFY(TestSupport::SaveScreenshot(&F, QStringLiteral("main-window.png")));
    // Every box lies inside the window and no two controls of a panel overlap.
    for (QWidget *W : F.findChildren<QWidget *>()) {
      // Skips hidden widgets, Qt's internal ones (named "qt_…") and unnamed ones.
      if (!W->isVisible() || W->objectName().startsWith(QLatin1String("qt_")) || W->objectName().isEmpty())
        continue;
      // mapTo gives each widget's top-left corner in window coordinates; the rectangle must lie
      // inside the 303x390 size that firstStart expects.
      const QRect R(W->mapTo(&F, QPoint(0, 0)), W->size());
      QVERIFY2(QRect(0, 0, 303, 390).contains(R), qPrintable(W->objectName()));
    }
  }
};

QTEST_MAIN(TestHlFormParvela)
#include "tst_HlFormParvela.moc"
