#include "uLabelPrintRun.h"

#include "AppFilesQX.h"
#include "SysUtilsQX.h"
#include "TPrintServerSnapshot.h"
#include "TPrinterCaps.h"
#include "TPrinters.h"
#include "VarUtilsQX.h"
#include "report/frxExport.h"
#include "report/frxReport.h"
#include "report/frxRes.h"
#include "report/frxZPLExport.h"
#include "uLabelInputCheck.h"
#include "uZplPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

#ifndef PARVELA_FALLBACK_RESOURCE_DIR
#define PARVELA_FALLBACK_RESOURCE_DIR "/usr/share/parvela/"
#endif

namespace {
int IndexOfPrinter(const QStringList &ANames, const QString &AName)
{
  for (int I = 0; I < ANames.size(); ++I)
    if (ANames[I].compare(AName, Qt::CaseInsensitive) == 0)
      return I;
  return -1;
}

// The name the label template knows the label records by.
QString RecordsName()
{
  return QStringLiteral("frxDBPrint");
}

bool IsNamed(const TfrxComponent *C, const char *AName)
{
  return C->Name.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}
} // namespace

TLabelPrintRun::TLabelPrintRun(TfrxReport &AReport, TAplNas &ANas)
    : FallbackResourceDir(QStringLiteral(PARVELA_FALLBACK_RESOURCE_DIR)), FReport(AReport), FNas(ANas)
{
  FReport.RegisterDataSet(RecordsName(), &FRecords);
  FReport.OnBeforePrint = [this](TfrxComponent *S) { frxReportBeforePrint(S); };
  FReport.OnAfterPrint = [this](TfrxComponent *S) { frxReportAfterPrint(S); };
  FReport.OnPrintReport = [this] { frxReportPrintReport(); };
  FReport.OnPrintToQueue = [this](const QString &AQueue) { return PrintToQueue(AQueue); };
  FReport.OnPrepareTemplate = [this](TfrxTemplate &ACopy) { PrepareTemplate(ACopy); };
  OnWriteIni = [](const TAplNas &ANas) { WriteIni(ANas); };
}

TLabelPrintRun::~TLabelPrintRun()
{
  FReport.OnBeforePrint = nullptr;
  FReport.OnAfterPrint = nullptr;
  FReport.OnPrintReport = nullptr;
  FReport.OnPrintToQueue = nullptr;
  FReport.OnPrepareTemplate = nullptr;
  FReport.UnregisterDataSet(RecordsName());
}

void TLabelPrintRun::PrintLabels(TRunMode AMode, const TLabelRunInput &AInput)
{
  if (AMode == TRunMode::Pdf || AMode == TRunMode::Zpl)
    throw EAssertionFailed();
  Run(AMode, AInput, QString());
}

void TLabelPrintRun::ExportLabels(const QString &APdfFileName, const TLabelRunInput &AInput)
{
  Run(TRunMode::Pdf, AInput, APdfFileName);
}

void TLabelPrintRun::ExportZplLabels(const QString &AZplFileName, const TLabelRunInput &AInput,
                                     const TPrinterSetup &ASetup)
{
  FExportSetup = ASetup;
  Run(TRunMode::Zpl, AInput, AZplFileName);
}

QString TLabelPrintRun::ResourceDir() const
{
  const QFileInfo Texts(FindAppFile(QStringLiteral("frxrcClass.xml")));
  QString Dir = Texts.isFile() ? Texts.path() : FallbackResourceDir;
  if (Dir.isEmpty() || !QFileInfo(Dir).isDir())
    throw EAssertionFailed();
  if (!Dir.endsWith(QLatin1Char('/')))
    Dir += QLatin1Char('/');
  return Dir;
}

void TLabelPrintRun::LoadResources(const QString &ADir, bool ADesigner)
{
  frxResources().Clear();
  if (ADesigner)
    frxResources().LoadFromFile(ADir + QStringLiteral("frxrcDesgn.xml"));
  frxResources().LoadFromFile(ADir + QStringLiteral("frxrcClass.xml"));
}

