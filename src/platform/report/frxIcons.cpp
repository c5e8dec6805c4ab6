/*
 * Supplies toolbar icons. Navigation, close, save and delete come from the application style;
 * every other kind is painted by Draw. Draw works on a 32-unit square, and frxIcon renders that
 * drawing into 16, 24 and 32 pixel pixmaps by scaling the painter. Magnifier and Sheet are shared
 * pieces that leave their own pen and brush set on the painter, so code drawn after them sets its
 * own again where it needs different ones.
 */
#include "frxIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {
const QColor Ink(0x33, 0x44, 0x55);
const QColor Accent(0x2a, 0x6f, 0xb8);

QIcon Standard(QStyle::StandardPixmap APixmap)
{
  // Needs a running QApplication, since the icon comes from its current style.
  return QApplication::style()->standardIcon(APixmap);
}

// The lens spans 4..20 and the handle runs from 19 to 27. An empty ASign draws no sign, "+" draws
// both bars, and any other non-empty sign draws only the horizontal bar.
void Magnifier(QPainter &P, const QString &ASign)
{
  P.setPen(QPen(Ink, 2.2));
  P.setBrush(QColor(0xe8, 0xf1, 0xfb));
  P.drawEllipse(QRectF(4, 4, 16, 16));
  P.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(19, 19), QPointF(27, 27));
  P.setPen(QPen(Accent, 2.4));
  if (!ASign.isEmpty()) {
    P.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (ASign == u"+")
      P.drawLine(QPointF(12, 8), QPointF(12, 16));
  }
}

// Leaves the ink pen and white brush on the painter; later steps either reuse them or replace
// them.
void Sheet(QPainter &P, const QRectF &R)
{
  P.setPen(QPen(Ink, 1.5));
  P.setBrush(Qt::white);
  P.drawRect(R);
}

