// Piece labels of the shipped template, four per A4 sheet with a logo footer,
// prepared and written to PDF: wall time per run, the PDF's size, how many
// pictures it stores (the logo must be there once), and the process's peak
// resident memory. Run: build/bench_report [--benchmark_filter=...]
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace {
const QStringList Fields = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                            "TotalNumber",    "HAirWayBill",    "AirLine",
                            "BarCode",        "text",           "Destination"};

struct TResult
{
  qint64 PdfBytes = 0;
  int Images = 0;
  int Pages = 0;
};

// ru_maxrss is the process's high-water mark in kilobytes on Linux, so /1024 gives MB; the 10,000
// figure includes whatever the 1,000 run already reached.
double PeakRssMb()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return U.ru_maxrss / 1024.0;
}

// One print run: the label program's four-per-page handlers with default settings.
TResult RunLabels(int ACount, const QString &ATemplate, const QString &ALogo, const QString &APdf)
{
  TfrxListDataSource Ds(Fields);
  // Every label shows ACount as the total; the barcode ends in the 1-based index padded to five
  // digits: I = 0 gives "1251234567500001".
  for (int I = 0; I < ACount; ++I)
    Ds.Append({"125", "1234", "5675", QString::number(ACount), "HAWB-778899", "Czech Airlines",
               QStringLiteral("12512345675%1").arg(I + 1, 5, 10, QChar('0')), "", "PRG"});
  TfrxReport R;
  R.LoadFromFile(ATemplate, true);
  R.RegisterDataSet("frxDBPrint", &Ds);
  TfrxReportPage *P = R.Pages(1);
  P->LeftMargin = 10;
  P->TopMargin = 10;
  P->RightMargin = 0;
  P->BottomMargin = 0;
  int BandOnPage = 0;
  // The logo is loaded from file each time frxLogo is printed.
  R.OnBeforePrint = [&](TfrxComponent *S) {
    if (S->Name.compare("frxLogo", Qt::CaseInsensitive) == 0)
      static_cast<TfrxPictureView *>(S)->Picture.LoadFromFile(ALogo);
    if (S->Name.compare("frxMasterData", Qt::CaseInsensitive) == 0) {
      auto *B = static_cast<TfrxDataBand *>(S);
      ++BandOnPage;
      // The first two bands of a sheet take half of (PageHeight - 10) plus 10, rounded to four
      // decimals: PageHeight 297 gives A = 2870000 and a height of 153.5. Bands three and four are
      // 100 shorter than their current height.
      const double A = std::nearbyint((R.PageHeight() - 10) * 10000);
      B->Height = BandOnPage <= 2 ? std::nearbyint(A / 2 + 10 * 10000) / 10000
                                  : std::nearbyint((B->Height - 100) * 10000) / 10000;
      B->ColumnGap = 10;
    } else if (S->Name.compare("frxText", Qt::CaseInsensitive) == 0) {
      S->Visible = false;
    }
  };
  // Resets after the fourth band, so the next sheet starts again with two tall bands.
  R.OnAfterPrint = [&](TfrxComponent *S) {
    if (S->Name.compare("frxMasterData", Qt::CaseInsensitive) == 0 && BandOnPage == 4)
      BandOnPage = 0;
  };
  R.PrepareReport(true);
  TfrxPDFExport Pdf;
  Pdf.FileName = APdf;
  R.Export(Pdf);
  TResult Res;
  Res.Pages = int(R.PreparedPages().size());
  QFile F(APdf);
  // If the PDF cannot be opened, readAll returns nothing and the size and image count stay 0.
  F.open(QIODevice::ReadOnly);
  const QByteArray B = F.readAll();
  Res.PdfBytes = B.size();
  // Counts the image objects stored in the PDF: one means the logo is kept once and reused.
  Res.Images = int(B.count("/Subtype /Image"));
  return Res;
}

struct TEnv
{
  QTemporaryDir Dir;
  QString Template, Logo;
  // Prefers the template next to the binary and falls back to a path relative to the working
  // directory.
  TEnv()
  {
    Template = QCoreApplication::applicationDirPath() + "/PrintLabel.FR3";
    if (!QFile::exists(Template))
      Template = QStringLiteral("resources/PrintLabel.FR3");
    Logo = Dir.filePath("logo.png");
    // A 600x150 white logo with slanted blue stripes every 20 px, so the PNG has real content to
    // store.
    QImage L(600, 150, QImage::Format_RGB32);
    L.fill(Qt::white);
    for (int X = 0; X < 600; X += 20)
      for (int Y = 0; Y < 150; ++Y)
        L.setPixel(X + (Y % 7), Y, qRgb(20, 60, 160));
    L.save(Logo);
  }
};
} // namespace

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

static void BM_LabelsToPdf(benchmark::State &AState)
{
  // Static, so the logo is drawn once for both sizes.
  static TEnv Env;
  TResult Res;
  for (auto _ : AState)
    Res = RunLabels(int(AState.range(0)), Env.Template, Env.Logo, Env.Dir.filePath("labels.pdf"));
  AState.counters["pages"] = Res.Pages;
  AState.counters["pdf_MB"] = Res.PdfBytes / 1e6;
  AState.counters["images_in_pdf"] = Res.Images;
  AState.counters["peak_rss_MB"] = PeakRssMb();
  // A rate counter: all labels made over all iterations, divided by the elapsed time.
  AState.counters["labels_per_s"] =
      benchmark::Counter(double(AState.range(0)) * AState.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelsToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#else
// Without Google Benchmark: one timed run per size.
#include <QElapsedTimer>
int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  TEnv Env;
  for (int N : {1000, 10000}) {
    QElapsedTimer T;
    T.start();
    const TResult Res = RunLabels(N, Env.Template, Env.Logo, Env.Dir.filePath("labels.pdf"));
    std::printf("%d labels: %lld ms, %d pages, PDF %.2f MB, %d image(s), peak RSS %.1f MB\n", N,
                qint64(T.elapsed()), Res.Pages, Res.PdfBytes / 1e6, Res.Images, PeakRssMb());
  }
  return 0;
}
#endif
