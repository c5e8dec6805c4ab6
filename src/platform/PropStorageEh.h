#pragma once
// A property store: keeps chosen properties of a window's controls between runs
// in a section of an INI file. Each stored property is named by the path of
// object names from the window down to the control, then "<P>", then the
// property ("Panel1.editCount.<P>.Value"). Values are written quoted and with
// line breaks escaped, so blanks at either end and any text survive the INI
// file's trimming.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

// Where a property store keeps its values: a section of an INI file.
class TIniPropStorageManEh
{
public:
  QString IniFileName;
};

class TPropStorageEh
{
public:
  // ARoot is the window whose controls the paths start from.
  explicit TPropStorageEh(QObject *ARoot);

  QStringList StoredProps;
  TIniPropStorageManEh *StorageManager = nullptr;
  // The INI section; the window's object name when empty.
  QString Section;

  // Writes every stored property that can be found (one atomic file update).
  // Raises EInOutError naming the file when it cannot be written.
  void SaveProperties();
  // Puts back every stored property the file holds; others stay as they are.
  // A path that names no control or property is skipped.
  void LoadProperties();

  // The control a path names and its property name; nullptr when none.
  QObject *FindTarget(const QString &APath, QString *APropName) const;

  static QString EncodeValue(const QVariant &AValue);
  static QString DecodeValue(const QString &AText);

private:
  QString SectionName() const;
  QPointer<QObject> FRoot;
};
