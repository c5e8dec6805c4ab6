#include "uAplNas.h"

#include "AppFilesQX.h"
#include "StrUtilsQX.h"
#include "SysUtilsQX.h"
#include "TIniFile.h"
#include "TPrinters.h"

TAplNas AplNas;

namespace
{
const QString Section = QStringLiteral("options");
}

QString GetIniFileName() { return GetUserFilesDir() + QStringLiteral("Parvela.ini"); }

void ReadIni(TAplNas &ANas)
{
  const TIniFile Ini(GetIniFileName());
  const TAplNas D;
  // A stored ordinal outside the enumeration would be an invalid value.
  const int Typ = Ini.ReadInteger(Section, QStringLiteral("TypZapatiStitku"), D.TypZapatiStitku);
  ANas.TypZapatiStitku = (Typ >= tzNull && Typ <= tzLogo) ? TTypZapatiStitku(Typ) : D.TypZapatiStitku;
  ANas.TextZapati = DecodeSingleLine(Ini.ReadString(Section, QStringLiteral("TextZapati"), QString()));
  ANas.FileNameLogo = Ini.ReadString(Section, QStringLiteral("FileNameLogo"), QString());
  ANas.DefPrinterName = Ini.ReadString(Section, QStringLiteral("DefPrinterName"), QString());
  if (ANas.DefPrinterName.isEmpty())
    ANas.DefPrinterName = TPrinters::CurrentPrinterName();
  ANas.LabelHorniOkraj = Ini.ReadInteger(Section, QStringLiteral("LableHorniOkraj"), D.LabelHorniOkraj);
  ANas.LabelLevyOkraj = Ini.ReadInteger(Section, QStringLiteral("LabelLevyOkraj"), D.LabelLevyOkraj);
  ANas.LabelVedleSebe = Ini.ReadInteger(Section, QStringLiteral("LableVedleSebe"), D.LabelVedleSebe);
  ANas.LabelPodSebou = Ini.ReadInteger(Section, QStringLiteral("LablePodSebou"), D.LabelPodSebou);
  ANas.StartovniStitek = Ini.ReadInteger(Section, QStringLiteral("StartovniStitek"), D.StartovniStitek);
  ANas.PrintLaser = Ini.ReadBool(Section, QStringLiteral("PrintLaser"), D.PrintLaser);
}

void WriteIni(TAplNas ANas)
{
  TIniFile Ini(GetIniFileName());
  Ini.WriteInteger(Section, QStringLiteral("TypZapatiStitku"), ANas.TypZapatiStitku);
  Ini.WriteString(Section, QStringLiteral("TextZapati"), EncodeSingleLine(GuardSingleLineMarkers(ANas.TextZapati), true));
  Ini.WriteString(Section, QStringLiteral("FileNameLogo"), ANas.FileNameLogo);
  Ini.WriteString(Section, QStringLiteral("DefPrinterName"), ANas.DefPrinterName);
  Ini.WriteInteger(Section, QStringLiteral("LableHorniOkraj"), ANas.LabelHorniOkraj);
  Ini.WriteInteger(Section, QStringLiteral("LabelLevyOkraj"), ANas.LabelLevyOkraj);
  Ini.WriteInteger(Section, QStringLiteral("LableVedleSebe"), ANas.LabelVedleSebe);
  Ini.WriteInteger(Section, QStringLiteral("LablePodSebou"), ANas.LabelPodSebou);
  Ini.WriteInteger(Section, QStringLiteral("StartovniStitek"), ANas.StartovniStitek);
  Ini.WriteBool(Section, QStringLiteral("PrintLaser"), ANas.PrintLaser);
  Ini.UpdateFile();
}
