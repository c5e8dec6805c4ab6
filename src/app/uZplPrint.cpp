/*
 * Gathers the report engine's pages into one ZPL job: the constructor copies the printer's
 * resolution and offsets, BeginPages fixes the copy count, each AddPage hands one label on, and
 * EndPages submits the finished document raw.
 */
#include "uZplPrint.h"

#include "TCupsPrintJob.h"

#include <algorithm>

TZplPrintExport::TZplPrintExport(const TPrinterSetup &ASetup)
{
  FZpl.Dpi = ASetup.Dpi;
  FZpl.OffsetXmm = ASetup.OffsetXmm;
  FZpl.OffsetYmm = ASetup.OffsetYmm;
}

void TZplPrintExport::BeginPages()
{
  // A copy count of zero or less still prints one set.
  FZpl.Copies = std::max(1, Copies);
  FZpl.BeginPages();
}

void TZplPrintExport::AddPage(const TfrxPreparedPage &APage)
{
  FZpl.AddPage(APage);
}

void TZplPrintExport::EndPages()
{
  try {
    // The job count is 1 because the copies are already inside the document; on failure the export
    // is aborted before the error goes on.
    Submit(FZpl.FinishDocument(), TCupsDocumentFormat::Raw, 1);
  } catch (...) {
    FZpl.AbortPages();
    throw;
  }
  FZpl.AbortPages(); // the spool file goes
}

void TZplPrintExport::AbortPages()
{
  FZpl.AbortPages();
}

int PrintZplPages(const std::vector<TfrxPreparedPage> &APages, const QString &AQueue, const QString &ATitle,
                  const TPrinterSetup &ASetup, int ACopies)
{
  TZplPrintExport Print(ASetup);
  Print.PrinterName = AQueue;
  Print.Title = ATitle;
  Print.Copies = ACopies;
  Print.Export(APages);
  return Print.JobId();
}
