#pragma once
// Field types and their values: converting a variant to what a field of a type
// holds (with the errors bad input raises), and numbers and date-times in the
// text and float forms the program uses.
#include "SysExceptions.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// A failure of a dataset operation (wrong state, missing field, value out of range,
// required field without a value).
class EDatabaseError : public Exception
{
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EDatabaseError"); }
};

enum TFieldType
{
  ftUnknown,
  ftString,
  ftMemo,
  ftWideString,
  ftWideMemo,
  ftSmallint,
  ftInteger,
  ftWord,
  ftByte,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBlob // raw bytes; kept so that "a type without a text form" is a real case
};

bool IsStringTypeOf(TFieldType T);
bool IsIntegerTypeOf(TFieldType T);
// The values an integer field of type T can hold.
void IntegerRange(TFieldType T, qint64 &AMin, qint64 &AMax);

// Day 0 of the float date-time form: 30 Dec 1899.
inline const QDate KDateZero{1899, 12, 30};
// A date-time as fields hold it: in UTC.
QDateTime MakeDateTime(const QDate &ADate, const QTime &ATime);
// Days since KDateZero, the time of day as the fraction.
double DateTimeToFloat(const QDateTime &AValue);

// Converts a variant to the field type's value; shared by fields and Locate.
QVariant ConvertFieldValue(TFieldType AType, int ASize, const QVariant &AValue, const QString &AFieldName);
// Text of a float as the program writes numbers: the locale's decimal separator,
// up to 15 significant digits, no thousands separators.
QString FloatToStrQX(double AValue);
// Text of a money value: every one of its four decimals that is not a trailing
// zero, the locale's decimal separator.
QString CurrToStrQX(double AValue);
// Reads a number with either "." or "," as decimal separator (and the locale's);
// raises EConvertError when the text is not a number.
double StrToFloatQX(const QString &AText);
