#pragma once
// The engine's interface texts (preview and designer captions, messages), read
// from XML string tables such as frxrcClass.xml and frxrcDesgn.xml:
//   <Resources><StrRes Name="prvPrint" Text="Print"/>...</Resources>
// A text missing from the tables is answered with its name, so a gap shows.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TfrxResources
{
public:
  void Clear()
  {
    FTexts.clear();
    FMissing.clear();
  }
  // Adds the file's texts (later files win). Raises EInOutError naming the file
  // when it is missing or malformed.
  void LoadFromFile(const QString &AFileName);
  QString Get(const QString &AName) const;
  // The text, or ADefault when the tables do not have it (windows fall back on
  // their built-in English).
  QString Get(const QString &AName, const QString &ADefault) const;
  bool Has(const QString &AName) const { return FTexts.contains(AName); }
  // Names asked for with a default that the tables did not have (a table that
  // ships incomplete shows here).
  QStringList MissingNames() const { return FMissing.values(); }
  int Count() const { return int(FTexts.size()); }

private:
  QHash<QString, QString> FTexts;
  mutable QSet<QString> FMissing;
};

// The engine's one resource object.
TfrxResources &frxResources();
