#include "frxZPLExport.h"

#include "SysExceptions.h"
#include "TSpoolFile.h"
#include "frxBarcode.h"
#include "frxRender.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The printer's scalable font 0 draws capitals three quarters of the character
// height tall, their tops on the field origin.
constexpr double Font0CapRatio = 0.75;

// Advance widths of the printer's font 0 for ASCII 32..126, in character
// widths (the w of ^A0N,h,w), as measured on rendered ZPL. Texts are stretched
// to the width the template's font gives them, so a label keeps its layout on
// the printer.
constexpr double Font0Advance[95] = {
    0.250, 0.332, 0.332, 0.500, 0.500, 0.832, 0.668, 0.250, 0.332, 0.332, 0.500, 0.500, 0.332, 0.800,
    0.332, 0.278, 0.500, 0.500, 0.500, 0.500, 0.500, 0.500, 0.500, 0.500, 0.500, 0.500, 0.278, 0.278,
    0.500, 0.500, 0.500, 0.500, 0.832, 0.556, 0.556, 0.556, 0.610, 0.500, 0.500, 0.610, 0.610, 0.278,
    0.444, 0.556, 0.500, 0.778, 0.610, 0.610, 0.556, 0.610, 0.610, 0.556, 0.500, 0.610, 0.556, 0.832,
    0.556, 0.556, 0.500, 0.332, 0.250, 0.332, 0.500, 0.500, 0.332, 0.500, 0.500, 0.444, 0.500, 0.500,
    0.278, 0.500, 0.500, 0.278, 0.278, 0.444, 0.278, 0.778, 0.500, 0.500, 0.500, 0.500, 0.332, 0.444,
    0.278, 0.500, 0.444, 0.668, 0.444, 0.444, 0.390, 0.274, 0.250, 0.274, 0.500};
// Blank space left and right of each glyph's ink, in the same widths: texts
// are matched to the template's by their ink, not their advance.
constexpr double Font0LeftBearing[95] = {
    0.000, 0.100,  0.020, 0.030, 0.030,  0.030, 0.060, 0.070,  0.050, 0.050, 0.080, 0.030, 0.100, 0.140,
    0.100, -0.010, 0.050, 0.040, 0.030,  0.030, 0.020, 0.040,  0.040, 0.030, 0.040, 0.040, 0.070, 0.070,
    0.040, 0.030,  0.040, 0.050, 0.040,  0.010, 0.060, 0.050,  0.070, 0.060, 0.070, 0.050, 0.070, 0.070,
    0.010, 0.070,  0.070, 0.070, 0.070,  0.060, 0.070, 0.060,  0.070, 0.050, 0.020, 0.070, 0.020, 0.020,
    0.010, 0.010,  0.030, 0.080, -0.030, 0.050, 0.010, 0.000,  0.010, 0.040, 0.060, 0.050, 0.050, 0.050,
    0.020, 0.050,  0.060, 0.070, 0.030,  0.050, 0.070, 0.070,  0.060, 0.050, 0.060, 0.050, 0.060, 0.030,
    0.010, 0.060,  0.010, 0.010, 0.010,  0.010, 0.020, -0.030, 0.070, 0.040, 0.030};
constexpr double Font0RightBearing[95] = {
    0.000, 0.102,  0.012, 0.030, 0.030,  0.032, 0.058, 0.060, 0.052, 0.052,  0.080, 0.020, 0.102, 0.140,
    0.102, -0.032, 0.050, 0.150, 0.050,  0.050, 0.030, 0.040, 0.040, 0.050,  0.040, 0.040, 0.068, 0.068,
    0.040, 0.020,  0.040, 0.060, 0.042,  0.006, 0.046, 0.046, 0.060, 0.040,  0.030, 0.070, 0.070, 0.068,
    0.064, 0.016,  0.030, 0.068, 0.070,  0.060, 0.026, 0.030, 0.040, 0.046,  0.020, 0.070, 0.026, 0.022,
    0.016, 0.016,  0.030, 0.052, -0.030, 0.082, 0.010, 0.000, 0.082, 0.060,  0.060, 0.044, 0.070, 0.060,
    0.018, 0.070,  0.060, 0.078, 0.068,  0.004, 0.078, 0.068, 0.060, 0.050,  0.060, 0.070, 0.012, 0.034,
    0.028, 0.070,  0.014, 0.028, 0.014,  0.014, 0.020, 0.044, 0.070, -0.026, 0.030};

double Font0Metric(const double (&ATable)[95], QChar C, double AOther)
{
  const ushort U = C.unicode();
  return (U >= 32 && U <= 126) ? ATable[U - 32] : AOther;
}

