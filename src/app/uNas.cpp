#include "uNas.h"

bool TfNas::OpenNas(QWidget *) { return false; }
