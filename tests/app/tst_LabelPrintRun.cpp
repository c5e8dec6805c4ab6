// The print run against the real label template and report engine: four-per-
// page start positions and the records they make, where the labels land on the
// prepared sheets, the next start position and when it is stored, the one-per-
// page size, the footer choice, the errors that stop a run before anything is
// printed, and the printer fallbacks.
#include "LabelFixture.h"
#include "LabelRunInput.h"
#include "PreparedPagesOf.h"
#include "TPrinters.h"
#include "TScopedOverride.h"
#include "report/frxDesignerDoc.h"
#include "report/frxDesignerForm.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uLabelPrintRun.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <optional>

namespace {
struct TPlaced
{
  int Page;
  QRectF Rect;
  QString Text;
  bool HasPicture;
};

std::vector<TPlaced> Placed(const TfrxReport &R, const QString &AName)
{
  std::vector<TPlaced> L;
  const std::vector<TfrxPreparedPage> Pages = PreparedPagesOf(R);
  for (size_t P = 0; P < Pages.size(); ++P)
    for (const auto &O : Pages[P].Objects)
      if (O.View->Name == AName)
        L.push_back({int(P) + 1, O.Rect, O.Text, !O.Picture.isNull()});
  return L;
}

// The sheet position (1 top left .. 4 bottom right) of a label frame with the
// default margins (10 mm) and spacings (10 px). The bottom row starts half the
// printable height plus the spacing below the top: 566.2598 px, the half of
// 11125197 + 100000 rounded to the even neighbour.
int SheetPosition(const QRectF &AFrame)
{
  const double Left = MmToUnits(10), Top = MmToUnits(10);
  const double Col2 = Left + MmToUnits(100) + 10, Row2 = Top + 566.2598;
  // Across to within the template's column width digits; down exactly.
  const bool Right = std::abs(AFrame.x() - Col2) < 1e-3, Bottom = std::abs(AFrame.y() - Row2) < 1e-6;
  if (!Right && std::abs(AFrame.x() - Left) >= 1e-3)
    return 0;
  if (!Bottom && std::abs(AFrame.y() - Top) >= 1e-6)
    return 0;
  return 1 + int(Right) + 2 * int(Bottom);
}

TLabelRunInput Input(const QVariant &APozice, int ACount, int AFirst = 1)
{
  return SampleLabelInput(ACount, AFirst, 0, APozice);
}

// One run's world: the temporary application directory, the settings, the
// tables and the engine, with the preview and the designer replaced by
// recorders (optionally "printing" from the preview as its print button does).
struct TRunWorld
{
  TLabelAppDir App;
  TAplNas Nas;
  TfrxReport Report;
  std::unique_ptr<TLabelPrintRun> Run;
  int Previews = 0, Designs = 0, Shown = -1;
  bool PrintFromPreview = false;
  QList<int> PositionShown;
  std::optional<TScopedOverride<TfrxReport::TPreviewHandler>> Preview;
  std::optional<TScopedOverride<TfrxReport::TDesignerHandler>> Designer;
  std::optional<TPrinters::TOverride> NoPrinters;

  explicit TRunWorld(bool AWithResources = true) : App(AWithResources)
  {
    Nas.DefPrinterName = QStringLiteral("NoSuchQueue");
    Run = std::make_unique<TLabelPrintRun>(Report, Nas);
    Run->FallbackResourceDir = App.Path(QStringLiteral("no-such-dir/"));
    Run->OnStartPositionChanged = [this](int P) { PositionShown << P; };
    Preview.emplace(TfrxReport::PreviewHandler(), [this](TfrxReport &R) {
      ++Previews;
      Shown = R.PreparedPageCount();
      if (PrintFromPreview && R.OnPrintReport)
        R.OnPrintReport();
    });
    Designer.emplace(TfrxReport::DesignerHandler(), [this](TfrxReport &R, bool) {
      ++Designs;
      if (PrintFromPreview) {
        R.PrepareReport(true);
        R.OnPrintReport();
      }
    });
    // No printer: a print command shows the preview.
    NoPrinters.emplace(TPrinters::Override(), TPrinters::TSnapshot{{}, -1});
  }
  QString Positions() const
  {
    QStringList L;
    for (const TPlaced &F : Placed(Report, QStringLiteral("LabelFrame")))
      L << QStringLiteral("%1:%2").arg(F.Page).arg(SheetPosition(F.Rect));
    return L.join(u' ');
  }
};
} // namespace

