// Piece labels four per A4 sheet to PDF against a yardstick: the leanest
// drawing of the same label page with the same QPdfWriter (every text laid out
// once, each barcode one drawRects call, nothing else). Both run in the same
// process, so the ratio of their CPU times holds on a busy machine too.
// Run: build/bench_label_pdf [--benchmark_filter=...] (scripts/bench.sh
// prints the ratio).
#include "report/frxBarcode.h"
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {
const QStringList Fields = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                            "TotalNumber",    "HAirWayBill",    "AirLine",
                            "BarCode",        "text",           "Destination"};

QString BarcodeData(int ALabel)
{
  return QStringLiteral("12512345675%1").arg(ALabel + 1, 5, 10, QChar('0'));
}

// The label program's run: four labels a sheet, the rows sized by the
// before-print handler, an empty footer. The handler compares names as the
// program's does (with Latin-1 literals, nothing converted per call).
struct TLabelReport
{
  TfrxListDataSource Ds{Fields};
  TfrxReport R;
  int BandOnPage = 0;
  // ATotal: the piece count the labels show (ACount when not given).
  explicit TLabelReport(int ACount, int ATotal = 0)
  {
    for (int I = 0; I < ACount; ++I)
      Ds.Append({"125", "1234", "5675", QString::number(ATotal > 0 ? ATotal : ACount), "HAWB-778899",
                 "Czech Airlines", BarcodeData(I), "", "PRG"});
    QString Template = QCoreApplication::applicationDirPath() + "/PrintLabel.FR3";
    if (!QFile::exists(Template))
      Template = QStringLiteral("resources/PrintLabel.FR3");
    R.LoadFromFile(Template, true);
    R.RegisterDataSet("frxDBPrint", &Ds);
    R.OnPrepareTemplate = [](TfrxTemplate &T) {
      TfrxReportPage *P = T.ReportPages.front();
      P->LeftMargin = 10;
      P->TopMargin = 10;
      P->RightMargin = 0;
      P->BottomMargin = 0;
    };
    R.OnBeforePrint = [this](TfrxComponent *S) {
      if (S->Name.compare(QLatin1String("frxMasterData"), Qt::CaseInsensitive) == 0) {
        auto *B = static_cast<TfrxDataBand *>(S);
        ++BandOnPage;
        const double A = std::nearbyint((R.PageHeight() - 10) * 10000);
        B->Height = BandOnPage <= 2 ? std::nearbyint(A / 2 + 10 * 10000) / 10000
                                    : std::nearbyint((B->Height - 100) * 10000) / 10000;
        B->ColumnGap = 10;
      } else if (S->Name.compare(QLatin1String("frxText"), Qt::CaseInsensitive) == 0 ||
                 S->Name.compare(QLatin1String("frxLogo"), Qt::CaseInsensitive) == 0) {
        S->Visible = false;
      }
    };
    R.OnAfterPrint = [this](TfrxComponent *S) {
      if (S->Name.compare(QLatin1String("frxMasterData"), Qt::CaseInsensitive) == 0 && BandOnPage == 4)
        BandOnPage = 0;
    };
  }
};

// The yardstick's page: what Parvela draws on one sheet, reduced to glyph
// runs laid out once, frame lines and barcode boxes.
struct TLeanPage
{
  QSizeF PaperMm;
  struct TText
  {
    QPointF At;
    QList<QGlyphRun> Runs;
    QColor Color;
    QRectF Clip; // a text wider or taller than its box is cut at it
  };
  std::vector<TText> Texts;
  struct TLines
  {
    QPen Pen;
    std::vector<QLineF> Lines;
  };
  std::vector<TLines> Lines; // one group a pen
  struct TCode
  {
    QRectF Box;
    QString Type;
    bool ShowText = false;
    QFont Font;    // of the digits under the bars
    int Label = 0; // which label of the sheet
  };
  std::vector<TCode> Codes;
};