double Font0Width(const QString &AText)
{
  double W = 0;
  for (QChar C : AText)
    W += Font0Metric(Font0Advance, C, 0.555);
  return W;
}

// One line of text measured in the template's font, in report units.
struct TInkLine
{
  QString Text;
  double Advance = 0, LeftBearing = 0, RightBearing = 0;
  static TInkLine Of(const QString &AText, const QFontMetricsF &AFm, double AScale = 1)
  {
    TInkLine L;
    L.Text = AText;
    if (!AText.isEmpty()) {
      L.Advance = AFm.horizontalAdvance(AText) * AScale;
      L.LeftBearing = AFm.leftBearing(AText.front()) * AScale;
      L.RightBearing = AFm.rightBearing(AText.back()) * AScale;
    }
    return L;
  }
};

// Field data for ^FH: every byte that ZPL would read as a command or that is no
// printable ASCII goes as _XX (the UTF-8 bytes of ^CI28).
QByteArray FieldHex(const QString &AText)
{
  QByteArray R;
  for (const char Ch : AText.toUtf8()) {
    const auto B = static_cast<unsigned char>(Ch);
    if (B < 0x20 || B >= 0x7F || B == '^' || B == '~' || B == '_' || B == '\\')
      R += '_' + QByteArray::number(B, 16).toUpper().rightJustified(2, '0');
    else
      R += char(B);
  }
  return R;
}

bool IsBlack(qint64 AColor)
{
  const QColor C = frxColor(AColor);
  return !C.isValid() || qGray(C.rgb()) < 64;
}

bool IsTransparentOrWhite(qint64 AColor)
{
  const QColor C = frxColor(AColor);
  return !C.isValid() || C.alpha() == 0 || C == QColor(Qt::white);
}

// Faces the printer's sans-serif font cannot stand in for.
bool PrinterFontFits(const TfrxFont &AFont)
{
  if (AFont.Style & (fsItalic | fsUnderline | fsStrikeOut))
    return false;
  const QFont F = AFont.ToQFont();
  if (QFontInfo(F).fixedPitch())
    return false;
  static const char *const Others[] = {"Serif", "Times",  "Roman",     "Georgia",  "Garamond", "Courier",
                                       "Mono",  "Symbol", "Wingdings", "Webdings", "Script",   "Gothic"};
  for (const char *O : Others)
    if (AFont.Name.contains(QLatin1String(O), Qt::CaseInsensitive))
      return false;
  return true;
}

// Graphics of one document: each distinct one made once. The pages hold a
// marker where one goes; Document() puts in the graphic itself, or, for one
// used on several labels (a logo), a recall of a copy stored in the printer's
// memory once at the start of the job.
struct TZplGraphics
{
  struct TGraphic
  {
    QByteArray Body; // ^GF parameters; empty: nothing black
    int Uses = 0;
  };
  QHash<QString, int> Index;
  std::vector<TGraphic> List;
  static constexpr char Begin = '\x01', End = '\x02';
};

class TZplPageWriter
{
public:
  TZplPageWriter(const TfrxPreparedPage &APage, int ADpi, int AShiftX, int AShiftY, QByteArray &AOut,
                 TZplGraphics &AGraphics)
      : FPage(APage), FK(ADpi / 96.0), FDpi(ADpi), FShiftX(AShiftX), FShiftY(AShiftY), FOut(AOut),
        FGraphics(AGraphics)
  {
    FPageDots =
        QRect(0, 0, int(std::lround(APage.WidthUnits() * FK)), int(std::lround(APage.HeightUnits() * FK)));
  }

  void Write()
  {
    for (const TfrxPreparedObject &O : FPage.Objects) {
      const TfrxView *V = O.View;
      if (auto *M = dynamic_cast<const TfrxMemoView *>(V))
        Memo(*M, O);
      else if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V))
        Barcode(*B, O);
      else if (auto *S = dynamic_cast<const TfrxShapeView *>(V))
        Shape(*S, O);
      else if (auto *L = dynamic_cast<const TfrxLineView *>(V))
        Line(*L, O);
      else if (dynamic_cast<const TfrxPictureView *>(V))
        Graphic(O, true);
    }
  }

