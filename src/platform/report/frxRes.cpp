/*
 * Keeps one process-wide table of interface texts filled from XML string tables. A name with no
 * entry comes back as itself, or as the caller's default, which also records the name as missing.
 */
#include "frxRes.h"

#include "SysExceptions.h"
#include "frxXml.h"

TfrxResources &frxResources()
{
  static TfrxResources R;
  return R;
}

void TfrxResources::LoadFromFile(const QString &AFileName)
{
  TfrxXmlDocument Doc;
  Doc.LoadFromFile(AFileName);
  if (Doc.Root->Name != u"Resources")
    throw EInOutError(QStringLiteral("\"%1\" is not a resource file of the report engine.").arg(AFileName));
  for (const auto &N : Doc.Root->Children)
    if (N->Name == u"StrRes" && N->HasAttr(QStringLiteral("Name")))
      FTexts.insert(N->Attr(QStringLiteral("Name")), N->Attr(QStringLiteral("Text")));
}

QString TfrxResources::Get(const QString &AName) const
{
  if (auto It = FTexts.constFind(AName); It != FTexts.constEnd())
    return *It;
  return AName;
}

QString TfrxResources::Get(const QString &AName, const QString &ADefault) const
{
  // An entry that is present but empty counts as absent here, so ADefault wins and the name is
  // recorded.
  if (auto It = FTexts.constFind(AName); It != FTexts.constEnd() && !It->isEmpty())
    return *It;
  FMissing.insert(AName);
  return ADefault;
}
