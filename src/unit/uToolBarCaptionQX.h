#pragma once
// How a toolbar button's caption reads: the text shown and its accelerator.
#include <QChar>
#include <QString>

namespace ToolBarCaption {
// The caption as shown: single '&' removed, "&&" as one '&'.
QString Plain(const QString &ACaption);
// The letter after the first single '&', upper case; none without one.
QChar AccelChar(const QString &ACaption);
} // namespace ToolBarCaption