class TestLabelPrintRun : public QObject
{
  Q_OBJECT

private slots:
  void fourUpStartPositions_data()
  {
    QTest::addColumn<QVariant>("pozice");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("positions"); // page:sheet position of each label
    QTest::addColumn<int>("next");
    QTest::newRow("start 1, four") << QVariant(1) << 4 << 4 << "1:1 1:2 1:3 1:4" << 1;
    QTest::newRow("start 2, six") << QVariant(2) << 6 << 7 << "1:2 1:3 1:4 2:1 2:2 2:3" << 4;
    QTest::newRow("start 3, two") << QVariant(3) << 2 << 4 << "1:3 1:4" << 1;
    QTest::newRow("empty box, two") << QVariant() << 2 << 2 << "1:1 1:2" << 3;
    QTest::newRow("start 1, nine") << QVariant(1) << 9 << 9 << "1:1 1:2 1:3 1:4 2:1 2:2 2:3 2:4 3:1" << 2;
  }
  void fourUpStartPositions()
  {
    // Printed from the preview: the records, the sheet positions, and the next
    // start position shown, kept and written.
    QFETCH(QVariant, pozice);
    QFETCH(int, count);
    QFETCH(int, records);
    QFETCH(QString, positions);
    QFETCH(int, next);
    TRunWorld W;
    W.PrintFromPreview = true;
    W.Run->PrintLabels(TRunMode::Print, Input(pozice, count));
    QCOMPARE(W.Previews, 1);
    QCOMPARE(W.Run->Records().RecordCount(), records);
    QCOMPARE(W.Positions(), positions);
    // Every printed label has its own piece number, in order.
    const auto Codes = Placed(W.Report, QStringLiteral("BarCode"));
    QCOMPARE(int(Codes.size()), count);
    for (int I = 0; I < count; ++I)
      QCOMPARE(Codes[size_t(I)].Text, QStringLiteral("12512345675%1").arg(I + 1, 5, 10, QChar(u'0')));
    QVERIFY(W.Run->BylPrint());
    QCOMPARE(W.Nas.StartovniStitek, next);
    QCOMPARE(W.PositionShown, QList<int>{next});
    TAplNas Stored;
    ReadIni(Stored);
    QCOMPARE(Stored.StartovniStitek, next);
  }

  void bandHeights()
  {
    // The band heights the handlers set: top row from the page height and the
    // margins (report units and millimetres combined as they stand), bottom
    // row the template height less 100, both rounded half to even.
    TRunWorld W;
    QList<double> Heights;
    auto Before = W.Report.OnBeforePrint;
    W.Report.OnBeforePrint = [&](TfrxComponent *S) {
      Before(S);
      if (S->Name == u"frxMasterData")
        Heights << S->Height;
    };
    W.Run->PrintLabels(TRunMode::Preview, Input(1, 5));
    QCOMPARE(Heights.size(), 5);
    QCOMPARE(Heights[0], 566.2598);
    QCOMPARE(Heights[1], 566.2598);
    QCOMPARE(Heights[2], 512.2835);
    QCOMPARE(Heights[3], 512.2835);
    QCOMPARE(Heights[4], 566.2598); // the next sheet starts with the top row again
    QCOMPARE(W.Run->BandNumberPage(), 1);
  }

  void previewWithoutPrintLeavesSettings()
  {
    TRunWorld W;
    W.App.WriteSettings({"StartovniStitek=3", "PrintLaser=1"});
    const QByteArray Before = W.App.ReadFile("Parvela.ini");
    ReadIni(W.Nas);
    for (bool Preview : {true, false}) { // preview, and print without printers
      W.Run->PrintLabels(Preview ? TRunMode::Preview : TRunMode::Print, Input(3, 2));
      QVERIFY(!W.Run->BylPrint());
    }
    QCOMPARE(W.Previews, 2);
    QCOMPARE(W.Nas.StartovniStitek, 3);
    QVERIFY(W.PositionShown.isEmpty());
    QCOMPARE(W.App.ReadFile("Parvela.ini"), Before);
  }

