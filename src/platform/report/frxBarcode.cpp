#include "frxBarcode.h"

#include <QScopeGuard>

#include <QFont>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <zint.h>

namespace {
struct TZintDeleter
{
  void operator()(zint_symbol *S) const { ZBarcode_Delete(S); }
};

bool AllDigits(const QString &S)
{
  return !S.isEmpty() && std::all_of(S.begin(), S.end(), [](QChar C) { return C >= u'0' && C <= u'9'; });
}

QString CheckLength(const QString &AData, std::initializer_list<int> ALengths, const QString &AName)
{
  if (!AllDigits(AData))
    return QStringLiteral("%1 encodes digits only").arg(AName);
  for (int L : ALengths)
    if (AData.size() == L)
      return QString();
  QStringList Ls;
  for (int L : ALengths)
    Ls << QString::number(L);
  return QStringLiteral("%1 needs %2 digits, not %3")
      .arg(AName, Ls.join(QStringLiteral(" or ")))
      .arg(AData.size());
}
} // namespace

TfrxBarcodeSymbol frxEncodeBarcode(const QString &ABarType, const QString &AData, bool AShowText,
                                   const QString &AErrorLevel)
{
  TfrxBarcodeSymbol R;
  int Symbology = 0;
  int Option1 = -1;
  QString Check;
  const QString &T = ABarType;
  if (T == u"bcCode128" || T == u"bcCode128A" || T == u"bcCode128C") {
    Symbology = BARCODE_CODE128;
    // zint picks the code sets itself; a subset named in the template only
    // restricts what may be encoded, the symbol reads back the same data.
    if (T == u"bcCode128A" &&
        std::any_of(AData.begin(), AData.end(), [](QChar C) { return C.unicode() > 0x5F; }))
      Check = QStringLiteral("Code 128 A has no lower-case letters");
    if (T == u"bcCode128C" && (!AllDigits(AData) || AData.size() % 2))
      Check = QStringLiteral("Code 128 C encodes an even number of digits");
  } else if (T == u"bcCode128B") {
    Symbology = BARCODE_CODE128B;
  } else if (T == u"bcCode39") {
    Symbology = BARCODE_CODE39;
  } else if (T == u"bcCode39Extended") {
    Symbology = BARCODE_EXCODE39;
  } else if (T == u"bcCode93") {
    Symbology = BARCODE_CODE93;
  } else if (T == u"bcCodeCodabar") {
    Symbology = BARCODE_CODABAR;
  } else if (T == u"bcCodeEAN13") {
    Check = CheckLength(AData, {12, 13}, QStringLiteral("EAN-13"));
    Symbology = AData.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
  } else if (T == u"bcCodeEAN8") {
    Check = CheckLength(AData, {7, 8}, QStringLiteral("EAN-8"));
    Symbology = AData.size() == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
  } else if (T == u"bcCodeUPC_A") {
    Check = CheckLength(AData, {11, 12}, QStringLiteral("UPC-A"));
    Symbology = AData.size() == 12 ? BARCODE_UPCA_CHK : BARCODE_UPCA;
  } else if (T == u"bcCode2_5_interleaved") {
    Symbology = BARCODE_C25INTER;
    if (!AllDigits(AData))
      Check = QStringLiteral("Interleaved 2 of 5 encodes digits only");
  } else if (T == u"bcCodeQR") {
    Symbology = BARCODE_QRCODE;
    R.Square = true;
    Option1 = AErrorLevel == u"ecM" ? 2 : AErrorLevel == u"ecQ" ? 3 : AErrorLevel == u"ecH" ? 4 : 1;
  } else {
    R.Error = QStringLiteral("Unsupported barcode type %1").arg(T);
    return R;
  }
  if (AData.isEmpty()) {
    R.Error = QStringLiteral("No data to encode");
    return R;
  }
  if (!Check.isEmpty()) {
    R.Error = Check;
    return R;
  }

  std::unique_ptr<zint_symbol, TZintDeleter> S(ZBarcode_Create());
  S->symbology = Symbology;
  S->input_mode = UNICODE_MODE;
  S->output_options |= BARCODE_QUIET_ZONES;
  S->show_hrt = AShowText ? 1 : 0;
  if (Option1 > 0)
    S->option_1 = Option1;
  const QByteArray Data = AData.toUtf8();
  const int Rc = ZBarcode_Encode_and_Buffer_Vector(
      S.get(), reinterpret_cast<const unsigned char *>(Data.constData()), int(Data.size()), 0);
  if (Rc >= ZINT_ERROR || !S->vector) {
    QString Msg = QString::fromUtf8(S->errtxt);
    // "Error 204: Invalid character in data" -> the reason only
    if (const int Colon = Msg.indexOf(QStringLiteral(": "));
        Msg.startsWith(QStringLiteral("Error")) && Colon > 0)
      Msg = Msg.mid(Colon + 2);
    R.Error = Msg.isEmpty() ? QStringLiteral("Cannot encode the data") : Msg;
    return R;
  }
  // zint's vector output draws one module as two units at scale 1.
  R.ModuleUnits = 2.0 * (S->scale > 0 ? double(S->scale) : 1.0);
  R.Width = S->vector->width;
  R.Height = S->vector->height;
  for (auto *Rect = S->vector->rectangles; Rect; Rect = Rect->next)
    R.Bars.emplace_back(Rect->x, Rect->y, Rect->width, Rect->height);
  for (auto *Str = S->vector->strings; Str; Str = Str->next)
    R.Texts.push_back({QPointF(Str->x, Str->y), Str->fsize, Str->halign,
                       QString::fromUtf8(reinterpret_cast<const char *>(Str->text), Str->length)});
  return R;
}

