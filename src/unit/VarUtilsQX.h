#pragma once
// Value helpers for what controls hand to the program.
#include <QVariant>

// A control value to an integer: no value (unassigned or null) gives ADefault, any
// other value is read as text, and text that is not a whole number gives ADefault.
// Never raises, so a cleared number box counts as its default.
int VarToIntDef(const QVariant &AValue, int ADefault);
