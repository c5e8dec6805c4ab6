#include "dbUtilsQX.h"

#include "StrUtilsQX.h"
#include "TextFileIO.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {
const QString KNull = QStringLiteral("#Null");
const QString KVersion = QStringLiteral("ver1");

// Splits at TAB; a final TAB does not make an extra empty piece, two TABs in a
// row do.
QStringList SplitTabs(const QString &ALine)
{
  if (ALine.isEmpty())
    return {};
  QStringList Pieces = ALine.split(u'\t');
  if (Pieces.last().isEmpty())
    Pieces.removeLast();
  return Pieces;
}

// One text value as one line. The markers have no escape of their own, so text
// that would read back as something else is written so that it reads back as
// itself, in a form every reader of the format understands:
// - a lone CR would end the line when the file is read: it becomes CR LF;
// - a NUL anywhere but at the end has no place in a text line: it is dropped;
// - "#" starting a marker's name ("#Tab" typed by a user) gets "#nula" after it,
//   which keeps the earlier markers from matching and is itself removed last;
// - a value that is exactly the null marker gets the same treatment, also when a
//   final NUL follows, so that a value with a final NUL is always written as the
//   value without it plus the NUL's marker (both read back alike).
QString EncodeTextValue(const QString &AValue)
{
  const QString Guard = QStringLiteral("#nula");
  QString Clean;
  Clean.reserve(AValue.size() + 2);
  const qsizetype N = AValue.size();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = AValue[I];
    if (C == QChar(0) && I + 1 < N)
      continue;
    Clean += C;
    if (C == u'\r' && (I + 1 >= N || AValue[I + 1] != u'\n'))
      Clean += u'\n';
  }
  QString S = GuardSingleLineMarkers(Clean);
  const bool FinalNul = S.endsWith(QChar(0));
  if (QStringView(S).chopped(FinalNul ? 1 : 0) == KNull)
    S.insert(1, Guard);
  return EncodeSingleLine(S, true);
}

class TControlsGuard
{
public:
  explicit TControlsGuard(TJvMemoryData &ADataSet) : FDataSet(ADataSet) { FDataSet.DisableControls(); }
  ~TControlsGuard() { FDataSet.EnableControls(); }
  TControlsGuard(const TControlsGuard &) = delete;
  TControlsGuard &operator=(const TControlsGuard &) = delete;

private:
  TJvMemoryData &FDataSet;
};

bool AllDigits(const QString &AText)
{
  for (QChar C : AText)
    if (C < u'0' || C > u'9')
      return false;
  return true;
}

int Num(const QString &AText, int AFrom, int ALen)
{
  return AText.mid(AFrom, ALen).toInt();
}

[[noreturn]] void BadDate(const QString &AText, const TField &AField, const char *ALayout)
{
  throw EConvertError(
      QCoreApplication::translate("dbUtilsQX", "'%1' is not a valid value for field '%2' (expected %3)")
          .arg(AText, AField.FieldName(), QLatin1String(ALayout)));
}

QVariant ParseDateText(const QString &AText, const TField &AField)
{
  if (AText.size() != 12 || !AllDigits(AText))
    BadDate(AText, AField, "ddmmyyyynnhh: day, month, year, minutes, hours");
  const QDate D(Num(AText, 4, 4), Num(AText, 2, 2), Num(AText, 0, 2));
  const int Minutes = Num(AText, 8, 2), Hours = Num(AText, 10, 2);
  if (!D.isValid() || D.year() < 1 || Minutes > 59 || Hours > 23)
    BadDate(AText, AField, "an existing date and time as ddmmyyyynnhh");
  if (AField.DataType() == ftDate)
    return D;
  return QDateTime(D, QTime(Hours, Minutes), Qt::UTC);
}

