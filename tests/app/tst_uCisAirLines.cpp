// The airline list and its editor: what the file holds after the editor
// closes each way, where Insert puts the new airline, the prefix lookup, and a
// damaged file that must survive the first save.
#include "AppUtilsQX.h"
#include "DBGridEh.h"
#include "Screenshots.h"
#include "SysUtilsQX.h"
#include "TBitBtn.h"
#include "TJvMemoryData.h"
#include "TMemoryDataModel.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include "TextFileIO.h"
#include "uAirLines.h"
#include "uCisAirLines.h"
#include "uDBNavigatorQX.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <functional>
#include <optional>

namespace {
// The airline table of the main window, loaded from the test's directory.
struct TAirLines
{
  TJvMemoryData Table;
  TDataSource Source{nullptr, &Table};
  TAirLines() { CreateAirLinesFields(Table); }
  void Add(const QString &AKod, const QString &ANazev)
  {
    Table.Append();
    Table.FieldByName("Kod")->SetValue(AKod);
    Table.FieldByName("nazev")->SetValue(ANazev);
    Table.Post();
  }
};

// Runs AAction on the editor once its modal loop runs; a dialog still open five
// seconds later is closed so that a failing test cannot hang.
void WhenShown(std::function<void(TfCisAirLines &)> AAction)
{
  QTimer::singleShot(0, [AAction] {
    auto *D = qobject_cast<TfCisAirLines *>(QApplication::activeModalWidget());
    if (!D) {
      QTest::qFail("the editor is not open", __FILE__, __LINE__);
      return;
    }
    AAction(*D);
  });
  QTimer::singleShot(5000, [] {
    if (QWidget *W = QApplication::activeModalWidget())
      W->close();
  });
}

void CloseWithCloseBox(QWidget &AWindow)
{
  QCloseEvent E;
  QSpontaneKeyEvent::setSpontaneous(&E);
  QCoreApplication::sendEvent(&AWindow, &E);
}

TDBGridEh *Grid(TfCisAirLines &D)
{
  return D.findChild<TDBGridEh *>("DBGridEh1");
}
TDBNavigatorQX *Navigator(TfCisAirLines &D)
{
  return D.findChild<TDBNavigatorQX *>("DBNavigatorQX1");
}
TBitBtn *Button(TfCisAirLines &D, const char *AName)
{
  return D.findChild<TBitBtn *>(AName);
}

// Types a value into a cell the way the grid's in-place editor hands it over.
void TypeCell(TfCisAirLines &D, int ARow, int AColumn, const QString &AText)
{
  QAbstractItemModel *M = Grid(D)->model();
  QVERIFY(M->setData(M->index(ARow, AColumn), AText));
}
} // namespace

class TestCisAirLines : public QObject
{
  Q_OBJECT
  QTemporaryDir FDir;
  std::optional<TScopedOverride<QString>> FAppDir;

  QString FileName() const { return FDir.filePath("AirLines.dat"); }

private slots:
  void initTestCase() { RegisterHouseFonts(); }
  void init()
  {
    QVERIFY(FDir.isValid());
    FAppDir.emplace(AppDirOverrideSlot(), FDir.path() + '/');
    for (const QString &F : QDir(FDir.path()).entryList(QDir::Files))
      QFile::remove(FDir.filePath(F));
  }
  void cleanup() { FAppDir.reset(); }

