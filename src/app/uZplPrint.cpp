#include "uZplPrint.h"

#include "TCupsPrintJob.h"
#include "report/frxZPLExport.h"

int PrintZplPages(const std::vector<TfrxPreparedPage> &APages, const QString &AQueue, const QString &ATitle,
                  const TPrinterSetup &ASetup, int ACopies)
{
  TfrxZPLExport Zpl;
  Zpl.Dpi = ASetup.Dpi;
  Zpl.OffsetXmm = ASetup.OffsetXmm;
  Zpl.OffsetYmm = ASetup.OffsetYmm;
  // Copies go into the document, whole sets in piece order: a raw queue has
  // no driver that would repeat them.
  Zpl.Copies = ACopies;
  TCupsPrintJob Job(AQueue, ATitle);
  return Job.Submit(Zpl.Document(APages), TCupsDocumentFormat::Raw);
}