  void printedFromDesigner()
  {
    // The designer's own preview prints too: the start position moves.
    TRunWorld W;
    W.PrintFromPreview = true;
    W.Run->PrintLabels(TRunMode::Design, Input(2, 1));
    QCOMPARE(W.Designs, 1);
    QCOMPARE(W.Previews, 0);
    QCOMPARE(W.Nas.StartovniStitek, 3);
  }

  void oneUpPage_data()
  {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("10/10") << 10 << 10;
    QTest::newRow("5/20") << 5 << 20;
    QTest::newRow("0/0") << 0 << 0;
  }
  void oneUpPage()
  {
    // One label per page of the margins plus 100 x 140 mm; the position box
    // plays no part and a print never stores a start position.
    QFETCH(int, left);
    QFETCH(int, top);
    TRunWorld W;
    W.Nas.PrintLaser = false;
    W.Nas.LabelLevyOkraj = left;
    W.Nas.LabelHorniOkraj = top;
    W.Nas.StartovniStitek = 2;
    W.PrintFromPreview = true;
    W.Run->PrintLabels(TRunMode::Print, Input(3, 3));
    QCOMPARE(W.Run->StartovniStitek(), 1);
    QCOMPARE(W.Run->Records().RecordCount(), 3);
    QCOMPARE(W.Report.PreparedPageCount(), 3);
    for (const auto &P : PreparedPagesOf(W.Report)) {
      QCOMPARE(P.PaperWidth, left + 100.0);
      QCOMPARE(P.PaperHeight, top + 140.0);
    }
    const auto Frames = Placed(W.Report, QStringLiteral("LabelFrame"));
    QCOMPARE(int(Frames.size()), 3);
    for (const TPlaced &F : Frames) {
      QVERIFY(std::abs(F.Rect.x() - MmToUnits(left)) < 1e-6);
      QVERIFY(std::abs(F.Rect.y() - MmToUnits(top)) < 1e-6);
    }
    QVERIFY(W.Run->BylPrint());
    QCOMPARE(W.Nas.StartovniStitek, 2);
    QVERIFY(W.App.ReadFile("Parvela.ini").isEmpty());
  }