  // No file, an empty grid, one airline added: OK and Cancel (and Esc, which is
  // Cancel's key) all save the same file.
  void addOneAirline_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "BitBtn2";
    QTest::newRow("Cancel") << "BitBtn1";
    QTest::newRow("Esc after the row was left") << "Esc";
  }
  void addOneAirline()
  {
    QFETCH(QString, how);
    TAirLines A;
    LoadAirLines(A.Table);
    QVERIFY(A.Table.IsEmpty());
    int RowsAtStart = -1;
    WhenShown([&](TfCisAirLines &D) {
      RowsAtStart = Grid(D)->model()->rowCount();
      Navigator(D)->Button(nbInsert)->click();
      TypeCell(D, 0, 0, "125");
      TypeCell(D, 0, 1, "Czech Airlines");
      if (how == "Esc") {
        A.Table.Post();
        QTest::keyClick(Grid(D), Qt::Key_Escape);
      } else {
        D.findChild<QAbstractButton *>(how)->click();
      }
    });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(RowsAtStart, 0);
    QCOMPARE(A.Table.State(), dsBrowse);
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()),
             QStringList({"ver1", "Kod\tnazev\t", "125\tCzech Airlines\t"}));
  }

  // A new row left untouched is dropped, never saved as a blank airline:
  // neither when Insert is pressed again nor when the editor closes with OK.
  void untouchedNewRowIsDropped_data()
  {
    QTest::addColumn<int>("inserts");
    QTest::newRow("Insert, OK") << 1;
    QTest::newRow("Insert, Insert, OK") << 2;
  }
  void untouchedNewRowIsDropped()
  {
    QFETCH(int, inserts);
    QVERIFY(TestSupport::WriteWholeFile(FileName(), "ver1\r\nKod\tnazev\t\r\n125\tCzech Airlines\t\r\n"));
    TAirLines A;
    LoadAirLines(A.Table);
    int Rows = -1;
    WhenShown([&](TfCisAirLines &D) {
      for (int I = 0; I < inserts; ++I)
        Navigator(D)->Button(nbInsert)->click();
      Rows = A.Table.GridRowCount();
      Button(D, "BitBtn2")->click();
    });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(Rows, 2);
    QCOMPARE(A.Table.RecordCount(), 1);
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()),
             QStringList({"ver1", "Kod\tnazev\t", "125\tCzech Airlines\t"}));
  }

  // The close box saves nothing; what the grid already posted stays in memory
  // and reaches the file at the next confirmed close.
  void closeBoxSavesNothing()
  {
    QVERIFY(TestSupport::WriteWholeFile(FileName(), "ver1\r\nKod\tnazev\t\r\n125\tCzech Airlines\t\r\n"));
    const QByteArray Before = TestSupport::ReadWholeFile(FileName());
    TAirLines A;
    LoadAirLines(A.Table);
    WhenShown([&](TfCisAirLines &D) {
      TypeCell(D, 0, 1, "CSA Czech Airlines");
      A.Table.Post(); // as when the grid's row is left
      Navigator(D)->Button(nbInsert)->click();
      TypeCell(D, 1, 0, "999");
      CloseWithCloseBox(D);
    });
    QVERIFY(!TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(TestSupport::ReadWholeFile(FileName()), Before);
    QCOMPARE(A.Table.State(), dsInsert); // the pending new row was not posted
    A.Table.Cancel();
    QCOMPARE(FindAirLineName(A.Table, "125"), QString("CSA Czech Airlines"));

    WhenShown([](TfCisAirLines &D) { Button(D, "BitBtn2")->click(); });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()).last(), QString("125\tCSA Czech Airlines\t"));
  }

  // The window as it opens, and Insert appending at the end with the focus in
  // the grid on the new row.
  void editorWindow()
  {
    TAirLines A;
    A.Table.Open();
    A.Add("125", "British Airways");
    A.Add("157", "Qatar Airways");
    A.Add("176", "Emirates");
    A.Table.First();
    WhenShown([&](TfCisAirLines &D) {
      QCOMPARE(D.windowTitle(), QString("Air lines"));
      QCOMPARE(D.size(), QSize(377, 268));
      TDBGridEh *G = Grid(D);
      QCOMPARE(G->model()->headerData(0, Qt::Horizontal).toString(), QString("Code"));
      QCOMPARE(G->model()->headerData(1, Qt::Horizontal).toString(), QString("Name"));
      QCOMPARE(G->model()->rowCount(), 3);
      // Columns share the grid's width.
      QCOMPARE(G->columnWidth(0) + G->columnWidth(1), G->viewport()->width());
      TDBNavigatorQX *N = Navigator(D);
      QCOMPARE(N->size(), QSize(152, 25));
      QCOMPARE(N->BtnVisibleCount(), 2);
      QCOMPARE(N->Button(nbInsert)->text(), QString("Insert"));
      QCOMPARE(N->Button(nbDelete)->text(), QString("Delete"));
      QCOMPARE(N->Button(nbInsert)->geometry(), QRect(0, 0, 76, 25));
      QCOMPARE(N->Button(nbDelete)->geometry(), QRect(76, 0, 76, 25));
      QCOMPARE(N->ButtonMargin(), -1);
      QCOMPARE(N->ButtonSpacing(), 4);
      QCOMPARE(Button(D, "BitBtn2")->text(), QString("OK"));
      QCOMPARE(Button(D, "BitBtn1")->text(), QString("Cancel"));
      QCOMPARE(Button(D, "BitBtn1")->size(), QSize(75, 25));
      QWidget *Cancel = Button(D, "BitBtn1");
      QCOMPARE(Cancel->mapTo(&D, QPoint(Cancel->width(), 0)).x(), G->geometry().right() + 1);
      QCOMPARE(N->mapTo(&D, QPoint()).x(), G->geometry().left());

      Button(D, "BitBtn2")->setFocus();
      N->Button(nbInsert)->click();
      QCOMPARE(A.Table.State(), dsInsert);
      QCOMPARE(A.Table.RecNo(), 4);
      QCOMPARE(G->currentIndex().row(), 3);
      QCOMPARE(G->currentIndex().column(), 0);
      QCOMPARE(D.focusWidget(), static_cast<QWidget *>(G));
      QCOMPARE(G->model()->headerData(3, Qt::Vertical).toString(), QString("*"));
      // Esc in the grid first drops the untouched new row, then closes as Cancel.
      QTest::keyClick(G, Qt::Key_Escape);
      QCOMPARE(A.Table.State(), dsBrowse);
      QVERIFY(D.isVisible());
      QTest::keyClick(G, Qt::Key_Escape);
    });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(A.Table.RecordCount(), 3);
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()).size(), 5);
  }

  // Deleting from the editor asks first; the answer decides.
  void deleteFromEditor_data()
  {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("OK") << true << QStringList({"ver1", "Kod\tnazev\t", "157\tQatar Airways\t"});
    QTest::newRow("Cancel") << false
                            << QStringList({"ver1", "Kod\tnazev\t", "125\tBritish Airways\t",
                                            "157\tQatar Airways\t"});
  }
  void deleteFromEditor()
  {
    QFETCH(bool, answer);
    QFETCH(QStringList, saved);
    TAirLines A;
    A.Table.Open();
    A.Add("125", "British Airways");
    A.Add("157", "Qatar Airways");
    A.Table.First();
    int Asked = 0;
    TScopedOverride Confirm(NavigatorConfirmDeleteSlot(), [&](QWidget *, const QString &) {
      ++Asked;
      return answer;
    });
    WhenShown([](TfCisAirLines &D) {
      Navigator(D)->Button(nbDelete)->click();
      Button(D, "BitBtn2")->click();
    });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(Asked, 1);
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()), saved);
  }

  // Insert and Delete reached without the mouse: the grid's own keys, and
  // Tab from the grid to the navigator, then Right and Space.
  void keyboardOnly()
  {
    TAirLines A;
    A.Table.Open();
    A.Add("125", "British Airways");
    A.Add("157", "Qatar Airways");
    A.Table.First();
    int Asked = 0;
    TScopedOverride Confirm(NavigatorConfirmDeleteSlot(), [&](QWidget *, const QString &) {
      ++Asked;
      return true;
    });
    struct
    {
      int AfterInsert = -1, AfterDownOnEmpty = -1, AfterDownOnTyped = -1, AfterCtrlDelete = -1;
      bool TabReachedNavigator = false, SpaceInserted = false;
      QStringList Order;
    } S;
    WhenShown([&](TfCisAirLines &D) {
      TDBGridEh *G = Grid(D);
      QApplication::setActiveWindow(&D);
      G->setFocus();
      QTest::keyClick(G, Qt::Key_Insert);
      S.AfterInsert = A.Table.GridRowCount();
      // Down on the new, still empty last row adds nothing.
      QTest::keyClick(G, Qt::Key_Down);
      S.AfterDownOnEmpty = A.Table.GridRowCount();
      TypeCell(D, 2, 0, "176");
      QTest::keyClick(G, Qt::Key_Down);
      S.AfterDownOnTyped = A.Table.GridRowCount();
      QTest::keyClick(G, Qt::Key_Delete, Qt::ControlModifier); // the empty row just added
      S.AfterCtrlDelete = A.Table.GridRowCount();
      // Tab goes grid, navigator, OK, Cancel.
      for (int I = 0; I < 4; ++I) {
        S.Order << (D.focusWidget() ? D.focusWidget()->objectName() : QString());
        QTest::keyClick(D.focusWidget() ? D.focusWidget() : &D, Qt::Key_Tab);
      }
      G->setFocus();
      QTest::keyClick(G, Qt::Key_Tab);
      TDBNavigatorQX *N = Navigator(D);
      S.TabReachedNavigator = N->hasFocus() && N->FocusedButton() == nbInsert;
      const int Before = A.Table.GridRowCount();
      QTest::keyClick(N, Qt::Key_Space);
      S.SpaceInserted = A.Table.GridRowCount() == Before + 1;
      A.Table.Cancel();
      Button(D, "BitBtn2")->click();
    });
    QVERIFY(TfCisAirLines::Open(nullptr, &A.Source));
    QCOMPARE(S.AfterInsert, 3);
    QCOMPARE(S.AfterDownOnEmpty, 3);
    QCOMPARE(S.AfterDownOnTyped, 4);
    QCOMPARE(Asked, 1);
    QCOMPARE(S.AfterCtrlDelete, 3);
    QCOMPARE(S.Order, QStringList({"DBGridEh1", "DBNavigatorQX1", "BitBtn2", "BitBtn1"}));
    QVERIFY(S.TabReachedNavigator);
    QVERIFY(S.SpaceInserted);
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()),
             QStringList(
                 {"ver1", "Kod\tnazev\t", "125\tBritish Airways\t", "157\tQatar Airways\t", "176\t#Null\t"}));
  }

  void lookup_data()
  {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::newRow("first of two with the same code") << "125"
                                                     << "First 125";
    QTest::newRow("exact letter case") << "ab1"
                                       << "Lower";
    QTest::newRow("other letter case") << "AB1"
                                       << "<-->";
    QTest::newRow("stored with a trailing blank") << "176"
                                                  << "<-->";
    QTest::newRow("stored longer") << "157"
                                   << "<-->";
    QTest::newRow("shorter prefix") << "12"
                                    << "<-->";
    QTest::newRow("unknown") << "999"
                             << "<-->";
    QTest::newRow("empty code matches an empty prefix") << ""
                                                        << "No code";
  }
  void lookup()
  {
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    TAirLines A;
    A.Table.Open();
    A.Add("ab1", "Lower");
    A.Add("125", "First 125");
    A.Add("125", "Second 125");
    A.Add("176 ", "Blank");
    A.Add("1570", "Longer");
    A.Add("", "No code");
    QCOMPARE(FindAirLineName(A.Table, prefix), name);
  }

  // A damaged file: the records before the bad line stay, the message says
  // where the file will be kept, and the first save keeps it before replacing.
  void damagedFileKeptBeforeFirstSave_data()
  {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("backup");
    QTest::newRow("no copy yet") << QStringList() << "AirLines.dat.bak";
    QTest::newRow("a copy exists") << QStringList({"AirLines.dat.bak"}) << "AirLines.dat.2.bak";
    QTest::newRow("two copies exist")
        << QStringList({"AirLines.dat.bak", "AirLines.dat.2.bak"}) << "AirLines.dat.3.bak";
  }
  void damagedFileKeptBeforeFirstSave()
  {
    QFETCH(QStringList, existing);
    QFETCH(QString, backup);
    for (const QString &E : existing)
      QVERIFY(TestSupport::WriteWholeFile(FDir.filePath(E), "older copy"));
    const QByteArray Damaged =
        "ver1\r\nKod\tnazev\t\r\n125\tFirst\t\r\n126\tSecond\textra\t\r\n127\tThird\t\r\n";
    QVERIFY(TestSupport::WriteWholeFile(FileName(), Damaged));
    TAirLines A;
    try {
      LoadAirLines(A.Table);
      QFAIL("loaded");
    } catch (const Exception &E) {
      QCOMPARE(E.ClassName(), QString("EDatabaseError"));
      QVERIFY2(E.Message().contains("line 4"), qPrintable(E.Message()));
      QVERIFY2(E.Message().contains('"' + backup + '"'), qPrintable(E.Message()));
    }
    QCOMPARE(A.Table.RecordCount(), 1);
    QVERIFY(!QFile::exists(FDir.filePath(backup))); // nothing is copied until a save

    A.Add("999", "New");
    MDAirLinesToFile(A.Table);
    QCOMPARE(TestSupport::ReadWholeFile(FDir.filePath(backup)), Damaged);
    for (const QString &E : existing)
      QCOMPARE(TestSupport::ReadWholeFile(FDir.filePath(E)), QByteArray("older copy"));
    QCOMPARE(TextFileIO::LoadLinesFromFile(FileName()),
             QStringList({"ver1", "Kod\tnazev\t", "125\tFirst\t", "999\tNew\t"}));

    // Later saves replace the file without further copies.
    const int Files = QDir(FDir.path()).entryList(QDir::Files).size();
    MDAirLinesToFile(A.Table);
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files).size(), Files);
  }

  // A look at the editor with a few airlines (airlines-editor.png, see PARVELA_SCREENSHOTS).
  void screenshot()
  {
    TAirLines A;
    A.Table.Open();
    A.Add("125", "British Airways");
    A.Add("157", "Qatar Airways");
    A.Add("176", "Emirates");
    A.Add("064", "Czech Airlines");
    A.Table.First();
    TfCisAirLines D(nullptr, &A.Source);
    D.show();
    QVERIFY(QTest::qWaitForWindowExposed(&D));
    QVERIFY(TestSupport::SaveScreenshot(&D, "airlines-editor.png"));
    // Empty: Delete shows its disabled look.
    A.Table.EmptyTable();
    QVERIFY(!Navigator(D)->Button(nbDelete)->isEnabled());
    QVERIFY(TestSupport::SaveScreenshot(&D, "airlines-editor-empty.png"));
    D.close();
  }
};

QTEST_MAIN(TestCisAirLines)
#include "tst_uCisAirLines.moc"