TfrxBarcodeDotLayout frxBarcodeDotLayout(const TfrxBarcodeSymbol &ASymbol, double ABoxStart,
                                         double ABoxLength, double ADpi, bool AReversed)
{
  TfrxBarcodeDotLayout L;
  if (!ASymbol.Ok() || ASymbol.ModuleUnits <= 0 || ADpi <= 0)
    return L;
  L.Modules = ASymbol.Modules();
  if (L.Modules <= 0)
    return L;
  // Only whole dots inside the box count: a bar may never reach past it.
  const double K = ADpi / 96.0, Eps = 1e-6;
  const int First = int(std::ceil(ABoxStart * K - Eps));
  const int End = int(std::floor((ABoxStart + ABoxLength) * K + Eps));
  const int Room = End - First;
  if (Room < L.Modules)
    return L;
  L.ModuleDots = Room / L.Modules;
  L.StartDot = First + (Room - L.ModuleDots * L.Modules) / 2;
  L.Bars.reserve(ASymbol.Bars.size());
  for (const QRectF &B : ASymbol.Bars) {
    const int Module = int(std::lround(B.x() / ASymbol.ModuleUnits));
    const int Width = std::max(1, int(std::lround(B.width() / ASymbol.ModuleUnits)));
    const int FromStart = AReversed ? L.Modules - Module - Width : Module;
    L.Bars.push_back({L.StartDot + FromStart * L.ModuleDots, Width * L.ModuleDots});
  }
  if (AReversed)
    std::reverse(L.Bars.begin(), L.Bars.end());
  return L;
}

TfrxBarcodeAxis frxBarcodeAxis(const QRectF &ARect, int ARotation)
{
  // Template rotations are counter-clockwise: at 90 degrees the symbol reads
  // from the bottom up, at 270 from the top down.
  switch (((ARotation % 360) + 360) % 360) {
  case 90:
    return {ARect.top(), ARect.height(), true, true};
  case 180:
    return {ARect.left(), ARect.width(), false, true};
  case 270:
    return {ARect.top(), ARect.height(), true, false};
  default:
    return {ARect.left(), ARect.width(), false, false};
  }
}

void frxDrawErrorBox(QPainter &P, const QRectF &ARect, const QString &AMessage)
{
  P.save();
  P.setPen(QPen(QColor(200, 0, 0), 1));
  P.setBrush(QColor(255, 235, 235));
  P.drawRect(ARect);
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(int(std::clamp(ARect.height() / 4, 6.0, 12.0)));
  P.setFont(F);
  P.setPen(QColor(200, 0, 0));
  P.drawText(ARect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
             QStringLiteral("Barcode error: %1").arg(AMessage));
  P.restore();
}

