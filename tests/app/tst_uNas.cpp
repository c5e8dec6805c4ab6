// The options dialog, driven as the user drives it: it is opened through
// OpenNas, its controls are changed, and it is closed with OK, Cancel, Esc or
// the window's close button; then the global settings and the settings file are
// checked.
#include "AppUtilsQX.h"
#include "DBCtrlsEh.h"
#include "Screenshots.h"
#include "SysUtilsQX.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TPrinters.h"
#include "TRadioGroup.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "uAplNas.h"
#include "uNas.h"
#include "uPrinterSetup.h"
#include "uUserDialogForm.h"
#include "viArrow.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// Looks up a child of the given type by object name, searching all descendants. qFatal stops the
// whole run when a control is missing, so a renamed control fails at once instead of causing a
// null dereference inside a dialog action.
template <class T> T *Ctl(QWidget &F, const char *AName)
{
  T *C = F.findChild<T *>(QString::fromLatin1(AName));
  if (!C)
    qFatal("control %s missing", AName);
  return C;
}

// The number box wraps a QLineEdit, and clearing that inner edit leaves the box empty. The
// numberBoxes rows expect an empty box to be stored as 0 after OK.
void ClearBox(QWidget &F, const char *AName)
{
  auto *Le = Ctl<TDBNumberEditEh>(F, AName)->findChild<QLineEdit *>();
  Le->clear();
}

// selectAll comes first so the typed keys replace the box's contents instead of being added to
// them. For example, a box showing "10" ends up as "12", not "1012". The keys go through QTest, so
// they pass through the same handling as a user's typing.
void TypeIntoBox(QWidget &F, const char *AName, const QString &AText)
{
  auto *Le = Ctl<TDBNumberEditEh>(F, AName)->findChild<QLineEdit *>();
  Le->selectAll();
  QTest::keyClicks(Le, AText);
}

// Returns the text as the box shows it, which includes its formatting. An offset of 1.5 reads back
// as "1.50".
QString BoxText(QWidget &F, const char *AName)
{
  return Ctl<TDBNumberEditEh>(F, AName)->findChild<QLineEdit *>()->text();
}

// Returns the first visible TfNas among the top-level widgets, or nullptr when none is up. Both
// the action timer and the guard timer use it to reach the dialog that OpenNas opened.
TfNas *ShownDialog()
{
  for (QWidget *W : QApplication::topLevelWidgets())
    if (auto *F = qobject_cast<TfNas *>(W); F && F->isVisible())
      return F;
  return nullptr;
}

// Opens the dialog through OpenNas; AAct gets the shown dialog and ends it.
// A dialog the action left open is cancelled so that a failing test cannot
// hang.
bool RunDialog(const std::function<void(TfNas &)> &AAct)
{
  // Set only when the action actually ran. It is checked after OpenNas returns, so an action that
  // never ran leaves a warning in the log.
  bool Seen = false;
  // The zero-delay timer fires from the event loop, so the action runs while OpenNas is still
  // waiting with the dialog up. It runs on that same stack, which is why capturing locals by
  // reference works.
  QTimer::singleShot(0, [&] {
    TfNas *F = ShownDialog();
    if (!F)
      return;
    Seen = true;
    AAct(*F);
    // An action that did not close the dialog gets it rejected here, so OpenNas returns and the
    // test can go on.
    if (F->isVisible())
      F->reject();
  });
  // A second safety net: after 20 seconds it rejects any visible dialog. This catches an action
  // that blocks, such as a nested message box that no one answers. It lives only until RunDialog
  // returns.
  QTimer Guard;
  Guard.setSingleShot(true);
  QObject::connect(&Guard, &QTimer::timeout, [] {
    if (TfNas *F = ShownDialog())
      F->reject();
  });
  Guard.start(20000);
  // The tests read true as "left with OK". Every other way out (Cancel, Esc, window close, or the
  // rejects above) is expected to give false.
  const bool R = TfNas::OpenNas();
  if (!Seen)
    qWarning("the options dialog was not shown");
  return R;
}

void PressOk(TfNas &F)
{
  // BitBtn2 is the OK button; windowAndPages checks that its caption is "OK".
  Ctl<TBitBtn>(F, "BitBtn2")->click();
}

// Gives every field a distinctive non-default value so that each test can see whether a field
// survives the dialog and the file. init copies these into the global AplNas before every test,
// and numberBoxes relies on the exact margins 7, 12, 20 and 30.
TAplNas SampleSettings()
{
  TAplNas N;
  N.TypZapatiStitku = tzText;
  N.TextZapati = "Handle with care\r\nKeep dry\r\n";
  N.FileNameLogo = "/nowhere/logo.png";
  N.DefPrinterName = "Zebra";
  N.LabelHorniOkraj = 7;
  N.LabelLevyOkraj = 12;
  N.LabelVedleSebe = 20;
  N.LabelPodSebou = 30;
  N.StartovniStitek = 3;
  N.PrintLaser = true;
  return N;
}
} // namespace

