#pragma once
// ZPL rendered by zpl-renderer-js, a ZPL renderer nobody here wrote, so tests
// check what a printer would draw rather than what our writer meant. The
// renderer lives in the build folder (the test setup installs it with npm).
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

namespace TestSupport {
QString ZplRendererDir();
// The labels of AZpl as pictures of ASizeMm at ADotsPerMm (8 for 203 dpi, 12
// for 300, 24 for 600). On failure answers an empty list and the reason in
// AError.
QList<QImage> RenderZpl(const QByteArray &AZpl, const QSizeF &ASizeMm, int ADotsPerMm, QString *AError);
// The box of the dark pixels of AImage inside ARect; null when there are none.
QRect InkBox(const QImage &AImage, const QRect &ARect);
// The codes zbarimg reads on a picture, sorted.
QStringList ScanCodes(const QImage &AImage);
} // namespace TestSupport
