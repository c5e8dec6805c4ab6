// The report engine's preview and designer windows, offscreen: navigation,
// printing and export from the preview; keyboard and mouse editing, insert /
// undo / redo, dropped fields, saving and the unsaved-changes prompt in the
// designer.
#include "TPrinters.h"
#include "TestSupport.h"
#include "report/frxDesignerForm.h"
#include "report/frxPreviewForm.h"
#include "report/frxRes.h"
#include "report/frxWindows.h"

#include "PdfInfo.h"
#include "SysExceptions.h"
#include "TScopedOverride.h"
#include "TestFiles.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <optional>

namespace {
// An A4 page, 10 mm margins, a data band of 200 units: five records a page.
QByteArray ListTemplate()
{
  // Numbers in the template use a decimal comma ("18,89765", "7,55906"), and several tests check
  // that saving keeps it. Band1 holds exactly two objects, Memo1 and Code1; the tab, drop and
  // inspector tests count on that. Memo1 prints the dataset's Name field and Code1 prints its Code
  // field. The unsaved-changes test treats the file as unchanged only while it still equals these
  // exact bytes, so any edit here shifts every expectation built on it.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.0\" ScriptText.Text=\"begin "
         "end.\">\n"
         "  <Datasets>\n    <item DataSetName=\"ds\"/>\n  </Datasets>\n"
         "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
         "LeftMargin=\"10\" "
         "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" HGuides.Text=\"\">\n"
         "    <TfrxMasterData Name=\"Band1\" Height=\"200\" Left=\"0\" Top=\"18,89765\" Width=\"718,1107\" "
         "DataSetName=\"ds\" RowCount=\"0\" Stretched=\"True\">\n"
         "      <TfrxMemoView Name=\"Memo1\" Left=\"7,55906\" Top=\"3,77953\" Width=\"200\" Height=\"30\" "
         "Text=\"[ds.&#34;Name&#34;]\" OnBeforePrint=\"Memo1OnBeforePrint\"/>\n"
         "      <TfrxBarCodeView Name=\"Code1\" Left=\"7,55906\" Top=\"60\" Width=\"300\" Height=\"80\" "
         "BarType=\"bcCode128\" Expression=\"&#60;ds.&#34;Code&#34;&#62;\" Rotation=\"0\" "
         "ShowText=\"True\"/>\n"
         "    </TfrxMasterData>\n  </TfrxReportPage>\n</TfrxReport>\n";
}

// The Name field comes before Code because the data-tree test expects "Name" as the first child of
// "ds".
void FillRecords(TfrxListDataSource &ADs, int ACount)
{
  // These two names are the fields the template's memo and barcode refer to.
  ADs.SetFieldNames({QStringLiteral("Name"), QStringLiteral("Code")});
  // The source is emptied first, so it holds exactly ACount records when the page counts are
  // worked out. Calling this twice on one source therefore never doubles the rows.
  ADs.ClearRecords();
  // Records are numbered from 1, and the code is padded to four digits. For example, I = 1 gives
  // "CODE0001" and I = 12 gives "CODE0012". The drop test expects these values.
  for (int I = 1; I <= ACount; ++I)
    ADs.Append({QStringLiteral("Record %1").arg(I), QStringLiteral("CODE%1").arg(I, 4, 10, QChar(u'0'))});
}

// Label data for PrintLabel.FR3: every field it uses, per record.
void FillLabels(TfrxReport &R, TfrxListDataSource &ADs, int ACount)
{
  // The columns are whatever fields the template itself references in frxDBPrint, so the source
  // has exactly the columns the label needs. If the template references none, every record is an
  // empty list.
  const QStringList Fields = R.ReferencedDataSets()[QStringLiteral("frxDBPrint")];
  // The values appended below follow this field order one for one.
  ADs.SetFieldNames(Fields);
  // Each record gets the same values apart from the barcode, whose last five digits carry the
  // record number.
  for (int I = 1; I <= ACount; ++I) {
    // V is built in the same order as Fields, one value per field.
    QStringList V;
    for (const QString &F : Fields) {
      // Only the barcode field is matched without regard to case; every other name must match
      // exactly. For example, I = 2 gives "12512345675" followed by "00002". Any field not named
      // here gets "Handle with care".
      if (F.compare(QStringLiteral("BarCode"), Qt::CaseInsensitive) == 0)
        V << QStringLiteral("12512345675%1").arg(I, 5, 10, QChar(u'0'));
      else if (F == u"AirLine")
        V << QStringLiteral("Example Air Cargo");
      else if (F == u"AirWayBillStr1")
        V << QStringLiteral("125");
      else if (F == u"AirWayBillStr2")
        V << QStringLiteral("1234");
      else if (F == u"AirWayBillStr3")
        V << QStringLiteral("5675");
      else if (F == u"Destination")
        V << QStringLiteral("PRG");
      else if (F == u"TotalNumber")
        V << QString::number(ACount);
      else if (F == u"HAirWayBill")
        V << QStringLiteral("HAWB-77");
      else
        V << QStringLiteral("Handle with care");
    }
    // Each pass appends one record, so ACount labels are printed.
    ADs.Append(V);
  }
}

// Runs AFn on the next modal window of type T that opens.
template <typename T> void OnNextModal(std::function<void(T &)> AFn)
{
  // The poll holds itself only weakly; the pending timer holds it strongly, so it
  // is freed once the window was found (a strong self-reference never would be).
  auto Poll = std::make_shared<std::function<void()>>();
  // The closure captures only this weak pointer, never Poll itself. A closure holding its own
  // shared_ptr would keep itself alive forever.
  std::weak_ptr<std::function<void()>> Weak = Poll;
  *Poll = [AFn, Weak] {
    // Locking fails only once no pending timer holds the closure any more. In that case there is
    // nothing left to do.
    const auto Self = Weak.lock();
    if (!Self)
      return;
    // qobject_cast gives null both when no modal window is open yet and when the open one has
    // another type. Either case falls through to poll again.
    if (auto *W = qobject_cast<T *>(QApplication::activeModalWidget())) {
      // AFn runs inside the modal window's own event loop. After it, no new timer is set, so the
      // last strong reference is released and the closure is freed.
      AFn(*W);
      return;
    }
    // The pending timer's capture keeps the closure alive for the next check 20 ms later. Polling
    // goes on like this until a matching window appears.
    QTimer::singleShot(20, [Self] { (*Self)(); });
  };
  // The first check waits for the event loop, which is normally the modal loop that the caller
  // enters right after arming this. That is why the call must come before the blocking ShowReport
  // or trigger.
  QTimer::singleShot(0, [Poll] { (*Poll)(); });
}
} // namespace

// The error overrides and the temporary folder are shared by every test of the run; init clears
// the collected errors before each test.
class TestFrxWindows : public QObject
{
  Q_OBJECT

private:
  // One folder serves the whole run. Tests rewrite files such as list.fr3 in it with WriteFileIn,
  // so a test never sees another's edits left on disk.
  QTemporaryDir FDir;
  // The ShowError overrides fill this list instead of opening message boxes, which would block
  // when offscreen. Tests compare its size to count the errors shown.
  QStringList FErrors;

