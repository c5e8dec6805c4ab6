// Peak resident memory of preparing labels for the preview, which keeps every
// page (its navigation needs them all) in a spool file: the label program's
// own run in preview mode on a copy of the shipped files, four labels a sheet,
// with the window left out. Prints one line with the pages shown, the peak and
// what the process held before preparing.
//
//   preview_memory LABELS SHIPPED_FILES_DIR
#include "SysUtilsQX.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uLabelPrintRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {
double PeakMiB()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return double(U.ru_maxrss) / 1024; // kilobytes on Linux
}
} // namespace

int main(int argc, char *argv[])
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LABELS SHIPPED_FILES_DIR\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  const int Labels = std::max(1, atoi(argv[1]));
  const QString Shipped = QString::fromLocal8Bit(argv[2]) + u'/';

  QTemporaryDir Dir;
  for (const char *F : {"PrintLabel.FR3", "frxrcClass.xml", "frxrcDesgn.xml"})
    if (!QFile::copy(Shipped + QLatin1String(F), Dir.filePath(QLatin1String(F)))) {
      std::fprintf(stderr, "cannot copy %s from %s\n", F, qPrintable(Shipped));
      return 2;
    }
  SetAppDirOverride(Dir.path() + u'/');

  TAplNas Nas;
  Nas.PrintLaser = true;
  Nas.TypZapatiStitku = tzText;
  TfrxReport Report;
  int Pages = 0;
  // The label run spools its preview's pages; the last one is read back, as
  // the preview's "last page" button does.
  TfrxReport::SetPreviewHandler([&Pages](TfrxReport &R) {
    Pages = R.PreparedPageCount();
    if (!R.PreparedPage(Pages - 1))
      Pages = -1;
  });
  TLabelPrintRun Run(Report, Nas);
  Run.OnWriteIni = [](const TAplNas &) {};
  TLabelRunInput In;
  In.Boxes.AwbNumber = QStringLiteral("125-1234-5675");
  In.Boxes.Destination = QStringLiteral("PRG");
  In.Boxes.TotalPieces = QString::number(Labels);
  In.Boxes.AirLine = QStringLiteral("Czech Airlines");
  In.Pozice = 1;
  In.PrvniCisloStitku = 1;
  In.NumberOfLable = Labels;
  const double Before = PeakMiB();
  Run.PrintLabels(TRunMode::Preview, In);
  std::printf(
      "preview_memory: %d labels, %d pages in the preview: peak %.1f MiB (%.1f MiB before preparing)\n",
      Labels, Pages, PeakMiB(), Before);
  return 0;
}