// Every test opens the real dialog against the global AplNas. Each one runs with a fresh temporary
// application folder, a fake list of three installed printers, and a picture chooser that answers
// "cancelled" unless a test replaces it.
class TestNas : public QObject
{
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> Dir;
  // Collects the texts the exception presenter would have shown. It is cleared before each test:
  // browseToABrokenPicture expects exactly one text here, and logoAtOpening expects none.
  QStringList Messages;
  // Each override lives in an optional. emplace installs it, and reset restores the previous value
  // at a chosen moment rather than when the object is destroyed.
  std::optional<TScopedOverride<TApplication::TMessagePresenter>> ExceptionBox;
  // Points the application folder at the temporary directory, so the settings file and the label
  // template are read and written there.
  std::optional<TScopedOverride<QString>> AppDir;
  // Replaces the system printer list with a fixed snapshot, so printer names and the default
  // printer are known to every test.
  std::optional<TPrinters::TOverride> Printers;
  // Replaces the file dialog behind Browse. The version installed in init returns an empty string,
  // which the dialog treats as a cancelled choice.
  std::optional<TScopedOverride<TfNas::TPictureFileDialog>> PictureDialog;

  // Writes a solid dark blue image into the temporary folder and returns its full path. Tests
  // compare this path with the text Label1 shows. A write failure aborts the run, because later
  // checks would be meaningless without the file.
  QString MakePicture(const QString &AName, QSize ASize = QSize(60, 30))
  {
    QImage Img(ASize, QImage::Format_RGB32);
    Img.fill(Qt::darkBlue);
    const QString Path = Dir->filePath(AName);
    if (!Img.save(Path))
      qFatal("cannot write %s", qPrintable(Path));
    return Path;
  }

private slots:
  void initTestCase()
  {
    // Installed once for the whole run, so messages from every test land in Messages instead of
    // opening a real box that would block.
    ExceptionBox.emplace(TApplication::ShowExceptionPresenterSlot(),
                         [this](const QString &, const QString &AText) { Messages << AText; });
  }
  void cleanupTestCase() { ExceptionBox.reset(); }

  void init()
  {
    // A new temporary directory for every test, so one test's settings file never reaches another.
    // escInTheUntouchedPrinterBoxCloses depends on no settings file existing at the start.
    Dir = std::make_unique<QTemporaryDir>();
    AppDir.emplace(AppDirOverrideSlot(), Dir->path());
    // The snapshot's second value is the index of the default printer. Index 1 makes "Office" the
    // default, which is what the "not installed" row of printers expects to see.
    Printers.emplace(TPrinters::Override(), TPrinters::TSnapshot{{"Zebra", "Office", "A4PDF"}, 1});
    AplNas = SampleSettings();
    Messages.clear();
    // The empty return stands for a cancelled file dialog. Tests that browse install their own
    // override on top of this one.
    PictureDialog.emplace(TfNas::PictureFileDialog(), [](QWidget *, const QString &) { return QString(); });
  }

  void cleanup()
  {
    // Undoes the overrides in the reverse order of init. Dir itself is replaced, and its folder
    // removed, by the next init.
    PictureDialog.reset();
    Printers.reset();
    AppDir.reset();
  }

  void windowAndPages()
  {
    RunDialog([](TfNas &F) {
      QCOMPARE(F.windowTitle(), QString("Options"));
      QCOMPARE(F.size(), QSize(466, 336));
      // The dialog cannot be resized because its minimum and maximum sizes are equal.
      QCOMPARE(F.minimumSize(), F.maximumSize()); // not resizable
      auto *Pages = Ctl<QTabWidget>(F, "PageControl1");
      QCOMPARE(Pages->count(), 3);
      QCOMPARE(Pages->tabText(0), QString("Print setup"));
      QCOMPARE(Pages->tabText(1), QString("Label setup"));
      QCOMPARE(Pages->tabText(2), QString("Bottom of label"));
      QCOMPARE(Pages->currentIndex(), 0);
      QCOMPARE(Ctl<TBitBtn>(F, "BitBtn2")->text(), QString("OK"));
      QCOMPARE(Ctl<TBitBtn>(F, "BitBtn1")->text(), QString("Cancel"));
      QCOMPARE(Ctl<TBitBtn>(F, "BitBtn2")->size(), QSize(75, 25));
      QCOMPARE(Ctl<TRadioGroup>(F, "RadioGroup1")->Items(), QStringList({"1 label", "4 labels"}));
      QCOMPARE(Ctl<QGroupBox>(F, "GroupBox5")->title(), QString("Spacing"));
      QCOMPARE(Ctl<QRadioButton>(F, "RadioButton1")->text(), QString("Print text"));
      QCOMPARE(Ctl<QRadioButton>(F, "RadioButton2")->text(), QString("Print Logo"));
      QCOMPARE(Ctl<TBitBtn>(F, "BitBtn3")->text(), QString("Browse"));
      // The illustration's four marks.
      const QList<std::tuple<const char *, QSize, int>> Marks{
          {"viArrowA", {45, 9}, TviArrow::adTopToTop},
          {"viArrowB", {17, 33}, TviArrow::adRightToRight},
          {"viArrowC", {18, 9}, TviArrow::adTopToTop},
          {"viArrowD", {17, 33}, TviArrow::adRightToRight}};
      // The three tuple fields are unpacked per arrow. The direction is compared as an int because
      // the table stores the enumerators as plain ints.
      for (const auto &[Name, Size, Dir] : Marks) {
        auto *A = Ctl<TviArrowEx>(F, Name);
        QCOMPARE(A->size(), Size);
        QCOMPARE(int(A->ArrowDirection()), Dir);
        QCOMPARE(A->ArrowPosition(), TviArrow::apBoth);
        QCOMPARE(A->ThicknessRate(), 4);
        QCOMPARE(A->HeadLengthRate(), 1);
        QCOMPARE(A->Color(), QColor(128, 0, 0));
      }
    });
  }

