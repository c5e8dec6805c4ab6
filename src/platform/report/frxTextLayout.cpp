#include "frxTextLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>
#include <cmath>

bool TfrxTextLayoutCache::Reproducible(const QFont &AFont, int AFlags, const QString &AText)
{
  // Underlines and strike-outs are drawn by drawText after each line, and
  // justification and length variants change the layout itself.
  return !AFont.underline() && !AFont.strikeOut() && !AFont.overline() && !(AFlags & Qt::AlignJustify) &&
         !(AFlags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs |
                     Qt::TextJustificationForced | Qt::TextDontClip | Qt::TextSingleLine)) &&
         !AText.contains(QChar(0x9c));
}

TfrxTextLayoutCache::TLayout TfrxTextLayoutCache::Layout(const QFont &AFont, const QSizeF &ABox, int AFlags,
                                                         const QString &AText)
{
  TLayout R;
  // What drawText does to the text before laying it out: carriage returns
  // and tabs are spaces, line feeds break lines.
  QString Text = AText;
  for (QChar &C : Text) {
    if (C == u'\r' || C == u'\t')
      C = u' ';
    else if (C == u'\n')
      C = QChar::LineSeparator;
  }
  if (Text.isEmpty())
    return R;
  const bool Wrap = AFlags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
  QTextLayout L(Text, AFont);
  QTextOption Opt;
  Opt.setTextDirection(Qt::LeftToRight);
  Opt.setAlignment(Qt::AlignLeft); // aligned below, line by line
  if (AFlags & Qt::TextWrapAnywhere)
    Opt.setWrapMode(QTextOption::WrapAnywhere);
  L.setTextOption(Opt);
  const QFontMetricsF Fm(AFont);
  const qreal LineWidth = Wrap ? std::max<qreal>(0, ABox.width()) : qreal(0x01000000);
  const qreal Leading = Fm.leading();
  qreal Height = -Leading, Width = 0;
  bool Rest = false; // text left over below the box
  L.beginLayout();
  for (;;) {
    QTextLine Line = L.createLine();
    if (!Line.isValid())
      break;
    Line.setLineWidth(LineWidth);
    Height += Leading;
    Height = std::ceil(Height); // lines on whole pixels
    Line.setPosition(QPointF(0, Height));
    Height += Line.ascent() + Line.descent();
    Width = std::max(Width, Line.naturalTextWidth());
    if (Height >= ABox.height()) {
      Rest = Line.textStart() + Line.textLength() < Text.size();
      break; // lines below the box are never seen
    }
  }
  L.endLayout();

  qreal YOff = 0;
  if (AFlags & Qt::AlignBottom)
    YOff = ABox.height() - Height;
  else if (AFlags & Qt::AlignVCenter)
    YOff = (ABox.height() - Height) / 2;
  qreal XOff = 0;
  if (AFlags & Qt::AlignRight)
    XOff = ABox.width() - Width;
  else if (AFlags & Qt::AlignHCenter)
    XOff = (ABox.width() - Width) / 2;
  // A text left over below the box still counts for drawText's vertical
  // alignment: such a text is left to drawText.
  R.ByDrawText = Rest;
  if (R.ByDrawText)
    return R;
  // drawText clips a text that reaches outside its box to the box.
  R.Clip = !QRectF(QPointF(0, 0), ABox).contains(QRectF(XOff, YOff, Width, Height));

  for (int I = 0; I < L.lineCount(); ++I) {
    const QTextLine Line = L.lineAt(I);
    const qreal Advance = Line.horizontalAdvance();
    qreal X = 0;
    if (AFlags & Qt::AlignRight)
      X = ABox.width() - Advance;
    else if (AFlags & Qt::AlignHCenter)
      X = (ABox.width() - Advance) / 2;
    R.Lines.push_back({QPointF(X, YOff), Line.glyphRuns()});
  }
  return R;
}

