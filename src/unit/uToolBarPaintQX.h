#pragma once
// The colour maths of the toolbar's painting. The painting itself is
// TToolBarQX's (uToolBarPaintQX.cpp): the background, the edges, the items
// plainly or in the gradient style with hot-track boxes, and the custom-draw
// events around each stage.
#include <QColor>

// Hue, luminance and saturation on the 0..240 scale of the classic colour
// dialogs; hue 160 for greys.
struct THLS
{
  int H;
  int L;
  int S;
};
THLS ColorRGBToHLS(QColor AColor);
QColor ColorHLSToRGB(THLS AHls);
// AColor with ADelta added to its luminance (clamped to 0..240): -25 and -50
// give the pressed and the border shade of the hot-track colour.
QColor GetShadowColor(QColor AColor, int ADelta);
