/*
 * Reads template bytes into a TfrxXmlNode tree and writes the tree back. Loading first settles the
 * encoding through iconv: a byte-order mark, then the declared encoding, then a UTF-8 test, then
 * code page 1250. It then builds the tree from QXmlStreamReader tokens with a stack of open nodes,
 * keeping attribute order and whether each empty element was written self-closing. Saving emits
 * UTF-8 and restores the line-end style and the final line end that loading saw. Every failure
 * surfaces as EInOutError naming the file.
 */
#include "frxXml.h"

#include "SysExceptions.h"
#include "TextFileIO.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <iconv.h>

// A linear scan that takes the first match; attributes live in a vector so that their file order
// survives a save.
bool TfrxXmlNode::HasAttr(const QString &AName) const
{
  for (const auto &A : Attributes)
    if (A.first == AName)
      return true;
  return false;
}

QString TfrxXmlNode::Attr(const QString &AName, const QString &ADefault) const
{
  for (const auto &A : Attributes)
    if (A.first == AName)
      return A.second;
  return ADefault;
}

// An existing attribute is changed where it stands; a new name is appended after all the others.
void TfrxXmlNode::SetAttr(const QString &AName, const QString &AValue)
{
  for (auto &A : Attributes)
    if (A.first == AName) {
      A.second = AValue;
      return;
    }
  Attributes.emplace_back(AName, AValue);
}

// Only the first attribute of that name is removed.
void TfrxXmlNode::RemoveAttr(const QString &AName)
{
  for (auto It = Attributes.begin(); It != Attributes.end(); ++It)
    if (It->first == AName) {
      Attributes.erase(It);
      return;
    }
}

// The node is owned by Children; the pointer stays valid after later additions because the vector
// moves only the unique_ptrs, not the nodes.
TfrxXmlNode *TfrxXmlNode::AddChild(const QString &AName)
{
  Children.push_back(std::make_unique<TfrxXmlNode>(AName));
  return Children.back().get();
}

TfrxXmlNode *TfrxXmlNode::FindChild(const QString &AName) const
{
  for (const auto &C : Children)
    if (C->Name == AName)
      return C.get();
  return nullptr;
}

std::unique_ptr<TfrxXmlNode> TfrxXmlNode::Clone() const
{
  auto N = std::make_unique<TfrxXmlNode>(Name);
  N->Attributes = Attributes;
  N->Text = Text;
  N->SelfClosing = SelfClosing;
  for (const auto &C : Children)
    N->Children.push_back(C->Clone());
  return N;
}

// Attributes are compared in order, so the same attributes written in another order are unequal;
// SelfClosing is not compared.
bool TfrxXmlNode::Equals(const TfrxXmlNode &AOther) const
{
  if (Name != AOther.Name || Attributes != AOther.Attributes || Text != AOther.Text ||
      Children.size() != AOther.Children.size())
    return false;
  for (size_t I = 0; I < Children.size(); ++I)
    if (!Children[I]->Equals(*AOther.Children[I]))
      return false;
  return true;
}