// The first sheet of a run of ALabels labels.
TLeanPage LeanPage(int ALabels)
{
  TLabelReport L(4, ALabels);
  L.R.PrepareReport(true);
  const TfrxPreparedPage &Page = L.R.PreparedPages().front();
  TLeanPage Lean;
  Lean.PaperMm = QSizeF(Page.PaperWidth, Page.PaperHeight);
  auto AddLine = [&Lean](const TfrxFrame &F, const QLineF &ALine) {
    QPen Pen(QColor(Qt::black), F.Width);
    Pen.setCapStyle(Qt::SquareCap);
    auto It = std::find_if(Lean.Lines.begin(), Lean.Lines.end(),
                           [&](const TLeanPage::TLines &G) { return G.Pen == Pen; });
    if (It == Lean.Lines.end())
      It = Lean.Lines.insert(Lean.Lines.end(), {Pen, {}});
    It->Lines.push_back(ALine);
  };
  int Code = 0;
  for (const TfrxPreparedObject &O : Page.Objects) {
    const QRectF &R = O.Rect;
    if (auto *M = dynamic_cast<const TfrxMemoView *>(O.View)) {
      if (!O.Text.isEmpty()) {
        QTextLayout Layout(O.Text, M->Font.ToQFont());
        Layout.beginLayout();
        QTextLine Line = Layout.createLine();
        Line.setLineWidth(R.width());
        Layout.endLayout();
        double X = R.left() + M->GapX;
        if (M->HAlign == u"haCenter")
          X = R.center().x() - Line.naturalTextWidth() / 2;
        else if (M->HAlign == u"haRight")
          X = R.right() - M->GapX - Line.naturalTextWidth();
        double Y = R.top() + M->GapY;
        if (M->VAlign == u"vaCenter")
          Y = R.center().y() - Line.height() / 2;
        else if (M->VAlign == u"vaBottom")
          Y = R.bottom() - M->GapY - Line.height();
        const QColor C = frxColor(M->Font.Color);
        const QRectF Box = R.adjusted(M->GapX, M->GapY, -M->GapX, -M->GapY);
        const bool Cut = Line.naturalTextWidth() > Box.width() || Line.height() > Box.height();
        Lean.Texts.push_back(
            {QPointF(X, Y), Line.glyphRuns(), C.isValid() ? C : QColor(Qt::black), Cut ? Box : QRectF()});
      }
      const TfrxFrame &F = M->Frame;
      if (F.Typ & ftLeft)
        AddLine(F, {R.topLeft(), R.bottomLeft()});
      if (F.Typ & ftRight)
        AddLine(F, {R.topRight(), R.bottomRight()});
      if (F.Typ & ftTop)
        AddLine(F, {R.topLeft(), R.topRight()});
      if (F.Typ & ftBottom)
        AddLine(F, {R.bottomLeft(), R.bottomRight()});
    } else if (auto *B = dynamic_cast<const TfrxBarCodeView *>(O.View)) {
      // The digits under the bars keep the symbol's proportions (as drawn by
      // the report): their size is known once the symbol is.
      const TfrxBarcodeSymbol S = frxEncodeBarcode(B->BarType, O.Text, B->ShowText);
      QFont F(B->Font.Name.isEmpty() ? QStringLiteral("Arial") : B->Font.Name);
      F.setHintingPreference(QFont::PreferNoHinting);
      if (!S.Texts.empty())
        F.setPointSizeF(
            std::max(0.5, S.Texts.front().Size * std::min(R.width() / S.Width, R.height() / S.Height)) *
            72.0 / 96.0);
      Lean.Codes.push_back({R, B->BarType, B->ShowText, F, Code++});
    } else if (auto *Ln = dynamic_cast<const TfrxLineView *>(O.View)) {
      AddLine(Ln->Frame, {R.topLeft(), R.topLeft() + QPointF(R.width(), R.height())});
    } else if (auto *Sh = dynamic_cast<const TfrxShapeView *>(O.View)) {
      // The label's outline: a rectangle with square-capped sides is the
      // same outline.
      AddLine(Sh->Frame, {R.topLeft(), R.topRight()});
      AddLine(Sh->Frame, {R.topRight(), R.bottomRight()});
      AddLine(Sh->Frame, {R.bottomRight(), R.bottomLeft()});
      AddLine(Sh->Frame, {R.bottomLeft(), R.topLeft()});
    }
  }
  return Lean;
}