void TLabelPrintRun::Run(TRunMode AMode, const TLabelRunInput &AInput, const QString &AFileName)
{
  FBylPrint = false;
  FVymazatStitek = false;
  FCisloStitku = 0;
  FBandNumberPage = 0;

  // Input that would print wrong labels stops every run but the designer's
  // (which may be opened on empty boxes to work on the template). Likely
  // mistakes are the caller's to ask about. Shipments of a manifest or a
  // reprint were checked row by row before (or when they first printed).
  if (AMode != TRunMode::Design && AInput.Shipments.isEmpty())
    for (const TLabelInputProblem &P : CheckLabelInput(AInput, FNas.PrintLaser))
      if (P.Kind == lkError)
        RaiseError(P.Message, MB_ICONWARNING);
  CheckAplNasRanges(FNas);

  FStartovniStitek = FNas.PrintLaser ? VarToIntDef(AInput.Pozice, 0) : 1;
  int Pocet = 0;
  if (AInput.Shipments.isEmpty()) {
    const int PrvniCislo = VarToIntDef(AInput.PrvniCisloStitku, 1);
    Pocet = VarToIntDef(AInput.NumberOfLable, 1);
    // A piece number that does not fit the barcode would print wrong (and
    // duplicate) barcodes: refuse the run before anything is filled or printed.
    CheckPieceNumbers(Pocet, PrvniCislo);

    TLabelBoxes Boxes = AInput.Boxes;
    Boxes.TextZapati = FNas.TextZapati;
    FRecords.SetLabels(Boxes, FStartovniStitek, Pocet, PrvniCislo);
  } else {
    QList<TLabelShipment> Shipments = AInput.Shipments;
    for (TLabelShipment &S : Shipments) {
      S.Boxes.TextZapati = FNas.TextZapati;
      Pocet += int(S.Pieces.size());
      for (const int Piece : S.Pieces)
        CheckPieceNumbers(1, Piece);
    }
    FRecords.SetShipments(FStartovniStitek, Shipments);
  }

  // Read from disk for every run, so a design saved meanwhile (in another
  // window or by hand) is what prints.
  FReport.Clear();
  // The user's template when they saved one, else the shipped one; whatever the
  // designer saves becomes the user's own.
  const QString TemplateName = QStringLiteral("PrintLabel.FR3");
  if (FReport.LoadFromFile(FindAppFile(TemplateName), false))
    FReport.SetFileName(GetUserFilesDir() + TemplateName);
  if (!DocumentTitle.isEmpty())
    FReport.ReportOptions.Name = DocumentTitle;
  FReport.Pages(1); // a missing template is an error before anything opens

  FJobId = 0;
  FJobPrinter.clear();
  FLabelCount = std::max(0, Pocet);
  FRunMove = TStartMove();
  // Positions before the first are none: an empty box prints from the first.
  FRunMove.Before = std::max(1, FStartovniStitek);

  const QString ResDir = ResourceDir();

  // The print server is asked about its queues once for the whole run (and
  // not at all for a file, which no queue has a say in). The snapshot ends
  // before a preview or the designer opens: what prints from there asks anew.
  std::optional<TPrintServerSnapshot> Server(std::in_place);
  const bool ToFile = AMode == TRunMode::Pdf || AMode == TRunMode::Zpl;
  // Printing from the preview or the designer's preview goes to the same queue
  // as a direct print; a queue that is gone makes that print fail, it never
  // goes elsewhere.
  const QString Configured = PrinterName.isEmpty() ? FNas.DefPrinterName : PrinterName;
  // The configured queue is looked up by itself; the list of all queues is
  // asked for only when none is configured or the configured one is gone.
  QString Queue = ToFile ? QString() : TPrinters::Find(Configured);
  TPrinters::TSnapshot Printers;
  if (!ToFile && Queue.isEmpty()) {
    Printers = TPrinters::Snapshot();
    // No printer chosen at all: the current (default) printer, as always.
    const int Found = Configured.isEmpty() ? Printers.Current : IndexOfPrinter(Printers.Names, Configured);
    if (Found >= 0)
      Queue = Printers.Names[Found];
  }
  // The engine prints on the queue it is given by name.
  FReport.PrinterIndex = -1;
  FReport.PrinterName = Queue.isEmpty() ? Configured : Queue;
  FReport.PrintOptions.ShowDialog = false;

  FGeometry = TLabelSheetGeometry();
  if (FNas.PrintLaser) {
    // Four labels fit the sheet inside what the printer can print, or nothing
    // is printed: a second sheet for the bottom row, or a label cut at the
    // edge, is a wrong print. A PDF has the whole sheet; the designer opens
    // on any settings so that the template can be put right.
    TLabelSheetInput Sheet;
    if (LabelSheetInputOf(FReport, FNas, Sheet)) {
      if ((AMode == TRunMode::Print || AMode == TRunMode::Preview) && !Queue.isEmpty()) {
        Sheet.PrinterName = Queue;
        Sheet.UnprintableMm = TPrinterCaps::UnprintableMargins(
            Sheet.PrinterName, QSizeF(Sheet.PaperWidthMm, Sheet.PaperHeightMm));
      }
      FGeometry = LabelSheetGeometry(Sheet);
      if (AMode != TRunMode::Design && !FGeometry.Fits())
        RaiseError(LabelSheetRefusal(Sheet), MB_ICONWARNING);
    }
  }

  if (AMode == TRunMode::Design) {
    LoadResources(ResDir, true);
    Server.reset();
    FReport.DesignReport(true, false);
  } else if (AMode == TRunMode::Pdf) {
    TfrxPDFExport Pdf;
    Pdf.FileName = AFileName;
    Pdf.DotsPerInch = PdfDotsPerInch;
    FReport.PrepareAndExport(Pdf);
  } else if (AMode == TRunMode::Zpl) {
    TfrxZPLExport Zpl;
    Zpl.FileName = AFileName;
    Zpl.Dpi = FExportSetup.Dpi;
    Zpl.OffsetXmm = FExportSetup.OffsetXmm;
    Zpl.OffsetYmm = FExportSetup.OffsetYmm;
    FReport.PrepareAndExport(Zpl);
  } else if (AMode == TRunMode::Preview || (Queue.isEmpty() && Printers.Names.isEmpty())) {
    LoadResources(ResDir, false);
    Server.reset();
    // A preview of thousands of labels keeps its pages in a temporary file,
    // not in memory; the report's other previews (the designer's) keep theirs.
    const bool Spool = FReport.SpoolPreparedPages;
    FReport.SpoolPreparedPages = true;
    try {
      FReport.ShowReport(true);
    } catch (...) {
      FReport.SpoolPreparedPages = Spool;
      throw;
    }
    FReport.SpoolPreparedPages = Spool;
  } else {
    if (Queue.isEmpty()) {
      // The configured queue was removed: printing elsewhere only when the
      // operator agrees (the command line never does).
      const QString Default =
          Printers.Current >= 0 ? Printers.Names[Printers.Current] : Printers.Names.front();
      if (!OnPrinterMissing)
        throw EInOutError(
            QCoreApplication::translate("TLabelPrintRun",
                                        "The printer \"%1\" is not installed. Installed printers: %2.")
                .arg(Configured, Printers.Names.join(QStringLiteral(", "))));
      if (!OnPrinterMissing(Configured, Default))
        throw EAbort();
      FReport.PrinterName = Default;
    }
    // The pages go to the print job as they are made, not all kept first.
    FReport.PrepareAndPrint();
  }

  if (FBylPrint && OnConfirmJob)
    OnConfirmJob(FJobId, FJobPrinter);
  if (FBylPrint && FNas.PrintLaser)
    MoveStartPosition();
}

