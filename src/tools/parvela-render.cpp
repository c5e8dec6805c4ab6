// parvela-render TEMPLATE OUT.pdf [--resave OUT.fr3]
// Checks a label template the way the program will use it: loads it, binds an
// empty dataset under every dataset name it refers to, prepares it and writes
// the pages to a PDF; optionally writes the template back to see that nothing
// in it is lost. Exit code 1 with a message on any failure.
#include "SysExceptions.h"
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxReport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  QStringList Args = App.arguments().mid(1);
  QString Resave;
  if (const int I = int(Args.indexOf(QStringLiteral("--resave"))); I >= 0) {
    if (I + 1 >= Args.size()) {
      std::fprintf(stderr, "parvela-render: --resave needs a file name\n");
      return 1;
    }
    Resave = Args[I + 1];
    Args.remove(I, 2);
  }
  if (Args.size() != 2) {
    std::fprintf(stderr, "usage: parvela-render TEMPLATE OUT.pdf [--resave OUT.fr3]\n");
    return 1;
  }
  try {
    TfrxReport Report;
    Report.LoadFromFile(Args[0], true);
    std::vector<std::unique_ptr<TfrxListDataSource>> DataSets;
    for (const auto &[Name, Fields] : Report.ReferencedDataSets()) {
      DataSets.push_back(std::make_unique<TfrxListDataSource>(Fields));
      Report.RegisterDataSet(Name, DataSets.back().get());
    }
    Report.PrepareReport(true);
    TfrxPDFExport Pdf;
    Pdf.FileName = Args[1];
    Report.Export(Pdf);
    if (!Resave.isEmpty())
      Report.SaveToFile(Resave);
    std::printf("%s: %d page(s) written to %s\n", qPrintable(Args[0]), int(Report.PreparedPages().size()),
                qPrintable(Args[1]));
    return 0;
  } catch (const std::exception &E) {
    std::fprintf(stderr, "parvela-render: %s\n", qPrintable(ExceptionMessage(E)));
    return 1;
  }
}
