// The in-memory table and its text file at sizes far above what the airline list
// ever holds: saving and loading 100,000 records, and finding a record by code in
// 10,000.
#include "TJvMemoryData.h"
#include "dbUtilsQX.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
void Declare(TJvMemoryData &T)
{
  T.AddField("Kod", ftString, 10);
  T.AddField("nazev", ftString, 30);
  T.AddField("pocet", ftInteger);
  T.AddField("cena", ftCurrency);
  T.AddField("datum", ftDateTime);
}

void Fill(TJvMemoryData &T, int ACount)
{
  T.DisableControls();
  for (int I = 0; I < ACount; ++I) {
    T.Append();
    T.Fields(0)->SetAsString(QString::number(I).rightJustified(6, u'0'));
    T.Fields(1)->SetAsString(QStringLiteral("Airline number %1").arg(I));
    T.Fields(2)->SetAsInteger(I);
    T.Fields(3)->SetAsFloat(I / 100.0);
    T.Fields(4)->SetValue(QDateTime(QDate(2024, 1, 1).addDays(I % 366), QTime(I % 24, I % 60), Qt::UTC));
    T.Post();
  }
  T.EnableControls();
}

void BM_SaveDataSet(benchmark::State &State)
{
  TJvMemoryData T;
  Declare(T);
  T.Open();
  Fill(T, int(State.range(0)));
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("bench.dat");
  for (auto _ : State)
    SaveDataSetToFile(T, Name);
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_SaveDataSet)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadDataSet(benchmark::State &State)
{
  QTemporaryDir Dir;
  const QString Name = Dir.filePath("bench.dat");
  {
    TJvMemoryData T;
    Declare(T);
    T.Open();
    Fill(T, int(State.range(0)));
    SaveDataSetToFile(T, Name);
  }
  for (auto _ : State) {
    TJvMemoryData T;
    Declare(T);
    T.Open();
    LoadDataSetFromFile(T, Name);
    benchmark::DoNotOptimize(T.RecordCount());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_LoadDataSet)->Arg(100000)->Unit(benchmark::kMillisecond);

// The lookup the main window does on every key press: the worst case, a code
// that is in no record, scans the whole table.
void BM_LocateMissing(benchmark::State &State)
{
  TJvMemoryData T;
  Declare(T);
  T.Open();
  Fill(T, int(State.range(0)));
  for (auto _ : State)
    benchmark::DoNotOptimize(T.Locate(QStringLiteral("Kod"), QStringLiteral("nowhere")));
}
BENCHMARK(BM_LocateMissing)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LocateLast(benchmark::State &State)
{
  TJvMemoryData T;
  Declare(T);
  T.Open();
  Fill(T, int(State.range(0)));
  const QString Key = QString::number(State.range(0) - 1).rightJustified(6, u'0');
  for (auto _ : State) {
    T.First();
    benchmark::DoNotOptimize(T.Locate(QStringLiteral("Kod"), Key));
  }
}
BENCHMARK(BM_LocateLast)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
