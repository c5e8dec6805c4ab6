#include "frxRender.h"

#include "SysExceptions.h"
#include "frxBarcode.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QScopeGuard>
#include <QSet>
#include <cmath>

namespace {
Qt::PenStyle PenStyle(const QString &AStyle)
{
  if (AStyle == u"fsDash")
    return Qt::DashLine;
  if (AStyle == u"fsDot")
    return Qt::DotLine;
  if (AStyle == u"fsDashDot")
    return Qt::DashDotLine;
  if (AStyle == u"fsDashDotDot")
    return Qt::DashDotDotLine;
  return Qt::SolidLine;
}

QPen FramePen(const TfrxFrame &F)
{
  QColor C = frxColor(F.Color);
  if (!C.isValid())
    C = Qt::black;
  QPen Pen(C, F.Width, PenStyle(F.Style));
  Pen.setCapStyle(Qt::SquareCap);
  return Pen;
}

// The pen of the frame drawn last, made once: setting the same pen again is
// recognised by the painter without comparing pens.
class TFramePen
{
public:
  const QPen &For(const TfrxFrame &F)
  {
    if (!FMade || F.Width != FWidth || F.Color != FColor || F.Style != FStyle) {
      FPen = FramePen(F);
      FWidth = F.Width;
      FColor = F.Color;
      FStyle = F.Style;
      FMade = true;
    }
    return FPen;
  }

private:
  QPen FPen;
  double FWidth = 0;
  qint64 FColor = 0;
  QString FStyle;
  bool FMade = false;
};

void DrawFrame(QPainter &P, const QRectF &R, const TfrxFrame &F, TFramePen &APen)
{
  if (!F.Typ)
    return;
  P.setPen(APen.For(F));
  if (F.Typ & ftLeft)
    P.drawLine(R.topLeft(), R.bottomLeft());
  if (F.Typ & ftRight)
    P.drawLine(R.topRight(), R.bottomRight());
  if (F.Typ & ftTop)
    P.drawLine(R.topLeft(), R.topRight());
  if (F.Typ & ftBottom)
    P.drawLine(R.bottomLeft(), R.bottomRight());
}

void Fill(QPainter &P, const QRectF &R, qint64 AColor)
{
  const QColor C = frxColor(AColor);
  if (C.isValid())
    P.fillRect(R, C);
}

void DrawMemo(QPainter &P, const TfrxMemoView &M, const TfrxPreparedObject &O, TfrxTextLayoutCache &ACache,
              TFramePen &APen)
{
  const QRectF &R = O.Rect;
  Fill(P, R, M.FillColor);
  if (!O.Text.isEmpty()) {
    // Font and pen are set by every object that draws with them (the font
    // unless the painter still has it); only a rotation is undone afterwards. drawText clips to its box only
    // when the text does not fit; a clip of our own on every memo would cost a quarter of a label sheet's PDF
    // size.
    const int FontId = ACache.SetFont(P, M.Font, O.FontHeight);
    // Text is filled with the pen's colour only: a solid pen of that colour
    // (a frame's) draws it the same, and a PDF then needs no new pen.
    QColor Ink = frxColor(M.Font.Color);
    if (!Ink.isValid())
      Ink = Qt::black;
    const QPen &Cur = P.pen();
    if (Cur.style() != Qt::SolidLine || Cur.brush().style() != Qt::SolidPattern || Cur.color() != Ink ||
        !Cur.brush().transform().isIdentity())
      P.setPen(Ink);
    int Flags = 0;
    if (M.HAlign == u"haRight")
      Flags |= Qt::AlignRight;
    else if (M.HAlign == u"haCenter")
      Flags |= Qt::AlignHCenter;
    else if (M.HAlign == u"haBlock")
      Flags |= Qt::AlignJustify;
    else
      Flags |= Qt::AlignLeft;
    if (M.VAlign == u"vaBottom")
      Flags |= Qt::AlignBottom;
    else if (M.VAlign == u"vaCenter")
      Flags |= Qt::AlignVCenter;
    else
      Flags |= Qt::AlignTop;
    if (M.WordWrap || O.Wrap)
      Flags |= Qt::TextWordWrap;
    if (O.Wrap)
      Flags |= Qt::TextWrapAnywhere; // a word longer than the box breaks rather than being cut
    QRectF Box = R;
    const int Rot = ((M.Rotation % 360) + 360) % 360;
    if (Rot) {
      P.save();
      P.translate(R.center());
      P.rotate(-Rot);
      Box = (Rot == 90 || Rot == 270) ? QRectF(-R.height() / 2, -R.width() / 2, R.height(), R.width())
                                      : QRectF(-R.width() / 2, -R.height() / 2, R.width(), R.height());
    }
    ACache.Draw(P, Box.adjusted(M.GapX, M.GapY, -M.GapX, -M.GapY), Flags, O.Text, FontId);
    if (Rot)
      P.restore();
  }
  DrawFrame(P, R, M.Frame, APen);
}

void DrawPicture(QPainter &P, const TfrxPictureView &V, const TfrxPreparedObject &O, TFramePen &APen)
{
  const QRectF &R = O.Rect;
  Fill(P, R, V.FillColor);
  if (!O.Picture.isNull()) {
    const QSizeF Img = O.Picture.size();
    QRectF Target;
    if (V.Stretched) {
      QSizeF S = R.size();
      if (V.KeepAspectRatio)
        S = Img.scaled(R.size(), Qt::KeepAspectRatio);
      Target = QRectF(R.topLeft(), S);
    } else {
      Target = QRectF(R.topLeft(), Img); // one picture pixel per report unit
    }
    if (V.Center)
      Target.moveCenter(R.center());
    P.save();
    P.setClipRect(R, Qt::IntersectClip);
    P.setRenderHint(QPainter::SmoothPixmapTransform);
    P.drawImage(Target, O.Picture);
    P.restore();
  }
  DrawFrame(P, R, V.Frame, APen);
}

void DrawShape(QPainter &P, const TfrxShapeView &S, const TfrxPreparedObject &O, TFramePen &APen)
{
  const QRectF &R = O.Rect;
  // Pen and brush are set by every object that draws with them: nothing to
  // undo afterwards (which would cost a PDF a state change of its own).
  P.setPen(APen.For(S.Frame));
  const QColor C = frxColor(S.FillColor);
  P.setBrush(C.isValid() ? QBrush(C) : QBrush(Qt::NoBrush));
  if (S.Shape == u"skEllipse")
    P.drawEllipse(R);
  else if (S.Shape == u"skRoundRectangle")
    P.drawRoundedRect(R, std::min(R.width(), R.height()) / 8, std::min(R.width(), R.height()) / 8);
  else if (S.Shape == u"skTriangle")
    P.drawPolygon(QPolygonF({QPointF(R.center().x(), R.top()), R.bottomRight(), R.bottomLeft()}));
  else if (S.Shape == u"skDiamond")
    P.drawPolygon(QPolygonF({QPointF(R.center().x(), R.top()), QPointF(R.right(), R.center().y()),
                             QPointF(R.center().x(), R.bottom()), QPointF(R.left(), R.center().y())}));
  else if (S.Shape == u"skDiagonal1")
    P.drawLine(R.bottomLeft(), R.topRight());
  else if (S.Shape == u"skDiagonal2")
    P.drawLine(R.topLeft(), R.bottomRight());
  else
    P.drawRect(R);
}

void DrawLine(QPainter &P, const TfrxLineView &L, const TfrxPreparedObject &O, TFramePen &APen)
{
  P.setPen(APen.For(L.Frame));
  P.drawLine(O.Rect.topLeft(), O.Rect.topLeft() + QPointF(O.Rect.width(), O.Rect.height()));
}
} // namespace

