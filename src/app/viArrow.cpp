/*
 * Paints an arrow for TviArrow: LineEnds picks the line's two points from the direction and the
 * control's size, paintEvent calls DrawArrow once for each end that carries a head, and DrawArrow
 * draws the line and fills the triangle that HeadTriangle works out. Every setter stores its value
 * and repaints at once. TviArrowEx only moves the points to the middle of the control before the
 * base drawing. fPoints is shared state: each DrawArrow overwrites it, so after a repaint it holds
 * the last head drawn.
 */
#include "viArrow.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

TviArrow::TviArrow(QWidget *AParent) : QWidget(AParent)
{
  resize(100, 60);
  // Painted over whatever lies beneath, like a graphic control.
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

void TviArrow::SetLineWidth(int AValue)
{
  // Values outside 1..65535 are dropped rather than cut down to fit the 16-bit field.
  if (AValue <= 0 || AValue > 0xFFFF)
    return;
  fLineWidth = std::uint16_t(AValue);
  update();
}

void TviArrow::SetThicknessRate(int AValue)
{
  if (AValue <= 0 || AValue > 0xFFFF)
    return;
  fArrowThicknessRate = std::uint16_t(AValue);
  update();
}

void TviArrow::SetHeadLengthRate(int AValue)
{
  if (AValue <= 0 || AValue > 0xFFFF)
    return;
  fArrowHeadLengthRate = std::uint16_t(AValue);
  update();
}

void TviArrow::SetArrowPosition(TArrowPosition AValue)
{
  fArrowPosition = AValue;
  update();
}

void TviArrow::SetArrowDirection(TArrowDirection AValue)
{
  fArrowDirection = AValue;
  update();
}

void TviArrow::SetColor(const QColor &AValue)
{
  fColor = AValue;
  update();
}

void TviArrow::LineEnds(TArrowDirection ADirection, const QSize &AClient, QPoint &AStart, QPoint &AEnd)
{
  // R and B are the width and height, one past the last pixel, which is why DrawArrow pulls a
  // right or bottom line in by one.
  const int L = 0, T = 0, R = AClient.width(), B = AClient.height();
  switch (ADirection) {
  case adTopToTop:
    AStart = {L, T}, AEnd = {R, T};
    break;
  case adTopToBottom:
    AStart = {L, T}, AEnd = {R, B};
    break;
  case adBottomToTop:
    AStart = {L, B}, AEnd = {R, T};
    break;
  case adBottomToBottom:
    AStart = {L, B}, AEnd = {R, B};
    break;
  case adLeftToLeft:
    AStart = {L, T}, AEnd = {L, B};
    break;
  case adRightToRight:
    AStart = {R, T}, AEnd = {R, B};
    break;
  }
}

// Examples: 2.5 becomes 2 and 3.5 becomes 4. For -0.5 the floor is -1 with a difference of 0.5,
// and fmod(-1, 2) is -1, not 0, so the answer is 0.
int TviArrow::RoundHalfEven(double AValue)
{
  const double F = std::floor(AValue);
  const double Diff = AValue - F;
  double R = F;
  if (Diff > 0.5)
    R = F + 1;
  else if (Diff == 0.5)
    R = std::fmod(F, 2.0) == 0 ? F : F + 1;
  return int(R);
}

TviArrow::THead TviArrow::HeadTriangle(QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip,
                                       int ALineWidth, int AThicknessRate, int AHeadLengthRate)
{
  // With the defaults (width 1, rates 10 and 2), W is 10, H is 20 and D is sqrt(25 + 400) ≈ 20.62.
  const double W = double(ALineWidth) * AThicknessRate; // head width
  const double H = double(AHeadLengthRate) * W;         // head length
  const double D = std::sqrt(W * W / 4 + H * H);        // tip to the back corners
  // A vertical line has no slope to divide by.
  double A = AStart.x() == AEnd.x()
                 ? std::numbers::pi / 2
                 : std::atan(double(AEnd.y() - AStart.y()) / double(AEnd.x() - AStart.x()));
  // Turning the angle by π points the head back along the line, so a head at the end point opens
  // towards the start.
  if (AReversed)
    A -= std::numbers::pi;
  // T is half the head's opening angle: atan(0.25) ≈ 0.245 rad for the defaults. On a level line
  // (A = 0) with its tip at (0, 0), the corners come out at D·cos T = 20 and ±D·sin T = ±5, that
  // is (20, 5) and (20, -5).
  const double T = std::atan(W / H / 2);
  return {ATip, ATip + QPoint(RoundHalfEven(D * std::cos(A + T)), RoundHalfEven(D * std::sin(A + T))),
          ATip + QPoint(RoundHalfEven(D * std::cos(A - T)), RoundHalfEven(D * std::sin(A - T)))};
}

void TviArrow::DrawArrow(QPainter &ACanvas, QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip)
{
  // Keeps a line on the right or bottom edge inside the control.
  if (fArrowDirection == adRightToRight) {
    // Only the line is pulled in; ATip keeps the point it was given.
    AStart.rx() -= 1;
    AEnd.rx() -= 1;
  } else if (fArrowDirection == adBottomToBottom) {
    AStart.ry() -= 1;
    AEnd.ry() -= 1;
  }
  fPoints =
      HeadTriangle(AStart, AEnd, AReversed, ATip, fLineWidth, fArrowThicknessRate, fArrowHeadLengthRate);
  // The round cap gives the line's ends a width of fLineWidth on each side of the tip.
  ACanvas.setPen(QPen(fColor, fLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  ACanvas.drawLine(AStart, AEnd);
  // Filled, then outlined edge by edge: the outline of a small polygon comes
  // out lopsided by a pixel, its edges drawn as lines do not.
  ACanvas.setPen(Qt::NoPen);
  ACanvas.setBrush(fColor);
  ACanvas.drawPolygon(QPolygon({fPoints[0], fPoints[1], fPoints[2]}));
  ACanvas.setPen(QPen(fColor, fLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (int I = 0; I < 3; ++I)
    ACanvas.drawLine(fPoints[I], fPoints[(I + 1) % 3]);
}

void TviArrow::paintEvent(QPaintEvent *AEvent)
{
  QWidget::paintEvent(AEvent);
  QPainter P(this);
  // Pixel-exact, as the head's corners are computed in whole pixels.
  P.setRenderHint(QPainter::Antialiasing, false);
  QPoint Start, End;
  LineEnds(fArrowDirection, size(), Start, End);
  // With apBoth the line is drawn twice, once per head, and fPoints ends up holding the end
  // point's head.
  if (fArrowPosition == apLeft || fArrowPosition == apBoth)
    DrawArrow(P, Start, End, false, Start);
  if (fArrowPosition == apRight || fArrowPosition == apBoth)
    DrawArrow(P, Start, End, true, End);
}

void TviArrow::enterEvent(QEnterEvent *AEvent)
{
  QWidget::enterEvent(AEvent);
  // The std::function callback runs first, then the Qt signal fires; both always run when set.
  if (OnMouseEnter)
    OnMouseEnter(this);
  emit MouseEnter(this);
}

void TviArrow::leaveEvent(QEvent *AEvent)
{
  QWidget::leaveEvent(AEvent);
  if (OnMouseLeave)
    OnMouseLeave(this);
  emit MouseLeave(this);
}

void TviArrowEx::DrawArrow(QPainter &ACanvas, QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip)
{
  switch (ArrowDirection()) {
  case adTopToTop:
  case adBottomToBottom:
    // The tip moves with the line, so the head stays on it at half height (integer division: a
    // height of 7 gives 3).
    AStart.setY(height() / 2);
    AEnd.setY(height() / 2);
    ATip.setY(height() / 2);
    break;
  case adLeftToLeft:
  case adRightToRight:
    AStart.setX(width() / 2);
    AEnd.setX(width() / 2);
    ATip.setX(width() / 2);
    break;
  default:
    break;
  }
  TviArrow::DrawArrow(ACanvas, AStart, AEnd, AReversed, ATip);
}