QByteArray YardstickPdf(const TLeanPage &APage, int ALabels)
{
  QByteArray Bytes;
  QBuffer Buf(&Bytes);
  Buf.open(QIODevice::WriteOnly);
  QPdfWriter W(&Buf);
  W.setResolution(1200);
  W.setPageLayout(QPageLayout(QPageSize(APage.PaperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                              QMarginsF(), QPageLayout::Millimeter));
  QPainter P(&W);
  const int Pages = (ALabels + 3) / 4;
  std::vector<QRectF> Bars;
  std::vector<std::pair<QPointF, QGlyphRun>> Digits;
  for (int Page = 0; Page < Pages; ++Page) {
    if (Page > 0)
      W.newPage();
    P.save();
    P.scale(1200 / 96.0, 1200 / 96.0);
    for (const TLeanPage::TLines &G : APage.Lines) {
      P.setPen(G.Pen);
      P.drawLines(G.Lines.data(), int(G.Lines.size()));
    }
    for (const TLeanPage::TText &T : APage.Texts) {
      P.setPen(T.Color);
      if (!T.Clip.isNull()) {
        P.save();
        P.setClipRect(T.Clip, Qt::IntersectClip);
      }
      for (const QGlyphRun &Run : T.Runs)
        P.drawGlyphRun(T.At, Run);
      if (!T.Clip.isNull())
        P.restore();
    }
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::black);
    Digits.clear();
    for (const TLeanPage::TCode &C : APage.Codes) {
      const TfrxBarcodeSymbol S = frxEncodeBarcode(C.Type, BarcodeData(Page * 4 + C.Label), C.ShowText);
      const double Sx = C.Box.width() / S.Width, Sy = C.Box.height() / S.Height;
      Bars.clear();
      double BarsBottom = 0;
      for (const QRectF &B : S.Bars) {
        Bars.emplace_back(C.Box.left() + B.x() * Sx, C.Box.top() + B.y() * Sy, B.width() * Sx,
                          B.height() * Sy);
        BarsBottom = std::max(BarsBottom, B.bottom());
      }
      P.drawRects(Bars.data(), int(Bars.size()));
      // The digits differ from label to label: shaped once each, centred
      // under the bars, and drawn after all bars (one change of pen).
      for (const TfrxBarcodeSymbol::TText &T : S.Texts) {
        QTextLayout Layout(T.Text, C.Font);
        Layout.beginLayout();
        QTextLine Line = Layout.createLine();
        Layout.endLayout();
        const double Fs = std::min(Sx, Sy);
        const QPointF At(C.Box.left() + T.Pos.x() * Sx - Line.naturalTextWidth() / 2,
                         C.Box.top() + BarsBottom * Sy + (T.Pos.y() - BarsBottom) * Fs - Line.ascent());
        for (const QGlyphRun &Run : Line.glyphRuns())
          Digits.emplace_back(At, Run);
      }
    }
    P.setPen(Qt::black);
    for (const auto &[At, Run] : Digits)
      P.drawGlyphRun(At, Run);
    P.restore();
  }
  P.end();
  return Bytes;
}
} // namespace

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

static void BM_YardstickLabelsToPdf(benchmark::State &AState)
{
  static const TLeanPage Page = LeanPage(int(AState.range(0)));
  qint64 Size = 0;
  for (auto _ : AState)
    Size = YardstickPdf(Page, int(AState.range(0))).size();
  AState.counters["pdf_MB"] = Size / 1e6;
}
BENCHMARK(BM_YardstickLabelsToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_ParvelaLabelsToPdf(benchmark::State &AState)
{
  static QTemporaryDir Dir;
  const QString Pdf = Dir.filePath("labels.pdf");
  int Pages = 0;
  for (auto _ : AState) {
    TLabelReport L(int(AState.range(0)));
    TfrxPDFExport Export;
    Export.FileName = Pdf;
    L.R.PrepareAndExport(Export);
    Pages = L.R.PreparedPageCount();
  }
  AState.counters["pages"] = Pages;
  AState.counters["pdf_MB"] = QFile(Pdf).size() / 1e6;
}
BENCHMARK(BM_ParvelaLabelsToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication App(argc, argv);
  // YARDSTICK_PDF=file writes the yardstick's first sheet there instead, to
  // compare it with the report's own page by eye (PARVELA_PDF=file).
  if (const QString Out = qEnvironmentVariable("YARDSTICK_PDF"); !Out.isEmpty()) {
    QFile F(Out);
    return F.open(QIODevice::WriteOnly) && F.write(YardstickPdf(LeanPage(10000), 4)) > 0 ? 0 : 1;
  }
  // PARVELA_PDF=file: the report's own first sheet of the same run.
  if (const QString Out = qEnvironmentVariable("PARVELA_PDF"); !Out.isEmpty()) {
    TLabelReport L(4, 10000);
    TfrxPDFExport Export;
    Export.FileName = Out;
    L.R.PrepareAndExport(Export);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#else
int main()
{
  return 0;
}
#endif