  void printerSetupPerPrinter_data()
  {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK writes the changed printers") << true;
    QTest::newRow("Cancel writes nothing") << false;
  }
  void printerSetupPerPrinter()
  {
    QFETCH(bool, confirm);
    // Seeds the settings file with a section for Zebra only. The other two printers start from the
    // dialog's default values.
    QFile Ini(Dir->filePath("Parvela.ini"));
    QVERIFY(Ini.open(QIODevice::WriteOnly));
    Ini.write("[printer Zebra]\r\nLanguage=zpl\r\nDpi=300\r\nOffsetXmm=1.5\r\n");
    Ini.close();
    QList<std::tuple<TAplNas, QString, TPrinterSetup>> Printed;
    // Captures the settings, printer name and printer setup that the alignment label would have
    // been printed with, instead of printing it.
    TScopedOverride Printer(TfNas::AlignmentLabelPrinter(),
                            [&](const TAplNas &N, const QString &Q, const TPrinterSetup &S) {
                              Printed.append({N, Q, S});
                            });
    RunDialog([&](TfNas &F) {
      auto *Printers = Ctl<TDBComboBoxEh>(F, "cbPrintersDokl");
      auto *Language = Ctl<QComboBox>(F, "cbPrinterLanguage");
      auto *Dpi = Ctl<QComboBox>(F, "cbPrinterDpi");
      QCOMPARE(Ctl<QGroupBox>(F, "GroupPrinterSetup")->title(), QString("Printer setup"));
      QCOMPARE(Language->currentText(), QString("ZPL (thermal label printer)"));
      QCOMPARE(Dpi->currentText(), QString("300 dpi"));
      QVERIFY(Dpi->isEnabled());
      QCOMPARE(BoxText(F, "editOffsetX"), QString("1.50"));

      // Another printer shows its own (here the defaults); the resolution
      // matters only to ZPL.
      Printers->setCurrentIndex(1);
      // Index 1 is Office, which has no section in the file. It therefore shows language 0 with
      // the resolution box disabled and an X offset of 0.00.
      QCOMPARE(Language->currentIndex(), 0);
      QVERIFY(!Dpi->isEnabled());
      QCOMPARE(BoxText(F, "editOffsetX"), QString("0.00"));
      // Switching this printer to language 1 enables the resolution box. After OK, Office is
      // expected to be stored as ZPL at 203 dpi, the resolution that was left as it was.
      Language->setCurrentIndex(1);
      QVERIFY(Dpi->isEnabled());
      TypeIntoBox(F, "editOffsetY", "-0.5");

      // Back to the first: its values are still there; change one and try it.
      Printers->setCurrentIndex(0);
      // Going back to Zebra shows its 300 dpi again, so each printer's values are kept in the
      // dialog while the user moves between printers.
      QCOMPARE(Dpi->currentText(), QString("300 dpi"));
      TypeIntoBox(F, "editOffsetX", "2");
      ClearBox(F, "editLevyOkraj");
      TypeIntoBox(F, "editLevyOkraj", "4");
      // Prints the alignment label right away, with the values on screen at this moment and before
      // either OK or Cancel.
      Ctl<TBitBtn>(F, "btnAlignmentLabel")->click();
      if (confirm)
        PressOk(F);
      else
        Ctl<TBitBtn>(F, "BitBtn1")->click();
    });
    // The alignment label uses what the dialog shows, saved or not.
    QCOMPARE(Printed.size(), 1);
    // Only Zebra's X offset was changed, to 2. Its Y offset stays at the 0 it had when the file
    // was seeded.
    const auto &[Nas, Queue, Setup] = Printed.first();
    QCOMPARE(Queue, QString("Zebra"));
    QCOMPARE(Setup, (TPrinterSetup{plZpl, 300, 2.0, 0.0}));
    // The left margin of 4 was typed but not yet saved, which shows the label uses the dialog's
    // values, not AplNas.
    QCOMPARE(Nas.LabelLevyOkraj, 4);

    if (confirm) {
      // Both printers that were shown get written after OK. A4PDF was never selected, so it gets
      // no section at all.
      QCOMPARE(ReadPrinterSetup("Zebra"), (TPrinterSetup{plZpl, 300, 2.0, 0.0}));
      QCOMPARE(ReadPrinterSetup("Office"), (TPrinterSetup{plZpl, 203, 0.0, -0.5}));
      QVERIFY(!TestSupport::ReadWholeFile(Dir->filePath("Parvela.ini"))
                   .contains("[printer A4PDF]")); // never shown
    } else {
      // After Cancel the file must be byte for byte what the test wrote, CRLF line ends included.
      QCOMPARE(TestSupport::ReadWholeFile(Dir->filePath("Parvela.ini")),
               QByteArray("[printer Zebra]\r\nLanguage=zpl\r\nDpi=300\r\nOffsetXmm=1.5\r\n"));
    }
  }