  // The object is found by name in the designer document's template, and the result may be null
  // when no object has that name.
  TfrxComponent *Obj(TfrxDesignerDoc &D, const QString &AName)
  {
    // The search starts at the template root, so objects nested in bands are found as well.
    return D.Template().Root->FindObject(AName);
  }
  // Focus moves to the canvas so that the key clicks a test sends next reach the designer's key
  // handling.
  void Select(TfrxDesignerForm &F, const QString &AName)
  {
    F.Doc().Select(Obj(F.Doc(), AName));
    F.Canvas()->setFocus();
  }
  // toPoint rounds to whole pixels, so a click lands within a pixel of the wanted spot. The tests
  // that check positions rely on snapping to absorb that difference.
  QPoint WidgetPoint(TfrxDesignerForm &F, const QPointF &AUnits)
  {
    return F.Canvas()->ToWidget(AUnits).toPoint();
  }
  // These are optional so the overrides can be installed in initTestCase and ended in
  // cleanupTestCase, rather than living as long as the test object.
  std::optional<TScopedOverride<decltype(TfrxPreviewForm::ShowError)>> FPreviewErrors;
  std::optional<TScopedOverride<decltype(TfrxDesignerForm::ShowError)>> FDesignerErrors;

private slots:
  void initTestCase()
  {
    QVERIFY(FDir.isValid());
    // Every error the preview shows is collected in FErrors instead of being displayed.
    FPreviewErrors.emplace(TfrxPreviewForm::ShowError, [this](QWidget *, const QString &M) { FErrors << M; });
    FDesignerErrors.emplace(TfrxDesignerForm::ShowError,
                            [this](QWidget *, const QString &M) { FErrors << M; });
    // The tables are emptied, so the windows fall back to their English texts. The tests compare
    // English strings such as "Page 1 of 3" and "Save changes to the report?".
    frxResources().Clear();
  }
  void cleanupTestCase()
  {
    // The overrides are ended in the reverse order of their installation.
    FDesignerErrors.reset();
    FPreviewErrors.reset();
  }
  // init runs before each test function and before each of its data rows, so every row starts with
  // no errors.
  void init() { FErrors.clear(); }

  // ------------------------------------------------------------ preview

  void previewPagesAndNavigation_data()
  {
    // The number of records put in the dataset.
    QTest::addColumn<int>("records");
    // The expected page count. At five records a page it is records divided by five, rounded up:
    // 1→1, 5→1, 6→2, 12→3.
    QTest::addColumn<int>("pages");
    QTest::newRow("one record") << 1 << 1;
    QTest::newRow("exactly one page") << 5 << 1;
    QTest::newRow("one more") << 6 << 2;
    QTest::newRow("twelve") << 12 << 3;
  }
  void previewPagesAndNavigation()
  {
    QFETCH(int, records);
    QFETCH(int, pages);
    TfrxListDataSource Ds;
    FillRecords(Ds, records);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    R.PrepareReport(true);
    TfrxPreviewForm F(R);
    F.show();
    // The page count is checked before the status text below, which is built from it.
    QCOMPARE(F.PageCount(), pages);
    QCOMPARE(F.PageNo(), 1);
    QCOMPARE(F.Zoom(), 1.0);
    QCOMPARE(F.StatusText(), QStringLiteral("Page 1 of %1").arg(pages));
    // On the first page there is nothing before it, and NextB is enabled only if another page
    // follows.
    QVERIFY(!F.Action(QStringLiteral("PriorB"))->isEnabled());
    QCOMPARE(F.Action(QStringLiteral("NextB"))->isEnabled(), pages > 1);

    F.Action(QStringLiteral("LastB"))->trigger();
    QCOMPARE(F.PageNo(), pages);
    QVERIFY(!F.Action(QStringLiteral("NextB"))->isEnabled());
    F.Action(QStringLiteral("NextB"))->trigger(); // stays on the last page
    // Whatever NextB does on the last page, the page number stays at the last page.
    QCOMPARE(F.PageNo(), pages);
    F.Action(QStringLiteral("PriorB"))->trigger();
    // With a single page, going back from page 1 stays on 1, hence the max.
    QCOMPARE(F.PageNo(), std::max(1, pages - 1));
    F.Action(QStringLiteral("FirstB"))->trigger();
    QCOMPARE(F.PageNo(), 1);
    QTest::keyClick(&F, Qt::Key_PageDown);
    // PageDown goes one page forward; with one page it stays on 1.
    QCOMPARE(F.PageNo(), std::min(2, pages));

    // The page box: a number beyond the last page goes to the last page.
    auto *Box = F.findChild<QSpinBox *>(QStringLiteral("PageE"));
    QVERIFY(Box);
    // The box's maximum is the page count, so QSpinBox clamps any larger value to the last page.
    QCOMPARE(Box->maximum(), pages);
    Box->setValue(pages);
    QCOMPARE(F.PageNo(), pages);
    // Both placeholders take the same number, for example "Page 3 of 3".
    QCOMPARE(F.StatusText(), QStringLiteral("Page %1 of %1").arg(pages));
  }

  void previewZoom()
  {
    TfrxListDataSource Ds;
    FillRecords(Ds, 3);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    R.PrepareReport(true);
    TfrxPreviewForm F(R);
    F.resize(900, 700);
    F.show();
    // The window must be shown at its real size before fitting, because the whole-page and
    // page-width zooms are measured against the viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QCOMPARE(F.Zoom(), 1.0);
    F.Action(QStringLiteral("ZoomInB"))->trigger();
    // One step in from 100 % gives 125 %. Two steps out from there give 75 %, so the steps around
    // 100 % are 0.25 apart.
    QCOMPARE(F.Zoom(), 1.25);
    F.Action(QStringLiteral("ZoomOutB"))->trigger();
    F.Action(QStringLiteral("ZoomOutB"))->trigger();
    QCOMPARE(F.Zoom(), 0.75);
    // A whole A4 page in a 700 pixel high window is smaller than 100 %; the
    // page width is wider than the whole page.
    F.Action(QStringLiteral("ZoomWholeB"))->trigger();
    const double Whole = F.Zoom();
    // The failure message shows the zoom that was reached.
    QVERIFY2(Whole > 0.3 && Whole < 0.7, qPrintable(QString::number(Whole)));
    F.Action(QStringLiteral("ZoomWidthB"))->trigger();
    QVERIFY(F.Zoom() > Whole);
    // Page-width mode stays in force after the trigger, which is why a later resize refits the
    // page.
    QCOMPARE(F.ZoomMode(), TfrxPreviewForm::zmPageWidth);
    // Fitting follows the window's size.
    const double Width = F.Zoom();
    F.resize(1100, 700);
    // The resize is handled through events, so QTRY_VERIFY keeps checking until the wider window
    // gives a larger zoom or the timeout ends.
    QTRY_VERIFY(F.Zoom() > Width);
  }

