#pragma once
// Texts of memos and barcodes: literal text mixed with [expressions]. There is no
// script language: an expression is a field reference ds."Field" (also written
// <ds."Field">), a report variable, or one of the engine's own values (Page#,
// TotalPages#, Date, Time, Line#). Anything else is left empty.
#include <QString>
#include <utility>
#include <vector>

struct TfrxTextPart
{
  enum TKind
  {
    tpLiteral,
    tpField,
    tpName,
    tpComplex
  };
  TKind Kind = tpLiteral;
  QString Text;           // literal text, a name, or the whole expression
  QString DataSet, Field; // tpField
  // tpComplex: the field references inside it, so that they can be checked
  std::vector<std::pair<QString, QString>> Refs;
};

// Splits a memo text at its [expressions].
std::vector<TfrxTextPart> frxParseText(const QString &AText);
// One expression (the inside of [...] or a barcode's Expression).
TfrxTextPart frxParseExpression(const QString &AExpression);
