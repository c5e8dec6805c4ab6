#pragma once
// The alignment label: one page of the label stock's size with its outline,
// millimetre rulers along the top and left edges, a cross at the centre and the
// printer's current offsets written on it. Printed on the stock, it shows how
// far the print sits off the label, which the operator then corrects with the
// printer's offsets. Goes to a printer either way, through the driver or as ZPL.
#include "report/frxPreparedPages.h"
#include "uPrinterSetup.h"

#include <QString>

struct TAplNas;

// The page of one label as the print run makes it in one-per-page mode (the
// label plus the settings' left and top margins).
TfrxPreparedPage MakeAlignmentLabel(const TAplNas &ANas, const QString &AQueue, const TPrinterSetup &ASetup);

// Prints the alignment label on AQueue with ASetup (its language and offsets).
// Raises EInOutError when the queue is not there or refuses the job.
void PrintAlignmentLabel(const TAplNas &ANas, const QString &AQueue, const TPrinterSetup &ASetup);