  void previewExport_data()
  {
    QTest::addColumn<QString>("typed");  // what the user types into the file dialog
    QTest::addColumn<QString>("filter"); // the filter chosen there
    QTest::addColumn<bool>("pdf");
    // The files that must exist afterwards. Twelve records make three pages.
    QTest::addColumn<QStringList>("files");
    QTest::newRow("pdf") << "labels.pdf"
                         << "" << true << QStringList{"labels.pdf"};
    // A PDF name typed without an extension gets ".pdf" added.
    QTest::newRow("pdf without extension") << "labels2"
                                           << "" << true << QStringList{"labels2.pdf"};
    // A bitmap export writes one file per page. The first page uses the typed name and the later
    // pages get "_2", "_3" before the extension.
    QTest::newRow("png") << "page.png"
                         << "PNG files (*.png)" << false
                         << QStringList{"page.png", "page_2.png", "page_3.png"};
    // Nothing is typed after "sheet", so the chosen filter decides the extension, here ".bmp".
    QTest::newRow("bmp chosen by filter")
        << "sheet"
        << "Bitmap files (*.bmp)" << false << QStringList{"sheet.bmp", "sheet_2.bmp", "sheet_3.bmp"};
  }
  void previewExport()
  {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(bool, pdf);
    QFETCH(QStringList, files);
    QTemporaryDir Out;
    TfrxListDataSource Ds;
    FillRecords(Ds, 12);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    R.PrepareReport(true);
    TfrxPreviewForm F(R);
    // The number of times the file dialog was asked for; it must be exactly once.
    int Asked = 0;
    // The dialog is replaced for the length of the test. It returns the typed name inside Out and,
    // when the caller passes a place for it, reports the row's filter as the one chosen.
    TScopedOverride SaveName(
        TfrxPreviewForm::GetSaveFileName,
        [&](QWidget *, const QString &, const QString &, const QString &, QString *ASelected) {
          ++Asked;
          if (ASelected)
            *ASelected = filter;
          return Out.filePath(typed);
        });
    // PNG and BMP both go through the same bitmap action; the format follows the file name or the
    // filter.
    F.Action(pdf ? QStringLiteral("ExportPdfB") : QStringLiteral("ExportBmpB"))->trigger();
    QCOMPARE(Asked, 1);
    QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
    for (const QString &N : files)
      QVERIFY2(QFileInfo(Out.filePath(N)).size() > 0, qPrintable(N));
    if (pdf)
      QCOMPARE(TestSupport::PdfPageCount(Out.filePath(files.front())), 3);
    else
      QVERIFY(!QImage(Out.filePath(files.front())).isNull());
  }

  void previewExportFailureIsShown()
  {
    TfrxListDataSource Ds;
    FillRecords(Ds, 1);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    TfrxPreviewForm F(R);
    TScopedOverride SaveName(TfrxPreviewForm::GetSaveFileName,
                             [](QWidget *, const QString &, const QString &, const QString &, QString *) {
                               // This folder does not exist, so writing the export fails.
                               return QStringLiteral("/nonexistent-folder/x.pdf");
                             });
    F.Action(QStringLiteral("ExportPdfB"))->trigger();
    // The failure is reported exactly once, and the message names the path.
    QCOMPARE(FErrors.size(), 1);
    QVERIFY2(FErrors.front().contains(QStringLiteral("/nonexistent-folder/x.pdf")),
             qPrintable(FErrors.front()));
  }