  void footer_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fourUp");
    QTest::newRow("text, four-up from 3") << int(tzText) << true;
    QTest::newRow("logo, four-up from 3") << int(tzLogo) << true;
    QTest::newRow("none, four-up from 3") << int(tzNull) << true;
    QTest::newRow("text, one-up") << int(tzText) << false;
    QTest::newRow("logo, one-up") << int(tzLogo) << false;
  }
  void footer()
  {
    // The text footer shows on printed labels only; the logo replaces it; a
    // skipped position shows nothing at all.
    QFETCH(int, kind);
    QFETCH(bool, fourUp);
    TRunWorld W;
    QImage Logo(120, 40, QImage::Format_RGB32);
    Logo.fill(Qt::darkBlue);
    QVERIFY(Logo.save(W.App.Path("logo.png")));
    W.Nas.TypZapatiStitku = TTypZapatiStitku(kind);
    W.Nas.FileNameLogo = W.App.Path("logo.png");
    W.Nas.TextZapati = QStringLiteral("Keep dry");
    W.Nas.PrintLaser = fourUp;
    W.Run->PrintLabels(TRunMode::Preview, Input(3, 2));
    const auto Texts = Placed(W.Report, QStringLiteral("frxText"));
    const auto Logos = Placed(W.Report, QStringLiteral("frxLogo"));
    const auto Frames = Placed(W.Report, QStringLiteral("LabelFrame"));
    QCOMPARE(int(Frames.size()), 2);
    QCOMPARE(int(Texts.size()), kind == tzText ? 2 : 0);
    for (const TPlaced &T : Texts)
      QCOMPARE(T.Text, QStringLiteral("Keep dry"));
    QCOMPARE(int(Logos.size()), 2); // the picture object is visible on printed labels
    for (const TPlaced &L : Logos)
      QCOMPARE(L.HasPicture, kind == tzLogo);
    // Nothing at all on the skipped positions of the four-up sheet.
    const std::vector<TfrxPreparedPage> Pages = PreparedPagesOf(W.Report);
    if (fourUp)
      for (const auto &O : Pages.at(0).Objects)
        QVERIFY2(O.Rect.y() > MmToUnits(10) + 566, qPrintable(O.View->Name));
  }

  void fourUpThenOneUp()
  {
    // A four-up run that skipped positions; the next run, one per page, still
    // shows everything.
    TRunWorld W;
    W.Nas.TypZapatiStitku = tzText;
    W.Nas.TextZapati = QStringLiteral("Keep dry");
    W.Run->PrintLabels(TRunMode::Preview, Input(3, 1));
    QCOMPARE(W.Run->Records().RecordCount(), 3);
    W.Nas.PrintLaser = false;
    W.Run->PrintLabels(TRunMode::Preview, Input(3, 2));
    QCOMPARE(int(Placed(W.Report, QStringLiteral("LabelFrame")).size()), 2);
    QCOMPARE(int(Placed(W.Report, QStringLiteral("BarCode")).size()), 2);
    QCOMPARE(int(Placed(W.Report, QStringLiteral("frxText")).size()), 2);
  }

  void stoppedBeforePrinting_data()
  {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message"); // the start of the error message
    QTest::newRow("missing logo") << "logo"
                                  << "Logo file not found.\r\n";
    QTest::newRow("missing resource directory") << "resources"
                                                << "Assertion failure";
    QTest::newRow("99999 + 3") << "pieces"
                               << "The piece number 100000 ";
    QTest::newRow("negative piece") << "negative"
                                    << "The piece number -4 ";
    // Typed values that would print wrong labels, whoever calls the run.
    QTest::newRow("incomplete air waybill") << "awb"
                                            << "The air waybill number is not complete";
    QTest::newRow("-2 labels") << "labels"
                               << "The number of labels must be at least 1.";
    QTest::newRow("position 6") << "position"
                                << "The first label position must be 1 to 4";
    QTest::newRow("stored margin out of range") << "margin"
                                                << "The setting LabelLevyOkraj=2147483647 in ";
  }
  void stoppedBeforePrinting()
  {
    // Each error ends the run before any window opens or anything is printed;
    // the start position and the settings file stay as they were.
    QFETCH(QString, what);
    QFETCH(QString, message);
    TRunWorld W(what != u"resources");
    W.App.WriteSettings({"StartovniStitek=2"});
    ReadIni(W.Nas);
    const QByteArray Before = W.App.ReadFile("Parvela.ini");
    W.Nas.DefPrinterName = QStringLiteral("Fake");
    // A printer the print server does not know: a print that got that far
    // would fail differently.
    const auto FakePrinter = TPrinters::OverriddenBy({QStringLiteral("Fake")}, 0);
    W.PrintFromPreview = true;
    TLabelRunInput In = Input(2, 3);
    if (what == u"logo") {
      W.Nas.TypZapatiStitku = tzLogo;
      W.Nas.FileNameLogo = W.App.Path("missing-logo.png");
      message += W.Nas.FileNameLogo;
    } else if (what == u"pieces") {
      In.PrvniCisloStitku = 99999;
    } else if (what == u"negative") {
      In.PrvniCisloStitku = -4;
    } else if (what == u"awb") {
      In.Boxes.AwbNumber = QStringLiteral("125-12  -    ");
    } else if (what == u"labels") {
      In.NumberOfLable = -2;
    } else if (what == u"position") {
      In.Pozice = 6;
    } else if (what == u"margin") {
      W.Nas.LabelLevyOkraj = 2147483647; // the page width would overflow
      W.Nas.PrintLaser = false;
    }
    for (bool Preview : {false, true}) {
      QString Got;
      try {
        W.Run->PrintLabels(Preview ? TRunMode::Preview : TRunMode::Print, In);
      } catch (const Exception &E) {
        Got = E.Message();
        if (what == u"resources")
          QCOMPARE(E.ClassName(), QStringLiteral("EAssertionFailed"));
      }
      QVERIFY2(Got.startsWith(message), qPrintable(Got));
      if (what == u"logo")
        QCOMPARE(Got, message);
    }
    QCOMPARE(W.Previews, 0);
    QVERIFY(!W.Run->BylPrint());
    QCOMPARE(W.Nas.StartovniStitek, 2);
    QCOMPARE(W.App.ReadFile("Parvela.ini"), Before);
    if (what != u"logo" && what != u"resources")
      QCOMPARE(W.Run->Records().RecordCount(), 0); // refused before the records were made
  }

  void resourceFallback()
  {
    // Without the interface texts beside the program the fallback directory
    // serves, when it exists.
    TRunWorld W(false);
    W.Run->FallbackResourceDir = TestSupport::SourceDir() + QStringLiteral("/resources");
    W.Run->PrintLabels(TRunMode::Preview, Input(1, 1));
    QCOMPARE(W.Previews, 1);
    QCOMPARE(W.Run->ResourceDir(), TestSupport::SourceDir() + QStringLiteral("/resources/"));
  }

  void printerChoice_data()
  {
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("answer"); // the operator's answer when asked; "" = nobody to ask
    QTest::addColumn<QString>("queue");  // where it printed; "preview", "refused", "cancelled"
    QTest::newRow("configured, other case") << QStringList{"A", "LabelQueue"} << 0 << "labelqueue"
                                            << ""
                                            << "LabelQueue";
    QTest::newRow("empty name: current") << QStringList{"A", "B"} << 1 << ""
                                         << ""
                                         << "B";
    QTest::newRow("gone, nobody asked: refused") << QStringList{"A", "B", "C"} << 2 << "Gone"
                                                 << ""
                                                 << "refused";
    QTest::newRow("gone, operator agrees: current") << QStringList{"A", "B", "C"} << 2 << "Gone"
                                                    << "print"
                                                    << "C";
    QTest::newRow("gone, operator cancels") << QStringList{"A", "B", "C"} << 2 << "Gone"
                                            << "cancel"
                                            << "cancelled";
    QTest::newRow("no printers: preview") << QStringList{} << -1 << "A"
                                          << ""
                                          << "preview";
  }
  void printerChoice()
  {
    // The queues are fakes, so a print that got as far as the print server
    // fails there, naming the queue it was sent to.
    QFETCH(QStringList, printers);
    QFETCH(int, current);
    QFETCH(QString, configured);
    QFETCH(QString, answer);
    QFETCH(QString, queue);
    TRunWorld W;
    const auto Printers = TPrinters::OverriddenBy(printers, current);
    W.Nas.DefPrinterName = configured;
    QStringList Asked;
    if (!answer.isEmpty())
      W.Run->OnPrinterMissing = [&](const QString &AMissing, const QString &ADefault) {
        Asked << AMissing << ADefault;
        return answer == u"print";
      };
    QString Outcome;
    try {
      W.Run->PrintLabels(TRunMode::Print, Input(1, 1));
      Outcome = W.Previews ? QStringLiteral("preview") : QStringLiteral("printed");
    } catch (const EAbort &) {
      Outcome = QStringLiteral("cancelled");
    } catch (const EInOutError &E) {
      Outcome = E.Message().contains(u"is not installed") ? QStringLiteral("refused") : W.Report.PrinterName;
      if (Outcome == u"refused")
        QVERIFY2(E.Message().contains(u"\"Gone\"") && E.Message().contains(u"A, B, C"),
                 qPrintable(E.Message()));
      else
        QVERIFY2(E.Message().contains(u'"' + W.Report.PrinterName + u'"'), qPrintable(E.Message()));
    }
    QCOMPARE(Outcome, queue);
    if (!answer.isEmpty())
      QCOMPARE(Asked, QStringList({"Gone", "C"}));
    QVERIFY(!W.Report.PrintOptions.ShowDialog);
    QVERIFY(!W.Run->BylPrint());
    QCOMPARE(W.Nas.StartovniStitek, 1);
  }

  void designSessionLeavesTemplateAsStored_data()
  {
    QTest::addColumn<bool>("fourUp");
    QTest::addColumn<bool>("edit");
    QTest::newRow("one per page") << false << false;
    QTest::newRow("four per sheet") << true << false;
    QTest::newRow("one per page, one object moved") << false << true;
  }
  void designSessionLeavesTemplateAsStored()
  {
    // Design -> preview (the run's geometry and event handlers at work) -> save:
    // the file changes only where the operator changed something, and a later
    // four-per-sheet run still gets its four labels per sheet.
    QFETCH(bool, fourUp);
    QFETCH(bool, edit);
    TRunWorld W;
    W.Nas.PrintLaser = fourUp;
    W.Nas.LabelLevyOkraj = 7; // geometry that differs from the template's own
    W.Nas.LabelHorniOkraj = 3;
    const QByteArray Stored = W.App.ReadFile(QStringLiteral("PrintLabel.FR3"));
    QString Moved;
    TScopedOverride Designer(TfrxReport::DesignerHandler(), [&](TfrxReport &R, bool) {
      TfrxDesignerForm F(R);
      QCOMPARE(R.Pages(1)->PaperWidth, 210.0); // the template as stored, not the run's page
      F.Preview();
      if (edit) {
        TfrxView *V = F.Doc().Views().back();
        Moved = V->Name;
        F.Doc().Select(V);
        QVERIFY(F.Doc().MoveSelected(F.Doc().GridSize, 0));
      }
      QVERIFY(F.Save());
    });
    W.Run->PrintLabels(TRunMode::Design, Input(1, 3));
    QCOMPARE(W.Previews, 1);
    QCOMPARE(W.Shown, fourUp ? 1 : 3); // the designer's preview showed the run's pages
    const QByteArray Saved = W.App.ReadFile(QStringLiteral("PrintLabel.FR3"));
    if (!edit) {
      QCOMPARE(Saved, Stored);
    } else {
      const QList<QByteArray> Before = Stored.split('\n'), After = Saved.split('\n');
      QCOMPARE(After.size(), Before.size());
      QStringList Changed;
      for (qsizetype I = 0; I < Before.size(); ++I)
        if (Before[I] != After[I])
          Changed << QString::fromUtf8(After[I]);
      QCOMPARE(Changed.size(), 1);
      QVERIFY2(Changed.front().contains(QStringLiteral("Name=\"%1\"").arg(Moved)),
               qPrintable(Changed.front()));
    }

    W.Nas.PrintLaser = true;
    W.Nas.LabelLevyOkraj = W.Nas.LabelHorniOkraj = 10;
    W.Run->PrintLabels(TRunMode::Preview, Input(1, 4));
    QCOMPARE(W.Positions(), QStringLiteral("1:1 1:2 1:3 1:4"));
  }

  void templateIsReadForEveryRun()
  {
    // A design saved elsewhere between two runs is what the second run prints
    // (a wider sheet: on a narrower one four labels would not fit).
    TRunWorld W;
    W.Run->PrintLabels(TRunMode::Preview, Input(1, 1));
    QCOMPARE(W.Report.Pages(1)->PaperWidth, 210.0);
    QByteArray Bytes = W.App.ReadFile(QStringLiteral("PrintLabel.FR3"));
    QVERIFY(Bytes.contains("PaperWidth=\"210\""));
    W.App.WriteFile(QStringLiteral("PrintLabel.FR3"),
                    Bytes.replace("PaperWidth=\"210\"", "PaperWidth=\"215\""));
    W.Run->PrintLabels(TRunMode::Preview, Input(1, 1));
    QCOMPARE(W.Report.Pages(1)->PaperWidth, 215.0);
  }

  void pdfExportIsNoPrint()
  {
    TRunWorld W;
    W.Run->ExportLabels(W.App.Path("out.pdf"), Input(2, 3));
    QVERIFY(W.App.ReadFile("out.pdf").startsWith("%PDF"));
    QCOMPARE(W.Previews, 0);
    QVERIFY(!W.Run->BylPrint());
    QCOMPARE(W.Nas.StartovniStitek, 1);
    QVERIFY(W.App.ReadFile("Parvela.ini").isEmpty());
  }
};

QTEST_MAIN(TestLabelPrintRun)
#include "tst_LabelPrintRun.moc"
