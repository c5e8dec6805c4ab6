#pragma once
// One print run of piece labels: fills the print dataset from the main window's
// boxes, loads the user's or the shipped label template, sets the page geometry from
// the settings and hands the report to the engine to print, preview, design or
// export. While the engine prepares the pages it calls back here for every band
// and object; those callbacks size the label rows, skip the positions before the
// start position on a partly used sheet and choose the footer. After a run that
// really printed in four-per-page mode the next start position is stored; when
// every job of that run then ends canceled or aborted, the sheet is unused and
// the start position goes back, unless something moved it since.
//
// The main window and the command line both drive it; tests drive it directly.
#include "SysUtilsQX.h"
#include "TCupsPrintJob.h"
#include "uAplNas.h"
#include "uLabelData.h"
#include "uLabelRecords.h"
#include "uLabelSheetGeometry.h"
#include "uPrinterSetup.h"
#include "uRunMode.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TfrxComponent;
class TfrxPrintExport;

// The labels went to the printer, but a step after the print failed (the next
// start position could not be stored). Whoever retries must not print the same
// labels again; the message says what was printed and what failed.
class EAfterPrintError : public EErrorQX
{
public:
  using EErrorQX::EErrorQX;
  QString ClassName() const override { return QStringLiteral("EAfterPrintError"); }
};
class TfrxReport;
class TfrxTemplate;

// The values of the main window's boxes that a run reads.
struct TLabelRunInput
{
  TLabelBoxes Boxes;         // its TextZapati is taken from the settings
  QVariant Pozice;           // "First label position" (null when empty)
  QVariant PrvniCisloStitku; // "Numbers start with"
  QVariant NumberOfLable;    // "Number of labels"
  // When not empty, the run prints these labels instead of those of the boxes
  // and the two numbers above (a reprint of single pieces, a manifest). The
  // footer text of each is taken from the settings.
  QList<TLabelShipment> Shipments;
};

class TLabelPrintRun
{
public:
  // The report belongs to the caller; the run binds its label records to the
  // report as "frxDBPrint" and handles the report's events for as long as it
  // lives. ANas is the settings record the run reads and, after a
  // printed four-per-page run, changes and writes.
  TLabelPrintRun(TfrxReport &AReport, TAplNas &ANas);
  ~TLabelPrintRun();
  TLabelPrintRun(const TLabelPrintRun &) = delete;
  TLabelPrintRun &operator=(const TLabelPrintRun &) = delete;

  // The designer, the preview or the configured printer without a dialog; the
  // preview also when no printer is installed. The files of TRunMode::Pdf and
  // TRunMode::Zpl are made by ExportLabels and ExportZplLabels, which name them:
  // here those modes raise EAssertionFailed.
  void PrintLabels(TRunMode AMode, const TLabelRunInput &AInput);
  // The same labels as a PDF file. Not a print: the start position stays.
  void ExportLabels(const QString &APdfFileName, const TLabelRunInput &AInput);
  // The same labels as a ZPL file for a printer set up as ASetup (resolution,
  // offsets). Not a print either.
  void ExportZplLabels(const QString &AZplFileName, const TLabelRunInput &AInput,
                       const TPrinterSetup &ASetup);

  // Shows the next start position in the position box (step after a print,
  // step back after its jobs were canceled or aborted).
  std::function<void(int)> OnStartPositionChanged;
  // Writes the settings record; the settings file of the program by default.
  std::function<void(const TAplNas &)> OnWriteIni;
  // Sent when the print server accepted a run's job (also from the preview):
  // job id, queue and the number of labels.
  std::function<void(int AJobId, const QString &AQueue, int ALabels)> OnJobSent;
  // Called after a print the server accepted, before the next start position is
  // stored: a caller that waits for the job's end raises here when it did not
  // complete, and the start position stays as it was.
  std::function<void(int AJobId, const QString &AQueue)> OnConfirmJob;
  // Asked when the configured printer is not installed: answer true to print on
  // ADefault instead. Without it such a print is refused with EInOutError
  // naming the queue and the installed ones.
  std::function<bool(const QString &AMissing, const QString &ADefault)> OnPrinterMissing;
  // The queue for this run instead of the configured one (empty: configured).
  QString PrinterName;
  // Where the engine's interface texts are looked for when neither the user's
  // files nor the shipped ones have them; normally it does not exist.
  QString FallbackResourceDir;
  // The document title of print jobs and PDFs; the template's when empty.
  QString DocumentTitle;
  // ExportLabels: the dots per inch of the printer the PDF is meant for, on
  // whose dots the barcode bars are laid.
  double PdfDotsPerInch = 600;

