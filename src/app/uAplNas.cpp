#include "uAplNas.h"

#include "AppFilesQX.h"
#include "StrUtilsQX.h"
#include "SysUtilsQX.h"
#include "TIniFile.h"
#include "TPrinters.h"

#include <QCoreApplication>
#include <optional>
#include <variant>

TAplNas AplNas;

namespace {
const QString Section = QStringLiteral("options");

// The range a print accepts for a number of the record.
struct TPrintRange
{
  int Min, Max;
};

// One key of the settings file and the field it holds.
struct TStoredKey
{
  const char *Key;
  std::variant<TTypZapatiStitku TAplNas::*, QString TAplNas::*, int TAplNas::*, bool TAplNas::*> Field;
  // Text kept on one line of the file, its line breaks and tabs as markers.
  bool SingleLine = false;
  std::optional<TPrintRange> Range = std::nullopt;
};

// Every key of the record, in the order a new file has them. Reading, writing
// and the range check all go through this table, so each key is spelt once.
// Three of them say "Lable": files in the field have them so, and so they stay.
// Margins are in millimetres, spacings in report units (pixels at 96 per inch):
// a sheet is at most a few hundred of either, and a spacing may pull labels a
// little closer together.
const TStoredKey StoredKeys[] = {
    {"TypZapatiStitku", &TAplNas::TypZapatiStitku},
    {"TextZapati", &TAplNas::TextZapati, true},
    {"FileNameLogo", &TAplNas::FileNameLogo},
    {"DefPrinterName", &TAplNas::DefPrinterName},
    {"LableHorniOkraj", &TAplNas::LabelHorniOkraj, false, TPrintRange{0, 300}},
    {"LabelLevyOkraj", &TAplNas::LabelLevyOkraj, false, TPrintRange{0, 300}},
    {"LableVedleSebe", &TAplNas::LabelVedleSebe, false, TPrintRange{-300, 1000}},
    {"LablePodSebou", &TAplNas::LabelPodSebou, false, TPrintRange{-300, 1000}},
    {"StartovniStitek", &TAplNas::StartovniStitek},
    {"PrintLaser", &TAplNas::PrintLaser},
};

template <class... TVisitors> struct TOverloaded : TVisitors...
{
  using TVisitors::operator()...;
};
template <class... TVisitors> TOverloaded(TVisitors...) -> TOverloaded<TVisitors...>;
} // namespace

QString GetIniFileName()
{
  return GetUserFilesDir() + QStringLiteral("Parvela.ini");
}

void ReadIni(TAplNas &ANas, QStringList *AWarnings)
{
  const TIniFile Ini(GetIniFileName());
  const TAplNas D;
  for (const TStoredKey &K : StoredKeys) {
    const QString Key = QLatin1String(K.Key);
    std::visit(TOverloaded{
                   [&](TTypZapatiStitku TAplNas::*F) {
                     // A stored ordinal outside the enumeration would be an invalid value.
                     const int Typ = Ini.ReadInteger(Section, Key, D.*F);
                     ANas.*F = (Typ >= tzNull && Typ <= tzLogo) ? TTypZapatiStitku(Typ) : D.*F;
                   },
                   [&](QString TAplNas::*F) {
                     const QString V = Ini.ReadString(Section, Key, D.*F);
                     ANas.*F = K.SingleLine ? DecodeSingleLine(V) : V;
                   },
                   [&](int TAplNas::*F) { ANas.*F = Ini.ReadInteger(Section, Key, D.*F); },
                   [&](bool TAplNas::*F) { ANas.*F = Ini.ReadBool(Section, Key, D.*F); },
               },
               K.Field);
  }
  if (ANas.DefPrinterName.isEmpty())
    ANas.DefPrinterName = TPrinters::CurrentPrinterName();
  if (ANas.StartovniStitek < 1 || ANas.StartovniStitek > 4) {
    // The operator never sees the file: start on a fresh sheet rather than
    // print blank sheets (or millions of them) or refuse every print.
    if (AWarnings)
      *AWarnings << QStringLiteral(
                        "The start position %1 stored in \"%2\" (StartovniStitek) is not from 1 to "
                        "4; the labels start at position 1.")
                        .arg(ANas.StartovniStitek)
                        .arg(GetIniFileName());
    ANas.StartovniStitek = 1;
  }
}

void LoadAplNas(QStringList *AWarnings)
{
  TAplNas Nas;
  ReadIni(Nas, AWarnings);
  SetAplNas(Nas);
}

void SetAplNas(const TAplNas &ANas)
{
  AplNas = ANas;
}

void WriteIni(TAplNas ANas)
{
  TIniFile Ini(GetIniFileName());
  for (const TStoredKey &K : StoredKeys) {
    const QString Key = QLatin1String(K.Key);
    std::visit(TOverloaded{
                   [&](TTypZapatiStitku TAplNas::*F) { Ini.WriteInteger(Section, Key, ANas.*F); },
                   [&](QString TAplNas::*F) {
                     Ini.WriteString(Section, Key,
                                     K.SingleLine ? EncodeSingleLine(GuardSingleLineMarkers(ANas.*F), true)
                                                  : ANas.*F);
                   },
                   [&](int TAplNas::*F) { Ini.WriteInteger(Section, Key, ANas.*F); },
                   [&](bool TAplNas::*F) { Ini.WriteBool(Section, Key, ANas.*F); },
               },
               K.Field);
  }
  Ini.UpdateFile();
}

void CheckAplNasRanges(const TAplNas &ANas)
{
  for (const TStoredKey &K : StoredKeys) {
    if (!K.Range)
      continue;
    const int V = ANas.*std::get<int TAplNas::*>(K.Field);
    const TPrintRange &R = *K.Range;
    if (V < R.Min || V > R.Max)
      RaiseError(QCoreApplication::translate(
                     "AplNas", "The setting %1=%2 in \"%3\" is out of range: it must be a whole number from "
                               "%4 to %5. Correct it in the options dialog.")
                     .arg(QLatin1String(K.Key))
                     .arg(V)
                     .arg(GetIniFileName())
                     .arg(R.Min)
                     .arg(R.Max),
                 MB_ICONERROR);
  }
}
