/*
 * Reads a report template's XML elements into a tree of components and writes their changed
 * properties back, along with the number, colour and picture conversions that reading and writing
 * use. Build checks the root, picks the file's decimal separator, then ReadProps and LoadChildren
 * walk the element tree, each child reading its own properties before its children so that its
 * font can start from its parent's. Each class lists its properties once in a ...Props template,
 * which runs with a TPropReader to load and a TPropWriter to save. The write helpers leave an
 * attribute alone when its value has not changed, or when it is absent and the value is the
 * default. Pictures loaded from files share a static cache keyed by absolute path, size and
 * modification time.
 */
#include "frxClasses.h"

#include "SysExceptions.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <cmath>

// Commas become points before parsing, so "18,89765" and "18.89765" both give 18.89765. Text that
// does not parse gives 0 and sets *AOk to false.
double frxStrToFloat(const QString &AText, bool *AOk)
{
  QString T = AText.trimmed();
  T.replace(u',', u'.');
  bool Ok = false;
  const double V = T.toDouble(&Ok);
  if (AOk)
    *AOk = Ok;
  return Ok ? V : 0.0;
}

QString frxFloatToStr(double AValue, QChar ASeparator)
{
  if (std::abs(AValue - std::round(AValue)) < 1e-9)
    return QString::number(qint64(std::llround(AValue)));
  QString S = QString::number(AValue, 'f', 8);
  while (S.endsWith(u'0'))
    S.chop(1);
  if (S.endsWith(u'.'))
    S.chop(1);
  if (ASeparator != u'.')
    S.replace(u'.', ASeparator);
  return S;
}