private:
  int D(double AUnits) const { return int(std::lround(AUnits * FK)); }

  bool InsidePage(const QRectF &AUnits) const
  {
    const QRectF Page(0, 0, FPage.WidthUnits(), FPage.HeightUnits());
    return Page.adjusted(-0.01, -0.01, 0.01, 0.01).contains(AUnits);
  }

  bool SimpleFrame(const TfrxFrame &F) const
  {
    return !F.Typ || (IsBlack(F.Color) && (F.Style.isEmpty() || F.Style == u"fsSolid"));
  }

  // A filled or outlined box of dots, cut to the page; ^GB draws its
  // thickness inwards.
  void Box(QRect ADots, int AThickness)
  {
    ADots &= FPageDots;
    if (ADots.isEmpty())
      return;
    ADots.translate(FShiftX, FShiftY);
    ADots &= QRect(0, 0, 32000, 32000); // ZPL has no negative field origins
    if (ADots.isEmpty())
      return;
    const int T = std::clamp(AThickness, 1, std::min(ADots.width(), ADots.height()));
    FOut += QStringLiteral("^FO%1,%2^GB%3,%4,%5,B,0^FS\n")
                .arg(ADots.x())
                .arg(ADots.y())
                .arg(ADots.width())
                .arg(ADots.height())
                .arg(T)
                .toLatin1();
  }

  // A line of the renderer's square-capped pen from A to B (horizontal or
  // vertical) as the box it covers.
  void PenLine(QPointF A, QPointF B, double AWidth)
  {
    const double H = AWidth / 2;
    const QRectF U = QRectF(A, B).normalized().adjusted(-H, -H, H, H);
    const QRect Dots(D(U.left()), D(U.top()), std::max(1, D(U.right()) - D(U.left())),
                     std::max(1, D(U.bottom()) - D(U.top())));
    Box(Dots, std::min(Dots.width(), Dots.height()));
  }

  void Frame(const QRectF &R, const TfrxFrame &F)
  {
    if (F.Typ & ftLeft)
      PenLine(R.topLeft(), R.bottomLeft(), F.Width);
    if (F.Typ & ftRight)
      PenLine(R.topRight(), R.bottomRight(), F.Width);
    if (F.Typ & ftTop)
      PenLine(R.topLeft(), R.topRight(), F.Width);
    if (F.Typ & ftBottom)
      PenLine(R.bottomLeft(), R.bottomRight(), F.Width);
  }

  void Memo(const TfrxMemoView &M, const TfrxPreparedObject &O)
  {
    if (!SimpleFrame(M.Frame) || !IsTransparentOrWhite(M.FillColor) || !Text(M, O)) {
      Graphic(O, false);
      return;
    }
    Frame(O.Rect, M.Frame);
  }

  // The text in the printer's font, laid out in lines as the renderer lays them
  // out, so line breaks and positions agree with the PDF. False when the font,
  // colour, rotation or room need the graphic instead.
  bool Text(const TfrxMemoView &M, const TfrxPreparedObject &O)
  {
    QString T = O.Text;
    T.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    T.replace(u'\r', u'\n');
    T.replace(u'\t', u' ');
    if (T.trimmed().isEmpty())
      return true;
    // A field block reads a backslash and an ampersand as a line break, even
    // when escaped: such a text goes as a picture.
    if (T.contains(QStringLiteral("\\&")))
      return false;
    if (M.Rotation % 360 != 0 || !IsBlack(M.Font.Color) || !PrinterFontFits(M.Font) || !InsidePage(O.Rect))
      return false;
    const QFont Font = M.Font.ToQFont();
    const QFontMetricsF Fm(Font);
    // Widths from the font at ten times the size: whole-pixel advances of small
    // sizes would add up to millimetres over a line at 600 dpi.
    QFont Large = Font;
    Large.setPixelSize(Font.pixelSize() * 10);
    const QFontMetricsF FmLarge(Large);
    const QRectF Box = O.Rect.adjusted(M.GapX, M.GapY, -M.GapX, -M.GapY);
    if (Box.width() <= 0 || Box.height() <= 0)
      return false;

    QStringList Lines;
    double Widest = -1;
    TInkLine WidestLine;
    for (const QString &Para : T.split(u'\n')) {
      QTextLayout Layout(Para, Font);
      QTextOption Opt;
      Opt.setWrapMode(M.WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
      Layout.setTextOption(Opt);
      Layout.beginLayout();
      for (QTextLine L = Layout.createLine(); L.isValid(); L = Layout.createLine()) {
        L.setLineWidth(Box.width());
        const QString S = Para.mid(L.textStart(), L.textLength()).trimmed();
        Lines << S;
        if (L.naturalTextWidth() > Box.width() + 0.5) {
          Layout.endLayout();
          return false; // the renderer clips it: only a picture shows the same
        }
        if (L.naturalTextWidth() > Widest) {
          Widest = L.naturalTextWidth();
          WidestLine = TInkLine::Of(S, FmLarge, 0.1);
        }
      }
      Layout.endLayout();
    }
    const int N = int(Lines.size());
    const double BlockH = Fm.height() + (N - 1) * Fm.lineSpacing();
    if (BlockH > Box.height() + 0.5)
      return false;
    double Top = Box.top();
    if (M.VAlign == u"vaBottom")
      Top = Box.bottom() - BlockH;
    else if (M.VAlign == u"vaCenter")
      Top = Box.top() + (Box.height() - BlockH) / 2;
    const double CapTop = Top + Fm.ascent() - Fm.capHeight();

    const char Just = M.HAlign == u"haRight"    ? 'R'
                      : M.HAlign == u"haCenter" ? 'C'
                      : M.HAlign == u"haBlock"  ? 'J'
                                                : 'L';
    PrinterFontField(Box.left(), CapTop, Fm.capHeight(), WidestLine, Box.width(), Lines, Fm.lineSpacing(),
                     Just);
    return true;
  }

  // Lines of text in the printer's font 0: capitals as tall as the template
  // font's, the first line's capitals from ACapTop, and the widest line's ink
  // as wide as and where the template's font puts it.
  void PrinterFontField(double ALeft, double ACapTop, double ACapHeight, const TInkLine &AWidest,
                        double ABlockWidth, const QStringList &ALines, double ALineSpacing, char AJust)
  {
    const int H = std::max(1, int(std::lround(ACapHeight * FK / Font0CapRatio)));
    int W = H;
    double Shift = 0; // dots the field moves so the ink lands where it should
    if (!AWidest.Text.isEmpty()) {
      const QChar First = AWidest.Text.front(), Last = AWidest.Text.back();
      const double Lsb0 = Font0Metric(Font0LeftBearing, First, 0.05);
      const double Rsb0 = Font0Metric(Font0RightBearing, Last, 0.05);
      const double Ink0 = Font0Width(AWidest.Text) - Lsb0 - Rsb0;
      const double Ink = AWidest.Advance - AWidest.LeftBearing - AWidest.RightBearing;
      if (Ink0 > 0 && Ink > 0)
        W = std::clamp(int(std::lround(Ink * FK / Ink0)), std::max(1, H / 4), H * 4);
      if (AJust == 'R')
        Shift = Rsb0 * W - AWidest.RightBearing * FK;
      else if (AJust == 'C')
        Shift = ((AWidest.LeftBearing - AWidest.RightBearing) * FK - (Lsb0 - Rsb0) * W) / 2;
      else
        Shift = AWidest.LeftBearing * FK - Lsb0 * W;
    }
    QByteArray Data;
    for (int I = 0; I < ALines.size(); ++I) {
      if (I > 0)
        Data += "\\&";
      Data += FieldHex(ALines[I]);
    }
    FOut += QStringLiteral("^FO%1,%2^A0N,%3,%4^FB%5,%6,%7,%8,0^FH^FD")
                .arg(std::max(0, int(std::lround(ALeft * FK + Shift)) + FShiftX))
                .arg(std::max(0, D(ACapTop) + FShiftY))
                .arg(H)
                .arg(W)
                .arg(std::max(1, D(ABlockWidth)))
                .arg(ALines.size())
                .arg(int(std::lround(ALineSpacing * FK)) - H)
                .arg(QLatin1Char(AJust))
                .toLatin1() +
            Data + "^FS\n";
  }

  void Barcode(const TfrxBarCodeView &B, const TfrxPreparedObject &O)
  {
    const bool Code128 = B.BarType == u"bcCode128" || B.BarType == u"bcCode128A" ||
                         B.BarType == u"bcCode128B" || B.BarType == u"bcCode128C";
    const bool Ascii = std::all_of(O.Text.begin(), O.Text.end(), [](QChar C) { return C.unicode() < 128; });
    if (!Code128 || !Ascii || B.Rotation % 360 != 0 || !SimpleFrame(B.Frame) ||
        !IsTransparentOrWhite(B.FillColor) || !InsidePage(O.Rect)) {
      Graphic(O, false);
      return;
    }
    const TfrxBarcodeSymbol S = frxEncodeBarcode(B.BarType, O.Text, B.ShowText, B.ErrorLevel);
    if (!S.Ok() || S.Bars.empty() || S.Width <= 0 || S.Height <= 0) {
      Graphic(O, false); // the renderer's error box says why
      return;
    }
    double MinX = S.Bars.front().left(), MaxX = S.Bars.front().right();
    double MinY = S.Bars.front().top(), MaxY = S.Bars.front().bottom();
    for (const QRectF &R : S.Bars) {
      MinX = std::min(MinX, R.left());
      MaxX = std::max(MaxX, R.right());
      MinY = std::min(MinY, R.top());
      MaxY = std::max(MaxY, R.bottom());
    }
    // zint: two vector units a module at scale 1.
    const int Modules = int(std::lround(S.Width / 2));
    const int DataModules = int(std::lround((MaxX - MinX) / 2));
    const QRectF &R = O.Rect;
    const double Sy = R.height() / S.Height;
    const int Module = frxZplModuleDots(R.width() * FK, Modules);
    const int BarsDots = DataModules * Module;
    const int X = D(R.center().x()) - BarsDots / 2;
    const int Y = D(R.top() + MinY * Sy);
    const int Height = std::max(1, D((MaxY - MinY) * Sy));
    FOut += QStringLiteral("^FO%1,%2^BY%3^BCN,%4,N,N,N,A^FH^FD")
                .arg(std::max(0, X + FShiftX))
                .arg(std::max(0, Y + FShiftY))
                .arg(Module)
                .arg(Height)
                .toLatin1() +
            FieldHex(O.Text) + "^FS\n";
    // The human-readable line where and as large as the renderer puts it: the
    // printer's own would size it by the module width and may run into what
    // lies below the code.
    const double Sx = R.width() / S.Width, Fs = std::min(Sx, Sy);
    QFont F(B.Font.Name.isEmpty() ? QStringLiteral("Arial") : B.Font.Name);
    F.setPixelSize(100);
    F.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF Fm(F);
    for (const auto &T : S.Texts) {
      const double Scale = T.Size * Fs / 100;
      const TInkLine Line = TInkLine::Of(T.Text, Fm, Scale);
      const double Width = Line.Advance;
      const double Baseline = R.top() + MaxY * Sy + (T.Pos.y() - MaxY) * Fs;
      double Left = R.left() + T.Pos.x() * Sx;
      if (T.Align == 0)
        Left -= Width / 2;
      else if (T.Align == 2)
        Left -= Width;
      PrinterFontField(Left, Baseline - Fm.capHeight() * Scale, Fm.capHeight() * Scale, Line, Width + 2,
                       {T.Text}, Fm.lineSpacing() * Scale, 'L');
    }
    Frame(R, B.Frame);
  }

  void Shape(const TfrxShapeView &S, const TfrxPreparedObject &O)
  {
    const bool Rect = S.Shape.isEmpty() || S.Shape == u"skRectangle";
    const bool Filled = !IsTransparentOrWhite(S.FillColor);
    if (!Rect || (Filled && !IsBlack(S.FillColor)) || !IsBlack(S.Frame.Color) ||
        (S.Frame.Style != u"fsSolid" && !S.Frame.Style.isEmpty())) {
      Graphic(O, false);
      return;
    }
    const double H = S.Frame.Width / 2;
    const QRectF U = O.Rect.adjusted(-H, -H, H, H);
    const QRect Dots(D(U.left()), D(U.top()), D(U.right()) - D(U.left()), D(U.bottom()) - D(U.top()));
    Box(Dots, Filled ? std::min(Dots.width(), Dots.height()) : std::max(1, D(S.Frame.Width)));
  }

  void Line(const TfrxLineView &L, const TfrxPreparedObject &O)
  {
    const QRectF &R = O.Rect;
    if ((R.width() != 0 && R.height() != 0) || !SimpleFrame(L.Frame) ||
        (L.Frame.Style != u"fsSolid" && !L.Frame.Style.isEmpty())) {
      Graphic(O, false);
      return;
    }
    PenLine(R.topLeft(), R.topLeft() + QPointF(R.width(), R.height()), L.Frame.Width);
  }

  // The object drawn by the renderer at the printer's resolution, as a one-bit
  // graphic; pictures dithered, everything else cut at half grey so edges stay
  // sharp.
  void Graphic(const TfrxPreparedObject &O, bool ADither)
  {
    double Pad = 2;
    if (O.View)
      Pad += O.View->Frame.Width;
    const QRectF U = O.Rect.adjusted(-Pad, -Pad, Pad, Pad);
    QRect Dots = QRect(QPoint(int(std::floor(U.left() * FK)), int(std::floor(U.top() * FK))),
                       QPoint(int(std::ceil(U.right() * FK)) - 1, int(std::ceil(U.bottom() * FK)) - 1)) &
                 FPageDots;
    // After a negative calibration offset, what falls off the label's top or
    // left edge is not sent.
    Dots &= FPageDots.translated(-FShiftX, -FShiftY);
    if (Dots.isEmpty())
      return;
    const QString Key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(quintptr(O.View))
                            .arg(O.Picture.cacheKey())
                            .arg(O.Text)
                            .arg(O.Rect.width())
                            .arg(O.Rect.height())
                            .arg(QStringLiteral("%1,%2,%3,%4")
                                     .arg(Dots.width())
                                     .arg(Dots.height())
                                     .arg(std::lround(O.Rect.left() * FK * 8) - Dots.left() * 8)
                                     .arg(std::lround(O.Rect.top() * FK * 8) - Dots.top() * 8));
    auto It = FGraphics.Index.constFind(Key);
    if (It == FGraphics.Index.constEnd()) {
      QImage Img(Dots.size(), QImage::Format_RGB32);
      Img.fill(Qt::white);
      {
        QPainter P(&Img);
        P.translate(-Dots.x(), -Dots.y());
        TfrxPreparedPage One;
        One.PaperWidth = FPage.PaperWidth;
        One.PaperHeight = FPage.PaperHeight;
        One.Landscape = FPage.Landscape;
        One.Template = FPage.Template;
        One.Objects.push_back(O);
        frxDrawPage(P, One, FDpi, FDpi);
      }
      const QImage Mono = Img.convertToFormat(
          QImage::Format_Mono, Qt::MonoOnly | (ADither ? Qt::DiffuseDither : Qt::ThresholdDither));
      FGraphics.List.push_back({frxZplGraphicField(Mono), 0});
      It = FGraphics.Index.insert(Key, int(FGraphics.List.size()) - 1);
    }
    TZplGraphics::TGraphic &G = FGraphics.List[size_t(*It)];
    if (G.Body.isEmpty())
      return; // nothing black to print
    ++G.Uses;
    FOut += QStringLiteral("^FO%1,%2").arg(Dots.x() + FShiftX).arg(Dots.y() + FShiftY).toLatin1() +
            TZplGraphics::Begin + QByteArray::number(*It) + TZplGraphics::End + "^FS\n";
  }

  const TfrxPreparedPage &FPage;
  const double FK; // printer dots per report unit
  const int FDpi;
  const int FShiftX, FShiftY; // negative calibration offsets, in dots
  QRect FPageDots;
  QByteArray &FOut;
  TZplGraphics &FGraphics;
};