const QFont &TfrxTextLayoutCache::Font(const TfrxFont &AFont, int APixelHeight, int &AId)
{
  for (const TReportFont &F : FReportFonts)
    if (F.PixelHeight == APixelHeight && F.Font.Height == AFont.Height && F.Font.Style == AFont.Style &&
        F.Font.Name == AFont.Name) {
      AId = F.Id;
      return F.QtFont;
    }
  if (int(FReportFonts.size() + FFonts.size()) >= MaxFonts)
    Clear(); // the numbers of the layouts kept go with the fonts
  QFont F = AFont.ToQFont();
  if (APixelHeight > 0)
    F.setPixelSize(APixelHeight);
  AId = FNextFontId++;
  FReportFonts.push_back({AFont, APixelHeight, F, AId});
  return FReportFonts.back().QtFont;
}

int TfrxTextLayoutCache::SetFont(QPainter &P, const TfrxFont &AFont, int APixelHeight)
{
  int Id = -1;
  const QFont &F = Font(AFont, APixelHeight, Id);
  // A font set since (or another painter's) is no copy of the one kept.
  if (Id != FPainterFontId || !P.font().isCopyOf(FPainterFont)) {
    P.setFont(F);
    FPainterFont = P.font();
    FPainterFontId = Id;
  }
  return Id;
}

int TfrxTextLayoutCache::FontIdOf(const QFont &AFont)
{
  // Numbered apart from the report fonts: a painter's font is bound to its
  // device and never one of those.
  for (size_t I = 0; I < FFonts.size(); ++I)
    if (FFonts[I] == AFont)
      return -2 - int(I);
  if (int(FReportFonts.size() + FFonts.size()) >= MaxFonts)
    Clear();
  FFonts.push_back(AFont);
  return -1 - int(FFonts.size());
}

void TfrxTextLayoutCache::Draw(QPainter &P, const QRectF &ABox, int AFlags, const QString &AText, int AFontId)
{
  // The painter's font is bound to its device's resolution: lay out with that.
  const QFont &Font = P.font();
  if (!Reproducible(Font, AFlags, AText)) {
    P.drawText(ABox, AFlags, AText);
    return;
  }
  const int Dpi = P.device() ? P.device()->logicalDpiY() : 0;
  TKey Key{AText, AFontId >= 0 ? AFontId : FontIdOf(Font), Dpi, ABox.width(), ABox.height(), AFlags};
  auto It = FLayouts.constFind(Key);
  if (It == FLayouts.constEnd()) {
    if (FLayouts.size() >= MaxEntries)
      FLayouts.clear();
    It = FLayouts.insert(Key, Layout(Font, ABox.size(), AFlags, AText));
  }
  const TLayout &L = *It;
  // Clipped glyphs come out differently on bitmaps from drawText's; there a
  // text too big for its box is left to drawText. A PDF holds the same glyphs
  // at the same places inside the same clip either way (a piece count too
  // wide for its box on every label of a run).
  const bool Clip = L.Clip && !L.ByDrawText;
  if (L.ByDrawText || (Clip && (!P.paintEngine() || P.paintEngine()->type() != QPaintEngine::Pdf))) {
    P.drawText(ABox, AFlags, AText);
    return;
  }
  const auto DrawRuns = [&] {
    for (const TLayout::TLine &Line : L.Lines)
      for (const QGlyphRun &Run : Line.Runs)
        P.drawGlyphRun(ABox.topLeft() + Line.Offset, Run);
  };
  if (!Clip) {
    DrawRuns();
  } else if (FHasOuterClip && P.transform() == FOuterClipTransform) {
    // The box inside the outer clip is their intersection.
    P.setClipRect(FOuterClip.contains(ABox) ? ABox : ABox & FOuterClip, Qt::ReplaceClip);
    DrawRuns();
    P.setClipRect(FOuterClip, Qt::ReplaceClip);
  } else {
    P.save();
    P.setClipRect(ABox, Qt::IntersectClip);
    DrawRuns();
    P.restore();
  }
}
