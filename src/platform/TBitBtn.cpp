#include "TBitBtn.h"

#include <QIcon>
#include <QPixmap>

void TBitBtn::SetGlyph(const QImage &AGlyph)
{
  FGlyph = AGlyph;
  UpdateIcon();
}

void TBitBtn::SetNumGlyphs(int AValue)
{
  FNumGlyphs = qMax(1, AValue);
  UpdateIcon();
}

void TBitBtn::UpdateIcon()
{
  if (FGlyph.isNull()) {
    setIcon(QIcon());
    return;
  }
  // The frames lie side by side: the first is the normal look, the second the
  // disabled one.
  const int W = FGlyph.width() / FNumGlyphs;
  QIcon Icon;
  Icon.addPixmap(QPixmap::fromImage(FGlyph.copy(0, 0, W, FGlyph.height())), QIcon::Normal);
  if (FNumGlyphs > 1)
    Icon.addPixmap(QPixmap::fromImage(FGlyph.copy(W, 0, W, FGlyph.height())), QIcon::Disabled);
  setIcon(Icon);
  setIconSize(QSize(W, FGlyph.height()));
}
