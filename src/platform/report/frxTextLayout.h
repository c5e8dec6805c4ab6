#pragma once
// Text in a box laid out once and replayed. A label run draws the same
// captions (and often the same values) on every label; shaping them again
// for every label is most of the cost of a long run. The layout follows
// QPainter::drawText(rect, flags, text) line for line, so that text drawn from
// the cache lands on the same pixels as text drawn directly.
#include "frxClasses.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

class TfrxTextLayoutCache
{
public:
  // Draws AText in ABox with AFlags (Qt::Align*, Qt::TextWordWrap,
  // Qt::TextWrapAnywhere) in the painter's font and pen, as drawText does.
  // Texts the cache does not reproduce exactly (decorated fonts, justified
  // or multi-variant text, text cut at its box except on a PDF) go to
  // drawText itself.
  // AFontId: the painter's font was set from Font() with that number, so the
  // text is found without comparing fonts; -1: any font the painter has.
  void Draw(QPainter &P, const QRectF &ABox, int AFlags, const QString &AText, int AFontId = -1);
  // A report font (at APixelHeight pixels, 0: its own height) as a QFont, made
  // once per run; AId is its number for Draw. The reference holds until the
  // next call.
  const QFont &Font(const TfrxFont &AFont, int APixelHeight, int &AId);
  // Sets that font on the painter unless the painter still has it from the
  // last call (each setFont costs the painter a state change); answers its
  // number.
  int SetFont(QPainter &P, const TfrxFont &AFont, int APixelHeight);
  // The clip the painter holds while the cache draws (the paper, set by the
  // page's drawing in the painter's coordinates of then) and nothing more. A
  // text cut at its box then replaces it and puts it back: saving and
  // restoring the painter instead replays every clip into a PDF, a graphics
  // state each.
  void SetOuterClip(const QRectF &ARect, const QTransform &ATransform)
  {
    FOuterClip = ARect;
    FOuterClipTransform = ATransform;
    FHasOuterClip = true;
  }
  void ClearOuterClip() { FHasOuterClip = false; }
  int Size() const { return int(FLayouts.size()); }
  void Clear()
  {
    FLayouts.clear();
    FFonts.clear();
    FReportFonts.clear();
    FPainterFontId = -1;
  }
  // A run's distinct texts are few; a run of unique texts (every label a
  // different piece number) must not grow without end.
  static constexpr int MaxEntries = 256;

private:
  struct TKey
  {
    QString Text;
    int FontId = 0;
    int Dpi = 0; // of the device the font is bound to
    double Width = 0, Height = 0;
    int Flags = 0;
    bool operator==(const TKey &O) const
    {
      return Text == O.Text && FontId == O.FontId && Dpi == O.Dpi && Width == O.Width && Height == O.Height &&
             Flags == O.Flags;
    }
  };
  friend size_t qHash(const TKey &K, size_t ASeed)
  {
    return qHashMulti(ASeed, K.Text, K.FontId, K.Dpi, K.Width, K.Height, K.Flags);
  }
  struct TLayout
  {
    struct TLine
    {
      QPointF Offset; // from the box's top left corner
      QList<QGlyphRun> Runs;
    };
    std::vector<TLine> Lines;
    bool Clip = false;       // the text reaches outside the box: drawn clipped to it
    bool ByDrawText = false; // laid out only in part: left to drawText
  };
  QHash<TKey, TLayout> FLayouts;
  // Fonts by number: painters' fonts met by Draw (compared), and report fonts
  // made by Font(). A run has a handful.
  std::vector<QFont> FFonts;
  struct TReportFont
  {
    TfrxFont Font;
    int PixelHeight = 0;
    QFont QtFont;
    int Id = 0;
  };
  std::vector<TReportFont> FReportFonts;
  int FNextFontId = 0;
  QFont FPainterFont; // the painter's font as SetFont left it
  int FPainterFontId = -1;
  static constexpr int MaxFonts = 64;
  int FontIdOf(const QFont &AFont);
  QRectF FOuterClip;
  QTransform FOuterClipTransform;
  bool FHasOuterClip = false;

  static bool Reproducible(const QFont &AFont, int AFlags, const QString &AText);
  static TLayout Layout(const QFont &AFont, const QSizeF &ABox, int AFlags, const QString &AText);
};