namespace {
void CheckDotGrid(const TfrxBarCodeView &B, const QRectF &ARect, const TfrxBarcodeSymbol &S, double ADpi);
}

void frxDrawPage(QPainter &P, const TfrxPreparedPage &APage, double ABarcodeDpi,
                 TfrxTextLayoutCache *ATextCache)
{
  TfrxTextLayoutCache PageCache;
  TfrxTextLayoutCache &Texts = ATextCache ? *ATextCache : PageCache;
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setRenderHint(QPainter::TextAntialiasing, true);
  const bool OuterClip = P.hasClipping();
  const QRectF Paper(0, 0, APage.WidthUnits(), APage.HeightUnits());
  P.setClipRect(Paper, Qt::IntersectClip);
  if (!OuterClip)
    Texts.SetOuterClip(Paper, P.transform());
  const auto ClipDone = qScopeGuard([&Texts] { Texts.ClearOuterClip(); });
  TFramePen Pen;
  for (const TfrxPreparedObject &O : APage.Objects) {
    const TfrxView *V = O.View;
    if (auto *M = dynamic_cast<const TfrxMemoView *>(V))
      DrawMemo(P, *M, O, Texts, Pen);
    else if (auto *Pic = dynamic_cast<const TfrxPictureView *>(V))
      DrawPicture(P, *Pic, O, Pen);
    else if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V)) {
      Fill(P, O.Rect, B->FillColor);
      TfrxBarcodeSymbol Encoded;
      const TfrxBarcodeSymbol &S =
          O.Symbol ? *O.Symbol : (Encoded = frxEncodeBarcode(B->BarType, O.Text, B->ShowText, B->ErrorLevel));
      CheckDotGrid(*B, O.Rect, S, ABarcodeDpi);
      frxDrawBarcode(P, O.Rect, S, B->Rotation, B->Font.Name, ABarcodeDpi);
      DrawFrame(P, O.Rect, B->Frame, Pen);
    } else if (auto *S = dynamic_cast<const TfrxShapeView *>(V))
      DrawShape(P, *S, O, Pen);
    else if (auto *L = dynamic_cast<const TfrxLineView *>(V))
      DrawLine(P, *L, O, Pen);
  }
  P.restore();
}