  void footerKind_data()
  {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("switchToText");
    QTest::addColumn<bool>("textChecked");
    QTest::addColumn<int>("afterOk");
    // A stored tzNull opens with the logo choice checked, so OK turns it into tzLogo.
    QTest::newRow("nothing shows the logo choice") << int(tzNull) << false << false << int(tzLogo);
    QTest::newRow("logo") << int(tzLogo) << false << false << int(tzLogo);
    QTest::newRow("text") << int(tzText) << false << true << int(tzText);
    QTest::newRow("logo switched to text") << int(tzLogo) << true << false << int(tzText);
  }
  void footerKind()
  {
    QFETCH(int, stored);
    QFETCH(bool, switchToText);
    QFETCH(bool, textChecked);
    QFETCH(int, afterOk);
    // The footer kind travels through the data table as an int and is cast back to the enum here.
    AplNas.TypZapatiStitku = TTypZapatiStitku(stored);
    const bool R = RunDialog([&](TfNas &F) {
      auto *Memo = Ctl<QPlainTextEdit>(F, "Memo1");
      auto *Image = Ctl<QLabel>(F, "JvImage1");
      QCOMPARE(Ctl<QRadioButton>(F, "RadioButton1")->isChecked(), textChecked);
      QCOMPARE(Ctl<QRadioButton>(F, "RadioButton2")->isChecked(), !textChecked);
      // The text box is read-only (not disabled) unless the text is chosen.
      QCOMPARE(Memo->isReadOnly(), !textChecked);
      QVERIFY(Memo->isEnabled());
      // The logo preview is hidden exactly when the text choice is on.
      QCOMPARE(Image->isHidden(), textChecked);
      if (switchToText) {
        Ctl<QRadioButton>(F, "RadioButton1")->click();
        QVERIFY(!Memo->isReadOnly());
        QVERIFY(Image->isHidden());
      }
      PressOk(F);
    });
    QVERIFY(R);
    QCOMPARE(int(AplNas.TypZapatiStitku), afterOk);
    // A fresh TAplNas filled from the file shows the value was written, not just kept in memory.
    TAplNas FromFile;
    ReadIni(FromFile);
    QCOMPARE(int(FromFile.TypZapatiStitku), afterOk);
  }

