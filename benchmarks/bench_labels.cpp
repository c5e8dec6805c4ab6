// The operator's day in figures: the main window from creation to shown, F5 to
// the job accepted by the print server (1 and 100 labels, one per page), and the
// command line's --pdf for 1,000 labels (four per sheet).
#include "SysUtilsQX.h"
#include "TMaskEdit.h"
#include "TPrinters.h"
#include "uAplNas.h"
#include "uHlFormParvela.h"

#include <QLineEdit>

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

namespace {
// A temporary application directory with the template and the engine's texts.
class TLabelAppDir
{
public:
  // Copies the template, the engine's two text files and the program itself from the benchmark's
  // own directory into the temporary one, then points the application directory there, so the
  // window and the command line both read these copies.
  TLabelAppDir()
  {
    const QString Bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const char *F : {"PrintLabel.FR3", "frxrcClass.xml", "frxrcDesgn.xml", "parvela"})
      QFile::copy(Bin + QLatin1String(F), Path(QLatin1String(F)));
    // The override holds until the destructor clears it, so every window and settings write made
    // while this object lives uses this directory.
    SetAppDirOverride(FDir.path() + QLatin1Char('/'));
  }
  ~TLabelAppDir() { SetAppDirOverride(QString()); }
  QString Path(const QString &AName) const { return FDir.path() + QLatin1Char('/') + AName; }
  // Replaces any earlier settings file with a single [options] section with CRLF line ends:
  // {"A=1", "B=2"} gives "[options]\r\nA=1\r\nB=2\r\n". If the file cannot be opened, nothing is
  // written.
  void WriteSettings(const QStringList &ALines) const
  {
    QFile F(Path(QStringLiteral("Parvela.ini")));
    if (F.open(QIODevice::WriteOnly))
      F.write(("[options]\r\n" + ALines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
  }

private:
  QTemporaryDir FDir;
};

// Polls at most 1000 rounds, each handling events for up to 5 ms; windowHandle() stays null until
// the native window exists, hence the first test.
bool WaitExposed(QWidget &AWindow)
{
  for (int I = 0; I < 1000; ++I) {
    if (AWindow.windowHandle() && AWindow.windowHandle()->isExposed())
      return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return false;
}

void BM_MainWindowShown(benchmark::State &S)
{
  TLabelAppDir App;
  for (auto _ : S) {
    // Created and destroyed in each iteration, so each one times construction through exposure.
    TfHlFormParvela F;
    F.show();
    if (!WaitExposed(F))
      S.SkipWithError("window not shown");
    // Handles the events left after exposure inside the timed part, before the window is
    // destroyed.
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_F5ToPrintServer(benchmark::State &S)
{
  // The benchmark needs a LabelPDF queue on the print server; without one it reports an error
  // instead of timing.
  if (TPrinters::Printers().indexOf(QStringLiteral("LabelPDF")) < 0) {
    S.SkipWithError("the test print server is not running");
    return;
  }
  TLabelAppDir App;
  // Written before the window is created, so the window starts with these settings.
  App.WriteSettings({"TypZapatiStitku=1", "DefPrinterName=LabelPDF", "PrintLaser=0"});
  TfHlFormParvela F;
  F.show();
  F.editAwbNumber->SetText(QStringLiteral("125-1234-5675"));
  F.editDestination->setText(QStringLiteral("PRG"));
  F.editTotalNumberPieces->setText(QString::number(S.range(0)));
  // A unique title per run, from the current milliseconds, tells this run's jobs apart on the
  // server.
  F.PrintRun().DocumentTitle = QStringLiteral("bench-labels-%1").arg(QDateTime::currentMSecsSinceEpoch());
  for (auto _ : S) {
    // Returns once the print server has taken the job.
    int Key = Qt::Key_F5;
    // FormKeyDown takes the key by reference, hence the variable.
    F.FormKeyDown(Key, Qt::NoModifier);
  }
  S.counters["labels"] = double(S.range(0));
}
BENCHMARK(BM_F5ToPrintServer)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CommandLinePdf1000(benchmark::State &S)
{
  TLabelAppDir App;
  App.WriteSettings({"TypZapatiStitku=1", "TextZapati=Keep dry", "PrintLaser=1"});
  const QString Exe = App.Path("parvela");
  // Adds owner execute permission so QProcess can start the copy.
  QFile(Exe).setPermissions(QFile::permissions(Exe) | QFileDevice::ExeOwner);
  for (auto _ : S) {
    QProcess P;
    P.start(Exe, {"--awb", "125-1234-5675", "--destination", "PRG", "--pieces", "1000", "--pdf",
                  App.Path("labels.pdf")});
    // Waits up to 120 s; a timeout or a nonzero exit code marks the run as failed. Each iteration
    // overwrites labels.pdf, so the size counter is that of the last one.
    if (!P.waitForFinished(120000) || P.exitCode() != 0)
      S.SkipWithError("the program failed");
  }
  S.counters["pdf_kb"] = double(QFileInfo(App.Path("labels.pdf")).size()) / 1024;
}
BENCHMARK(BM_CommandLinePdf1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication App(argc, argv);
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
