#pragma once
// Pages printed on a thermal label printer in its own language: one ZPL
// document, one label per page, sent raw to the queue (no driver between),
// with the resolution and calibration offsets set up for that printer.
#include "report/frxExport.h"
#include "report/frxPreparedPages.h"
#include "report/frxZPLExport.h"
#include "uPrinterSetup.h"

#include <QString>
#include <vector>

// The print output of such a queue for the report engine: the labels go into
// a spool file as they are made and the document goes to the printer when it
// is whole. Copies go into the document, whole sets in piece order: a raw
// queue has no driver that would repeat them.
class TZplPrintExport : public TfrxPrintExport
{
public:
  explicit TZplPrintExport(const TPrinterSetup &ASetup);
  void BeginPages() override;
  void AddPage(const TfrxPreparedPage &APage) override;
  void EndPages() override;
  void AbortPages() override;

private:
  TfrxZPLExport FZpl;
};

// Answers the print server's job id. Raises EInOutError with the server's
// reason when the queue is not there or refuses the job.
int PrintZplPages(const std::vector<TfrxPreparedPage> &APages, const QString &AQueue, const QString &ATitle,
                  const TPrinterSetup &ASetup, int ACopies = 1);