  // The preview's print button, reached as the program reaches it: ShowReport
  // opens the modal preview; the button prints without a dialog to the report's
  // printer and raises the print event once.
  void previewPrintsToPrinterAndRaisesEvent()
  {
    REQUIRE_PRINT_SERVER();
    // An empty optional is set, so no fixed printer snapshot is in force and the printer list
    // comes from the system. The previous value comes back when the test ends.
    TScopedOverride RealPrinters(TPrinters::Override(), std::optional<TPrinters::TSnapshot>());
    // Both handlers are emptied first and then installed by frxInstallReportWindows. The scoped
    // overrides put back whatever was set before once the test ends.
    TScopedOverride Preview(TfrxReport::PreviewHandler(), TfrxReport::TPreviewHandler());
    TScopedOverride Designer(TfrxReport::DesignerHandler(), TfrxReport::TDesignerHandler());
    frxInstallReportWindows();
    TfrxReport R;
    TfrxListDataSource Ds;
    QVERIFY(R.LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3")));
    FillLabels(R, Ds, 2);
    R.RegisterDataSet(QStringLiteral("frxDBPrint"), &Ds);
    // The millisecond stamp makes the job title unique, so the PDF this run makes can be told
    // apart from older jobs on the print server.
    const QString Title = QStringLiteral("PreviewPrint-%1").arg(QDateTime::currentMSecsSinceEpoch());
    R.ReportOptions.Name = Title;
    // The print server must offer a printer named A4PDF; without it the index is -1 and the next
    // check fails.
    R.PrinterIndex = TPrinters::Printers().indexOf(QStringLiteral("A4PDF"));
    QVERIFY(R.PrinterIndex >= 0);
    int Events = 0, Dialogs = 0;
    R.OnPrintReport = [&] { ++Events; };
    // Counting calls to the print dialog proves the print button prints without asking.
    TScopedOverride PrintDialog(TfrxReport::PrintDialogHandler(), [&](TfrxReport &) {
      ++Dialogs;
      return true;
    });
    // Jobs are accepted from a second before now, which allows for small clock differences.
    const qint64 Since = QDateTime::currentMSecsSinceEpoch() - 1000;
    bool Seen = false;
    double Zoom = 0;
    // This must be armed before ShowReport, because ShowReport blocks until the modal preview
    // closes.
    OnNextModal<TfrxPreviewForm>([&](TfrxPreviewForm &F) {
      Seen = true;
      Zoom = F.Zoom();
      F.Action(QStringLiteral("PrintB"))->trigger();
      // Escape closes the preview, and only then does ShowReport return.
      QTest::keyClick(&F, Qt::Key_Escape);
    });
    R.ShowReport(true);
    QVERIFY(Seen);
    QCOMPARE(Zoom, 1.0);
    QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
    QCOMPARE(Dialogs, 0);
    QCOMPARE(Events, 1);
    const QString Pdf = TestSupport::WaitForCupsPdf(Title, Since);
    QVERIFY2(!Pdf.isEmpty(), "no PDF from the print server");
    // The two labels fit on one page.
    QCOMPARE(TestSupport::PdfPageCount(Pdf), 1);
  }

  void previewPrintFailureRaisesNoEvent()
  {
    // This is optional so the no-printer snapshot can be ended right after the print attempt. The
    // checks below then run with the previous printers back in place.
    std::optional<TPrinters::TOverride> NoPrinters;
    // No printers and no current index, so printing must fail.
    NoPrinters.emplace(TPrinters::Override(), TPrinters::TSnapshot{{}, -1});
    TfrxListDataSource Ds;
    FillRecords(Ds, 1);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    int Events = 0;
    R.OnPrintReport = [&] { ++Events; };
    TfrxPreviewForm F(R);
    // The print attempt must produce one shown error and no print event.
    F.Action(QStringLiteral("PrintB"))->trigger();
    NoPrinters.reset();
    QCOMPARE(Events, 0);
    QCOMPARE(FErrors.size(), 1);
    // After the failure the preview still holds its prepared page.
    QVERIFY(F.PageCount() == 1); // still open on its pages
  }

  // ------------------------------------------------------------ designer

  void designerKeyboardMovesAndSizes_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("dLeft");
    QTest::addColumn<double>("dTop");
    QTest::addColumn<double>("dWidth");
    QTest::addColumn<double>("dHeight");
    // G is one millimetre in report units, the designer's grid step here.
    const double G = MmToUnits(1);
    QTest::newRow("right: a grid step") << int(Qt::Key_Right) << 0 << G << 0.0 << 0.0 << 0.0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 0.0 << G << 0.0 << 0.0;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 0.0 << -G << 0.0 << 0.0;
    // With Ctrl, the object moves by one report unit instead of a grid step.
    QTest::newRow("ctrl+left: one unit")
        << int(Qt::Key_Left) << int(Qt::ControlModifier) << -1.0 << 0.0 << 0.0 << 0.0;
    // With Shift, the keys resize instead of move: right widens and up lowers the height.
    QTest::newRow("shift+right: wider")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 0.0 << 0.0 << G << 0.0;
    QTest::newRow("shift+up: lower") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 0.0 << 0.0 << 0.0 << -G;
    // With Ctrl+Shift, resizing also goes by one unit, so the height grows by 1.0.
    QTest::newRow("ctrl+shift+down") << int(Qt::Key_Down) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                     << 0.0 << 0.0 << 0.0 << 1.0;
  }
  void designerKeyboardMovesAndSizes()
  {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, dLeft);
    QFETCH(double, dTop);
    QFETCH(double, dWidth);
    QFETCH(double, dHeight);
    // The shipped label is copied into the temporary folder, so saving never touches the resource
    // itself.
    const QString Path = TestSupport::WriteFileIn(
        FDir, QStringLiteral("keys.fr3"),
        TestSupport::ReadWholeFile(TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3")));
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    const TfrxComponent *Before = R.FindObject(QStringLiteral("BarCode"));
    const QRectF Old(Before->Left, Before->Top, Before->Width, Before->Height);
    {
      TfrxDesignerForm F(R);
      F.show();
      Select(F, QStringLiteral("BarCode"));
      QTest::keyClick(F.Canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      // The key is sent twice, so every expected change below is twice the row's delta. For
      // example, Right moves the barcode 2 mm.
      QTest::keyClick(F.Canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      QVERIFY(F.Doc().Modified());
      F.Action(QStringLiteral("SaveB"))->trigger();
      // Saving clears the modified state.
      QVERIFY(!F.Doc().Modified());
    }
    TfrxReport Saved;
    QVERIFY(Saved.LoadFromFile(Path));
    const TfrxComponent *C = Saved.FindObject(QStringLiteral("BarCode"));
    QVERIFY(C);
    // The comparisons allow for rounding in the file's decimal numbers.
    QVERIFY(qAbs(C->Left - (Old.left() + 2 * dLeft)) < 1e-4);
    QVERIFY(qAbs(C->Top - (Old.top() + 2 * dTop)) < 1e-4);
    QVERIFY(qAbs(C->Width - (Old.width() + 2 * dWidth)) < 1e-4);
    QVERIFY(qAbs(C->Height - (Old.height() + 2 * dHeight)) < 1e-4);
  }

  void designerShrinkToFit()
  {
    // The inspector shows a memo's shrink-to-fit and its floor; set there,
    // both are saved and read back, and memos left alone gain no attribute.
    const QString Path = TestSupport::WriteFileIn(
        FDir, QStringLiteral("shrink.fr3"),
        TestSupport::ReadWholeFile(TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3")));
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    {
      TfrxDesignerForm F(R);
      F.show();
      auto *On = F.findChild<QCheckBox *>(QStringLiteral("AutoShrinkE"));
      auto *Min = F.findChild<QDoubleSpinBox *>(QStringLiteral("AutoShrinkMinE"));
      QVERIFY(On && Min);
      Select(F, QStringLiteral("DestMemo"));
      QVERIFY(On->isVisible());
      QVERIFY(On->isChecked());
      // DestMemo already has shrink-to-fit turned on, with a floor of 6.
      QCOMPARE(Min->value(), 6.0);
      Select(F, QStringLiteral("PiecesMemo"));
      // The editors show the newly selected memo's own setting, and PiecesMemo starts with it off.
      QVERIFY(!On->isChecked());
      On->setChecked(true);
      Min->setValue(9);
      Select(F, QStringLiteral("BarCode"));
      // The shrink editors are hidden when a barcode is selected.
      QVERIFY(!On->isVisible());
      F.Action(QStringLiteral("SaveB"))->trigger();
    }
    TfrxReport Saved;
    QVERIFY(Saved.LoadFromFile(Path));
    auto *Pieces = dynamic_cast<TfrxMemoView *>(Saved.FindObject(QStringLiteral("PiecesMemo")));
    QVERIFY(Pieces && Pieces->ShrinksToFit());
    QCOMPARE(Pieces->AutoShrinkMinSize, 9.0);
    auto *Awb = dynamic_cast<TfrxMemoView *>(Saved.FindObject(QStringLiteral("AwbMemo")));
    // AwbMemo was never touched, so it is read back without shrink-to-fit.
    QVERIFY(Awb && !Awb->ShrinksToFit());
    // The attribute is written only for memos that shrink, so it is counted once per such memo.
    QCOMPARE(TestSupport::ReadWholeFile(Path).count("AutoShrink=\""),
             4); // the three shipped ones and PiecesMemo
  }

  void designerTabWalksObjects()
  {
    TfrxReport R;
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    TfrxDesignerForm F(R);
    F.show();
    F.Canvas()->setFocus();
    // With nothing selected, Tab picks the first object in the band.
    QTest::keyClick(F.Canvas(), Qt::Key_Tab);
    QCOMPARE(F.Doc().Selected()->Name, QStringLiteral("Memo1"));
    QTest::keyClick(F.Canvas(), Qt::Key_Tab);
    QCOMPARE(F.Doc().Selected()->Name, QStringLiteral("Code1"));
    QTest::keyClick(F.Canvas(), Qt::Key_Tab);
    // Tab wraps around after the last of Band1's two objects.
    QCOMPARE(F.Doc().Selected()->Name, QStringLiteral("Memo1")); // round again
    // Backtab goes the other way and also wraps, from Memo1 back to Code1.
    QTest::keyClick(F.Canvas(), Qt::Key_Backtab);
    QCOMPARE(F.Doc().Selected()->Name, QStringLiteral("Code1"));
  }

  void designerMouseSelectsAndDragsOnGrid()
  {
    TfrxReport R;
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    TfrxDesignerForm F(R);
    F.show();
    TfrxDesignerDoc &D = F.Doc();
    TfrxComponent *Memo = Obj(D, QStringLiteral("Memo1"));
    // The press is made at the memo's centre, so it hits the memo and not the band.
    const QPointF Inside = D.BoundsOf(Memo).center();
    const QPoint From = WidgetPoint(F, Inside);
    QTest::mousePress(F.Canvas(), Qt::LeftButton, {}, From);
    QCOMPARE(D.Selected(), Memo);
    // 10.3 mm to the right, 4.6 mm down: the object lands on whole millimetres.
    const QPoint To = WidgetPoint(F, Inside + QPointF(MmToUnits(10.3), MmToUnits(4.6)));
    // The drag first makes a short move and then jumps to the target point.
    QTest::mouseMove(F.Canvas(), From + QPoint(5, 0));
    QTest::mouseMove(F.Canvas(), To);
    QTest::mouseRelease(F.Canvas(), Qt::LeftButton, {}, To);
    Memo = D.Selected();
    const double L = UnitsToMm(Memo->Left), T = UnitsToMm(Memo->Top);
    QVERIFY2(qAbs(L - std::round(L)) < 1e-6 && qAbs(T - std::round(T)) < 1e-6,
             qPrintable(QStringLiteral("%1 %2").arg(L).arg(T)));
    // Memo1 starts at 7.55906 units, which is 2 mm, so the drop lands near 12.3 mm. Together with
    // the whole-millimetre check above, only 12 mm is within 0.6 of 12.3.
    QVERIFY(qAbs(L - (2 + 10.3)) < 0.6);
    // One drag, one undo step.
    QVERIFY(D.Undo());
    QVERIFY(qAbs(Obj(D, QStringLiteral("Memo1"))->Left - 7.55906) < 1e-6);
    // One undo brings the memo back to 2 mm and leaves nothing more to undo. So the press, moves
    // and release together made exactly one step, and selecting by the press made none.
    QVERIFY(!D.CanUndo());
    // A click on the band outside any object selects the band.
    const QRectF Band = D.BoundsOf(Obj(D, QStringLiteral("Band1")));
    // The click is 10 units in from the band's bottom-right corner, away from Memo1 and Code1.
    QTest::mouseClick(F.Canvas(), Qt::LeftButton, {}, WidgetPoint(F, Band.bottomRight() - QPointF(10, 10)));
    QCOMPARE(D.Selected()->Name, QStringLiteral("Band1"));
  }

  void designerInsertUndoRedo_data()
  {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("className");
    QTest::newRow("memo") << "InsertMemoB"
                          << "TfrxMemoView";
    QTest::newRow("picture") << "InsertPictureB"
                             << "TfrxPictureView";
    QTest::newRow("barcode") << "InsertBarcodeB"
                             << "TfrxBarCodeView";
    QTest::newRow("line") << "InsertLineB"
                          << "TfrxLineView";
    QTest::newRow("shape") << "InsertShapeB"
                           << "TfrxShapeView";
  }
  void designerInsertUndoRedo()
  {
    QFETCH(QString, action);
    QFETCH(QString, className);
    TfrxReport R;
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    const QByteArray Original = R.SaveToBytes();
    TfrxDesignerForm F(R);
    F.show();
    TfrxDesignerDoc &D = F.Doc();
    const QRectF Band = D.BoundsOf(Obj(D, QStringLiteral("Band1")));
    F.Action(action)->trigger();
    // An insert action stays checked while it waits for the click that places the object.
    QVERIFY(F.Action(action)->isChecked());
    // Click 50.2 mm right and 40.4 mm down in the band: snapped to 50 and 40 mm.
    QTest::mouseClick(F.Canvas(), Qt::LeftButton, {},
                      WidgetPoint(F, Band.topLeft() + QPointF(MmToUnits(50.2), MmToUnits(40.4))));
    // Placing the object unchecks the action.
    QVERIFY(!F.Action(action)->isChecked());
    TfrxComponent *New = D.Selected();
    QVERIFY(New);
    QCOMPARE(New->ClassName(), className);
    // The click falls inside Band1, so the new object becomes its child.
    QCOMPARE(New->Parent()->Name, QStringLiteral("Band1"));
    // Snapped to the grid, 50.2 mm becomes 50 mm and 40.4 mm becomes 40 mm.
    QVERIFY(qAbs(New->Left - MmToUnits(50)) < 1e-4);
    QVERIFY(qAbs(New->Top - MmToUnits(40)) < 1e-4);
    const QString Name = New->Name;
    QVERIFY(!Name.isEmpty());
    const QByteArray WithNew = R.SaveToBytes();

    F.Action(QStringLiteral("UndoB"))->trigger();
    QVERIFY(!R.FindObject(Name));
    // Undo brings back exactly the bytes saved before the insert.
    QCOMPARE(R.SaveToBytes(), Original);
    F.Action(QStringLiteral("RedoB"))->trigger();
    QVERIFY(R.FindObject(Name));
    QCOMPARE(R.SaveToBytes(), WithNew);
    // Redo also selects the object it brought back.
    QCOMPARE(D.Selected(), R.FindObject(Name));

    // Delete and undo bring it back; copy and paste make a renamed copy.
    QTest::keyClick(F.Canvas(), Qt::Key_Delete);
    QVERIFY(!R.FindObject(Name));
    F.Action(QStringLiteral("UndoB"))->trigger();
    QVERIFY(R.FindObject(Name));
    D.Select(R.FindObject(Name));
    F.Action(QStringLiteral("CopyB"))->trigger();
    F.Action(QStringLiteral("PasteB"))->trigger();
    QVERIFY(D.Selected() && D.Selected()->Name != Name);
    QCOMPARE(D.Selected()->ClassName(), className);
    // The pasted copy sits two grid steps to the right of the original's 50 mm.
    QVERIFY(qAbs(D.Selected()->Left - (MmToUnits(50) + 2 * D.GridSize)) < 1e-4);
  }

  void designerPasteIgnoresForeignText()
  {
    TfrxReport R;
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    // The document is used without any window, so Paste is tested on its own.
    TfrxDesignerDoc D(R);
    const QByteArray Before = R.SaveToBytes();
    for (const QString &T : {QStringLiteral("plain text"), QStringLiteral("<TfrxMasterData Name=\"X\"/>"),
                             QStringLiteral("<TfrxReport/>"), QStringLiteral("<not closed")})
      QVERIFY2(!D.Paste(T), qPrintable(T));
    QCOMPARE(R.SaveToBytes(), Before);
    // A refused paste leaves no undo step behind.
    QVERIFY(!D.CanUndo());
  }

  void designerFieldDroppedOnBand()
  {
    TfrxListDataSource Ds;
    FillRecords(Ds, 2);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    TfrxDesignerForm F(R);
    F.show();
    // The data tree shows the bound dataset with its fields.
    QTreeWidget *Tree = F.DataTree();
    QCOMPARE(Tree->topLevelItemCount(), 1);
    QCOMPARE(Tree->topLevelItem(0)->text(0), QStringLiteral("ds"));
    // Both fields of ds are listed, in the data source's order.
    QCOMPARE(Tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(Tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Name"));

    auto Drop = [&](const QPointF &AUnits) {
      QMimeData M;
      // The dragged field is given as the dataset and the field name on two lines. It becomes the
      // memo text [ds."Code"].
      M.setData(QString::fromLatin1(frxFieldMimeType), QByteArray("ds\nCode"));
      const QPoint P = WidgetPoint(F, AUnits);
      QDragEnterEvent Enter(P, Qt::CopyAction, &M, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(F.Canvas(), &Enter);
      QDragMoveEvent Move(P, Qt::CopyAction, &M, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(F.Canvas(), &Move);
      // A drop is sent only if the move was accepted, as with a real drag. The result tells the
      // caller whether the spot takes fields.
      const bool Accepted = Move.isAccepted();
      if (Accepted) {
        QDropEvent DropE(P, Qt::CopyAction, &M, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(F.Canvas(), &DropE);
      }
      return Accepted;
    };
    TfrxDesignerDoc &D = F.Doc();
    // Outside every band (the top margin) a field is refused.
    QVERIFY(!Drop(QPointF(D.PrintableRect().left() + 20, D.PrintableRect().top() + 5)));
    // The refused drop added nothing, and Band1 still holds only Memo1 and Code1.
    QCOMPARE(Obj(D, QStringLiteral("Band1"))->Objects().size(), size_t(2));
    const QRectF Band = D.BoundsOf(Obj(D, QStringLiteral("Band1")));
    QVERIFY(Drop(Band.topLeft() + QPointF(MmToUnits(100), MmToUnits(20))));
    auto *M = dynamic_cast<TfrxMemoView *>(D.Selected());
    QVERIFY(M);
    QCOMPARE(M->Parent()->Name, QStringLiteral("Band1"));
    // The field's dataset and name are written as a quoted field expression.
    QCOMPARE(M->Text, QStringLiteral("[ds.\"Code\"]"));
    // The new memo shows the field's value when the report runs (on the run's
    // own copy of the template, so it is found by name).
    R.PrepareReport(true);
    QStringList Texts;
    // The prepared page lists one printed entry per object and record, so filtering by the new
    // memo's name gives one text per record.
    for (const auto &O : R.PreparedPages().front().Objects)
      if (O.View->Name == M->Name)
        Texts << O.Text;
    // Both records print on the first page, in order.
    QCOMPARE(Texts, (QStringList{QStringLiteral("CODE0001"), QStringLiteral("CODE0002")}));
  }

  void designerSaveAndReloadEqual_data()
  {
    QTest::addColumn<QString>("file");
    // The shipped label and every template in the test data folder are each run as a row.
    QTest::newRow("label") << TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3");
    for (const QString &N :
         QDir(TestSupport::DataDir() + QStringLiteral("/fr3")).entryList({QStringLiteral("*.fr3")}))
      QTest::newRow(qPrintable(N)) << TestSupport::DataDir() + QStringLiteral("/fr3/") + N;
  }
  void designerSaveAndReloadEqual()
  {
    QFETCH(QString, file);
    const QByteArray Original = TestSupport::ReadWholeFile(file);
    const QString Path = TestSupport::WriteFileIn(FDir, QStringLiteral("save.fr3"), Original);
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    TfrxDesignerForm F(R);
    TfrxDesignerDoc &D = F.Doc();
    // Saved unchanged: the same bytes.
    QVERIFY(F.Save());
    QCOMPARE(TestSupport::ReadWholeFile(Path), Original);
    // Changed: what is read back is what the designer holds, and everything it
    // did not touch is still there.
    const auto Views = D.Views();
    QVERIFY(!Views.empty());
    D.Select(Views.back());
    // The last view moves one grid step right and a memo is inserted, so that the save below
    // writes real changes.
    QVERIFY(D.MoveSelected(D.GridSize, 0));
    QVERIFY(D.Insert(ikMemo, nullptr, QPointF(0, 0)));
    QVERIFY(F.Save());
    TfrxReport Back;
    QVERIFY(Back.LoadFromFile(Path));
    // Both the reloaded object tree and the bytes written again must equal what the designer
    // holds.
    QVERIFY(Back.Template().Doc.Root->Equals(*R.Template().Doc.Root));
    QCOMPARE(Back.SaveToBytes(), R.SaveToBytes());
  }

  void designerInspectorEdits()
  {
    const QString Path = TestSupport::WriteFileIn(FDir, QStringLiteral("insp.fr3"), ListTemplate());
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    TfrxDesignerForm F(R);
    F.show();
    Select(F, QStringLiteral("Memo1"));
    // The inspector takes millimetres: 20 mm is about 75.5906 units, written with a decimal comma
    // as checked below.
    F.Inspector()->findChild<QDoubleSpinBox *>(QStringLiteral("LeftE"))->setValue(20);
    F.Inspector()->findChild<QComboBox *>(QStringLiteral("HAlignE"))->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which only a user's choice sends, so the test emits
    // it. Index 2 gives "haRight".
    emit F.Inspector()->findChild<QComboBox *>(QStringLiteral("HAlignE"))->activated(2);
    Select(F, QStringLiteral("Band1"));
    // These editors belong to the band, so Band1 is selected before they are set.
    F.Inspector()->findChild<QSpinBox *>(QStringLiteral("ColumnsE"))->setValue(3);
    F.Inspector()->findChild<QDoubleSpinBox *>(QStringLiteral("ColumnGapE"))->setValue(5);
    F.Inspector()->findChild<QDoubleSpinBox *>(QStringLiteral("HeightE"))->setValue(50);
    // A name that another object has is refused and shown.
    Select(F, QStringLiteral("Code1"));
    auto *Name = F.Inspector()->findChild<QLineEdit *>(QStringLiteral("NameE"));
    // "memo1" differs from Memo1 only in case and is still refused as a name already taken.
    Name->setText(QStringLiteral("memo1"));
    // setText alone does not emit editingFinished, which is what makes the inspector apply a name.
    emit Name->editingFinished();
    QCOMPARE(FErrors.size(), 1);
    QCOMPARE(Obj(F.Doc(), QStringLiteral("Code1"))->Name, QStringLiteral("Code1"));
    QVERIFY(F.Save());

    TfrxReport Back;
    QVERIFY(Back.LoadFromFile(Path));
    auto *M = dynamic_cast<TfrxMemoView *>(Back.FindObject(QStringLiteral("Memo1")));
    auto *B = dynamic_cast<TfrxDataBand *>(Back.FindObject(QStringLiteral("Band1")));
    QVERIFY(M && B);
    QVERIFY(qAbs(M->Left - MmToUnits(20)) < 1e-4);
    QCOMPARE(M->HAlign, QStringLiteral("haRight"));
    QCOMPARE(B->Columns, 3);
    QVERIFY(qAbs(B->ColumnGap - MmToUnits(5)) < 1e-4);
    QVERIFY(qAbs(B->Height - MmToUnits(50)) < 1e-4);
    // The file's decimal comma and its unknown attributes are kept.
    const QByteArray Text = TestSupport::ReadWholeFile(Path);
    // The inspector's 20 mm is saved as units with a decimal comma, as in the loaded file.
    QVERIFY(Text.contains("Left=\"75,5905"));
    // An attribute the designer has no editor for is written back unchanged.
    QVERIFY(Text.contains("OnBeforePrint=\"Memo1OnBeforePrint\""));
    QVERIFY(Text.contains("ScriptText.Text=\"begin end.\""));
  }

  // Whatever is selected, every editor of the inspector shows whole at the
  // designer's default size: the panel scrolls down, never sideways.
  void designerInspectorFitsItsPanel_data()
  {
    QTest::addColumn<QString>("Object");
    // The row with no object selected checks the inspector as it shows for no selection.
    QTest::newRow("nothing") << QString();
    QTest::newRow("memo") << QStringLiteral("AirLineMemo");
    QTest::newRow("barcode") << QStringLiteral("BarCode");
    QTest::newRow("picture") << QStringLiteral("frxLogo");
    QTest::newRow("line") << QStringLiteral("Line1");
    QTest::newRow("data band") << QStringLiteral("frxMasterData");
  }
  void designerInspectorFitsItsPanel()
  {
    QFETCH(QString, Object);
    // The designer's shipped texts are loaded, so the editors are measured with the captions they
    // really show.
    frxResources().LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/frxrcDesgn.xml"));
    TfrxReport R;
    QVERIFY(R.LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3")));
    TfrxDesignerForm F(R);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    if (!Object.isEmpty())
      Select(F, Object);
    // Events are processed so the inspector's layout settles after the selection before anything
    // is measured.
    QApplication::processEvents();
    // The inspector sits in a scroll area's viewport, so two parents up is the scroll area itself.
    auto *Scroll = qobject_cast<QScrollArea *>(F.Inspector()->parentWidget()->parentWidget());
    QVERIFY(Scroll);
    const QRect Visible = Scroll->viewport()->rect();
    int Shown = 0;
    for (QWidget *W : F.Inspector()->findChildren<QWidget *>()) {
      // Editors hidden themselves, or inside a hidden group, take no room and are skipped.
      if (!W->isVisibleTo(F.Inspector()) || !W->parentWidget()->isVisibleTo(F.Inspector()))
        continue;
      ++Shown;
      // The widget's rectangle is mapped into viewport coordinates; it must lie within the
      // viewport's width.
      const QRect At(W->mapTo(Scroll->viewport(), QPoint(0, 0)), W->size());
      QVERIFY2(
          At.left() >= Visible.left() && At.right() <= Visible.right(),
          qPrintable(QStringLiteral("%1 spans x %2..%3, the panel shows x %4..%5")
                         .arg(W->objectName().isEmpty() ? QString::fromLatin1(W->metaObject()->className())
                                                        : W->objectName())
                         .arg(At.left())
                         .arg(At.right())
                         .arg(Visible.left())
                         .arg(Visible.right())));
    }
    // More than two editors must have been checked, so that an empty panel cannot pass.
    QVERIFY(Shown > 2);
    F.Doc().SetModified(false);
    // The tables are emptied again, so later tests get the English fallback texts.
    frxResources().Clear();
  }

  void designerPageSetup_data()
  {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("left");
    QTest::addColumn<bool>("valid");
    QTest::newRow("landscape A4") << true << 15.0 << true;
    QTest::newRow("portrait, wide margin") << false << 30.0 << true;
    // A 250 mm left margin on paper 210 mm wide leaves no printable width.
    QTest::newRow("margins eat the paper") << false << 250.0 << false;
  }
  void designerPageSetup()
  {
    QFETCH(bool, landscape);
    QFETCH(double, left);
    QFETCH(bool, valid);
    const QString Path = TestSupport::WriteFileIn(FDir, QStringLiteral("page.fr3"), ListTemplate());
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    TfrxDesignerForm F(R);
    // The page-setup dialog is replaced by a direct call: paper size 9, which is also the
    // template's PaperSize, then width and height in mm swapped for landscape, then the left
    // margin and three 10 mm margins. Only an EConvertError counts as refused.
    TScopedOverride PageSetup(TfrxDesignerForm::EditPageSetup, [&](QWidget *, TfrxDesignerDoc &D) {
      try {
        D.SetPageSetup(9, landscape ? 297 : 210, landscape ? 210 : 297, landscape, left, 10, 10, 10);
      } catch (const EConvertError &) {
        return false;
      }
      return true;
    });
    F.Action(QStringLiteral("PageSetupB"))->trigger();
    // A refused setup leaves the document unmodified.
    QCOMPARE(F.Doc().Modified(), valid);
    if (!valid)
      return;
    QVERIFY(F.Save());
    TfrxReport Back;
    QVERIFY(Back.LoadFromFile(Path));
    TfrxReportPage *P = Back.Pages(1);
    QCOMPARE(P->Landscape, landscape);
    // Landscape A4 is written as 297 mm wide.
    QCOMPARE(P->PaperWidth, landscape ? 297.0 : 210.0);
    QCOMPARE(P->LeftMargin, left);
  }

  void designerUnsavedChangesPrompt_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
  }
  void designerUnsavedChangesPrompt()
  {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QString Path = TestSupport::WriteFileIn(FDir, QStringLiteral("prompt.fr3"), ListTemplate());
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path));
    int Asked = 0;
    // Each close that finds unsaved changes asks here, and the row's answer is given back.
    TScopedOverride Ask(TfrxDesignerForm::AskSaveChanges, [&](QWidget *, const QString &AText) {
      ++Asked;
      // QCOMPARE returns from the function it is in when it fails. This function must return a
      // button, so the check is wrapped in a lambda that returns nothing and is called at once.
      [&] { QCOMPARE(AText, QStringLiteral("Save changes to the report?")); }();
      return QMessageBox::StandardButton(answer);
    });
    // Two rounds: closing the window, and pressing Escape on the canvas.
    for (const bool Esc : {false, true}) {
      Asked = 0;
      // The file is written fresh each round, because the "save" row changed it in the first
      // round.
      TestSupport::WriteFileIn(FDir, QStringLiteral("prompt.fr3"), ListTemplate());
      QVERIFY(R.LoadFromFile(Path));
      TfrxDesignerForm F(R);
      F.show();
      // Unchanged: closes without asking.
      if (!Esc) {
        // A second form on an untouched copy must close without asking.
        TfrxReport R2;
        QVERIFY(R2.LoadFromFile(Path));
        TfrxDesignerForm G(R2);
        G.show();
        G.close();
        QVERIFY(!G.isVisible());
        QCOMPARE(Asked, 0);
      }
      Select(F, QStringLiteral("Memo1"));
      // One Right moves Memo1 a grid step, which marks the document modified.
      QTest::keyClick(F.Canvas(), Qt::Key_Right);
      if (Esc)
        QTest::keyClick(F.Canvas(), Qt::Key_Escape);
      else
        F.close();
      QCOMPARE(Asked, 1);
      QCOMPARE(!F.isVisible(), closed);
      // The file differs from the template only if the answer was Save.
      QCOMPARE(TestSupport::ReadWholeFile(Path) != ListTemplate(), saved);
      // Discarding leaves the report with the template as it was loaded.
      const double Left = R.FindObject(QStringLiteral("Memo1"))->Left;
      // Discard puts Memo1 back at 7.55906 units (2 mm). Save and Cancel keep the move, one grid
      // step of about 3.78 units, so it is more than one unit away.
      QVERIFY(answer == QMessageBox::Discard ? qAbs(Left - 7.55906) < 1e-6 : qAbs(Left - 7.55906) > 1);
      if (!closed) {
        QVERIFY(F.Doc().Modified());
        // With Cancel the form is still open and modified. A Discard answer lets it close before
        // it goes out of scope.
        TScopedOverride Discard(TfrxDesignerForm::AskSaveChanges,
                                [](QWidget *, const QString &) { return QMessageBox::Discard; });
        F.close();
        QVERIFY(!F.isVisible());
      }
    }
  }

  void designerOnMissingTemplateStartsBlankPage()
  {
    TfrxReport R;
    const QString Missing = FDir.filePath(QStringLiteral("missing.fr3"));
    // The template is missing, so loading fails, and the designer must still open.
    QVERIFY(!R.LoadFromFile(Missing, false));
    TfrxDesignerForm F(R);
    TfrxDesignerDoc &D = F.Doc();
    QCOMPARE(D.PageCount(), 1);
    // The blank page is A4 portrait with 10 mm margins.
    QCOMPARE(D.Page()->PaperWidth, 210.0);
    QCOMPARE(D.Page()->LeftMargin, 10.0);
    // The missing path is kept as the document's file name, so Save creates that file.
    QCOMPARE(D.FileName(), Missing);
    QVERIFY(D.Insert(ikMemo, nullptr, QPointF(10, 10)));
    QCOMPARE(D.Selected()->Font.Name, QStringLiteral("Arial"));
    QVERIFY(F.Save());
    TfrxReport Back;
    QVERIFY(Back.LoadFromFile(Missing, true));
    // The first memo inserted on a blank page is named Memo1.
    QVERIFY(Back.FindObject(QStringLiteral("Memo1")));
  }

  // Printing from a preview opened inside the designer raises the print event,
  // with the data as it is now.
  void designerPreviewPrintRaisesEvent()
  {
    REQUIRE_PRINT_SERVER();
    TScopedOverride RealPrinters(TPrinters::Override(), std::optional<TPrinters::TSnapshot>());
    TScopedOverride Preview(TfrxReport::PreviewHandler(), TfrxReport::TPreviewHandler());
    TScopedOverride Designer(TfrxReport::DesignerHandler(), TfrxReport::TDesignerHandler());
    frxInstallReportWindows();
    TfrxListDataSource Ds;
    FillRecords(Ds, 3);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("dprev.fr3"), ListTemplate())));
    const QString Title = QStringLiteral("DesignerPreview-%1").arg(QDateTime::currentMSecsSinceEpoch());
    R.ReportOptions.Name = Title;
    R.PrinterIndex = TPrinters::Printers().indexOf(QStringLiteral("A4PDF"));
    int Events = 0;
    R.OnPrintReport = [&] { ++Events; };
    TfrxDesignerForm F(R);
    F.show();
    // This insert is not saved; the preview below must still contain it.
    F.Doc().Insert(ikMemo, nullptr, QPointF(300, 10)); // an edit not yet saved is previewed too
    const qint64 Since = QDateTime::currentMSecsSinceEpoch() - 1000;
    int Pages = 0;
    // The handler is armed before PreviewB, which blocks while the preview is open; reject then
    // closes it.
    OnNextModal<TfrxPreviewForm>([&](TfrxPreviewForm &P) {
      Pages = P.PageCount();
      P.Action(QStringLiteral("PrintB"))->trigger();
      P.reject();
    });
    F.Action(QStringLiteral("PreviewB"))->trigger();
    // Three records fit on one page.
    QCOMPARE(Pages, 1);
    QCOMPARE(Events, 1);
    QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
    QVERIFY(!TestSupport::WaitForCupsPdf(Title, Since).isEmpty());
    // Editing goes on after the preview: the prepared pages keep their own template.
    QVERIFY(F.Doc().Undo());
    // Undo takes back the insert and redo stays possible, so the designer's history was kept
    // through the preview.
    QVERIFY(F.Doc().CanRedo());
  }

  // With PARVELA_SHOT_DIR set (under Xvfb), pictures of both windows to look at:
  // the preview of a four-up label sheet and the designer with the barcode
  // selected.
  void screenshots()
  {
    const QString Dir = qEnvironmentVariable("PARVELA_SHOT_DIR");
    // The test only takes pictures when the variable gives a folder to put them in.
    if (Dir.isEmpty())
      QSKIP("PARVELA_SHOT_DIR not set");
    frxResources().Clear();
    // Both shipped tables are loaded, so the pictures show the real captions.
    frxResources().LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/frxrcDesgn.xml"));
    frxResources().LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/frxrcClass.xml"));
    TfrxReport R;
    TfrxListDataSource Ds;
    QVERIFY(R.LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/PrintLabel.FR3")));
    FillLabels(R, Ds, 6);
    R.RegisterDataSet(QStringLiteral("frxDBPrint"), &Ds);
    // The label program's four-up rows: the top row half the printable height
    // plus the spacing, the bottom row the template height less 100.
    int OnPage = 0;
    // The master band's height is set before each record prints, in groups of four. The first two
    // records of a group get half the printable height plus 10. The next two get the band's height
    // less 100. Rounding to four decimals is done through ×10000: for a page height of 1000, A is
    // 9900000 and the height is (4950000 + 100000) / 10000 = 505.
    R.OnBeforePrint = [&](TfrxComponent *S) {
      auto *B = dynamic_cast<TfrxDataBand *>(S);
      if (!B || S->Name != u"frxMasterData")
        return;
      ++OnPage;
      const double A = std::nearbyint((R.PageHeight() - (0 + 10)) * 10000);
      B->Height = OnPage <= 2 ? std::nearbyint(A / 2 + 10 * 10000) / 10000
                              : std::nearbyint((B->Height - 100) * 10000) / 10000;
      // Each record's band gets a column gap of 10 units.
      B->ColumnGap = 10;
    };
    // After the fourth band of a group the counter returns to 0, so six labels run heights for 1–2
    // top, 3–4 bottom, then 5–6 top again.
    R.OnAfterPrint = [&](TfrxComponent *S) {
      if (S->Name == u"frxMasterData" && OnPage == 4)
        OnPage = 0;
    };
    // The margins are set on the template page before the report is prepared.
    R.Pages(1)->LeftMargin = 10;
    R.Pages(1)->TopMargin = 10;
    R.Pages(1)->RightMargin = 0;
    R.Pages(1)->BottomMargin = 0;
    R.PrepareReport(true);
    {
      TfrxPreviewForm P(R);
      P.resize(1000, 740);
      P.show();
      QVERIFY(QTest::qWaitForWindowExposed(&P));
      P.ZoomWholePage();
      // The short waits let the window paint before grab takes the picture.
      QTest::qWait(300);
      QVERIFY(P.grab().save(Dir + QStringLiteral("/preview.png")));
      P.SetZoom(1.0);
      QTest::qWait(200);
      QVERIFY(P.grab().save(Dir + QStringLiteral("/preview-100.png")));
    }
    R.OnBeforePrint = nullptr;
    R.OnAfterPrint = nullptr;
    {
      TfrxDesignerForm D(R);
      D.resize(1280, 860);
      D.show();
      QVERIFY(QTest::qWaitForWindowExposed(&D));
      D.Doc().Select(R.FindObject(QStringLiteral("BarCode")));
      QTest::qWait(300);
      QVERIFY(D.grab().save(Dir + QStringLiteral("/designer.png")));
      D.Doc().Select(R.FindObject(QStringLiteral("AwbMemo")));
      QTest::qWait(200);
      QVERIFY(D.grab().save(Dir + QStringLiteral("/designer-memo.png")));
      D.Doc().Select(R.FindObject(QStringLiteral("frxMasterData")));
      QTest::qWait(200);
      QVERIFY(D.grab().save(Dir + QStringLiteral("/designer-band.png")));
      // The document is marked unmodified before the form goes away.
      D.Doc().SetModified(false);
    }
    frxResources().Clear();
  }

  // ------------------------------------------------------------ texts

  void textsComeFromTheTablesWithEnglishFallback()
  {
    frxResources().Clear();
    // This table has only two texts; the windows must take those and use English for everything
    // else.
    const QString Own = TestSupport::WriteFileIn(
        FDir, QStringLiteral("own.xml"),
        "<?xml version=\"1.0\"?>\n<Resources><StrRes Name=\"prvPrint\" Text=\"Tisk\"/>"
        "<StrRes Name=\"desUndo\" Text=\"Zpět\"/></Resources>");
    frxResources().LoadFromFile(Own);
    TfrxListDataSource Ds;
    FillRecords(Ds, 1);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    {
      TfrxPreviewForm P(R);
      QCOMPARE(P.Action(QStringLiteral("PrintB"))->text(), QStringLiteral("Tisk"));
      // ZoomInB has no entry in the table, so its English text is shown.
      QCOMPARE(P.Action(QStringLiteral("ZoomInB"))->text(), QStringLiteral("Zoom in"));
      TfrxDesignerForm D(R);
      QCOMPARE(D.Action(QStringLiteral("UndoB"))->text(), QStringLiteral("Zpět"));
      QCOMPARE(D.Action(QStringLiteral("RedoB"))->text(), QStringLiteral("Redo"));
    }
    frxResources().Clear();
  }

  // Every text the windows ask for is in the shipped tables.
  void shippedTablesAreComplete()
  {
    frxResources().Clear();
    frxResources().LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/frxrcDesgn.xml"));
    frxResources().LoadFromFile(TestSupport::SourceDir() + QStringLiteral("/resources/frxrcClass.xml"));
    TfrxListDataSource Ds;
    FillRecords(Ds, 1);
    TfrxReport R;
    R.RegisterDataSet(QStringLiteral("ds"), &Ds);
    QVERIFY(R.LoadFromFile(TestSupport::WriteFileIn(FDir, QStringLiteral("list.fr3"), ListTemplate())));
    {
      TfrxPreviewForm P(R);
      P.show();
      (void)P.StatusText();
      TfrxDesignerForm D(R);
      D.show();
      // Selecting nothing, then a memo, a barcode, a band and a new picture makes the inspector
      // ask for the texts of each kind.
      D.Doc().Select(nullptr);
      for (const QString &N : {QStringLiteral("Memo1"), QStringLiteral("Code1"), QStringLiteral("Band1")})
        D.Doc().Select(R.FindObject(N));
      D.Doc().Select(D.Doc().Insert(ikPicture, nullptr, QPointF(0, 0)));
      D.Canvas()->grab(); // paints band and column captions
    }
    // Any name a window asked for that the tables lacked is listed here, and every one makes the
    // test fail.
    const QStringList Missing = frxResources().MissingNames();
    QVERIFY2(Missing.isEmpty(), qPrintable(Missing.join(u' ')));
    frxResources().Clear();
  }
};

// QTEST_MAIN creates the application and runs every private slot, with init before each one.
QTEST_MAIN(TestFrxWindows)
#include "tst_frxWindows.moc"