// The repeat count letters of the printer's compressed hex: G..Y are 1..19,
// g..z are 20..400 in steps of 20.
void AppendRun(QByteArray &AOut, char AChar, int ACount)
{
  while (ACount > 0) {
    const int N = std::min(ACount, 419);
    ACount -= N;
    if (N == 1) {
      AOut += AChar;
      continue;
    }
    if (N >= 20)
      AOut += char('g' + std::min(N / 20, 20) - 1);
    if (N % 20)
      AOut += char('G' + N % 20 - 1);
    AOut += AChar;
  }
}
} // namespace

int frxZplModuleDots(double ABoxDots, int AModules)
{
  if (AModules <= 0)
    return 1;
  return std::max(1, int(std::floor(ABoxDots / AModules + 1e-9)));
}

QByteArray frxZplGraphicField(const QImage &AMono)
{
  const QImage Img = AMono.format() == QImage::Format_Mono
                         ? AMono
                         : AMono.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
  const int W = Img.width(), H = Img.height();
  const int Row = (W + 7) / 8;
  // Which colour-table entry is black decides whether bits are flipped.
  const bool OneIsBlack = Img.colorCount() < 2 || qGray(Img.color(1)) < qGray(Img.color(0));
  const unsigned char PadMask = (W % 8) ? static_cast<unsigned char>(0xFF << (8 - W % 8)) : 0xFF;
  static const char Hex[] = "0123456789ABCDEF";
  QByteArray Out, Prev, Cur;
  bool AnyBlack = false;
  for (int Y = 0; Y < H; ++Y) {
    const uchar *Line = Img.constScanLine(Y);
    Cur.clear();
    for (int I = 0; I < Row; ++I) {
      unsigned char B = OneIsBlack ? Line[I] : static_cast<unsigned char>(~Line[I]);
      if (I == Row - 1)
        B &= PadMask;
      AnyBlack |= B != 0;
      Cur += Hex[B >> 4];
      Cur += Hex[B & 15];
    }
    if (Y > 0 && Cur == Prev) {
      Out += ':';
      continue;
    }
    Prev = Cur;
    int End = int(Cur.size());
    char Tail = 0;
    while (End > 0 && Cur[End - 1] == '0')
      --End;
    if (End < Cur.size())
      Tail = ',';
    else {
      while (End > 0 && Cur[End - 1] == 'F')
        --End;
      if (End < Cur.size())
        Tail = '!';
    }
    for (int I = 0; I < End;) {
      int J = I;
      while (J < End && Cur[J] == Cur[I])
        ++J;
      AppendRun(Out, Cur[I], J - I);
      I = J;
    }
    if (Tail)
      Out += Tail;
  }
  if (!AnyBlack)
    return QByteArray();
  const QByteArray Total = QByteArray::number(qint64(Row) * H);
  return "A," + Total + ',' + Total + ',' + QByteArray::number(Row) + ',' + Out;
}

