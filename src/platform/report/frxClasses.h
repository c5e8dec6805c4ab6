#pragma once
// The template model: a report's pages, bands and objects with the properties the
// engine lays out and draws. Every component sits on the XML element it was read
// from; saving writes back only what changed, so everything else in the file
// (scripts, events, styles, unknown attributes) survives untouched.
#include "frxXml.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// Report units are pixels at 96 per inch; paper sizes and margins are millimetres.
inline double MmToUnits(double AMm)
{
  return AMm * 96.0 / 25.4;
}
inline double UnitsToMm(double AUnits)
{
  return AUnits * 25.4 / 96.0;
}

// Numbers in template files: "18,89765" or "18.89765". Both are read; a file is
// written back with the separator it used.
double frxStrToFloat(const QString &AText, bool *AOk = nullptr);
QString frxFloatToStr(double AValue, QChar ASeparator);

// Colours are stored as Windows colour numbers ($00BBGGRR); clNone is transparent
// and negative numbers are system colours.
constexpr qint64 clNone = 0x1FFFFFFF;
QColor frxColor(qint64 AColor);

enum TfrxFontStyle
{
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8
};

struct TfrxFont
{
  QString Name = QStringLiteral("Arial");
  int Height = -13; // negative: character height in pixels at 96 per inch
  int Style = 0;
  qint64 Color = 0;
  QFont ToQFont() const;
  // The pixel size ToQFont gives, without building a font.
  int PixelSize() const { return std::max(1, std::abs(Height)); }
  bool operator==(const TfrxFont &) const = default;
};

enum TfrxFrameType
{
  ftLeft = 1,
  ftRight = 2,
  ftTop = 4,
  ftBottom = 8
};

struct TfrxFrame
{
  int Typ = 0;
  double Width = 1;
  qint64 Color = 0;
  QString Style = QStringLiteral("fsSolid");
};

// A picture of a picture object. Pictures loaded from files go through a shared
// cache: the same unchanged file is read once, and every object showing it holds
// the same image, which a PDF then stores once.
class TfrxPicture
{
public:
  // Raises EInOutError naming the file when it is missing or not a picture.
  void LoadFromFile(const QString &AFileName);
  void Assign(const QImage &AImage);
  void Clear() { Assign(QImage()); }
  const QImage &Graphic() const { return FImage; }
  bool Empty() const { return FImage.isNull(); }
  bool Modified() const { return FModified; }
  void SetUnmodified() { FModified = false; }

private:
  QImage FImage;
  bool FModified = false;
};

// Picture data as template files store it (hex of a "Data" property stream).
QImage frxDecodePictureData(const QString &AHex);
QString frxEncodePictureData(const QImage &AImage);

class TfrxComponent
{
public:
  TfrxComponent(TfrxXmlNode *ANode, TfrxComponent *AParent);
  virtual ~TfrxComponent();
  TfrxComponent(const TfrxComponent &) = delete;
  TfrxComponent &operator=(const TfrxComponent &) = delete;

  QString ClassName() const { return FNode->Name; }
  TfrxXmlNode *Node() const { return FNode; }
  TfrxComponent *Parent() const { return FParent; }
  const std::vector<std::unique_ptr<TfrxComponent>> &Objects() const { return FObjects; }
  // Depth-first search by name, letter case ignored.
  TfrxComponent *FindObject(const QString &AName) const;

  QString Name;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  TfrxFont Font;

  // Reads the properties from the element; Font starts as the parent's, so an
  // object without font attributes inherits it.
  virtual void ReadProps();
  // Writes changed properties back into the element; ASep is the file's separator.
  virtual void WriteProps(QChar ASep);

  // Builds the components of an element's children (elements named Tfrx...).
  void LoadChildren();

protected:
  double ReadFloat(const char *AName, double ADefault) const;
  int ReadInt(const char *AName, int ADefault) const;
  bool ReadBool(const char *AName, bool ADefault) const;
  QString ReadStr(const char *AName, const QString &ADefault = QString()) const;
  void WriteFloat(const char *AName, double AValue, double ADefault, QChar ASep);
  void WriteInt(const char *AName, qint64 AValue, qint64 ADefault);
  void WriteBool(const char *AName, bool AValue, bool ADefault);
  void WriteStr(const char *AName, const QString &AValue, const QString &ADefault = QString());

