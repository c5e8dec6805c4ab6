#pragma once
// Soft assertions and debug reports. They go to the program's log when it has
// one; without a log (the label program creates none) they are dropped and the
// caller carries on.
#include <QString>

void LogAssert(bool ACondition, const QString &AText);
void LogDebugReport(const QString &AText);
