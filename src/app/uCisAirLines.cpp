#include "uCisAirLines.h"

bool TfCisAirLines::Open(QWidget *, TDataSource *) { return false; }