void frxDrawPage(QPainter &P, const TfrxPreparedPage &APage, double ADpiX, double ADpiY, double ABarcodeDpi,
                 TfrxTextLayoutCache *ATextCache)
{
  P.save();
  P.scale(ADpiX / 96.0, ADpiY / 96.0);
  frxDrawPage(P, APage, ABarcodeDpi, ATextCache);
  P.restore();
}

int frxShrunkFontHeight(const TfrxMemoView &AMemo, const QString &AText, const QSizeF &ABox, bool &AWrap)
{
  AWrap = false;
  const int Rot = ((AMemo.Rotation % 360) + 360) % 360;
  // A margin for rounding between the layout's font and the output's.
  const double Room = ((Rot == 90 || Rot == 270) ? ABox.height() : ABox.width()) - 2 * AMemo.GapX - 0.5;
  QFont F = AMemo.Font.ToQFont();
  const int Own = F.pixelSize();
  const int Floor = std::max(1, int(std::ceil(AMemo.AutoShrinkMinSize * 96.0 / 72.0 - 1e-9)));
  const QStringList Lines = QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  auto Fits = [&](int AHeight) {
    F.setPixelSize(AHeight);
    const QFontMetricsF Fm(F);
    for (const QString &L : Lines)
      if (Fm.horizontalAdvance(L) > Room)
        return false;
    return true;
  };
  if (Fits(Own))
    return Own;
  if (Own <= Floor) {
    AWrap = true;
    return Own;
  }
  // Text width grows with the font size: the largest size that fits lies
  // between the floor and the memo's own.
  int Lo = Floor, Hi = Own - 1;
  if (!Fits(Lo)) {
    AWrap = true;
    return Floor;
  }
  while (Lo < Hi) {
    const int Mid = (Lo + Hi + 1) / 2;
    if (Fits(Mid))
      Lo = Mid;
    else
      Hi = Mid - 1;
  }
  return Lo;
}

namespace {
// Raises when the symbol's modules cannot be whole dots of a device of ADpi
// inside the object's box.
void CheckDotGrid(const TfrxBarCodeView &B, const QRectF &ARect, const TfrxBarcodeSymbol &S, double ADpi)
{
  if (ADpi <= 0 || !S.Ok() || S.Square)
    return;
  const TfrxBarcodeAxis A = frxBarcodeAxis(ARect, B.Rotation);
  if (!frxBarcodeDotLayout(S, A.Start, A.Length, ADpi, A.Reversed).Fits())
    throw Exception(QStringLiteral("The barcode \"%1\" does not fit its box at %2 dpi: its %3 modules, quiet "
                                   "zones included, need at least %3 dots, and the box is %4 dots long. "
                                   "Make the box wider or the data shorter.")
                        .arg(B.Name)
                        .arg(ADpi)
                        .arg(S.Modules())
                        .arg(int(std::floor(A.Length * ADpi / 96.0 + 1e-6))));
}
} // namespace

void frxCheckBarcodesFit(const std::vector<TfrxPreparedPage> &APages, double ADpi)
{
  if (ADpi <= 0)
    return;
  for (const TfrxPreparedPage &Page : APages)
    for (const TfrxPreparedObject &O : Page.Objects)
      if (auto *B = dynamic_cast<const TfrxBarCodeView *>(O.View); B && !O.Text.isEmpty())
        CheckDotGrid(*B, O.Rect, frxEncodeBarcode(B->BarType, O.Text, B->ShowText, B->ErrorLevel), ADpi);
}
