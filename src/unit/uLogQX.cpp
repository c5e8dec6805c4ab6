#include "uLogQX.h"

void LogAssert(bool, const QString &) {}

void LogDebugReport(const QString &) {}
