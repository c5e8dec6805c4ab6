#pragma once
// Prepared pages printed on a thermal label printer in its own language: one
// ZPL document, one label per page, sent raw to the queue (no driver between),
// with the resolution and calibration offsets set up for that printer.
#include "report/frxPreparedPages.h"
#include "uPrinterSetup.h"

#include <QString>
#include <vector>

// Answers the print server's job id. Raises EInOutError with the server's
// reason when the queue is not there or refuses the job.
int PrintZplPages(const std::vector<TfrxPreparedPage> &APages, const QString &AQueue, const QString &ATitle,
                  const TPrinterSetup &ASetup, int ACopies = 1);
