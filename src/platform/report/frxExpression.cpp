/*
 * Splits memo text into ordered parts and classifies each bracketed expression. frxParseText
 * copies characters into a pending literal until it finds a balanced [...] block. It then flushes
 * that literal and hands the inside of the block to frxParseExpression. frxParseExpression tries,
 * in order, a single field reference, a bare name, a single-quoted literal, and finally treats the
 * rest as complex, collecting every field reference in it. The functions share no state; their
 * patterns are function-local statics built on first use.
 */
#include "frxExpression.h"

#include <QRegularExpression>

TfrxTextPart frxParseExpression(const QString &AExpression)
{
  TfrxTextPart P;
  QString E = AExpression.trimmed();
  // An inline display format ("[x."Serie" #n#000]") follows the expression.
  static const QRegularExpression Fmt(QStringLiteral("\\s+#[a-zA-Z]#.*$"));
  E.remove(Fmt);
  // Text keeps the whole expression minus the format, so a complex part still carries the full
  // source.
  P.Text = E;
  static const QRegularExpression Field(
      QStringLiteral("^<?\\s*([A-Za-z_][\\w]*)\\s*\\.\\s*\"([^\"]+)\"\\s*>?$"));
  // Spaces around the dot and the angle brackets are optional, so <ds . "Name"> gives DataSet "ds"
  // and Field "Name".
  if (const auto M = Field.match(E); M.hasMatch()) {
    P.Kind = TfrxTextPart::tpField;
    P.DataSet = M.captured(1);
    P.Field = M.captured(2);
    return P;
  }
  // An identifier with an optional trailing '#' matches, so Page# is kept as "Page#" with its
  // brackets dropped.
  static const QRegularExpression Name(QStringLiteral("^<?([A-Za-z_][\\w]*#?)>?$"));
  if (const auto M = Name.match(E); M.hasMatch()) {
    P.Kind = TfrxTextPart::tpName;
    P.Text = M.captured(1);
    return P;
  }
  // 'abc' yields "abc", but 'a'+'b' fails here because of its inner quotes and falls through to
  // complex.
  if (E.size() >= 2 && E.startsWith(u'\'') && E.endsWith(u'\'') && !E.mid(1, E.size() - 2).contains(u'\'')) {
    P.Kind = TfrxTextPart::tpLiteral;
    P.Text = E.mid(1, E.size() - 2);
    return P;
  }
  P.Kind = TfrxTextPart::tpComplex;
  // Same shape as the field pattern but unanchored, so a."X" + b."Y" adds two pairs to Refs.
  static const QRegularExpression Ref(QStringLiteral("([A-Za-z_][\\w]*)\\s*\\.\\s*\"([^\"]+)\""));
  for (auto It = Ref.globalMatch(E); It.hasNext();) {
    const auto M = It.next();
    P.Refs.emplace_back(M.captured(1), M.captured(2));
  }
  return P;
}

std::vector<TfrxTextPart> frxParseText(const QString &AText)
{
  std::vector<TfrxTextPart> Parts;
  QString Literal;
  const qsizetype N = AText.size();
  qsizetype I = 0;
  while (I < N) {
    const QChar C = AText[I];
    if (C != u'[') {
      Literal += C;
      ++I;
      continue;
    }
    // Find the matching bracket; brackets inside quoted strings do not count.
    int Depth = 0;
    bool Quoted = false;
    qsizetype J = I;
    for (; J < N; ++J) {
      const QChar D = AText[J];
      // An apostrophe flips Quoted, so in ['a]b'] the first ] is skipped and the part becomes the
      // literal "a]b".
      if (D == u'\'')
        Quoted = !Quoted;
      else if (!Quoted && D == u'[')
        ++Depth;
      else if (!Quoted && D == u']' && --Depth == 0)
        break;
    }
    // An unbalanced [ or an unclosed quote leaves J at N, and the rest of the text, including the
    // [, stays literal.
    if (J >= N) { // no closing bracket: plain text
      Literal += AText.mid(I);
      break;
    }
    // The pending literal is flushed first so parts keep their order in the text.
    if (!Literal.isEmpty()) {
      Parts.push_back({TfrxTextPart::tpLiteral, Literal, {}, {}, {}});
      Literal.clear();
    }
    // Nested brackets reach the parser whole, so [a[b]c] passes "a[b]c", which ends up complex.
    Parts.push_back(frxParseExpression(AText.mid(I + 1, J - I - 1)));
    I = J + 1;
  }
  if (!Literal.isEmpty())
    Parts.push_back({TfrxTextPart::tpLiteral, Literal, {}, {}, {}});
  return Parts;
}