// Non-negative numbers are $00BBGGRR with red in the low byte, so 0x0000FF gives QColor(255, 0,
// 0). clNone gives an invalid QColor.
QColor frxColor(qint64 AColor)
{
  if (AColor == clNone)
    return QColor();
  // Only the low byte of a negative number picks the system colour.
  if (AColor < 0) {
    // System colours: the few that templates use, as a desktop shows them.
    switch (AColor & 0xFF) {
    case 5:  // window
    case 14: // highlight text
      return QColor(Qt::white);
    case 15: // button face
      return QColor(0xF0, 0xF0, 0xF0);
    case 16: // button shadow
      return QColor(0xA0, 0xA0, 0xA0);
    default:
      return QColor(Qt::black);
    }
  }
  return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

// The pixel size comes from PixelSize, so Height -13 gives 13 px. Each style bit sets its own
// flag.
QFont TfrxFont::ToQFont() const
{
  QFont F(Name);
  F.setPixelSize(PixelSize());
  F.setBold(Style & fsBold);
  F.setItalic(Style & fsItalic);
  F.setUnderline(Style & fsUnderline);
  F.setStrikeOut(Style & fsStrikeOut);
  // Layout must not depend on the output device's resolution.
  F.setHintingPreference(QFont::PreferNoHinting);
  return F;
}

// ---------------------------------------------------------------- pictures

namespace {
// Size and Modified record the file as it was when read; LoadFromFile rereads the file when either
// one differs.
struct TCachedPicture
{
  qint64 Size = -1;
  QDateTime Modified;
  QImage Image;
};

QHash<QString, TCachedPicture> &PictureCache()
{
  static QHash<QString, TCachedPicture> C;
  return C;
}

QByteArray HexToBytes(const QString &AHex)
{
  return QByteArray::fromHex(AHex.toLatin1());
}
} // namespace

// Throws EInOutError when the path is not a regular file or its contents cannot be read as an
// image.
void TfrxPicture::LoadFromFile(const QString &AFileName)
{
  const QFileInfo Info(AFileName);
  if (!Info.isFile())
    throw EInOutError(QStringLiteral("Picture file \"%1\" not found.").arg(AFileName));
  const QString Key = Info.absoluteFilePath();
  auto &Cache = PictureCache();
  auto It = Cache.find(Key);
  // On a hit the cached QImage is handed over. If the object already holds that image, Assign sees
  // the same cache key and leaves Modified alone.
  if (It != Cache.end() && It->Size == Info.size() && It->Modified == Info.lastModified()) {
    Assign(It->Image);
    return;
  }
  QImageReader Reader(AFileName);
  // Applies the file's orientation metadata, so photos come out upright.
  Reader.setAutoTransform(true);
  QImage Img = Reader.read();
  if (Img.isNull())
    throw EInOutError(QStringLiteral("Cannot load picture \"%1\": %2.").arg(AFileName, Reader.errorString()));
  // A run loads the same logo for every label; keep only a few files.
  if (Cache.size() > 32)
    Cache.clear();
  // Inserting replaces any stale entry for the same path.
  Cache.insert(Key, TCachedPicture{Info.size(), Info.lastModified(), Img});
  Assign(Img);
}

// Returns early only for a non-null image with the same cache key as the one already held.
// Assigning a null image always marks the picture modified, even when it was already empty.
void TfrxPicture::Assign(const QImage &AImage)
{
  if (AImage.cacheKey() == FImage.cacheKey() && !AImage.isNull())
    return;
  FImage = AImage;
  FModified = true;
}

// Expects 1 length byte, "Data", the 0x0A type byte and a 4-byte size: a 10-byte header, then the
// payload. Any mismatch gives a null image. The stored size is not compared with the bytes that
// follow.
QImage frxDecodePictureData(const QString &AHex)
{
  const QByteArray B = HexToBytes(AHex);
  // "Data" as a short string, then a binary value: its 4-byte size and the
  // payload, which is the graphic class name followed by the picture bytes.
  if (B.size() < 10 || uchar(B[0]) != 4 || B.mid(1, 4) != "Data" || uchar(B[5]) != 0x0A)
    return QImage();
  const QByteArray Payload = B.mid(10);
  if (Payload.isEmpty())
    return QImage();
  // A name length that runs past the payload leaves Data empty, so both attempts fail and a null
  // image is returned.
  const int NameLen = uchar(Payload[0]);
  const QByteArray Data = Payload.mid(1 + NameLen);
  // Tries the bytes right after the class name first, then again after skipping four more bytes.
  for (int Skip : {0, 4}) {
    QImage Img = QImage::fromData(Data.mid(Skip));
    if (!Img.isNull())
      return Img;
  }
  return QImage();
}

// Builds the layout frxDecodePictureData reads: PNG bytes under the class name "TPngImage" (length
// byte 9), hex in upper case. A null image gives an empty string.
QString frxEncodePictureData(const QImage &AImage)
{
  if (AImage.isNull())
    return QString();
  QByteArray Png;
  QBuffer Buf(&Png);
  Buf.open(QIODevice::WriteOnly);
  AImage.save(&Buf, "PNG");
  QByteArray Payload;
  Payload.append(char(9)).append("TPngImage").append(Png);
  QByteArray B;
  B.append(char(4)).append("Data").append(char(0x0A));
  const quint32 N = quint32(Payload.size());
  // The size goes least significant byte first, so a 300-byte payload is written as 2C 01 00 00.
  for (int I = 0; I < 4; ++I)
    B.append(char((N >> (8 * I)) & 0xFF));
  B.append(Payload);
  return QString::fromLatin1(B.toHex().toUpper());
}

// ---------------------------------------------------------------- components

TfrxComponent::TfrxComponent(TfrxXmlNode *ANode, TfrxComponent *AParent) : FNode(ANode), FParent(AParent) {}

TfrxComponent::~TfrxComponent() = default;

// Searches in pre-order: a child's name is compared, then that child's whole subtree is searched
// before the next child. The first match wins, and the component's own name is never compared.
TfrxComponent *TfrxComponent::FindObject(const QString &AName) const
{
  for (const auto &O : FObjects) {
    if (O->Name.compare(AName, Qt::CaseInsensitive) == 0)
      return O.get();
    if (TfrxComponent *C = O->FindObject(AName))
      return C;
  }
  return nullptr;
}

// An absent or unparsable attribute gives ADefault.
double TfrxComponent::ReadFloat(const char *AName, double ADefault) const
{
  const QString N = QLatin1String(AName);
  if (!FNode->HasAttr(N))
    return ADefault;
  bool Ok = false;
  const double V = frxStrToFloat(FNode->Attr(N), &Ok);
  return Ok ? V : ADefault;
}

// Rounds, so "12,6" reads as 13.
int TfrxComponent::ReadInt(const char *AName, int ADefault) const
{
  return int(std::lround(ReadFloat(AName, ADefault)));
}

// A present value other than "True" in any letter case, including an empty one, reads as false.
bool TfrxComponent::ReadBool(const char *AName, bool ADefault) const
{
  const QString N = QLatin1String(AName);
  if (!FNode->HasAttr(N))
    return ADefault;
  return FNode->Attr(N).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QString TfrxComponent::ReadStr(const char *AName, const QString &ADefault) const
{
  return FNode->Attr(QLatin1String(AName), ADefault);
}

// A present attribute is rewritten only when its parsed value differs by 1e-7 or more, so its text
// and separator otherwise stay as the file had them. An absent one is added only when the value
// differs from ADefault. An unparsable present value is always overwritten.
void TfrxComponent::WriteFloat(const char *AName, double AValue, double ADefault, QChar ASep)
{
  const QString N = QLatin1String(AName);
  if (FNode->HasAttr(N)) {
    bool Ok = false;
    const double Old = frxStrToFloat(FNode->Attr(N), &Ok);
    if (Ok && std::abs(Old - AValue) < 1e-7)
      return;
  } else if (std::abs(AValue - ADefault) < 1e-7) {
    return;
  }
  FNode->SetAttr(N, frxFloatToStr(AValue, ASep));
}

// frxFloatToStr writes whole numbers without a separator, so '.' never shows in the output.
void TfrxComponent::WriteInt(const char *AName, qint64 AValue, qint64 ADefault)
{
  WriteFloat(AName, double(AValue), double(ADefault), u'.');
}

// Writes nothing when the stored reading already equals AValue and either the attribute exists or
// the value is the default. An absent attribute at its default stays absent; a present "true" that
// reads as AValue keeps its spelling.
void TfrxComponent::WriteBool(const char *AName, bool AValue, bool ADefault)
{
  if (ReadBool(AName, ADefault) == AValue && (FNode->HasAttr(QLatin1String(AName)) || AValue == ADefault))
    return;
  FNode->SetAttr(QLatin1String(AName), AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

// Compares with what ReadStr gives, which falls back to ADefault, so a default value is not added
// to an element that lacks it.
void TfrxComponent::WriteStr(const char *AName, const QString &AValue, const QString &ADefault)
{
  if (ReadStr(AName, ADefault) == AValue)
    return;
  FNode->SetAttr(QLatin1String(AName), AValue);
}

// ---------------------------------------------------------------- stored properties

class TfrxComponent::TPropReader
{
public:
  explicit TPropReader(const TfrxComponent &AComponent) : FComponent(AComponent) {}
  void operator()(const char *AName, QString &AField, const QString &ADefault) const
  {
    AField = FComponent.ReadStr(AName, ADefault);
  }
  void operator()(const char *AName, double &AField, double ADefault) const
  {
    AField = FComponent.ReadFloat(AName, ADefault);
  }
  void operator()(const char *AName, int &AField, int ADefault) const
  {
    AField = FComponent.ReadInt(AName, ADefault);
  }
  void operator()(const char *AName, bool &AField, bool ADefault) const
  {
    AField = FComponent.ReadBool(AName, ADefault);
  }
  // Colours: numbers that need not fit an int.
  void operator()(const char *AName, qint64 &AField, qint64 ADefault) const
  {
    // Goes through double so colour numbers beyond the int range are read; the cast truncates
    // toward zero, which loses nothing for whole numbers.
    AField = qint64(FComponent.ReadFloat(AName, double(ADefault)));
  }

private:
  const TfrxComponent &FComponent;
};

// The separator matters only for doubles. Fields are taken by non-const reference only so that the
// overloads match TPropReader's; none is changed.
class TfrxComponent::TPropWriter
{
public:
  TPropWriter(TfrxComponent &AComponent, QChar ASep) : FComponent(AComponent), FSep(ASep) {}
  void operator()(const char *AName, QString &AField, const QString &ADefault) const
  {
    FComponent.WriteStr(AName, AField, ADefault);
  }
  void operator()(const char *AName, double &AField, double ADefault) const
  {
    FComponent.WriteFloat(AName, AField, ADefault, FSep);
  }
  void operator()(const char *AName, int &AField, int ADefault) const
  {
    FComponent.WriteInt(AName, AField, ADefault);
  }
  void operator()(const char *AName, bool &AField, bool ADefault) const
  {
    FComponent.WriteBool(AName, AField, ADefault);
  }
  void operator()(const char *AName, qint64 &AField, qint64 ADefault) const
  {
    FComponent.WriteInt(AName, AField, ADefault);
  }

private:
  TfrxComponent &FComponent;
  QChar FSep;
};

namespace {
// The stored properties of each class, as template files name them, in the
// order they are written. Prop is a TPropReader or a TPropWriter.

template <class TProp> void ComponentProps(TfrxComponent &C, const TProp &Prop)
{
  Prop("Name", C.Name, QString());
  Prop("Left", C.Left, 0.0);
  Prop("Top", C.Top, 0.0);
  Prop("Width", C.Width, 0.0);
  Prop("Height", C.Height, 0.0);
  Prop("Visible", C.Visible, true);
}

// ADefault: the font the object has without font attributes of its own.
template <class TProp> void FontProps(TfrxFont &F, const TfrxFont &ADefault, const TProp &Prop)
{
  // The defaults are the inherited font, so an absent attribute reads as the parent's value.
  Prop("Font.Name", F.Name, ADefault.Name);
  Prop("Font.Height", F.Height, ADefault.Height);
  Prop("Font.Style", F.Style, ADefault.Style);
  Prop("Font.Color", F.Color, ADefault.Color);
}

template <class TProp> void FrameProps(TfrxView &V, const TProp &Prop)
{
  // Frame.Style is not in this list; TfrxView::ReadProps reads it on its own.
  Prop("Frame.Typ", V.Frame.Typ, 0);
  Prop("Frame.Width", V.Frame.Width, 1.0);
  Prop("Frame.Color", V.Frame.Color, qint64(0));
}

template <class TProp> void ViewDataProps(TfrxView &V, const TProp &Prop)
{
  Prop("DataSetName", V.DataSetName, QString());
  Prop("DataField", V.DataField, QString());
}

template <class TProp> void MemoProps(TfrxMemoView &M, const TProp &Prop)
{
  Prop("Text", M.Text, QString());
  Prop("HAlign", M.HAlign, QStringLiteral("haLeft"));
  Prop("VAlign", M.VAlign, QStringLiteral("vaTop"));
  Prop("WordWrap", M.WordWrap, true);
  Prop("Rotation", M.Rotation, 0);
  Prop("GapX", M.GapX, 2.0);
  Prop("GapY", M.GapY, 1.0);
  Prop("AutoShrink", M.AutoShrink, QStringLiteral("asNone"));
  Prop("AutoShrinkMinSize", M.AutoShrinkMinSize, 6.0);
}

template <class TProp> void PictureProps(TfrxPictureView &P, const TProp &Prop)
{
  Prop("Center", P.Center, false);
  Prop("Stretched", P.Stretched, true);
  Prop("KeepAspectRatio", P.KeepAspectRatio, true);
}

// Two-dimensional barcodes default to QR without text under them.
template <class TProp> void BarCodeProps(TfrxBarCodeView &B, const TProp &Prop)
{
  // Both barcode element names build a TfrxBarCodeView, so the element name decides between the
  // two sets of defaults.
  const bool TwoD = B.ClassName() == u"TfrxBarcode2DView";
  Prop("BarType", B.BarType, TwoD ? QStringLiteral("bcCodeQR") : QStringLiteral("bcCode39"));
  Prop("Expression", B.Expression, QString());
  Prop("Text", B.Text, QString());
  Prop("ShowText", B.ShowText, !TwoD);
  Prop("Rotation", B.Rotation, 0);
}

template <class TProp> void BandProps(TfrxBand &B, const TProp &Prop)
{
  Prop("StartNewPage", B.StartNewPage, false);
}

template <class TProp> void DataBandProps(TfrxDataBand &D, const TProp &Prop)
{
  Prop("DataSetName", D.DataSetName, QString());
  Prop("Columns", D.Columns, 0);
  Prop("ColumnWidth", D.ColumnWidth, 0.0);
  Prop("ColumnGap", D.ColumnGap, 0.0);
  Prop("RowCount", D.RowCount, 0);
}

// AOrientation: "poLandscape" or "poPortrait", as the file spells Landscape.
template <class TProp> void ReportPageProps(TfrxReportPage &P, QString &AOrientation, const TProp &Prop)
{
  Prop("PaperSize", P.PaperSize, 9);
  Prop("PaperWidth", P.PaperWidth, 210.0);
  Prop("PaperHeight", P.PaperHeight, 297.0);
  Prop("Orientation", AOrientation, QStringLiteral("poPortrait"));
  Prop("LeftMargin", P.LeftMargin, 10.0);
  Prop("TopMargin", P.TopMargin, 10.0);
  Prop("RightMargin", P.RightMargin, 10.0);
  Prop("BottomMargin", P.BottomMargin, 10.0);
}

// Kept as the file has it: the hex of the picture's property stream.
const char *const PictureDataAttr = "Picture.PropData";
} // namespace

// The root has no parent and starts from TfrxFont's defaults (Arial, -13). Inherited is the font
// before any font attribute is read.
void TfrxComponent::ReadProps()
{
  ComponentProps(*this, TPropReader(*this));
  if (FParent)
    Font = FParent->Font;
  const TfrxFont Inherited = Font;
  FontProps(Font, Inherited, TPropReader(*this));
}

// Font attributes are written only when the font differs from the parent's in-memory font or the
// element already had Font.Name. Children are written after the component's own properties.
void TfrxComponent::WriteProps(QChar ASep)
{
  ComponentProps(*this, TPropWriter(*this, ASep));
  const TfrxFont Inherited = FParent ? FParent->Font : TfrxFont();
  const bool HadFont = FNode->HasAttr(QStringLiteral("Font.Name"));
  // For example, a bold memo under a plain parent differs only in Style: Name, Height and Color
  // equal their defaults and stay absent, Font.Style="1" is added, and ParentFont="False" marks
  // the new font.
  if (!(Font == Inherited) || HadFont) {
    FontProps(Font, Inherited, TPropWriter(*this, ASep));
    // An object that gets a font of its own no longer follows its parent's.
    if (!HadFont)
      WriteBool("ParentFont", false, true);
  }
  for (auto &O : FObjects)
    O->WriteProps(ASep);
}

namespace {
// Data bands are matched by name or by the TfrxDataBand prefix. TfrxDataPage and TfrxDialogPage
// become plain TfrxPage objects, so Build does not list them among the report pages.
std::unique_ptr<TfrxComponent> CreateComponent(TfrxXmlNode *N, TfrxComponent *AParent)
{
  const QString &C = N->Name;
  if (C == u"TfrxReportPage")
    return std::make_unique<TfrxReportPage>(N, AParent);
  if (C == u"TfrxDataPage" || C == u"TfrxDialogPage")
    return std::make_unique<TfrxPage>(N, AParent);
  if (C == u"TfrxMasterData" || C == u"TfrxDetailData" || C == u"TfrxSubdetailData" ||
      C.startsWith(QStringLiteral("TfrxDataBand")))
    return std::make_unique<TfrxDataBand>(N, AParent);
  if (C == u"TfrxReportTitle" || C == u"TfrxReportSummary" || C == u"TfrxPageHeader" ||
      C == u"TfrxPageFooter" || C == u"TfrxHeader" || C == u"TfrxFooter" || C == u"TfrxGroupHeader" ||
      C == u"TfrxGroupFooter" || C == u"TfrxChild" || C == u"TfrxColumnHeader" || C == u"TfrxColumnFooter" ||
      C == u"TfrxOverlay")
    return std::make_unique<TfrxBand>(N, AParent);
  if (C == u"TfrxMemoView" || C == u"TfrxSysMemoView")
    return std::make_unique<TfrxMemoView>(N, AParent);
  if (C == u"TfrxPictureView")
    return std::make_unique<TfrxPictureView>(N, AParent);
  if (C == u"TfrxBarCodeView" || C == u"TfrxBarcode2DView")
    return std::make_unique<TfrxBarCodeView>(N, AParent);
  if (C == u"TfrxLineView")
    return std::make_unique<TfrxLineView>(N, AParent);
  if (C == u"TfrxShapeView")
    return std::make_unique<TfrxShapeView>(N, AParent);
  // Subreports, charts, rich text, ...: kept, positioned, not drawn.
  return std::make_unique<TfrxView>(N, AParent);
}
} // namespace

// Elements whose names do not start with Tfrx get no component and stay untouched in the XML. Each
// child reads its properties before loading its own children, so grandchildren inherit its font.
void TfrxComponent::LoadChildren()
{
  for (const auto &Child : FNode->Children) {
    if (!Child->Name.startsWith(QStringLiteral("Tfrx")))
      continue;
    auto C = CreateComponent(Child.get(), this);
    C->ReadProps();
    C->LoadChildren();
    FObjects.push_back(std::move(C));
  }
}

void TfrxView::ReadProps()
{
  TfrxComponent::ReadProps();
  FrameProps(*this, TPropReader(*this));
  // Read only: nothing here changes the frame's style, so the file keeps its own.
  Frame.Style = ReadStr("Frame.Style", QStringLiteral("fsSolid"));
  // Fill.BackColor wins, then Color, then clNone; for example, an element with only
  // Color="16777215" fills white.
  FillColor = qint64(ReadFloat("Fill.BackColor", ReadFloat("Color", double(clNone))));
  ViewDataProps(*this, TPropReader(*this));
}

void TfrxView::WriteProps(QChar ASep)
{
  TfrxComponent::WriteProps(ASep);
  FrameProps(*this, TPropWriter(*this, ASep));
  // The fill colour goes back under the name the file used.
  if (Node()->HasAttr(QStringLiteral("Fill.BackColor")))
    WriteInt("Fill.BackColor", FillColor, clNone);
  else if (ClassName() != u"TfrxLineView")
    WriteInt("Color", FillColor, clNone);
  ViewDataProps(*this, TPropWriter(*this, ASep));
}

void TfrxMemoView::ReadProps()
{
  TfrxView::ReadProps();
  MemoProps(*this, TPropReader(*this));
}

void TfrxMemoView::WriteProps(QChar ASep)
{
  TfrxView::WriteProps(ASep);
  MemoProps(*this, TPropWriter(*this, ASep));
}

void TfrxPictureView::ReadProps()
{
  TfrxView::ReadProps();
  PictureProps(*this, TPropReader(*this));
  const QString Data = ReadStr(PictureDataAttr);
  if (!Data.isEmpty())
    Picture.Assign(frxDecodePictureData(Data)); // unknown kinds stay as they are in the file
  // Clearing the flag here means WriteProps re-encodes only pictures changed after loading, so the
  // file's stored bytes are otherwise kept.
  Picture.SetUnmodified();
}

void TfrxPictureView::WriteProps(QChar ASep)
{
  TfrxView::WriteProps(ASep);
  PictureProps(*this, TPropWriter(*this, ASep));
  // A cleared picture removes the attribute; any other changed picture is stored as PNG.
  if (Picture.Modified()) {
    if (Picture.Empty())
      Node()->RemoveAttr(QLatin1String(PictureDataAttr));
    else
      Node()->SetAttr(QLatin1String(PictureDataAttr), frxEncodePictureData(Picture.Graphic()));
    Picture.SetUnmodified();
  }
}

void TfrxBarCodeView::ReadProps()
{
  TfrxView::ReadProps();
  BarCodeProps(*this, TPropReader(*this));
  // Read only: nothing here changes it, so the file keeps its own.
  ErrorLevel = ReadStr("BarProperties.ErrorLevels", QStringLiteral("ecL"));
}

void TfrxBarCodeView::WriteProps(QChar ASep)
{
  TfrxView::WriteProps(ASep);
  BarCodeProps(*this, TPropWriter(*this, ASep));
}

// There is no WriteProps override, so Diagonal is never written back.
void TfrxLineView::ReadProps()
{
  TfrxView::ReadProps();
  Diagonal = ReadBool("Diagonal", false);
}

void TfrxShapeView::ReadProps()
{
  TfrxView::ReadProps();
  Shape = ReadStr("Shape", QStringLiteral("skRectangle"));
}

namespace {
// Data bands matched by the TfrxDataBand prefix and all other band classes map to bkOther.
TfrxBandKind KindOf(const QString &C)
{
  if (C == u"TfrxReportTitle")
    return bkReportTitle;
  if (C == u"TfrxReportSummary")
    return bkReportSummary;
  if (C == u"TfrxPageHeader")
    return bkPageHeader;
  if (C == u"TfrxPageFooter")
    return bkPageFooter;
  if (C == u"TfrxMasterData")
    return bkMasterData;
  if (C == u"TfrxDetailData" || C == u"TfrxSubdetailData")
    return bkDetailData;
  if (C == u"TfrxHeader")
    return bkHeader;
  if (C == u"TfrxFooter")
    return bkFooter;
  return bkOther;
}
} // namespace

TfrxBand::TfrxBand(TfrxXmlNode *ANode, TfrxComponent *AParent)
    : TfrxComponent(ANode, AParent), FKind(KindOf(ANode->Name))
{
}

void TfrxBand::ReadProps()
{
  TfrxComponent::ReadProps();
  BandProps(*this, TPropReader(*this));
}

void TfrxBand::WriteProps(QChar ASep)
{
  TfrxComponent::WriteProps(ASep);
  BandProps(*this, TPropWriter(*this, ASep));
}

void TfrxDataBand::ReadProps()
{
  TfrxBand::ReadProps();
  DataBandProps(*this, TPropReader(*this));
}

void TfrxDataBand::WriteProps(QChar ASep)
{
  TfrxBand::WriteProps(ASep);
  DataBandProps(*this, TPropWriter(*this, ASep));
}

void TfrxReportPage::SetSizeAndDimensions(int ASize, double AWidth, double AHeight)
{
  PaperSize = ASize;
  PaperWidth = AWidth;
  PaperHeight = AHeight;
}

void TfrxReportPage::ReadProps()
{
  TfrxPage::ReadProps();
  QString Orientation;
  ReportPageProps(*this, Orientation, TPropReader(*this));
  // Any value other than "poLandscape" reads as portrait.
  Landscape = Orientation == u"poLandscape";
}

void TfrxReportPage::WriteProps(QChar ASep)
{
  TfrxPage::WriteProps(ASep);
  // Orientation is rebuilt from Landscape, so an unchanged orientation matches the stored string
  // and is left alone.
  QString Orientation = Landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait");
  ReportPageProps(*this, Orientation, TPropWriter(*this, ASep));
}

namespace {
// The first number with a fraction among the geometry attributes decides.
bool FindSeparator(const TfrxXmlNode &N, QChar &ASep)
{
  // This element's attributes are checked in list order before any child. The first comma or point
  // found decides, so Left="0" Top="18,89765" gives ','. Whole numbers contain neither and are
  // skipped. When no fraction appears anywhere, ASep stays as passed in.
  static const char *const Names[] = {"Left", "Top", "Width", "Height", "PaperWidth", "PaperHeight"};
  for (const char *A : Names) {
    const QString V = N.Attr(QLatin1String(A));
    if (V.contains(u',')) {
      ASep = u',';
      return true;
    }
    if (V.contains(u'.')) {
      ASep = u'.';
      return true;
    }
  }
  for (const auto &C : N.Children)
    if (FindSeparator(*C, ASep))
      return true;
  return false;
}
} // namespace

// Throws when the root is missing or is not TfrxReport. The separator stays '.' when the file has
// no fractions.
void TfrxTemplate::Build(const QString &AFileName)
{
  if (!Doc.Root || Doc.Root->Name != u"TfrxReport")
    throw EInOutError(
        QStringLiteral("\"%1\" is not a report template (its root element is \"%2\", not TfrxReport).")
            .arg(AFileName, Doc.Root ? Doc.Root->Name : QString()));
  Separator = u'.';
  FindSeparator(*Doc.Root, Separator);
  Root = std::make_unique<TfrxComponent>(Doc.Root.get(), nullptr);
  Root->ReadProps();
  Root->LoadChildren();
  // Cleared after Root is replaced, because its pointers referred into the old tree. It keeps
  // non-owning pointers to Root's direct TfrxReportPage children only.
  ReportPages.clear();
  for (const auto &O : Root->Objects())
    if (auto *P = dynamic_cast<TfrxReportPage *>(O.get()))
      ReportPages.push_back(P);
}

// Does nothing before Build.
void TfrxTemplate::Sync()
{
  if (Root)
    Root->WriteProps(Separator);
}

// Syncs first so the copy's document holds this template's in-memory changes. Build then rereads
// the components from the copied document. A template without a root gives a copy without
// components.
std::shared_ptr<TfrxTemplate> TfrxTemplate::Clone(const QString &AFileName)
{
  Sync();
  auto T = std::make_shared<TfrxTemplate>();
  T->Doc.Declaration = Doc.Declaration;
  T->Doc.CrLf = Doc.CrLf;
  T->Doc.FinalLineEnd = Doc.FinalLineEnd;
  if (Doc.Root) {
    T->Doc.Root = Doc.Root->Clone();
    T->Build(AFileName);
  }
  return T;
}
