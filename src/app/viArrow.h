#pragma once
// A small painted control that draws a straight line with a filled triangular
// head at one or both ends, in the control's colour. TviArrow draws along an
// edge or a diagonal of its bounds; TviArrowEx draws horizontal and vertical
// arrows through the middle of its bounds, which is what an illustration with
// dimension marks needs.
#include <QColor>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

class TviArrow : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(int LineWidth READ LineWidth WRITE SetLineWidth)
  Q_PROPERTY(int ThicknessRate READ ThicknessRate WRITE SetThicknessRate)
  Q_PROPERTY(int HeadLengthRate READ HeadLengthRate WRITE SetHeadLengthRate)
  Q_PROPERTY(TArrowPosition ArrowPosition READ ArrowPosition WRITE SetArrowPosition)
  Q_PROPERTY(TArrowDirection ArrowDirection READ ArrowDirection WRITE SetArrowDirection)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
  // Which ends carry a head: apLeft the start point, apRight the end point.
  enum TArrowPosition
  {
    apLeft,
    apRight,
    apBoth
  };
  Q_ENUM(TArrowPosition)
  // Which line of the bounds is drawn (start → end).
  enum TArrowDirection
  {
    adTopToTop,       // (L, T) → (R, T)
    adTopToBottom,    // (L, T) → (R, B)
    adBottomToTop,    // (L, B) → (R, T)
    adBottomToBottom, // (L, B) → (R, B)
    adLeftToLeft,     // (L, T) → (L, B)
    adRightToRight    // (R, T) → (R, B)
  };
  Q_ENUM(TArrowDirection)
  using TNotifyEvent = std::function<void(QObject *Sender)>;
  using THead = std::array<QPoint, 3>;

  explicit TviArrow(QWidget *AParent = nullptr);

  int LineWidth() const { return fLineWidth; }
  int ThicknessRate() const { return fArrowThicknessRate; }
  int HeadLengthRate() const { return fArrowHeadLengthRate; }
  TArrowPosition ArrowPosition() const { return fArrowPosition; }
  TArrowDirection ArrowDirection() const { return fArrowDirection; }
  QColor Color() const { return fColor; }
  // A value of 0 would make the line or the head vanish: it is ignored.
  void SetLineWidth(int AValue);
  void SetThicknessRate(int AValue);
  void SetHeadLengthRate(int AValue);
  void SetArrowPosition(TArrowPosition AValue);
  void SetArrowDirection(TArrowDirection AValue);
  void SetColor(const QColor &AValue);

  // The head triangle of the last head drawn.
  const THead &Points() const { return fPoints; }

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The start and end of the line for a direction in a client rectangle whose
  // right and bottom are its width and height.
  static void LineEnds(TArrowDirection ADirection, const QSize &AClient, QPoint &AStart, QPoint &AEnd);
  // The head triangle with its tip at ATip for a line from AStart to AEnd;
  // AReversed turns it round (the head at the end point).
  static THead HeadTriangle(QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip, int ALineWidth,
                            int AThicknessRate, int AHeadLengthRate);
  // To the nearest integer, a half to the even neighbour.
  static int RoundHalfEven(double AValue);

signals:
  void MouseEnter(QObject *Sender);
  void MouseLeave(QObject *Sender);

protected:
  // Draws the line and one head.
  virtual void DrawArrow(QPainter &ACanvas, QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip);

  void paintEvent(QPaintEvent *AEvent) override;
  void enterEvent(QEnterEvent *AEvent) override;
  void leaveEvent(QEvent *AEvent) override;

private:
  std::uint16_t fLineWidth = 1;
  std::uint16_t fArrowThicknessRate = 10;
  std::uint16_t fArrowHeadLengthRate = 2;
  TArrowPosition fArrowPosition = apBoth;
  TArrowDirection fArrowDirection = adTopToBottom;
  THead fPoints{};
  QColor fColor = Qt::black;
};

class TviArrowEx : public TviArrow
{
  Q_OBJECT
public:
  explicit TviArrowEx(QWidget *AParent = nullptr) : TviArrow(AParent) {}

protected:
  // Horizontal arrows run through the middle height, vertical ones through
  // the middle width; diagonals are drawn as by TviArrow.
  void DrawArrow(QPainter &ACanvas, QPoint AStart, QPoint AEnd, bool AReversed, QPoint ATip) override;
};
