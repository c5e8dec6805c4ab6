#include "uAirLines.h"

#include "SysUtilsQX.h"
#include "TJvMemoryData.h"
#include "dbUtilsQX.h"

#include <QFileInfo>

void CreateAirLinesFields(TJvMemoryData &AAirLines)
{
  AAirLines.AddField(QStringLiteral("Kod"), ftString, 10)->SetDisplayLabel(QStringLiteral("Code"));
  AAirLines.AddField(QStringLiteral("nazev"), ftString, 30)->SetDisplayLabel(QStringLiteral("Name"));
}

QString GetAirLinesFileName() { return GetAppDir() + QStringLiteral("AirLines.dat"); }

void LoadAirLines(TJvMemoryData &AAirLines)
{
  AAirLines.Open();
  const QString FileName = GetAirLinesFileName();
  if (QFileInfo::exists(FileName))
    LoadDataSetFromFile(AAirLines, FileName);
  AAirLines.First();
}

void MDAirLinesToFile(TJvMemoryData &AAirLines) { SaveDataSetToFile(AAirLines, GetAirLinesFileName()); }

QString FindAirLineName(TJvMemoryData &AAirLines, const QString &APrefix)
{
  if (AAirLines.Active() && AAirLines.Locate(QStringLiteral("Kod"), APrefix))
    return AAirLines.FieldByName(QStringLiteral("nazev"))->AsString();
  return QStringLiteral("<-->");
}