void TLabelPrintRun::MoveStartPosition()
{
  TStartMove Move = FRunMove;
  FRunMove = TStartMove();
  // Every job of the run already ended unprinted (while the preview was open):
  // the sheet is as it was, so the start position is too.
  const bool Sent = FJobId > 0;
  if (Sent && Move.Jobs.empty() && !Move.Printed)
    return;
  const int Next = NextStartPosition(FStartovniStitek, FLabelCount, FGeometry.LabelsPerSheet);
  FNas.StartovniStitek = Next;
  if (OnStartPositionChanged)
    OnStartPositionChanged(Next);
  // A move that cannot be taken back (printed, or no job to follow) also keeps
  // every earlier one: their sheet positions are now behind this run's.
  Move.After = Next;
  if (!Sent || Move.Printed || Move.Jobs.empty())
    FMoves.clear();
  else
    FMoves.push_back(std::move(Move));
  if (OnWriteIni) {
    try {
      OnWriteIni(FNas);
    } catch (const std::exception &E) {
      throw EAfterPrintError(
          QCoreApplication::translate("TLabelPrintRun",
                                      "The labels were printed, but the next start position (%1) could "
                                      "not be stored:\r\n%2")
              .arg(Next)
              .arg(ExceptionMessage(E)),
          MB_ICONWARNING);
    }
  }
}

QString TLabelPrintRun::JobEnded(int AJobId, TCupsJobState AState)
{
  if (AState != TCupsJobState::Completed && AState != TCupsJobState::Canceled &&
      AState != TCupsJobState::Aborted && AState != TCupsJobState::Unknown)
    return QString(); // not ended: it may still print
  // Only a job the server says it canceled or aborted left its sheet unused; one
  // it no longer knows may have printed.
  const bool Unprinted = AState == TCupsJobState::Canceled || AState == TCupsJobState::Aborted;
  const auto Drop = [&](TStartMove &AMove) {
    const auto It = std::find(AMove.Jobs.begin(), AMove.Jobs.end(), AJobId);
    if (It == AMove.Jobs.end())
      return false;
    AMove.Jobs.erase(It);
    AMove.Printed = AMove.Printed || !Unprinted;
    return true;
  };
  if (Drop(FRunMove))
    return QString();
  const auto Move = std::find_if(FMoves.begin(), FMoves.end(), [&](TStartMove &M) { return Drop(M); });
  if (Move == FMoves.end() || !Move->Jobs.empty())
    return QString();
  const TStartMove M = *Move;
  const bool Last = Move + 1 == FMoves.end();
  if (M.Printed || !Last || FNas.StartovniStitek != M.After) {
    // This move stays, and with it every earlier one.
    FMoves.erase(FMoves.begin(), Move + 1);
    return M.Printed
               ? QString()
               : QCoreApplication::translate(
                     "TLabelPrintRun", "The start position stays at %1: it was changed after this print.")
                     .arg(FNas.StartovniStitek);
  }
  FMoves.pop_back();
  TAplNas Nas = FNas;
  Nas.StartovniStitek = M.Before;
  try {
    if (OnWriteIni)
      OnWriteIni(Nas);
  } catch (const std::exception &E) {
    // The record keeps the value the file still holds.
    return QCoreApplication::translate("TLabelPrintRun", "The start position could not be set back to %1: %2")
        .arg(M.Before)
        .arg(ExceptionMessage(E));
  }
  FNas.StartovniStitek = M.Before;
  if (OnStartPositionChanged)
    OnStartPositionChanged(M.Before);
  return QCoreApplication::translate("TLabelPrintRun", "The start position was set back to %1.")
      .arg(M.Before);
}

