// Thermal labels as ZPL against the same labels as PDF: 1,000 one-per-page
// piece labels of the shipped template with a logo footer, prepared once and
// written both ways (time and bytes per label, the PDF the yardstick measured
// in the same run); and a print of 3 labels from preparing the report to the
// print server's acceptance of the job, raw ZPL through libcups against the
// driver path of a PDF queue. The print queues are the benchmark's own
// (unique names, a device nobody listens on, so nothing prints), their jobs
// cancelled and the queues removed at the end.
//   build/bench_zpl [--benchmark_filter=...]   (print benchmarks need cupsd)
#include "TCupsPrintJob.h"
#include "TPrinters.h"
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxReport.h"
#include "report/frxZPLExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

namespace {
const QStringList Fields = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                            "TotalNumber",    "HAirWayBill",    "AirLine",
                            "BarCode",        "text",           "Destination"};

struct TLabels
{
  TfrxListDataSource Ds{Fields};
  TfrxReport Report;
  TLabels(int ACount, const QString &ALogo)
  {
    for (int I = 0; I < ACount; ++I)
      Ds.Append({"125", "1234", "5675", QString::number(ACount), "HAWB-778899", "Czech Airlines",
                 QStringLiteral("12512345675%1").arg(I + 1, 5, 10, QChar('0')), "", "PRG"});
    QString Template = QCoreApplication::applicationDirPath() + "/PrintLabel.FR3";
    if (!QFile::exists(Template))
      Template = QStringLiteral("resources/PrintLabel.FR3");
    Report.LoadFromFile(Template, true);
    Report.RegisterDataSet("frxDBPrint", &Ds);
    TfrxReportPage *P = Report.Pages(1);
    P->LeftMargin = 10;
    P->TopMargin = 10;
    P->RightMargin = 0;
    P->BottomMargin = 0;
    P->SetSizeAndDimensions(256, 110, 150);
    Report.OnBeforePrint = [ALogo](TfrxComponent *S) {
      if (S->Name == u"frxMasterData")
        static_cast<TfrxDataBand *>(S)->Columns = 1;
      else if (S->Name == u"frxText")
        S->Visible = false;
      else if (S->Name == u"frxLogo")
        static_cast<TfrxPictureView *>(S)->Picture.LoadFromFile(ALogo);
    };
  }
};

struct TEnv
{
  QTemporaryDir Dir;
  QString Logo;
  TEnv()
  {
    Logo = Dir.filePath("logo.png");
    QImage L(600, 150, QImage::Format_RGB32);
    L.fill(Qt::white);
    for (int X = 0; X < 600; X += 20)
      for (int Y = 0; Y < 150; ++Y)
        L.setPixel(X + (Y % 7), Y, qRgb(20, 60, 160));
    L.save(Logo);
  }
};
TEnv &Env()
{
  static TEnv E;
  return E;
}

qint64 FileSize(const QString &AFile)
{
  return QFile(AFile).size();
}

void BM_1000LabelsToPdf(benchmark::State &AState)
{
  TLabels L(1000, Env().Logo);
  L.Report.PrepareReport(true);
  TfrxPDFExport Pdf;
  Pdf.FileName = Env().Dir.filePath("labels.pdf");
  for (auto _ : AState)
    L.Report.Export(Pdf);
  AState.counters["bytes_per_label"] = double(FileSize(Pdf.FileName)) / 1000;
}
BENCHMARK(BM_1000LabelsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_1000LabelsToZpl(benchmark::State &AState)
{
  TLabels L(1000, Env().Logo);
  L.Report.PrepareReport(true);
  TfrxZPLExport Zpl;
  Zpl.FileName = Env().Dir.filePath("labels.zpl");
  for (auto _ : AState)
    L.Report.Export(Zpl);
  AState.counters["bytes_per_label"] = double(FileSize(Zpl.FileName)) / 1000;
}
BENCHMARK(BM_1000LabelsToZpl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A queue of the benchmark's own whose device nobody listens on: jobs are
// accepted and then wait, so nothing prints; all cancelled and the queue
// removed when it goes.
struct TBenchQueue
{
  QString Name;
  TBenchQueue(const char *AKind, bool ARaw)
  {
    Name = QStringLiteral("bench_%1_%2").arg(QLatin1String(AKind)).arg(QCoreApplication::applicationPid());
    QStringList Args = {"-p", Name, "-E", "-v", "socket://127.0.0.1:9", "-m"};
    Args << (ARaw ? QStringLiteral("raw") : QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"));
    QProcess::execute("lpadmin", Args);
  }
  ~TBenchQueue() { QProcess::execute("lpadmin", {"-x", Name}); }
  void CancelAll() const { QProcess::execute("cancel", {"-a", Name}); }
};

void BM_PrintToZplQueue(benchmark::State &AState)
{
  TBenchQueue Q("zpl", true);
  if (!TPrinters::Printers().contains(Q.Name)) {
    AState.SkipWithError("no print server");
    return;
  }
  for (auto _ : AState) {
    TLabels L(3, Env().Logo);
    L.Report.PrepareReport(true);
    TfrxZPLExport Zpl;
    TCupsPrintJob Job(Q.Name, QStringLiteral("bench zpl"));
    benchmark::DoNotOptimize(Job.Submit(Zpl.Document(L.Report.PreparedPages()), TCupsDocumentFormat::Raw));
    AState.PauseTiming();
    TCupsPrintJob::CancelJob(Job.JobId());
    AState.ResumeTiming();
  }
  Q.CancelAll();
}
BENCHMARK(BM_PrintToZplQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_PrintToPdfQueue(benchmark::State &AState)
{
  TBenchQueue Q("pdf", false);
  if (!TPrinters::Printers().contains(Q.Name)) {
    AState.SkipWithError("no print server");
    return;
  }
  for (auto _ : AState) {
    TLabels L(3, Env().Logo);
    L.Report.PrepareReport(true);
    frxPrintPages(L.Report.PreparedPages(), Q.Name, QStringLiteral("bench pdf"));
    AState.PauseTiming();
    Q.CancelAll();
    AState.ResumeTiming();
  }
}
BENCHMARK(BM_PrintToPdfQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
} // namespace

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
int main()
{
  std::puts("bench_zpl needs Google Benchmark (libbenchmark-dev)");
  return 1;
}
#endif
