#pragma once
// The body shared by the template fuzz target and its corpus test: arbitrary bytes
// go through the template reader. A refusal is our exception; whatever is read
// must save and read back to the same tree, and the report built from it must
// prepare its pages (with one record) or refuse with our exception.
#include "SysExceptions.h"
#include "report/frxDataSource.h"
#include "report/frxReport.h"
#include "report/frxXml.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {
inline QString RunTemplateReader(const uint8_t *AData, size_t ASize)
{
  const QByteArray Bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
  TfrxXmlDocument First;
  try {
    First.LoadFromBytes(Bytes, QStringLiteral("fuzz.fr3"));
  } catch (const Exception &) {
    return QString();
  }
  const QByteArray Saved = First.SaveToBytes();
  TfrxXmlDocument Second;
  try {
    Second.LoadFromBytes(Saved, QStringLiteral("saved.fr3"));
  } catch (const Exception &E) {
    return QStringLiteral("the saved template does not read back: ") + E.Message();
  }
  if (!First.Root->Equals(*Second.Root))
    return QStringLiteral("the saved template reads back different: ") + QString::fromUtf8(Saved.left(2000));

  static QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("fuzz.fr3"));
  {
    QFile F(File);
    if (!F.open(QIODevice::WriteOnly) || F.write(Bytes) != Bytes.size())
      return QStringLiteral("cannot write the temporary template");
  }
  TfrxReport Report;
  TfrxListDataSource Ds({QStringLiteral("AirLine"), QStringLiteral("BarCode"), QStringLiteral("F")});
  Ds.Append({QStringLiteral("Czech Airlines"), QStringLiteral("1251234567500001"), QStringLiteral("x")});
  Report.RegisterDataSet(QStringLiteral("frxDBPrint"), &Ds);
  Report.RegisterDataSet(QStringLiteral("ds"), &Ds);
  try {
    Report.LoadFromFile(File, true);
    Report.PrepareReport(true);
    Report.SaveToBytes();
  } catch (const Exception &) {
  }
  return QString();
}
} // namespace FuzzSupport
