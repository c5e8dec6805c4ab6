#pragma once
// The program's own progress bar class, registered at start-up so that the
// common library's long operations create it.
#include "uProgressBarQX.h"

class TProgressBarParvela : public TProgressBarQX
{
};

void RegisterProgressBarParvela();
