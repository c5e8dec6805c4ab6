// The print journal's cost to a print and to the operator looking something up:
// one entry committed to the file, and searches over 100,000 entries (about a
// busy year). Each figure is also given as a ratio to a yardstick measured in the
// same run, because the machine is shared and its speed varies:
//   - an entry against writing the settings file (the file write a four-per-sheet
//     print already makes) and against the least a durable write costs, a small
//     file flushed to the disk (what a journal that flushed every entry would pay);
//   - a search against the same search done over the entries held in memory.
#include "SysUtilsQX.h"
#include "uAplNas.h"
#include "uPrintJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <unistd.h>

namespace {
constexpr int BigJournal = 100000;

TPrintJournalEntry Sample(int I)
{
  TPrintJournalEntry E;
  E.Time = QDateTime(QDate(2025, 1, 1), QTime(6, 0), Qt::UTC).addSecs(qint64(I) * 300);
  E.User = QStringLiteral("clerk");
  E.Host = QStringLiteral("cargo-1");
  // Prefixes and serials spread like real traffic: a few airlines, many numbers.
  static const char *const Prefixes[] = {"125", "016", "057", "176", "020", "074"};
  E.Awb = QLatin1String(Prefixes[I % 6]) + QString::number(1000000 + I * 7).rightJustified(8, u'0');
  E.AirLine = QStringLiteral("Airline %1").arg(I % 6);
  static const char *const Destinations[] = {"PRG", "FRA", "VIE", "JFK", "DXB", "SIN", "BRQ"};
  E.Destination = QLatin1String(Destinations[I % 7]);
  E.Pieces = 1 + I % 40;
  E.HAirWayBill = I % 3 ? QStringLiteral("H%1").arg(I) : QString();
  E.FirstPiece = 1;
  E.LastPiece = E.Pieces;
  E.Labels = E.Pieces;
  E.FourPerSheet = I % 2;
  E.Target = QStringLiteral("LabelPDF");
  E.JobId = I + 1;
  return E;
}

// A journal of 100,000 entries, made once for all the search benchmarks.
class TBigJournal
{
public:
  TBigJournal()
  {
    FJournal = std::make_unique<TPrintJournal>(FDir.filePath(QStringLiteral("PrintJournal.db")));
    for (int I = 0; I < BigJournal; ++I)
      FEntries << Sample(I);
    const QList<qint64> Ids = FJournal->AddAll(FEntries);
    for (int I = 0; I < BigJournal; ++I)
      FEntries[I].Id = Ids[I];
  }
  TPrintJournal &Journal() { return *FJournal; }
  const QList<TPrintJournalEntry> &Entries() const { return FEntries; }

private:
  QTemporaryDir FDir;
  std::unique_ptr<TPrintJournal> FJournal;
  QList<TPrintJournalEntry> FEntries;
};

TBigJournal &Big()
{
  static TBigJournal B;
  return B;
}

void BM_Yardstick_WriteSettingsFile(benchmark::State &S)
{
  QTemporaryDir Dir;
  SetAppDirOverride(Dir.path());
  TAplNas Nas;
  for (auto _ : S)
    WriteIni(Nas);
  SetAppDirOverride(QString());
}
BENCHMARK(BM_Yardstick_WriteSettingsFile)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// The least a durable write costs: a small file written and flushed to the disk.
void BM_Yardstick_FlushSmallFile(benchmark::State &S)
{
  QTemporaryDir Dir;
  QFile F(Dir.filePath(QStringLiteral("flush.bin")));
  F.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  const QByteArray Bytes(300, 'x');
  for (auto _ : S) {
    F.seek(0);
    F.write(Bytes);
    ::fsync(F.handle());
  }
}
BENCHMARK(BM_Yardstick_FlushSmallFile)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_JournalAddEntry(benchmark::State &S)
{
  QTemporaryDir Dir;
  TPrintJournal J(Dir.filePath(QStringLiteral("PrintJournal.db")));
  int I = 0;
  for (auto _ : S)
    J.Add(Sample(I++));
}
BENCHMARK(BM_JournalAddEntry)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// The search box's usual question: one air waybill, typed with dashes. It
// matches a handful of entries, so the whole file is looked through.
void BM_Yardstick_SearchInMemory(benchmark::State &S)
{
  const QString Key = QStringLiteral("12501350001");
  for (auto _ : S) {
    int Found = 0;
    for (const TPrintJournalEntry &E : Big().Entries())
      Found += E.Awb.contains(Key) || E.HAirWayBill.contains(Key, Qt::CaseInsensitive) ||
               E.Destination.contains(Key, Qt::CaseInsensitive);
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(BM_Yardstick_SearchInMemory)->Unit(benchmark::kMillisecond);

void BM_JournalSearchAwb(benchmark::State &S)
{
  TPrintJournalQuery Q;
  Q.Text = QStringLiteral("125-0135-0001");
  for (auto _ : S)
    benchmark::DoNotOptimize(Big().Journal().Search(Q).size());
}
BENCHMARK(BM_JournalSearchAwb)->Unit(benchmark::kMillisecond);

// What the journal window shows on opening: the newest entries.
void BM_JournalNewest1000(benchmark::State &S)
{
  TPrintJournalQuery Q;
  Q.Limit = 1000;
  for (auto _ : S)
    benchmark::DoNotOptimize(Big().Journal().Search(Q).size());
}
BENCHMARK(BM_JournalNewest1000)->Unit(benchmark::kMillisecond);

// "Yesterday's shipments": one day out of the year.
void BM_JournalSearchOneDay(benchmark::State &S)
{
  TPrintJournalQuery Q;
  Q.From = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
  Q.To = Q.From.addDays(1);
  for (auto _ : S)
    benchmark::DoNotOptimize(Big().Journal().Search(Q).size());
}
BENCHMARK(BM_JournalSearchOneDay)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each journal figure as a multiple of its yardstick.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run> &ARuns) override
  {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run &R : ARuns)
      FMs[R.benchmark_name()] = R.GetAdjustedRealTime(); // all in milliseconds
  }
  void Finalize() override
  {
    ConsoleReporter::Finalize();
    auto Ratio = [this](const char *AName, const char *AYardstick) {
      if (FMs.count(AName) && FMs.count(AYardstick) && FMs[AYardstick] > 0)
        std::cout << AName << ": " << FMs[AName] << " ms = " << FMs[AName] / FMs[AYardstick] << " x "
                  << AYardstick << '\n';
    };
    std::cout << '\n';
    Ratio("BM_JournalAddEntry/min_time:2.000/real_time",
          "BM_Yardstick_WriteSettingsFile/min_time:2.000/real_time");
    Ratio("BM_JournalAddEntry/min_time:2.000/real_time",
          "BM_Yardstick_FlushSmallFile/min_time:2.000/real_time");
    Ratio("BM_JournalSearchAwb", "BM_Yardstick_SearchInMemory");
    Ratio("BM_JournalNewest1000", "BM_Yardstick_SearchInMemory");
    Ratio("BM_JournalSearchOneDay", "BM_Yardstick_SearchInMemory");
  }

private:
  std::map<std::string, double> FMs;
};
} // namespace

int main(int argc, char **argv)
{
  QCoreApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  Big(); // made before any timing starts
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
#else
int main()
{
  return 0;
}
#endif
