#pragma once
// A small XML tree for report templates. It keeps everything a template file
// holds - element order, attribute order, attribute texts exactly as read,
// elements the engine does not understand - so that a template loaded and
// saved again comes back unchanged apart from what was edited.
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TfrxXmlNode
{
public:
  explicit TfrxXmlNode(const QString &AName = QString()) : Name(AName) {}

  QString Name;
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<std::unique_ptr<TfrxXmlNode>> Children;
  QString Text;            // character data of a leaf element (rare in templates)
  bool SelfClosing = true; // written as <a/> when it has no children and no text

  bool HasAttr(const QString &AName) const;
  QString Attr(const QString &AName, const QString &ADefault = QString()) const;
  void SetAttr(const QString &AName, const QString &AValue);
  void RemoveAttr(const QString &AName);
  TfrxXmlNode *AddChild(const QString &AName);
  TfrxXmlNode *FindChild(const QString &AName) const;
  std::unique_ptr<TfrxXmlNode> Clone() const;
  // Same name, attributes, text and children, recursively.
  bool Equals(const TfrxXmlNode &AOther) const;
};

class TfrxXmlDocument
{
public:
  std::unique_ptr<TfrxXmlNode> Root;
  QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  bool CrLf = false;
  bool FinalLineEnd = false;

  // Parses template bytes. Files that declare UTF-8 but hold Windows-1252 bytes
  // (written by older editors) are read as Windows-1252. Raises EInOutError with
  // AFileName, line and column when the XML is malformed.
  void LoadFromBytes(const QByteArray &ABytes, const QString &AFileName);
  void LoadFromFile(const QString &AFileName);
  // UTF-8, attribute values escaped the way template files do (&#13;&#10;, &#34;).
  QByteArray SaveToBytes() const;
  void SaveToFile(const QString &AFileName) const;

  static QString EscapeAttr(const QString &AValue);
};