QVariant ParseTimeText(const QString &AText, const TField &AField)
{
  if (AText.size() != 6 || !AllDigits(AText))
    BadDate(AText, AField, "nnhhss: minutes, hours, seconds");
  const QTime T(Num(AText, 2, 2), Num(AText, 0, 2), Num(AText, 4, 2));
  if (!T.isValid())
    BadDate(AText, AField, "an existing time as nnhhss");
  return T;
}

// Runs the loader; a failure gets the line (1-based) and, for files, the file.
void LoadLines(TJvMemoryData &ADataSet, const QStringList &ALines, const QString &AFileName)
{
  TControlsGuard Guard(ADataSet);
  if (ALines.size() < 2)
    return;
  const QString NameLine = ALines[1];
  const QStringList Names = SplitTabs(NameLine);
  // Columns resolved once; names are matched as read, then decoded.
  std::vector<TField *> Columns;
  Columns.reserve(Names.size());
  for (const QString &N : Names) {
    TField *F = ADataSet.FindField(N);
    if (!F)
      F = ADataSet.FindField(DecodeSingleLine(N));
    Columns.push_back(F);
  }
  for (qsizetype I = 2; I < ALines.size(); ++I) {
    const QString &Line = ALines[I];
    if (Line.isEmpty())
      continue;
    try {
      const QStringList Pieces = SplitTabs(Line);
      if (!Names.isEmpty() && Pieces.size() > Names.size())
        throw EDatabaseError(
            QCoreApplication::translate(
                "dbUtilsQX", "The record has %1 values but the field-name line names only %2 fields")
                .arg(Pieces.size())
                .arg(Names.size()));
      ADataSet.Append();
      try {
        if (!Names.isEmpty()) {
          for (qsizetype P = 0; P < Pieces.size(); ++P)
            if (TField *F = Columns[P])
              TextToFieldValue(*F, Pieces[P], true);
        } else {
          for (const QString &Item : Pieces) {
            const qsizetype Eq = Item.indexOf(u'=');
            if (Eq < 0)
              continue;
            if (TField *F = ADataSet.FindField(Item.left(Eq)))
              TextToFieldValue(*F, Item.mid(Eq + 1), true);
          }
        }
        ADataSet.Post();
      } catch (...) {
        // The half-read record does not stay.
        ADataSet.Cancel();
        throw;
      }
    } catch (Exception &E) {
      if (AFileName.isEmpty())
        E.SetMessage(QStringLiteral("Line %1: %2").arg(I + 1).arg(E.Message()));
      else
        E.SetMessage(QStringLiteral("File \"%1\", line %2: %3").arg(AFileName).arg(I + 1).arg(E.Message()));
      throw;
    }
  }
}
} // namespace

QString FieldToText(const TField &AField, bool ANullMarker)
{
  const QVariant V = AField.Value();
  if (!V.isValid())
    return ANullMarker ? KNull : QString();
  switch (AField.DataType()) {
  case ftString:
  case ftMemo:
  case ftWideString:
  case ftWideMemo:
    return EncodeTextValue(V.toString());
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftByte:
    return QString::number(V.toInt());
  case ftBoolean:
    return V.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  case ftFloat:
    return FloatToStrQX(V.toDouble());
  case ftCurrency:
  case ftBCD:
    return CurrToStrQX(V.toDouble());
  case ftDate:
    return V.toDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("0000");
  case ftDateTime: {
    const QDateTime DT = V.toDateTime();
    return DT.date().toString(QStringLiteral("ddMMyyyy")) + DT.time().toString(QStringLiteral("mmhh"));
  }
  case ftTime:
    return V.toTime().toString(QStringLiteral("mmhhss"));
  default:
    return QString();
  }
}

