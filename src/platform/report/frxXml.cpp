#include "frxXml.h"

#include "SysExceptions.h"
#include "TextFileIO.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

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

void TfrxXmlNode::SetAttr(const QString &AName, const QString &AValue)
{
  for (auto &A : Attributes)
    if (A.first == AName) {
      A.second = AValue;
      return;
    }
  Attributes.emplace_back(AName, AValue);
}

void TfrxXmlNode::RemoveAttr(const QString &AName)
{
  for (auto It = Attributes.begin(); It != Attributes.end(); ++It)
    if (It->first == AName) {
      Attributes.erase(It);
      return;
    }
}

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
bool IsValidUtf8(const QByteArray &ABytes)
{
  QStringDecoder D(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString S = D.decode(ABytes);
  Q_UNUSED(S);
  return !D.hasError();
}
} // namespace

void TfrxXmlDocument::LoadFromBytes(const QByteArray &ABytes, const QString &AFileName)
{
  QByteArray Bytes = ABytes;
  if (Bytes.startsWith("\xEF\xBB\xBF"))
    Bytes.remove(0, 3);
  // The reader is handed text, not bytes, so the declared encoding cannot make it
  // reject a file whose bytes do not match the declaration.
  const QString Source =
      IsValidUtf8(Bytes) ? QString::fromUtf8(Bytes) : TextFileIO::DecodeCodePage(Bytes, 1252);
  CrLf = Source.contains(QStringLiteral("\r\n"));
  FinalLineEnd = Source.endsWith(u'\n');
  Declaration.clear();
  const QRegularExpression Decl(QStringLiteral("^\\s*(<\\?xml[^>]*\\?>)"));
  if (const auto M = Decl.match(Source); M.hasMatch()) {
    Declaration = M.captured(1);
    Declaration.replace(QRegularExpression(QStringLiteral("encoding=\"[^\"]*\"")),
                        QStringLiteral("encoding=\"utf-8\""));
  }

  QXmlStreamReader R(Source);
  std::unique_ptr<TfrxXmlNode> NewRoot;
  std::vector<TfrxXmlNode *> Stack;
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
      } else {
        N = Stack.back()->AddChild(R.name().toString());
      }
      const auto Attrs = R.attributes();
      N->Attributes.reserve(Attrs.size());
      for (const auto &A : Attrs)
        N->Attributes.emplace_back(A.qualifiedName().toString(), A.value().toString());
      const qint64 Off = R.characterOffset();
      N->SelfClosing = Off >= 2 && Source.mid(Off - 2, 2) == QStringLiteral("/>");
      Stack.push_back(N);
    } else if (T == QXmlStreamReader::EndElement) {
      Stack.pop_back();
    } else if (T == QXmlStreamReader::Characters && !R.isWhitespace() && !Stack.empty()) {
      Stack.back()->Text += R.text();
    }
  }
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
void WriteNode(const TfrxXmlNode &N, int ADepth, const QString &AEol, QString &AOut)
{
  const QString Indent(ADepth * 2, u' ');
  AOut += Indent + u'<' + N.Name;
  for (const auto &A : N.Attributes)
    AOut += u' ' + A.first + QStringLiteral("=\"") + TfrxXmlDocument::EscapeAttr(A.second) + u'"';
  if (N.Children.empty() && N.Text.isEmpty()) {
    if (N.SelfClosing)
      AOut += QStringLiteral("/>") + AEol;
    else
      AOut += u'>' + AEol + Indent + QStringLiteral("</") + N.Name + u'>' + AEol;
    return;
  }
  AOut += u'>';
  if (!N.Text.isEmpty()) {
    QString T = N.Text;
    T.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    AOut += T;
  }
  if (!N.Children.empty()) {
    AOut += AEol;
    for (const auto &C : N.Children)
      WriteNode(*C, ADepth + 1, AEol, AOut);
    AOut += Indent;
  }
  AOut += QStringLiteral("</") + N.Name + u'>' + AEol;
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
  if (!FinalLineEnd && Out.endsWith(Eol))
    Out.chop(Eol.size());
  return Out.toUtf8();
}

void TfrxXmlDocument::SaveToFile(const QString &AFileName) const
{
  TextFileIO::WriteFileAtomic(AFileName, SaveToBytes());
}
