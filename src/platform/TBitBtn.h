#pragma once
// A push button with a glyph of one or two frames (the second frame is the
// disabled look), as the common helpers put glyphs on buttons.
#include <QImage>
#include <QPushButton>

#include "IFormControl.h"

// Left and Right do not move the focus from a bitmap button.
class TBitBtn : public QPushButton, public IFormControl
{
  Q_OBJECT
  Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
public:
  explicit TBitBtn(QWidget *AParent = nullptr) : QPushButton(AParent) {}
  explicit TBitBtn(const QString &ACaption, QWidget *AParent = nullptr) : QPushButton(ACaption, AParent) {}

  QImage Glyph() const { return FGlyph; }
  void SetGlyph(const QImage &AGlyph);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int AValue);
  bool KeepsFocusOnHorizontalArrows() const override { return true; }

private:
  void UpdateIcon();
  QImage FGlyph;
  int FNumGlyphs = 1;
};