  // Each class lists its stored properties once, as calls Prop(name, field,
  // default) in the order they are written; ReadProps runs the list with a
  // reader and WriteProps with a writer, so the two cannot disagree on a name.
  class TPropReader;
  class TPropWriter;

private:
  TfrxXmlNode *FNode;
  TfrxComponent *FParent;
  std::vector<std::unique_ptr<TfrxComponent>> FObjects;
};

// Anything drawn on a page.
class TfrxView : public TfrxComponent
{
public:
  using TfrxComponent::TfrxComponent;
  TfrxFrame Frame;
  qint64 FillColor = clNone;
  QString DataSetName, DataField;
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

class TfrxMemoView : public TfrxView
{
public:
  using TfrxView::TfrxView;
  QString Text;
  QString HAlign = QStringLiteral("haLeft"), VAlign = QStringLiteral("vaTop");
  bool WordWrap = true;
  int Rotation = 0;
  double GapX = 2, GapY = 1;
  // "asFontSize": a text too wide for the box is drawn in a smaller font, down
  // to AutoShrinkMinSize points, and wraps only if it still does not fit on
  // one line. "asNone" (the default) draws every text at the font's size.
  QString AutoShrink = QStringLiteral("asNone");
  double AutoShrinkMinSize = 6;
  bool ShrinksToFit() const { return AutoShrink == u"asFontSize"; }
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

class TfrxPictureView : public TfrxView
{
public:
  using TfrxView::TfrxView;
  TfrxPicture Picture;
  bool Center = false, Stretched = true, KeepAspectRatio = true;
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

// Linear barcodes (TfrxBarCodeView) and two-dimensional ones (TfrxBarcode2DView).
class TfrxBarCodeView : public TfrxView
{
public:
  using TfrxView::TfrxView;
  QString BarType = QStringLiteral("bcCode128");
  QString Expression; // <ds."Field">
  QString Text;       // data when neither Expression nor DataField is set
  bool ShowText = true;
  int Rotation = 0;
  QString ErrorLevel = QStringLiteral("ecL");
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

class TfrxLineView : public TfrxView
{
public:
  using TfrxView::TfrxView;
  bool Diagonal = false;
  void ReadProps() override;
};

class TfrxShapeView : public TfrxView
{
public:
  using TfrxView::TfrxView;
  QString Shape = QStringLiteral("skRectangle");
  void ReadProps() override;
};

enum TfrxBandKind
{
  bkReportTitle,
  bkReportSummary,
  bkPageHeader,
  bkPageFooter,
  bkMasterData,
  bkDetailData,
  bkHeader,
  bkFooter,
  bkOther
};

class TfrxBand : public TfrxComponent
{
public:
  TfrxBand(TfrxXmlNode *ANode, TfrxComponent *AParent);
  TfrxBandKind Kind() const { return FKind; }
  bool StartNewPage = false;
  void ReadProps() override;
  void WriteProps(QChar ASep) override;

private:
  TfrxBandKind FKind;
};

// A band output once per record of its dataset (or RowCount times without one),
// in Columns columns of ColumnWidth with ColumnGap between them.
class TfrxDataBand : public TfrxBand
{
public:
  using TfrxBand::TfrxBand;
  QString DataSetName;
  int Columns = 0;
  double ColumnWidth = 0, ColumnGap = 0;
  int RowCount = 0;
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

class TfrxPage : public TfrxComponent
{
public:
  using TfrxComponent::TfrxComponent;
};

class TfrxReportPage : public TfrxPage
{
public:
  using TfrxPage::TfrxPage;
  int PaperSize = 9;
  double PaperWidth = 210, PaperHeight = 297;
  bool Landscape = false;
  double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;

  // ASize 256 is a custom paper; width and height in millimetres.
  void SetSizeAndDimensions(int ASize, double AWidth, double AHeight);
  void ReadProps() override;
  void WriteProps(QChar ASep) override;
};

// The whole template: the XML document and the components read from it.
class TfrxTemplate
{
public:
  TfrxXmlDocument Doc;
  std::unique_ptr<TfrxComponent> Root;
  std::vector<TfrxReportPage *> ReportPages;
  QChar Separator = u'.';

  // Builds the components from Doc; raises when the root is not a report.
  void Build(const QString &AFileName);
  // Writes changed properties back into Doc.
  void Sync();
  // An independent copy (document and components), for a run that changes
  // objects while it prepares pages: nothing it does reaches this template.
  std::shared_ptr<TfrxTemplate> Clone(const QString &AFileName);
};