namespace {
// Deeper nesting than any template has; it keeps the recursive readers, builders
// and writers of the tree far from the end of the stack.
constexpr int MaxTemplateDepth = 256;

[[noreturn]] void NotValid(const QString &AFileName, const QString &AWhy, const QString &ADecodedBefore)
{
  // Line and column of the first character not decoded, counted in the text
  // decoded before it.
  const qsizetype Line = ADecodedBefore.count(u'\n') + 1;
  const qsizetype Column = ADecodedBefore.size() - (ADecodedBefore.lastIndexOf(u'\n') + 1) + 1;
  throw EInOutError(
      QStringLiteral("The report template \"%1\" is not a valid template: %2 (line %3, column %4).")
          .arg(AFileName, AWhy)
          .arg(Line)
          .arg(Column));
}

// Decodes with iconv. False when a byte sequence is not valid in ACharset; AOut
// then holds the text before it.
bool Decode(const QByteArray &ABytes, const char *ACharset, QString &AOut)
{
  // When iconv cannot open this conversion, the answer is false and AOut is left as it was.
  iconv_t Cd = iconv_open("UTF-16LE", ACharset);
  if (Cd == iconv_t(-1))
    return false;
  // Four output bytes per input byte exceed what any charset CharsetOf names can produce as
  // UTF-16, so the single call never runs out of room.
  QByteArray Buf(ABytes.size() * 4 + 16, Qt::Uninitialized);
  char *In = const_cast<char *>(ABytes.constData());
  size_t InLeft = size_t(ABytes.size());
  char *Out = Buf.data();
  size_t OutLeft = size_t(Buf.size());
  // On an invalid or truncated sequence iconv stops there with In and Out pointing at it, so the
  // text decoded so far still reaches AOut.
  const size_t R = iconv(Cd, &In, &InLeft, &Out, &OutLeft);
  iconv_close(Cd);
  // The length in UTF-16 units is the number of bytes written divided by two.
  AOut = QString::fromUtf16(reinterpret_cast<const char16_t *>(Buf.constData()),
                            qsizetype(size_t(Buf.size()) - OutLeft) / 2);
  return R != size_t(-1) && InLeft == 0;
}

// The iconv name of an encoding a declaration names; null when not supported.
const char *CharsetOf(const QString &ADeclared)
{
  const QString E = ADeclared.trimmed().toLower();
  if (E == u"utf-8" || E == u"utf8")
    return "UTF-8";
  if (E == u"windows-1250" || E == u"cp1250" || E == u"x-cp1250")
    return "CP1250";
  if (E == u"windows-1252" || E == u"cp1252" || E == u"x-cp1252")
    return "CP1252";
  if (E == u"iso-8859-2" || E == u"latin2" || E == u"iso8859-2")
    return "ISO-8859-2";
  if (E == u"iso-8859-1" || E == u"latin1" || E == u"iso8859-1")
    return "ISO-8859-1";
  // A plain "utf-16" declaration without a byte-order mark is read as little-endian.
  if (E == u"utf-16" || E == u"utf-16le")
    return "UTF-16LE";
  if (E == u"utf-16be")
    return "UTF-16BE";
  return nullptr;
}

// The text of template bytes. A byte-order mark decides; else the encoding the
// XML declaration names; else UTF-8 when the bytes are valid UTF-8, else the
// Central European code page of the house. Older editors wrote Windows-1252 bytes
// under a UTF-8 declaration: those files are read as Windows-1252, as ever.
// Bytes that are not valid in the encoding decided on are an error.
QString TemplateText(const QByteArray &ABytes, const QString &AFileName)
{
  struct TBom
  {
    const char *Bytes;
    const char *Charset;
  };
  // A byte-order mark wins over any declaration and is dropped before decoding.
  for (const TBom &B :
       {TBom{"\xEF\xBB\xBF", "UTF-8"}, TBom{"\xFF\xFE", "UTF-16LE"}, TBom{"\xFE\xFF", "UTF-16BE"}})
    if (ABytes.startsWith(B.Bytes)) {
      QString Text;
      if (!Decode(ABytes.mid(qsizetype(qstrlen(B.Bytes))), B.Charset, Text))
        NotValid(AFileName, QStringLiteral("bytes that are not %1").arg(QLatin1String(B.Charset)), Text);
      return Text;
    }
  static const QRegularExpression Decl(
      QStringLiteral("^\\s*<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
  // Only the first 256 bytes are searched, read as Latin-1 so that any ASCII declaration can match
  // whatever the real encoding is.
  const QString Declared = Decl.match(QString::fromLatin1(ABytes.left(256))).captured(1);
  QString Text;
  if (Declared.isEmpty()) {
    if (Decode(ABytes, "UTF-8", Text))
      return Text;
    if (!Decode(ABytes, "CP1250", Text))
      NotValid(AFileName, QStringLiteral("bytes that are neither UTF-8 nor windows-1250"), Text);
    return Text;
  }
  const char *Charset = CharsetOf(Declared);
  if (!Charset)
    NotValid(AFileName, QStringLiteral("the encoding \"%1\" is not supported").arg(Declared), QString());
  if (Decode(ABytes, Charset, Text))
    return Text;
  // A declared UTF-8 file with invalid bytes is read as Windows-1252 without error instead of
  // failing.
  if (qstrcmp(Charset, "UTF-8") == 0)
    return TextFileIO::DecodeCodePage(ABytes, 1252);
  // For any other declared encoding, the prefix that did decode locates the bad bytes in the error
  // message.
  NotValid(AFileName, QStringLiteral("bytes that are not %1").arg(Declared), Text);
}
} // namespace

void TfrxXmlDocument::LoadFromBytes(const QByteArray &ABytes, const QString &AFileName)
{
  const QString Source = TemplateText(ABytes, AFileName);
  // A single CRLF anywhere makes the whole file save with CRLF line ends.
  CrLf = Source.contains(QStringLiteral("\r\n"));
  FinalLineEnd = Source.endsWith(u'\n');
  Declaration.clear();
  // Cleared first so that a file without a declaration also saves without one, overriding the
  // member's default.
  const QRegularExpression Decl(QStringLiteral("^\\s*(<\\?xml[^>]*\\?>)"));
  if (const auto M = Decl.match(Source); M.hasMatch()) {
    Declaration = M.captured(1);
    // Saved as UTF-8, whatever it was read as.
    static const QRegularExpression Encoding(QStringLiteral("encoding\\s*=\\s*([\"'])[^\"']*\\1"));
    // Only the quoted encoding value is replaced; version and standalone stay as read.
    Declaration.replace(Encoding, QStringLiteral("encoding=\"utf-8\""));
  }

  QXmlStreamReader R(Source);
  std::unique_ptr<TfrxXmlNode> NewRoot;
  std::vector<TfrxXmlNode *> Stack;
  // The tree is built under NewRoot and moved into Root only at the end, so a load that throws
  // leaves the previous Root untouched.
  while (!R.atEnd()) {
    const auto T = R.readNext();
    if (T == QXmlStreamReader::StartElement) {
      TfrxXmlNode *N;
      if (Stack.empty()) {
        if (NewRoot) {
          R.raiseError(QStringLiteral("more than one root element"));
          break;
        }
        NewRoot = std::make_unique<TfrxXmlNode>(R.name().toString());
        N = NewRoot.get();
      } else if (Stack.size() >= MaxTemplateDepth) {
        R.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(MaxTemplateDepth));
        break;
      } else {
        N = Stack.back()->AddChild(R.name().toString());
      }
      const auto Attrs = R.attributes();
      N->Attributes.reserve(Attrs.size());
      for (const auto &A : Attrs)
        N->Attributes.emplace_back(A.qualifiedName().toString(), A.value().toString());
      // Right after a start tag the offset points past it, so its last two characters tell "<a/>"
      // (offset 4, "/>") from "<a>".
      const qint64 Off = R.characterOffset();
      N->SelfClosing = Off >= 2 && Source.mid(Off - 2, 2) == QStringLiteral("/>");
      Stack.push_back(N);
    } else if (T == QXmlStreamReader::EndElement) {
      Stack.pop_back();
    } else if (T == QXmlStreamReader::Characters && !R.isWhitespace() && !Stack.empty()) {
      Stack.back()->Text += R.text();
    }
  }
  // This also catches the errors raised above by raiseError, which end the loop early.
  if (R.hasError())
    throw EInOutError(QStringLiteral("The report template \"%1\" is not valid XML: %2 (line %3, column %4).")
                          .arg(AFileName, R.errorString())
                          .arg(R.lineNumber())
                          .arg(R.columnNumber()));
  if (!NewRoot)
    throw EInOutError(QStringLiteral("The report template \"%1\" is empty.").arg(AFileName));
  Root = std::move(NewRoot);
}

void TfrxXmlDocument::LoadFromFile(const QString &AFileName)
{
  LoadFromBytes(TextFileIO::ReadFileBytes(AFileName), AFileName);
}

// Attribute values are always written in double quotes, so the apostrophe stays literal; other
// control characters below 0x20 become decimal references too.
QString TfrxXmlDocument::EscapeAttr(const QString &AValue)
{
  QString R;
  R.reserve(AValue.size() + 8);
  for (const QChar C : AValue) {
    switch (C.unicode()) {
    case '&':
      R += QStringLiteral("&#38;");
      break;
    case '<':
      R += QStringLiteral("&#60;");
      break;
    case '>':
      R += QStringLiteral("&#62;");
      break;
    case '"':
      R += QStringLiteral("&#34;");
      break;
    case '\r':
      R += QStringLiteral("&#13;");
      break;
    case '\n':
      R += QStringLiteral("&#10;");
      break;
    case '\t':
      R += QStringLiteral("&#9;");
      break;
    default:
      if (C.unicode() < 0x20)
        R += QStringLiteral("&#%1;").arg(C.unicode());
      else
        R += C;
    }
  }
  return R;
}

namespace {
// ACompact writes the subtree without line breaks and indentation: inside an
// element that holds text they would become part of that text when read back.
void WriteNode(const TfrxXmlNode &N, int ADepth, const QString &AEol, QString &AOut, bool ACompact = false)
{
  const QString Indent = ACompact ? QString() : QString(ADepth * 2, u' ');
  const QString Eol = ACompact ? QString() : AEol;
  AOut += Indent + u'<' + N.Name;
  for (const auto &A : N.Attributes)
    AOut += u' ' + A.first + QStringLiteral("=\"") + TfrxXmlDocument::EscapeAttr(A.second) + u'"';
  // An empty element keeps the form it was read in; outside compact mode the non-self-closing form
  // puts its closing tag on the next line.
  if (N.Children.empty() && N.Text.isEmpty()) {
    if (N.SelfClosing)
      AOut += QStringLiteral("/>") + Eol;
    else
      AOut += u'>' + Eol + Indent + QStringLiteral("</") + N.Name + u'>' + Eol;
    return;
  }
  AOut += u'>';
  const bool HasText = !N.Text.isEmpty();
  if (HasText) {
    // Element text uses named entities, unlike attributes, and CR becomes a reference.
    QString T = N.Text;
    // A CR would come back as LF: XML readers normalise line ends.
    T.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'\r', QStringLiteral("&#13;"));
    AOut += T;
  }
  if (!N.Children.empty()) {
    // Once a node holds text, all of its descendants are written compact.
    const bool Compact = ACompact || HasText;
    AOut += Compact ? QString() : AEol;
    for (const auto &C : N.Children)
      WriteNode(*C, ADepth + 1, AEol, AOut, Compact);
    AOut += Compact ? QString() : Indent;
  }
  AOut += QStringLiteral("</") + N.Name + u'>' + Eol;
}
} // namespace

QByteArray TfrxXmlDocument::SaveToBytes() const
{
  const QString Eol = CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString Out;
  if (!Declaration.isEmpty())
    Out += Declaration + Eol;
  if (Root)
    WriteNode(*Root, 0, Eol, Out);
  // Drops the trailing line end when the file that was loaded had none.
  if (!FinalLineEnd && Out.endsWith(Eol))
    Out.chop(Eol.size());
  // Always UTF-8, matching the encoding that loading wrote into the declaration.
  return Out.toUtf8();
}

void TfrxXmlDocument::SaveToFile(const QString &AFileName) const
{
  TextFileIO::WriteFileAtomic(AFileName, SaveToBytes());
}
