#pragma once
// Barcodes through zint's vector output, drawn with QPainter so that they stay
// sharp at any resolution (PDF, 203/300 dpi label printers). Data a symbology
// cannot encode gives a visible error box with the reason instead of a wrong code.
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

struct TfrxBarcodeSymbol
{
  QString Error;                // empty when encoded
  double Width = 0, Height = 0; // zint vector units, quiet zones and text included
  std::vector<QRectF> Bars;
  struct TText
  {
    QPointF Pos; // baseline point; Align says which end of the text it is
    double Size = 0;
    int Align = 0; // 0 centre, 1 left, 2 right
    QString Text;
  };
  std::vector<TText> Texts;
  bool Square = false; // two-dimensional: keep the aspect ratio
  bool Ok() const { return Error.isEmpty(); }
};

// ABarType is the template's name (bcCode128, bcCode128A/B/C, bcCode39,
// bcCodeEAN13, bcCodeEAN8, bcCodeUPC_A, bcCode2_5_interleaved, bcCodeQR, ...).
TfrxBarcodeSymbol frxEncodeBarcode(const QString &ABarType, const QString &AData, bool AShowText,
                                   const QString &AErrorLevel = QStringLiteral("ecL"));

// Draws into ARect (report units), rotated by ARotation degrees (0, 90, 180, 270).
void frxDrawBarcode(QPainter &P, const QRectF &ARect, const TfrxBarcodeSymbol &ASymbol, int ARotation,
                    const QString &AFontName);
// The box drawn in place of a code that could not be made.
void frxDrawErrorBox(QPainter &P, const QRectF &ARect, const QString &AMessage);