// Coordinates are on the 32-unit grid. Kinds taken from the style reach the default case and draw
// nothing.
void Draw(QPainter &P, TfrxIconKind AKind)
{
  switch (AKind) {
  case icPrint:
    Sheet(P, QRectF(9, 3, 14, 10));
    P.setBrush(QColor(0xb8, 0xc4, 0xd0));
    P.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
    // The second sheet overlaps the printer body and reads as paper coming out; the two lines on
    // it are its text.
    Sheet(P, QRectF(9, 19, 14, 10));
    P.setPen(QPen(Ink, 1));
    P.drawLine(QPointF(11, 23), QPointF(21, 23));
    P.drawLine(QPointF(11, 26), QPointF(19, 26));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x3c, 0xb3, 0x4a));
    P.drawEllipse(QRectF(24, 14, 3, 3));
    break;
  case icZoomIn:
    Magnifier(P, QStringLiteral("+"));
    break;
  case icZoomOut:
    Magnifier(P, QStringLiteral("-"));
    break;
  case icFitPage:
    Sheet(P, QRectF(8, 3, 16, 26));
    P.setPen(QPen(Accent, 2));
    P.drawLine(QPointF(12, 8), QPointF(20, 8));
    P.drawLine(QPointF(12, 24), QPointF(20, 24));
    P.drawLine(QPointF(16, 8), QPointF(16, 24));
    break;
  case icFitWidth:
    Sheet(P, QRectF(4, 6, 24, 20));
    P.setPen(QPen(Accent, 2));
    P.drawLine(QPointF(7, 16), QPointF(25, 16));
    P.drawLine(QPointF(7, 16), QPointF(11, 12));
    P.drawLine(QPointF(7, 16), QPointF(11, 20));
    P.drawLine(QPointF(25, 16), QPointF(21, 12));
    P.drawLine(QPointF(25, 16), QPointF(21, 20));
    break;
  case icExportPdf:
  case icExportImage: {
    Sheet(P, QRectF(6, 2, 20, 27));
    P.setPen(Qt::NoPen);
    // Both export kinds share the sheet and band; only the band colour and the label depend on the
    // kind.
    P.setBrush(AKind == icExportPdf ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x8b, 0x57));
    P.drawRect(QRectF(3, 17, 26, 10));
    // The pen colour is also the text colour for drawText.
    P.setPen(Qt::white);
    QFont F = P.font();
    F.setPixelSize(8);
    F.setBold(true);
    P.setFont(F);
    P.drawText(QRectF(3, 17, 26, 10), Qt::AlignCenter,
               AKind == icExportPdf ? QStringLiteral("PDF") : QStringLiteral("PNG"));
    break;
  }
  case icPreview:
    Sheet(P, QRectF(4, 2, 18, 24));
    P.setPen(QPen(QColor(0x99, 0xa5, 0xb1), 1));
    for (int Y = 7; Y <= 15; Y += 4)
      P.drawLine(QPointF(7, Y), QPointF(19, Y));
    // The magnifier's grid shrinks to 24 units and is offset by 8, so its lens lands at 11..23
    // over the page. The transform is not undone because the painter ends after Draw.
    P.translate(8, 8);
    P.scale(0.75, 0.75);
    Magnifier(P, QString());
    break;
  case icUndo:
  case icRedo: {
    if (AKind == icRedo) {
      // translate then scale(-1, 1) maps x to 32 - x, so the undo arrow's tip at (3, 7) ends up at
      // (29, 7).
      P.translate(32, 0);
      P.scale(-1, 1);
    }
    QPainterPath Path;
    Path.moveTo(9, 13);
    Path.cubicTo(14, 6, 28, 8, 26, 20);
    Path.cubicTo(25, 24, 22, 26, 19, 27);
    P.setPen(QPen(Accent, 3, Qt::SolidLine, Qt::RoundCap));
    P.setBrush(Qt::NoBrush);
    P.drawPath(Path);
    P.setPen(Qt::NoPen);
    P.setBrush(Accent);
    P.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(13, 7), QPointF(6, 17)}));
    break;
  }
  case icMemo:
    Sheet(P, QRectF(3, 5, 26, 22));
    P.setPen(Accent);
    {
      QFont F = P.font();
      F.setPixelSize(17);
      F.setBold(true);
      F.setFamily(QStringLiteral("Liberation Serif"));
      P.setFont(F);
    }
    P.drawText(QRectF(3, 5, 26, 22), Qt::AlignCenter, QStringLiteral("A"));
    break;
  case icPicture:
    Sheet(P, QRectF(3, 5, 26, 22));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x4c, 0xa3, 0x4f));
    P.drawPolygon(
        QPolygonF({QPointF(5, 25), QPointF(13, 13), QPointF(19, 21), QPointF(22, 17), QPointF(27, 25)}));
    P.setBrush(QColor(0xf2, 0xb1, 0x2c));
    P.drawEllipse(QRectF(20, 8, 5, 5));
    break;
  case icBarcode: {
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    // Even indexes are bars and odd ones are gaps, with 0.6 added after each. The last bar starts
    // at 4 + 17 + 6 = 27 and ends at 28, inside the grid.
    const int W[] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1, 2};
    double X = 4;
    for (int I = 0; I < 12; ++I) {
      if (I % 2 == 0)
        P.drawRect(QRectF(X, 5, W[I], 22));
      X += W[I] + 0.6;
    }
    break;
  }
  case icLine:
    P.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(5, 27), QPointF(27, 5));
    break;
  case icShape:
    P.setPen(QPen(Ink, 2));
    P.setBrush(QColor(0xe8, 0xf1, 0xfb));
    P.drawRect(QRectF(4, 9, 16, 16));
    P.setBrush(QColor(0xfd, 0xe8, 0xc8));
    P.drawEllipse(QRectF(13, 4, 15, 15));
    break;
  case icPageSetup:
    Sheet(P, QRectF(6, 2, 20, 28));
    P.setPen(QPen(Accent, 1, Qt::DashLine));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(9, 5, 14, 22));
    break;
  case icCopy:
    Sheet(P, QRectF(4, 3, 16, 20));
    Sheet(P, QRectF(12, 9, 16, 20));
    break;
  case icPaste:
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(QColor(0xc8, 0xa0, 0x6e));
    P.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
    P.setBrush(QColor(0xb8, 0xc4, 0xd0));
    P.drawRect(QRectF(9, 2, 10, 6));
    Sheet(P, QRectF(13, 12, 15, 18));
    break;
  case icCut:
    P.setPen(QPen(Ink, 2));
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(QRectF(4, 20, 8, 8));
    P.drawEllipse(QRectF(20, 20, 8, 8));
    P.drawLine(QPointF(10, 21), QPointF(22, 3));
    P.drawLine(QPointF(22, 21), QPointF(10, 3));
    break;
  case icGrid:
    P.setPen(QPen(QColor(0x88, 0x99, 0xaa), 1));
    // Draws five lines each way, at 4, 10, 16, 22 and 28.
    for (int I = 4; I <= 28; I += 6) {
      P.drawLine(QPointF(I, 4), QPointF(I, 28));
      P.drawLine(QPointF(4, I), QPointF(28, I));
    }
    break;
  default:
    break;
  }
}
} // namespace

QIcon frxIcon(TfrxIconKind AKind)
{
  // Style icons return at once and skip the drawn pixmaps.
  switch (AKind) {
  case icFirst:
    return Standard(QStyle::SP_MediaSkipBackward);
  case icPrior:
    return Standard(QStyle::SP_MediaSeekBackward);
  case icNext:
    return Standard(QStyle::SP_MediaSeekForward);
  case icLast:
    return Standard(QStyle::SP_MediaSkipForward);
  case icClose:
    return Standard(QStyle::SP_DialogCloseButton);
  case icSave:
    return Standard(QStyle::SP_DialogSaveButton);
  case icDelete:
    return Standard(QStyle::SP_TrashIcon);
  default:
    break;
  }
  QIcon Icon;
  // Each size is drawn from the same 32-unit picture, and QIcon picks the closest size when it
  // paints.
  for (int Size : {16, 24, 32}) {
    QPixmap Pm(Size, Size);
    // A new QPixmap's content is undefined, so it is cleared to transparent before drawing.
    Pm.fill(Qt::transparent);
    QPainter P(&Pm);
    P.setRenderHint(QPainter::Antialiasing);
    // At 16 px the factor is 0.5, so the point (27, 27) lands on (13.5, 13.5).
    P.scale(Size / 32.0, Size / 32.0);
    Draw(P, AKind);
    // The painter is ended before the pixmap is handed to the icon, so nothing still paints on it.
    P.end();
    Icon.addPixmap(Pm);
  }
  return Icon;
}
