#pragma once
// The one routine that draws a prepared page. Printing, PDF and bitmap export and
// the preview all call it, so what is seen is what is printed.
#include "frxPreparedPages.h"

#include <QPainter>

// Draws the page with the painter's coordinates in report units (pixels at 96 per
// inch), the paper's top left corner at the origin. Everything is clipped to the
// paper.
void frxDrawPage(QPainter &P, const TfrxPreparedPage &APage);
// Same, on a device of ADpi dots per inch: scales 96 per inch to it first.
void frxDrawPage(QPainter &P, const TfrxPreparedPage &APage, double ADpiX, double ADpiY);