void frxDrawBarcode(QPainter &P, const QRectF &ARect, const TfrxBarcodeSymbol &ASymbol, int ARotation,
                    const QString &AFontName, double ADotsPerInch)
{
  // Work in a frame where the code reads left to right in a W x H box. An
  // upright code needs no frame of its own: every change of the painter's
  // transformation costs a PDF a graphics state of its own.
  const int Rot = ((ARotation % 360) + 360) % 360;
  QRectF Box = ARect;
  if (Rot) {
    P.save();
    P.translate(ARect.center());
    P.rotate(-Rot); // template rotations are counter-clockwise
    if (Rot == 90 || Rot == 270)
      Box = QRectF(-ARect.height() / 2, -ARect.width() / 2, ARect.height(), ARect.width());
    else
      Box = QRectF(-ARect.width() / 2, -ARect.height() / 2, ARect.width(), ARect.height());
  }
  const auto Done = qScopeGuard([&] {
    if (Rot)
      P.restore();
  });

  if (!ASymbol.Ok() || ASymbol.Width <= 0 || ASymbol.Height <= 0) {
    frxDrawErrorBox(P, Box, ASymbol.Error);
    return;
  }
  double Sx = Box.width() / ASymbol.Width, Sy = Box.height() / ASymbol.Height;
  double X0 = Box.left(), Y0 = Box.top();
  if (ASymbol.Square) {
    const double S = std::min(Sx, Sy);
    X0 += (Box.width() - ASymbol.Width * S) / 2;
    Y0 += (Box.height() - ASymbol.Height * S) / 2;
    Sx = Sy = S;
  } else if (ADotsPerInch > 0) {
    const TfrxBarcodeAxis A = frxBarcodeAxis(ARect, Rot);
    const TfrxBarcodeDotLayout L = frxBarcodeDotLayout(ASymbol, A.Start, A.Length, ADotsPerInch, A.Reversed);
    if (!L.Fits()) {
      frxDrawErrorBox(P, Box,
                      QStringLiteral("too narrow for %1 modules at %2 dpi").arg(L.Modules).arg(ADotsPerInch));
      return;
    }
    // The frame's x runs along the axis, forwards or backwards from the box's
    // centre (from the paper's edge when upright): place the symbol so that
    // its dots land where the layout put them.
    const double K = ADotsPerInch / 96.0;
    const double Centre = !Rot ? 0 : A.Vertical ? ARect.center().y() : ARect.center().x();
    Sx = L.ModuleDots / K / ASymbol.ModuleUnits;
    X0 = A.Reversed ? Centre - L.EndDot() / K : L.StartDot / K - Centre;
  }
  // All bars in one go: one path in a PDF rather than a graphics state per bar.
  // Crisp bar edges on bitmaps: grey fringes make narrow bars harder to read.
  // A PDF knows no anti-aliasing: there the hint is left alone. The brush is
  // put back: a PDF writes a brush into every graphics state that follows.
  const bool Pdf = P.paintEngine() && P.paintEngine()->type() == QPaintEngine::Pdf;
  const bool Antialiased = P.testRenderHint(QPainter::Antialiasing);
  const QBrush OldBrush = P.brush();
  const QPen OldPen = P.pen();
  if (!Pdf)
    P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  double BarsBottom = 0;
  std::vector<QRectF> Bars;
  Bars.reserve(ASymbol.Bars.size());
  for (const QRectF &B : ASymbol.Bars) {
    Bars.emplace_back(X0 + B.x() * Sx, Y0 + B.y() * Sy, B.width() * Sx, B.height() * Sy);
    BarsBottom = std::max(BarsBottom, B.bottom());
  }
  P.drawRects(Bars.data(), int(Bars.size()));
  P.setBrush(OldBrush);
  if (!Pdf)
    P.setRenderHint(QPainter::Antialiasing, Antialiased);
  if (!ASymbol.Texts.empty()) {
    // Bars stretch to the box; the text keeps its proportions and sits just
    // below the bars.
    const double Fs = std::min(Sx, Sy);
    QFont F(AFontName.isEmpty() ? QStringLiteral("Arial") : AFontName);
    F.setHintingPreference(QFont::PreferNoHinting);
    // Glyphs are filled with the pen's colour only: a solid black pen from
    // before (a frame's) draws them the same and is what the frame needs next.
    if (OldPen.style() == Qt::SolidLine && OldPen.brush() == QBrush(Qt::black))
      P.setPen(OldPen);
    else
      P.setPen(Qt::black);
    for (const auto &T : ASymbol.Texts) {
      // Fractional pixel sizes: a point size at the device's resolution.
      F.setPointSizeF(std::max(0.5, T.Size * Fs) * 72.0 / std::max(1, P.device()->logicalDpiY()));
      P.setFont(F);
      // Shaped once, for its width and its glyphs: the same glyphs at the
      // same places as drawText at the baseline, with the width rounded as
      // the painter's font metrics round it.
      QTextLayout Layout(T.Text, P.font());
      Layout.beginLayout();
      const QTextLine Line = Layout.createLine();
      Layout.endLayout();
      const double W = qRound(Line.naturalTextWidth());
      const double Baseline = Y0 + BarsBottom * Sy + (T.Pos.y() - BarsBottom) * Fs;
      double X = X0 + T.Pos.x() * Sx;
      if (T.Align == 0)
        X -= W / 2;
      else if (T.Align == 2)
        X -= W;
      for (const QGlyphRun &Run : Line.glyphRuns())
        P.drawGlyphRun(QPointF(X, Baseline - Line.ascent()), Run);
    }
  }
}