namespace {
// Where the labels go on the printer: ^LH takes no negative values, so a
// calibration move up or left shifts the fields instead.
struct TZplPlacement
{
  double Dpmm;
  int HomeX, HomeY, ShiftX, ShiftY;
  explicit TZplPlacement(const TfrxZPLExport &AExport) : Dpmm(AExport.Dpi / 25.4)
  {
    const int OffX = int(std::lround(AExport.OffsetXmm * Dpmm)),
              OffY = int(std::lround(AExport.OffsetYmm * Dpmm));
    HomeX = std::max(0, OffX);
    HomeY = std::max(0, OffY);
    ShiftX = std::min(0, OffX);
    ShiftY = std::min(0, OffY);
  }
};

// One label (^XA ... ^XZ) with markers where its graphics go.
void AppendLabel(QByteArray &AOut, const TfrxPreparedPage &APage, int ADpi, const TZplPlacement &AAt,
                 TZplGraphics &AGraphics)
{
  AOut += QStringLiteral("^XA\n^CI28\n^PW%1\n^LL%2\n^LH%3,%4\n")
              .arg(std::lround(APage.PaperWidth * AAt.Dpmm))
              .arg(std::lround(APage.PaperHeight * AAt.Dpmm))
              .arg(AAt.HomeX)
              .arg(AAt.HomeY)
              .toLatin1();
  TZplPageWriter(APage, ADpi, AAt.ShiftX, AAt.ShiftY, AOut, AGraphics).Write();
  AOut += "^XZ\n";
}

// A graphic used more than once in the whole document (its uses in one set
// of labels times the sets) is stored in the printer at the start and
// recalled where it goes.
bool Stored(const TZplGraphics::TGraphic &AGraphic, int ASets)
{
  return qint64(AGraphic.Uses) * ASets >= 2;
}

// The start of the document: the graphics stored in the printer.
QByteArray StoredGraphics(const TZplGraphics &AGraphics, int ASets)
{
  QByteArray Doc;
  for (size_t I = 0; I < AGraphics.List.size(); ++I) {
    const TZplGraphics::TGraphic &G = AGraphics.List[I];
    if (!Stored(G, ASets))
      continue;
    // "A,total,total,row,data" -> ~DG's "total,row,data"
    const qsizetype Second = G.Body.indexOf(',', 2);
    Doc += "~DGR:PV" + QByteArray::number(qulonglong(I)) + ".GRF," + G.Body.mid(Second + 1) + '\n';
  }
  return Doc;
}

// Appends ALabels with each graphic marker replaced by the graphic or its
// recall. Answers how much of ALabels was used: a marker cut off at the end
// is left for the next piece.
qsizetype AppendResolved(QByteArray &AOut, QByteArrayView ALabels, const TZplGraphics &AGraphics, int ASets)
{
  for (qsizetype From = 0;;) {
    const qsizetype B = ALabels.indexOf(TZplGraphics::Begin, From);
    if (B < 0) {
      AOut += ALabels.sliced(From);
      return ALabels.size();
    }
    const qsizetype E = ALabels.indexOf(TZplGraphics::End, B);
    AOut += ALabels.sliced(From, B - From);
    if (E < 0)
      return B;
    const int I = ALabels.sliced(B + 1, E - B - 1).toInt();
    const TZplGraphics::TGraphic &G = AGraphics.List[size_t(I)];
    if (!Stored(G, ASets))
      AOut += "^GF" + G.Body;
    else
      AOut += "^XGR:PV" + QByteArray::number(I) + ".GRF,1,1";
    From = E + 1;
  }
}

// The document read from the spool: the stored graphics, then the labels once
// for every set, markers resolved on the way.
class TZplDocumentReader : public QIODevice
{
public:
  TZplDocumentReader(QFile &ALabels, const TZplGraphics &AGraphics, int ASets)
      : FLabels(ALabels), FGraphics(AGraphics), FSets(ASets), FOut(StoredGraphics(AGraphics, ASets))
  {
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return FOut.size() - FPos + QIODevice::bytesAvailable(); }

protected:
  qint64 readData(char *AData, qint64 AMax) override
  {
    while (FPos == FOut.size() && !FEnd)
      if (!Refill(AMax))
        return -1;
    const qint64 N = std::min(AMax, qint64(FOut.size() - FPos));
    std::memcpy(AData, FOut.constData() + FPos, size_t(N));
    FPos += N;
    return N;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QFile &FLabels;
  const TZplGraphics &FGraphics;
  const int FSets;
  QByteArray FOut, FCarry;
  qsizetype FPos = 0;
  int FSet = 0;
  bool FEnd = false;

  // The next piece of the labels, about as much as the reader asked for.
  bool Refill(qint64 AWanted)
  {
    FOut.clear();
    FPos = 0;
    QByteArray Piece = FCarry + FLabels.read(std::max<qint64>(AWanted, 1));
    if (FLabels.error() != QFileDevice::NoError) {
      setErrorString(FLabels.errorString());
      return false;
    }
    if (Piece.size() == FCarry.size()) { // the end of one set
      FCarry.clear();
      if (++FSet >= FSets || !FLabels.seek(0))
        FEnd = true;
      return true;
    }
    const qsizetype Used = AppendResolved(FOut, Piece, FGraphics, FSets);
    FCarry = Piece.sliced(Used);
    return true;
  }
};
} // namespace

class TfrxZPLExport::TSpool
{
public:
  TSpool(const TfrxZPLExport &AExport) : Dpi(AExport.Dpi), At(AExport), Sets(std::max(1, AExport.Copies)) {}
  const int Dpi;
  const TZplPlacement At;
  const int Sets;
  TSpoolFile Labels;
  TZplGraphics Graphics;
  std::unique_ptr<TZplDocumentReader> Reader;
};

QByteArray TfrxZPLExport::Document(const std::vector<TfrxPreparedPage> &APages) const
{
  const TZplPlacement At(*this);
  TZplGraphics Graphics;
  QByteArray Out;
  for (int C = 0; C < std::max(1, Copies); ++C)
    for (const TfrxPreparedPage &Page : APages)
      AppendLabel(Out, Page, Dpi, At, Graphics);
  QByteArray Doc = StoredGraphics(Graphics, 1);
  Doc.reserve(Doc.size() + Out.size());
  AppendResolved(Doc, Out, Graphics, 1);
  return Doc;
}

TfrxZPLExport::TfrxZPLExport() = default;
TfrxZPLExport::~TfrxZPLExport() = default;

void TfrxZPLExport::BeginPages()
{
  FSpool.reset();
  FSpool = std::make_unique<TSpool>(*this);
}

void TfrxZPLExport::AddPage(const TfrxPreparedPage &APage)
{
  QByteArray Label;
  AppendLabel(Label, APage, FSpool->Dpi, FSpool->At, FSpool->Graphics);
  FSpool->Labels.write(Label);
}

QIODevice &TfrxZPLExport::FinishDocument()
{
  FSpool->Labels.Rewind();
  FSpool->Reader = std::make_unique<TZplDocumentReader>(FSpool->Labels, FSpool->Graphics, FSpool->Sets);
  FSpool->Reader->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  return *FSpool->Reader;
}

void TfrxZPLExport::EndPages()
{
  QIODevice &Doc = FinishDocument();
  // Unbuffered: a full disk fails the write itself, and commit then keeps the
  // old file instead of replacing it with a cut one.
  QSaveFile F(FileName);
  bool Ok = F.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  QString Why = F.errorString();
  QByteArray Piece(256 * 1024, Qt::Uninitialized);
  while (Ok) {
    const qint64 N = Doc.read(Piece.data(), Piece.size());
    if (N == 0)
      break;
    if (N < 0)
      Why = Doc.errorString();
    else if (F.write(Piece.constData(), N) != N)
      Why = F.errorString();
    else
      continue;
    Ok = false;
  }
  if (Ok && !F.commit()) {
    Why = F.errorString();
    Ok = false;
  }
  FSpool.reset();
  if (!Ok)
    throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, Why));
}

void TfrxZPLExport::AbortPages()
{
  FSpool.reset();
}

void TfrxZPLExport::Export(const std::vector<TfrxPreparedPage> &APages)
{
  ExportPageByPage(APages);
}
