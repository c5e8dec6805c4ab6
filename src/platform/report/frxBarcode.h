#pragma once
// Barcodes through zint's vector output, drawn with QPainter so that they stay
// sharp at any resolution (PDF, 203/300 dpi label printers). Data a symbology
// cannot encode gives a visible error box with the reason instead of a wrong code.
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cmath>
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
  bool Square = false;    // two-dimensional: keep the aspect ratio
  double ModuleUnits = 2; // zint vector units per module
  bool Ok() const { return Error.isEmpty(); }
  // The width in modules, quiet zones included.
  int Modules() const { return int(std::lround(Width / ModuleUnits)); }
};

// Where a linear symbol's bars fall on an output device's grid of dots. Bars
// that are whole dots wide with edges on dot boundaries print at the widths the
// symbology asks for; a module of 5.2 dots prints as bars of 4, 5 or 6 dots.
struct TfrxBarcodeDotLayout
{
  struct TBar
  {
    int StartDot = 0; // from the paper's edge
    int Dots = 0;
  };
  int ModuleDots = 0;     // 0: not even one dot per module fits the box
  int Modules = 0;        // the symbol's width in modules, quiet zones included
  int StartDot = 0;       // the symbol's first dot (its leading quiet zone) from the paper's edge
  std::vector<TBar> Bars; // in the order they lie on the paper
  bool Fits() const { return ModuleDots > 0; }
  int EndDot() const { return StartDot + Modules * ModuleDots; }
};

// The largest whole-dot module with which the symbol, quiet zones included,
// lies inside the box, and the symbol centred on whole dots in it. ABoxStart
// and ABoxLength are report units along the axis the symbol reads on, measured
// from the paper's edge; ADpi is the device's dots per inch. AReversed: the
// symbol's start lies at the far end of the box (rotated by 180 or 90 degrees).
TfrxBarcodeDotLayout frxBarcodeDotLayout(const TfrxBarcodeSymbol &ASymbol, double ABoxStart,
                                         double ABoxLength, double ADpi, bool AReversed = false);
// The axis a symbol rotated by ARotation degrees reads on: the box's start and
// length along it in report units and whether the symbol runs backwards.
struct TfrxBarcodeAxis
{
  double Start = 0, Length = 0;
  bool Vertical = false, Reversed = false;
};
TfrxBarcodeAxis frxBarcodeAxis(const QRectF &ARect, int ARotation);

// ABarType is the template's name (bcCode128, bcCode128A/B/C, bcCode39,
// bcCodeEAN13, bcCodeEAN8, bcCodeUPC_A, bcCode2_5_interleaved, bcCodeQR, ...).
TfrxBarcodeSymbol frxEncodeBarcode(const QString &ABarType, const QString &AData, bool AShowText,
                                   const QString &AErrorLevel = QStringLiteral("ecL"));

// Draws into ARect (report units from the paper's top left corner), rotated by
// ARotation degrees (0, 90, 180, 270). With ADotsPerInch above 0 a linear
// symbol's modules are whole dots of a device of that resolution
// (frxBarcodeDotLayout); a symbol that does not fit then shows the error box.
// Without it the symbol is stretched to the box (screen previews).
void frxDrawBarcode(QPainter &P, const QRectF &ARect, const TfrxBarcodeSymbol &ASymbol, int ARotation,
                    const QString &AFontName, double ADotsPerInch = 0);
// The box drawn in place of a code that could not be made.
void frxDrawErrorBox(QPainter &P, const QRectF &ARect, const QString &AMessage);