void TextToFieldValue(TField &AField, const QString &AText, bool AKeepExisting)
{
  QVariant Value;
  if (AText != KNull) {
    switch (AField.DataType()) {
    case ftString:
    case ftMemo:
    case ftWideString:
    case ftWideMemo:
      Value = DecodeSingleLine(AText);
      break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftByte: {
      const QString T = AText.trimmed();
      if (!T.isEmpty()) {
        bool Ok = false;
        const int N = (T.startsWith(u'+') ? T.mid(1) : T).toInt(&Ok, 10);
        Value = Ok ? N : 0;
      }
      break;
    }
    case ftBoolean:
      if (AText == QStringLiteral("1"))
        Value = true;
      else if (AText == QStringLiteral("0"))
        Value = false;
      break;
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      QString T;
      T.reserve(AText.size());
      for (QChar C : AText)
        if (!C.isSpace() && C != QChar(0x00A0) && C != QChar(0x202F))
          T += C;
      try {
        Value = StrToFloatQX(T);
      } catch (const EConvertError &) {
        Value = 0.0;
      }
      break;
    }
    case ftDate:
    case ftDateTime:
      if (!AText.isEmpty())
        Value = ParseDateText(AText, AField);
      break;
    case ftTime:
      if (!AText.isEmpty())
        Value = ParseTimeText(AText, AField);
      break;
    default:
      break;
    }
  }
  if (!Value.isValid() && AKeepExisting && !AField.IsNull())
    return;
  AField.SetValue(Value);
}

void DataSetToLines(TJvMemoryData &ADataSet, QStringList &ALines, const QStringList &AVynechat,
                    bool ANullMarker)
{
  if (!ADataSet.Active() || ADataSet.IsEmpty())
    return;
  TControlsGuard Guard(ADataSet);
  std::vector<TField *> Fields;
  QString NameLine;
  for (int I = 0; I < ADataSet.FieldCount(); ++I) {
    TField *F = ADataSet.Fields(I);
    if (AVynechat.contains(F->FieldName(), Qt::CaseInsensitive))
      continue;
    Fields.push_back(F);
    NameLine += EncodeSingleLine(F->FieldName(), true) + u'\t';
  }
  ADataSet.CheckBrowseMode();
  const TBookmark Mark = ADataSet.GetBookmark();
  struct TRestore
  {
    TJvMemoryData &D;
    TBookmark M;
    ~TRestore()
    {
      try {
        if (D.Active() && !D.IsEmpty() && D.BookmarkValid(M))
          D.GotoBookmark(M);
      } catch (...) {
        // This runs while unwinding too, where a second exception would end
        // the program; a cursor left on another record is the lesser harm.
      }
    }
  } Restore{ADataSet, Mark};
  ALines.reserve(ALines.size() + ADataSet.RecordCount() + 2);
  ALines << KVersion << NameLine;
  ADataSet.First();
  QString Line;
  while (!ADataSet.Eof()) {
    Line.clear();
    for (TField *F : Fields) {
      Line += FieldToText(*F, ANullMarker);
      Line += u'\t';
    }
    ALines << Line;
    ADataSet.Next();
  }
}

void LinesToDataSet(TJvMemoryData &ADataSet, const QStringList &ALines)
{
  LoadLines(ADataSet, ALines, QString());
}

void SaveDataSetToFile(TJvMemoryData &ADataSet, const QString &AFileName)
{
  QStringList Lines;
  DataSetToLines(ADataSet, Lines);
  // No records: an empty file, not a lone byte-order mark.
  TextFileIO::WriteFileAtomic(AFileName, Lines.isEmpty() ? QByteArray() : TextFileIO::EncodeLines(Lines));
}

void LoadDataSetFromFile(TJvMemoryData &ADataSet, const QString &AFileName, QStringList *AWarnings)
{
  if (!ADataSet.Active())
    throw EDatabaseError(QStringLiteral("Cannot load file \"%1\" into a closed dataset").arg(AFileName));
  QList<qsizetype> Replaced;
  const QStringList Lines = TextFileIO::LoadLinesFromFile(AFileName, &Replaced);
  if (AWarnings && !Replaced.isEmpty())
    *AWarnings << TextFileIO::ReplacedBytesWarning(AFileName, Replaced);
  LoadLines(ADataSet, Lines, AFileName);
}