  void footerText_data()
  {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterOk");
    // Stored text uses CRLF, the box shows LF, and OK ends every line, the last one included, with
    // CRLF. "Handle with care\nKeep dry" is therefore stored as "Handle with care\r\nKeep
    // dry\r\n".
    QTest::newRow("two lines typed without a final break")
        << QString() << QString() << true << "Handle with care\nKeep dry"
        << "Handle with care\r\nKeep dry\r\n";
    QTest::newRow("stored lines come back unchanged")
        << "Handle with care\r\nKeep dry\r\n"
        << "Handle with care\nKeep dry\n"
        << false << QString() << "Handle with care\r\nKeep dry\r\n";
    QTest::newRow("a lone LF separates lines too") << "a\nb"
                                                   << "a\nb" << false << QString() << "a\r\nb\r\n";
    QTest::newRow("empty stays empty") << QString() << QString() << false << QString() << QString();
    // A final break ends the last line instead of starting a new one. "a\n\n" holds the lines "a"
    // and "", each followed by CRLF, which gives "a\r\n\r\n".
    QTest::newRow("an empty last line is kept") << QString() << QString() << true << "a\n\n"
                                                << "a\r\n\r\n";
    QTest::newRow("tab kept") << QString() << QString() << true << "a\tb"
                              << "a\tb\r\n";
    // A box cleared by the user stores an empty string, not a lone CRLF.
    QTest::newRow("cleared box") << "x\r\n"
                                 << "x\n"
                                 << true << QString() << QString();
  }
  void footerText()
  {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, type);
    QFETCH(QString, typed);
    QFETCH(QString, afterOk);
    AplNas.TextZapati = stored;
    QVERIFY(RunDialog([&](TfNas &F) {
      auto *Memo = Ctl<QPlainTextEdit>(F, "Memo1");
      QCOMPARE(Memo->toPlainText(), shown);
      if (type)
        Memo->setPlainText(typed);
      PressOk(F);
    }));
    QCOMPARE(AplNas.TextZapati, afterOk);
    TAplNas FromFile;
    ReadIni(FromFile);
    QCOMPARE(FromFile.TextZapati, afterOk);
  }

  void twoLinesInTheFile()
  {
    AplNas.TextZapati.clear();
    QVERIFY(RunDialog([](TfNas &F) {
      Ctl<QPlainTextEdit>(F, "Memo1")->setPlainText("Handle with care\nKeep dry");
      PressOk(F);
    }));
    // In the settings file the line breaks become #Enter markers, so the whole footer stays on a
    // single ini line between CRLFs.
    QVERIFY(TestSupport::ReadWholeFile(GetIniFileName())
                .contains("\r\nTextZapati=Handle with care#EnterKeep dry#Enter\r\n"));
  }

  void numberBoxes_data()
  {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed"); // empty: the box is cleared
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // An empty box name means no box is touched; an empty typed text means the named box is
    // cleared.
    QTest::newRow("untouched") << QByteArray() << QString() << 7 << 12 << 20 << 30;
    QTest::newRow("cleared top margin stores 0")
        << QByteArray("editHorniOkraj") << QString() << 0 << 12 << 20 << 30;
    QTest::newRow("cleared left margin stores 0")
        << QByteArray("editLevyOkraj") << QString() << 7 << 0 << 20 << 30;
    QTest::newRow("new horizontal spacing") << QByteArray("editVedleSebe") << "45" << 7 << 12 << 45 << 30;
    // The value typed is stored as it is, even when negative. A lone "-" counts as empty and
    // stores 0.
    QTest::newRow("negative, not range-checked") << QByteArray("editPodSebou") << "-5" << 7 << 12 << 20 << -5;
    QTest::newRow("only a sign stores 0") << QByteArray("editHorniOkraj") << "-" << 0 << 12 << 20 << 30;
  }
  void numberBoxes()
  {
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QVERIFY(RunDialog([&](TfNas &F) {
      QCOMPARE(BoxText(F, "editHorniOkraj"), QString("7"));
      QCOMPARE(BoxText(F, "editLevyOkraj"), QString("12"));
      QCOMPARE(BoxText(F, "editVedleSebe"), QString("20"));
      QCOMPARE(BoxText(F, "editPodSebou"), QString("30"));
      if (!box.isEmpty()) {
        if (typed.isEmpty())
          ClearBox(F, box.constData());
        else
          TypeIntoBox(F, box.constData(), typed);
      }
      PressOk(F);
    }));
    QCOMPARE(AplNas.LabelHorniOkraj, top);
    QCOMPARE(AplNas.LabelLevyOkraj, left);
    QCOMPARE(AplNas.LabelVedleSebe, horizontal);
    QCOMPARE(AplNas.LabelPodSebou, vertical);
    TAplNas FromFile;
    ReadIni(FromFile);
    // The whole structure is compared, so every field, not only the four margins, must survive
    // writing and reading the file.
    QCOMPARE(FromFile, AplNas);
  }

  void refusesSheetThatDoesNotFit()
  {
    // With the label template beside the program: a top margin of 12 mm would
    // push the bottom row onto a second sheet. OK says so, names the largest
    // value that fits, shows the box and keeps the dialog open.
    QVERIFY(
        QFile::copy(TestSupport::SourceDir() + "/resources/PrintLabel.FR3", Dir->filePath("PrintLabel.FR3")));
    // Sets the first label's margins and both spacings to 10 mm. Starting from these, a top margin
    // of 12 does not fit on one sheet, while 11 does.
    AplNas.LabelHorniOkraj = AplNas.LabelLevyOkraj = AplNas.LabelVedleSebe = AplNas.LabelPodSebou = 10;
    QString Shown;
    bool StayedOpen = false;
    QString Focused;
    int Page = -1;
    QVERIFY(RunDialog([&](TfNas &F) {
      TypeIntoBox(F, "editHorniOkraj", "12");
      // The answer is kept in a shared_ptr so the lambda can schedule itself again. Every 10 ms it
      // checks for a visible, initialised message box, reads its text and presses btn0. The timers
      // hold copies of the function, so clearing it at the end only breaks the self-reference.
      auto Answer = std::make_shared<std::function<void()>>();
      *Answer = [&Shown, Answer] {
        auto *D = qobject_cast<TUserDlgForm *>(QApplication::activeModalWidget());
        if (!D || !D->isVisible() || !D->Inicializovano()) {
          QTimer::singleShot(10, *Answer);
          return;
        }
        Shown = D->findChild<QLabel *>("lblMessage")->text();
        D->findChild<QAbstractButton *>("btn0")->click();
        *Answer = nullptr;
      };
      // This must be scheduled before PressOk, because PressOk does not return until the nested
      // message box has been answered.
      QTimer::singleShot(10, *Answer);
      PressOk(F);
      // Sampled after the message box has closed: the dialog must still be open, with the top
      // margin box focused on page 1, Label setup.
      StayedOpen = F.isVisible();
      Focused = F.focusWidget() ? F.focusWidget()->objectName() : QString();
      Page = Ctl<QTabWidget>(F, "PageControl1")->currentIndex();
      // 11 fits, so the second OK closes the dialog and stores 11.
      TypeIntoBox(F, "editHorniOkraj", "11");
      PressOk(F);
    }));
    QVERIFY2(Shown.contains("The largest top margin that fits is 11 mm"), qPrintable(Shown));
    QVERIFY(StayedOpen);
    QCOMPARE(Focused, QStringLiteral("editHorniOkraj"));
    QCOMPARE(Page, 1);
    QCOMPARE(AplNas.LabelHorniOkraj, 11);
  }

  void labelsPerPage_data()
  {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("choose"); // -1: leave it
    QTest::addColumn<bool>("afterOk");
    QTest::newRow("one label, unchanged") << false << -1 << false;
    QTest::newRow("four labels, unchanged") << true << -1 << true;
    QTest::newRow("switched to one label") << true << 0 << false;
    QTest::newRow("switched to four labels") << false << 1 << true;
  }
  void labelsPerPage()
  {
    QFETCH(bool, stored);
    QFETCH(int, choose);
    QFETCH(bool, afterOk);
    AplNas.PrintLaser = stored;
    QVERIFY(RunDialog([&](TfNas &F) {
      auto *Group = Ctl<TRadioGroup>(F, "RadioGroup1");
      auto *Spacing = Ctl<QGroupBox>(F, "GroupBox5");
      // PrintLaser true corresponds to item 1, "4 labels".
      QCOMPARE(Group->ItemIndex(), stored ? 1 : 0);
      // The spacing group and its two boxes are enabled only in four-label mode.
      QCOMPARE(Spacing->isEnabled(), stored);
      QCOMPARE(Ctl<TDBNumberEditEh>(F, "editVedleSebe")->isEnabled(), stored);
      QCOMPARE(Ctl<TDBNumberEditEh>(F, "editPodSebou")->isEnabled(), stored);
      // The margins of the first label apply in both modes.
      QVERIFY(Ctl<TDBNumberEditEh>(F, "editLevyOkraj")->isEnabled());
      if (choose >= 0) {
        Group->Button(choose)->click();
        // The spacing group follows at once.
        QCOMPARE(Spacing->isEnabled(), choose == 1);
        QCOMPARE(Ctl<TDBNumberEditEh>(F, "editVedleSebe")->isEnabled(), choose == 1);
      }
      PressOk(F);
    }));
    QCOMPARE(AplNas.PrintLaser, afterOk);
    // PrintLaser is written to the file as 1 or 0.
    QVERIFY(TestSupport::ReadWholeFile(GetIniFileName())
                .contains(afterOk ? "\r\nPrintLaser=1\r\n" : "\r\nPrintLaser=0\r\n"));
  }

  void printers_data()
  {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterOk");
    const QStringList Three{"Zebra", "Office", "A4PDF"};
    QTest::newRow("configured printer") << Three << 1 << "A4PDF" << true << "A4PDF"
                                        << "A4PDF";
    // A configured name that is not installed falls back to the default printer, Office at index
    // 1.
    QTest::newRow("not installed: the default printer") << Three << 1 << "Gone" << true << "Office"
                                                        << "Office";
    // Matching ignores letter case, and the box shows the installed spelling, which is also what
    // gets stored.
    QTest::newRow("name in other letter case") << Three << 1 << "zebra" << true << "Zebra"
                                               << "Zebra";
    // With no printers installed the box is empty and disabled, and the configured name survives
    // OK unchanged.
    QTest::newRow("no printers: box disabled, name kept")
        << QStringList() << -1 << "Zebra" << false << QString() << "Zebra";
  }
  void printers()
  {
    QFETCH(QStringList, installed);
    QFETCH(int, current);
    QFETCH(QString, configured);
    QFETCH(bool, enabled);
    QFETCH(QString, shown);
    QFETCH(QString, afterOk);
    // Kept in a local variable so this printer list is in effect for the whole dialog, in place of
    // the one set in init.
    const auto Installed = TPrinters::OverriddenBy(installed, current);
    AplNas.DefPrinterName = configured;
    QVERIFY(RunDialog([&](TfNas &F) {
      auto *Box = Ctl<TDBComboBoxEh>(F, "cbPrintersDokl");
      QCOMPARE(Box->isEnabled(), enabled);
      QCOMPARE(Box->count(), installed.size());
      for (int I = 0; I < installed.size(); ++I)
        QCOMPARE(Box->itemText(I), installed[I]);
      QCOMPARE(Box->currentText(), shown);
      PressOk(F);
    }));
    QCOMPARE(AplNas.DefPrinterName, afterOk);
    TAplNas FromFile;
    ReadIni(FromFile);
    QCOMPARE(FromFile.DefPrinterName, afterOk);
  }

  void choosingAnotherPrinter()
  {
    QVERIFY(RunDialog([](TfNas &F) {
      // Index 2 in the snapshot from init is A4PDF.
      Ctl<TDBComboBoxEh>(F, "cbPrintersDokl")->setCurrentIndex(2);
      PressOk(F);
    }));
    QCOMPARE(AplNas.DefPrinterName, QString("A4PDF"));
  }

  // Every way of leaving the dialog but OK changes nothing, not even the file.
  void leavingWithoutOk_data()
  {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("window close") << 2;
  }
  void leavingWithoutOk()
  {
    QFETCH(int, how);
    // Writes the file first so the test can check it stays byte-identical, not merely that it
    // exists.
    WriteIni(AplNas);
    const QByteArray Before = TestSupport::ReadWholeFile(GetIniFileName());
    const TAplNas Settings = AplNas;
    const QString Picture = MakePicture("new logo.png");
    TScopedOverride Chosen(TfNas::PictureFileDialog(), [&](QWidget *, const QString &) { return Picture; });
    // Changes something on every page and browses a new picture before leaving. Nothing of this
    // may reach AplNas or the file.
    const bool R = RunDialog([&](TfNas &F) {
      Ctl<QRadioButton>(F, "RadioButton2")->click();
      Ctl<QPlainTextEdit>(F, "Memo1")->setPlainText("changed");
      ClearBox(F, "editHorniOkraj");
      Ctl<TRadioGroup>(F, "RadioGroup1")->Button(0)->click();
      Ctl<TDBComboBoxEh>(F, "cbPrintersDokl")->setCurrentIndex(2);
      Ctl<TBitBtn>(F, "BitBtn3")->click();
      // Label1 shows the new path, which proves the dialog really took the change before it was
      // left.
      QCOMPARE(Ctl<QLabel>(F, "Label1")->text(), Picture);
      switch (how) {
      case 0:
        Ctl<TBitBtn>(F, "BitBtn1")->click();
        break;
      case 1: {
        // The first Esc puts the changed printer back, the second closes.
        auto *Box = Ctl<TDBComboBoxEh>(F, "cbPrintersDokl");
        Box->setFocus();
        // With a changed selection, the first Esc restores Zebra and is consumed by the box, so
        // the dialog stays open.
        QTest::keyClick(Box, Qt::Key_Escape);
        QCOMPARE(Box->currentText(), QString("Zebra"));
        QVERIFY(F.isVisible());
        QTest::keyClick(Box, Qt::Key_Escape);
        break;
      }
      default:
        F.close();
        break;
      }
      QVERIFY(!F.isVisible());
    });
    // No way of leaving other than OK makes OpenNas return true.
    QVERIFY(!R);
    QCOMPARE(AplNas, Settings);
    QCOMPARE(TestSupport::ReadWholeFile(GetIniFileName()), Before);
  }

  // The printer box has the focus when the dialog opens.
  void escInTheUntouchedPrinterBoxCloses()
  {
    const TAplNas Settings = AplNas;
    // With the selection unchanged, the very first Esc closes the dialog.
    QVERIFY(!RunDialog([](TfNas &F) {
      auto *Box = Ctl<TDBComboBoxEh>(F, "cbPrintersDokl");
      Box->setFocus();
      QCOMPARE(F.focusWidget(), Box);
      QTest::keyClick(Box, Qt::Key_Escape);
      QVERIFY(!F.isVisible());
    }));
    QCOMPARE(AplNas, Settings);
    // The folder from init held no settings file, and leaving without OK must not create one.
    QVERIFY(!QFile::exists(GetIniFileName()));
  }

  void browseThenOkStoresThePicture()
  {
    const QString Picture = MakePicture("logo.png");
    QString Filter;
    // Records the filter the dialog asks with, then answers with the prepared picture.
    TScopedOverride Chosen(TfNas::PictureFileDialog(), [&](QWidget *, const QString &AFilter) {
      Filter = AFilter;
      return Picture;
    });
    QVERIFY(RunDialog([&](TfNas &F) {
      Ctl<QTabWidget>(F, "PageControl1")->setCurrentIndex(2);
      Ctl<TBitBtn>(F, "BitBtn3")->click();
      // After Browse, the preview holds a picture and Label1 shows the chosen path, both before
      // OK.
      QVERIFY(!Ctl<QLabel>(F, "JvImage1")->pixmap().isNull());
      QCOMPARE(Ctl<QLabel>(F, "Label1")->text(), Picture);
      PressOk(F);
    }));
    QCOMPARE(AplNas.FileNameLogo, Picture);
    // The dialog offers the formats the program can read.
    QVERIFY(Filter.contains("*.png"));
    QVERIFY(Filter.contains("*.jpg"));
    QVERIFY(Filter.contains("*.bmp"));
  }

  void browseCancelledKeepsThePath()
  {
    AplNas.FileNameLogo = MakePicture("old.png");
    // The chooser returns an empty string as if cancelled, and the earlier path must survive OK.
    TScopedOverride Cancelled(TfNas::PictureFileDialog(),
                              [](QWidget *, const QString &) { return QString(); });
    QVERIFY(RunDialog([](TfNas &F) {
      Ctl<TBitBtn>(F, "BitBtn3")->click();
      PressOk(F);
    }));
    QCOMPARE(AplNas.FileNameLogo, Dir->filePath("old.png"));
  }

  // A file that is no picture: the user is told why, the dialog stays open and
  // the path and preview stay as they were.
  void browseToABrokenPicture()
  {
    const QString Good = MakePicture("good.png");
    AplNas.FileNameLogo = Good;
    const QString Broken = Dir->filePath("broken.png");
    {
      QFile B(Broken);
      QVERIFY(B.open(QIODevice::WriteOnly));
      B.write("this is no picture");
    }
    TScopedOverride Chosen(TfNas::PictureFileDialog(), [&](QWidget *, const QString &) { return Broken; });
    QVERIFY(RunDialog([&](TfNas &F) {
      Ctl<QTabWidget>(F, "PageControl1")->setCurrentIndex(2);
      const QPixmap Before = Ctl<QLabel>(F, "JvImage1")->pixmap();
      QVERIFY(!Before.isNull());
      // A real mouse click on Browse. The failure to load arrives as exactly one presenter message
      // that names the file.
      QTest::mouseClick(Ctl<TBitBtn>(F, "BitBtn3"), Qt::LeftButton);
      QCOMPARE(Messages.size(), 1);
      QVERIFY2(Messages[0].contains("broken.png"), qPrintable(Messages[0]));
      QVERIFY(F.isVisible());
      QCOMPARE(Ctl<QLabel>(F, "Label1")->text(), Good);
      // The same cache key means the preview pixmap was not replaced at all.
      QCOMPARE(Ctl<QLabel>(F, "JvImage1")->pixmap().cacheKey(), Before.cacheKey());
      PressOk(F);
    }));
    QCOMPARE(AplNas.FileNameLogo, Good);
  }

  void logoAtOpening_data()
  {
    // "-" gives a path to a file that is never created; an empty string means no logo path at all.
    QTest::addColumn<QString>("file"); // in the temporary folder; "-" none made
    QTest::addColumn<bool>("preview");
    QTest::newRow("picture") << "logo.png" << true;
    QTest::newRow("gone") << "-" << false;
    QTest::newRow("damaged") << "damaged.png" << false;
    QTest::newRow("no logo") << QString() << false;
  }
  void logoAtOpening()
  {
    QFETCH(QString, file);
    QFETCH(bool, preview);
    QString Path;
    if (file == "logo.png") {
      Path = MakePicture(file, QSize(800, 600));
    } else if (file == "damaged.png") {
      Path = Dir->filePath(file);
      QFile B(Path);
      QVERIFY(B.open(QIODevice::WriteOnly));
      // Writes a file that cannot be read as a picture.
      B.write("\x89PNG broken");
    } else if (file == "-") {
      Path = Dir->filePath("gone.png");
    }
    AplNas.FileNameLogo = Path;
    AplNas.TypZapatiStitku = tzLogo;
    QVERIFY(RunDialog([&](TfNas &F) {
      auto *Image = Ctl<QLabel>(F, "JvImage1");
      QCOMPARE(!Image->pixmap().isNull(), preview);
      // A large picture is shrunk into the panel.
      QVERIFY(Image->pixmap().width() <= Image->width());
      QVERIFY(Image->pixmap().height() <= Image->height());
      QCOMPARE(Ctl<QLabel>(F, "Label1")->text(), Path);
      PressOk(F);
    }));
    // Opening with a missing or unreadable logo shows no message at all; the preview just stays
    // empty.
    QVERIFY(Messages.isEmpty());
    QCOMPARE(AplNas.FileNameLogo, Path);
  }

  // Renders the three pages for a look (PARVELA_SCREENSHOTS) and checks that the
  // illustration's marks are painted in maroon where the page shows them.
  void lookOfThePages()
  {
    // Four-label mode is switched off and a logo footer is chosen, so the page is screenshotted in
    // that state.
    AplNas.FileNameLogo = MakePicture("logo.png", QSize(120, 50));
    AplNas.TypZapatiStitku = tzLogo;
    AplNas.PrintLaser = false;
    RunDialog([&](TfNas &F) {
      auto *Pages = Ctl<QTabWidget>(F, "PageControl1");
      for (int I = 0; I < Pages->count(); ++I) {
        Pages->setCurrentIndex(I);
        // Gives the newly selected page time to paint before it is captured.
        QTest::qWait(20);
        TestSupport::SaveScreenshot(&F, QStringLiteral("options-page%1.png").arg(I + 1));
      }
      Pages->setCurrentIndex(1);
      QWidget *Panel = Ctl<QWidget>(F, "PanelIlustrace");
      const QImage Img = Panel->grab().toImage();
      const QColor Maroon(128, 0, 0);
      for (const char *Name : {"viArrowA", "viArrowB", "viArrowC", "viArrowD"}) {
        auto *A = Ctl<TviArrowEx>(F, Name);
        const QPoint Mid = A->geometry().center();
        // The sample point is the middle of the arrow's line. Horizontal (top-to-top) marks use
        // their middle row; vertical ones use the column one left of the middle, for example x+7
        // for a width of 17.
        const QPoint OnLine = A->ArrowDirection() == TviArrow::adTopToTop
                                  ? QPoint(Mid.x(), A->y() + A->height() / 2)
                                  : QPoint(A->x() + A->width() / 2 - 1, Mid.y());
        QCOMPARE(Img.pixelColor(OnLine), Maroon);
      }
      // The marks meet the label outlines: A ends at the first label's left
      // edge, C spans the gap between the top labels, B and D end at top edges.
      auto *S1 = Ctl<QWidget>(F, "Shape1");
      auto *S2 = Ctl<QWidget>(F, "Shape2");
      auto *S3 = Ctl<QWidget>(F, "Shape3");
      // QRect::right() is x+width-1, so right()+1 equal to the next x means the mark ends exactly
      // where the outline begins.
      QCOMPARE(Ctl<QWidget>(F, "viArrowA")->geometry().right() + 1, S1->x());
      QCOMPARE(Ctl<QWidget>(F, "viArrowC")->x(), S1->geometry().right() + 1);
      QCOMPARE(Ctl<QWidget>(F, "viArrowC")->geometry().right() + 1, S2->x());
      QCOMPARE(Ctl<QWidget>(F, "viArrowB")->geometry().bottom() + 1, S1->y());
      QCOMPARE(Ctl<QWidget>(F, "viArrowD")->y(), S1->geometry().bottom() + 1);
      QCOMPARE(Ctl<QWidget>(F, "viArrowD")->geometry().bottom() + 1, S3->y());
      // Shape3 lies below Shape1 in the same column.
      QCOMPARE(S3->x(), S1->x());
    });
  }
};

int main(int argc, char **argv)
{
  // The application object that turns an escaping exception into a message.
  TApplication App(argc, argv);
  // Fonts are registered before the test object and any dialog exist.
  RegisterHouseFonts();
  TestNas T;
  // Sets the source path that QTest uses to find test data next to this file.
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&T, argc, argv);
}
#include "tst_uNas.moc"