// The run's page geometry goes onto the copy each preparation makes, never onto
// the loaded template: the designer edits and saves the template as stored, and
// its own preview still shows the labels as they print.
void TLabelPrintRun::PrepareTemplate(TfrxTemplate &ACopy)
{
  TfrxReportPage *Page = ACopy.ReportPages.empty() ? nullptr : ACopy.ReportPages.front();
  if (!Page)
    return;
  Page->RightMargin = 0;
  Page->LeftMargin = FNas.LabelLevyOkraj;
  Page->TopMargin = FNas.LabelHorniOkraj;
  Page->BottomMargin = 0;
  if (!FNas.PrintLaser)
    Page->SetSizeAndDimensions(256, FNas.LabelLevyOkraj + 100, FNas.LabelHorniOkraj + 140);
  FPageTopMargin = Page->TopMargin;
  FPageBottomMargin = Page->BottomMargin;
}

void TLabelPrintRun::frxReportBeforePrint(TfrxComponent *Sender)
{
  // No logo file chosen yet (a fresh installation: the logo footer is the
  // default) prints the footer empty instead of failing every print.
  if (IsNamed(Sender, "frxLogo") && FNas.TypZapatiStitku == tzLogo && !FNas.FileNameLogo.isEmpty()) {
    if (!QFileInfo(FNas.FileNameLogo).isFile())
      RaiseError(QCoreApplication::translate("TLabelPrintRun", "Logo file not found.\r\n") +
                     FNas.FileNameLogo,
                 MB_ICONERROR);
    if (auto *Picture = dynamic_cast<TfrxPictureView *>(Sender))
      Picture->Picture.LoadFromFile(FNas.FileNameLogo);
  }
  const bool Master = IsNamed(Sender, "frxMasterData");
  if (Master) {
    if (FNas.PrintLaser) {
      ++FBandNumberPage;
      Sender->Height = FGeometry.RowHeight[FBandNumberPage <= 2 ? 0 : 1];
      if (auto *Band = dynamic_cast<TfrxDataBand *>(Sender))
        Band->ColumnGap = FNas.LabelVedleSebe;
    } else if (auto *Band = dynamic_cast<TfrxDataBand *>(Sender)) {
      Band->Columns = 1;
    }
  }
  if (Master && FNas.PrintLaser) {
    ++FCisloStitku;
    FVymazatStitek = FCisloStitku < FStartovniStitek;
  } else {
    Sender->Visible = !FVymazatStitek && (!IsNamed(Sender, "frxText") || FNas.TypZapatiStitku == tzText);
  }
}

std::unique_ptr<TfrxPrintExport> TLabelPrintRun::PrintToQueue(const QString &AQueue)
{
  const TPrinterSetup Setup = ReadPrinterSetup(AQueue);
  FReport.PrintOptions.OffsetXmm = Setup.OffsetXmm;
  FReport.PrintOptions.OffsetYmm = Setup.OffsetYmm;
  if (Setup.Language != plZpl)
    return nullptr;
  return std::make_unique<TZplPrintExport>(Setup);
}

void TLabelPrintRun::frxReportAfterPrint(TfrxComponent *Sender)
{
  if (IsNamed(Sender, "frxMasterData") && FBandNumberPage == 4)
    FBandNumberPage = 0;
}

void TLabelPrintRun::frxReportPrintReport()
{
  FBylPrint = true;
  FJobId = FReport.LastJobId();
  FJobPrinter = FReport.LastPrinterName();
  if (FJobId > 0)
    FRunMove.Jobs.push_back(FJobId);
  if (OnJobSent)
    OnJobSent(FJobId, FJobPrinter, FLabelCount);
}
