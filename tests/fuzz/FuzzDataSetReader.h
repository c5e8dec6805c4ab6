#pragma once
// The body shared by the libFuzzer target and the corpus test: arbitrary bytes go
// through the dataset file reader into a table with one field of every type. A
// load may fail with our exception; whatever loads must write out and read back
// to the same text. Answers an empty text when all is well, else what went wrong.
#include "TextFileIO.h"
#include "dbUtilsQX.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {
inline void DeclareAllTypes(TJvMemoryData &T)
{
  T.AddField(QStringLiteral("s"), ftString, 10);
  T.AddField(QStringLiteral("m"), ftMemo);
  T.AddField(QStringLiteral("ws"), ftWideString, 5);
  T.AddField(QStringLiteral("wm"), ftWideMemo);
  T.AddField(QStringLiteral("si"), ftSmallint);
  T.AddField(QStringLiteral("i"), ftInteger);
  T.AddField(QStringLiteral("w"), ftWord);
  T.AddField(QStringLiteral("b"), ftByte);
  T.AddField(QStringLiteral("bo"), ftBoolean);
  T.AddField(QStringLiteral("f"), ftFloat);
  T.AddField(QStringLiteral("c"), ftCurrency);
  T.AddField(QStringLiteral("bcd"), ftBCD);
  T.AddField(QStringLiteral("d"), ftDate);
  T.AddField(QStringLiteral("t"), ftTime);
  T.AddField(QStringLiteral("dt"), ftDateTime);
  T.AddField(QStringLiteral("blob"), ftBlob);
}

inline QStringList TextForms(TJvMemoryData &T)
{
  QStringList L;
  DataSetToLines(T, L);
  return L;
}

// A final NUL is written as a marker that reads back as nothing: by design the
// NUL itself does not come back, so that marker is not a difference.
inline QStringList WithoutFinalNul(QStringList ALines)
{
  for (QString &L : ALines)
    L.replace(QStringLiteral("#nula\t"), QStringLiteral("\t"));
  return ALines;
}

inline QString RunDataSetReader(const uint8_t *AData, size_t ASize)
{
  const QByteArray Bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
  TJvMemoryData First;
  DeclareAllTypes(First);
  First.Open();
  try {
    LinesToDataSet(First, TextFileIO::SplitLines(TextFileIO::DecodeText(Bytes)));
  } catch (const Exception &) {
    // A refused line is fine; the records before it must still be sound.
  }
  const QStringList Written = TextForms(First);
  const QStringList Expected = WithoutFinalNul(Written);
  TJvMemoryData Second;
  DeclareAllTypes(Second);
  Second.Open();
  try {
    LinesToDataSet(Second, TextFileIO::SplitLines(TextFileIO::DecodeText(TextFileIO::EncodeLines(Written))));
  } catch (const Exception &E) {
    return QStringLiteral("written lines do not read back: ") + E.Message();
  }
  if (Second.RecordCount() != First.RecordCount())
    return QStringLiteral("record count changed from %1 to %2")
        .arg(First.RecordCount())
        .arg(Second.RecordCount());
  const QStringList Again = WithoutFinalNul(TextForms(Second));
  if (Again != Expected) {
    for (qsizetype I = 0; I < Expected.size() && I < Again.size(); ++I)
      if (Expected[I] != Again[I])
        return QStringLiteral("line %1 changed: [%2] became [%3]").arg(I + 1).arg(Expected[I], Again[I]);
    return QStringLiteral("the written lines changed");
  }
  return QString();
}
} // namespace FuzzSupport