  // Run state (read by tests).
  int StartovniStitek() const { return FStartovniStitek; }
  int CisloStitku() const { return FCisloStitku; }
  bool VymazatStitek() const { return FVymazatStitek; }
  int BandNumberPage() const { return FBandNumberPage; }
  bool BylPrint() const { return FBylPrint; }
  // The records the last run printed from (or refused to).
  const TLabelRecords &Records() const { return FRecords; }
  // The four-per-sheet geometry of the last run.
  const TLabelSheetGeometry &SheetGeometry() const { return FGeometry; }
  // The print server's job of the last print (0 when none) and its queue.
  int JobId() const { return FJobId; }
  QString JobPrinter() const { return FJobPrinter; }
  int LabelCount() const { return FLabelCount; }

  // The engine's events.
  void frxReportBeforePrint(TfrxComponent *Sender);
  void frxReportAfterPrint(TfrxComponent *Sender);
  void frxReportPrintReport();
  // Before the pages go to a queue: a queue set up for ZPL gets them as one raw
  // ZPL document (answers the output that makes it); any other gets its
  // offsets and the driver (answers nullptr).
  std::unique_ptr<TfrxPrintExport> PrintToQueue(const QString &AQueue);

  // A print job of this run ended (the follower's answer). When every job of a
  // four-per-page run ended canceled or aborted, the start position goes back
  // to the one that run started at, is written and shown, provided no later
  // run moved it and the settings record still holds the position that run
  // stored. Answers what was done, for the operator ("The start position was
  // set back to 3."); empty when there is nothing to say. Never raises: a
  // failed write is said in the answer and the record keeps its value.
  QString JobEnded(int AJobId, TCupsJobState AState);

  // The directory the engine's interface texts come from; raises
  // EAssertionFailed when it does not exist.
  QString ResourceDir() const;

private:
  void Run(TRunMode AMode, const TLabelRunInput &AInput, const QString &AFileName);
  void LoadResources(const QString &ADir, bool ADesigner);
  // Puts the run's page geometry on the copy of the template a preparation uses.
  void PrepareTemplate(TfrxTemplate &ACopy);
  // Stores the next start position after a printed four-per-page run.
  void MoveStartPosition();

  // The start position a printed run moved, kept while its jobs are followed.
  struct TStartMove
  {
    std::vector<int> Jobs; // the run's jobs not ended yet
    int Before = 1, After = 1;
    bool Printed = false; // a job completed, or its end is not known
  };

  TfrxReport &FReport;
  TAplNas &FNas;
  TLabelRecords FRecords;

  int FStartovniStitek = 1;
  int FCisloStitku = 0;
  bool FVymazatStitek = false;
  int FBandNumberPage = 0;
  bool FBylPrint = false;
  TLabelSheetGeometry FGeometry;
  TPrinterSetup FExportSetup; // TRunMode::Zpl
  double FPageTopMargin = 0, FPageBottomMargin = 0;
  int FJobId = 0;
  QString FJobPrinter;
  int FLabelCount = 0;
  // The run in progress (its jobs may end while a preview is still open) and
  // the moves that may still be taken back, oldest first.
  TStartMove FRunMove;
  std::vector<TStartMove> FMoves;
};
