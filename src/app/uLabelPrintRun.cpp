#include "uLabelPrintRun.h"

#include "AppFilesQX.h"
#include "SysUtilsQX.h"
#include "TJvMemoryData.h"
#include "TPrinters.h"
#include "VarUtilsQX.h"
#include "report/frxExport.h"
#include "report/frxReport.h"
#include "report/frxRes.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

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

bool IsNamed(const TfrxComponent *C, const char *AName)
{
  return C->Name.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}

// Rounds to the nearest integer, a half to the even neighbour.
double RoundEven(double AValue)
{
  return std::nearbyint(AValue);
}
} // namespace

TLabelPrintRun::TLabelPrintRun(TfrxReport &AReport, TJvMemoryData &APrint, TAplNas &ANas)
    : FallbackResourceDir(QStringLiteral(PARVELA_FALLBACK_RESOURCE_DIR)), FReport(AReport), FPrint(APrint),
      FNas(ANas), frxDBDataset1(&APrint)
{
  frxDBDataset1.UserName = QStringLiteral("frxDBPrint");
  FReport.RegisterDataSet(frxDBDataset1.UserName, &frxDBDataset1);
  FReport.OnBeforePrint = [this](TfrxComponent *S) { frxReportBeforePrint(S); };
  FReport.OnAfterPrint = [this](TfrxComponent *S) { frxReportAfterPrint(S); };
  FReport.OnPrintReport = [this] { frxReportPrintReport(); };
  FReport.OnPrepareTemplate = [this](TfrxTemplate &ACopy) { PrepareTemplate(ACopy); };
  OnWriteIni = [](const TAplNas &ANas) { WriteIni(ANas); };
}

TLabelPrintRun::~TLabelPrintRun()
{
  FReport.OnBeforePrint = nullptr;
  FReport.OnAfterPrint = nullptr;
  FReport.OnPrintReport = nullptr;
  FReport.OnPrepareTemplate = nullptr;
  FReport.UnregisterDataSet(frxDBDataset1.UserName);
}

void TLabelPrintRun::PrintLabels(bool ADesign, bool APreview, const TLabelRunInput &AInput)
{
  Run(ADesign ? rmDesign : APreview ? rmPreview : rmPrint, AInput, QString());
}

void TLabelPrintRun::ExportLabels(const QString &APdfFileName, const TLabelRunInput &AInput)
{
  Run(rmPdf, AInput, APdfFileName);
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

void TLabelPrintRun::Run(TMode AMode, const TLabelRunInput &AInput, const QString &APdfFileName)
{
  FBylPrint = false;
  FVymazatStitek = false;
  FCisloStitku = 0;
  FBandNumberPage = 0;

  CheckAplNasRanges(FNas);
  FStartovniStitek = FNas.PrintLaser ? VarToIntDef(AInput.Pozice, 0) : 1;
  const int PrvniCislo = VarToIntDef(AInput.PrvniCisloStitku, 1);
  const int Pocet = VarToIntDef(AInput.NumberOfLable, 1);
  // A piece number that does not fit the barcode would print wrong (and
  // duplicate) barcodes: refuse the run before anything is filled or printed.
  CheckPieceNumbers(Pocet, PrvniCislo);

  TLabelBoxes Boxes = AInput.Boxes;
  Boxes.TextZapati = FNas.TextZapati;
  FillPrintData(FPrint, Boxes, FStartovniStitek, Pocet, PrvniCislo);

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

  const QString ResDir = ResourceDir();

  // Printing from the preview or the designer's preview goes to the same queue
  // as a direct print; a queue that is gone makes that print fail, it never
  // goes elsewhere.
  const TPrinters::TSnapshot Printers = TPrinters::Snapshot();
  const QString Configured = PrinterName.isEmpty() ? FNas.DefPrinterName : PrinterName;
  // No printer chosen at all: the current (default) printer, as always.
  const int Found = Configured.isEmpty() ? Printers.Current : IndexOfPrinter(Printers.Names, Configured);
  FReport.PrinterIndex = Found;
  FReport.PrinterName = Found >= 0 ? Printers.Names[Found] : Configured;
  FReport.PrintOptions.ShowDialog = false;

  if (AMode == rmDesign) {
    LoadResources(ResDir, true);
    FReport.DesignReport(true, false);
  } else if (AMode == rmPdf) {
    FReport.PrepareReport(true);
    TfrxPDFExport Pdf;
    Pdf.FileName = APdfFileName;
    FReport.Export(Pdf);
  } else if (AMode == rmPreview || Printers.Names.isEmpty()) {
    LoadResources(ResDir, false);
    FReport.ShowReport(true);
  } else {
    if (Found < 0) {
      // The configured queue was removed: printing elsewhere only when the
      // operator agrees (the command line never does).
      const QString Default =
          Printers.Current >= 0 ? Printers.Names[Printers.Current] : Printers.Names.front();
      if (!OnPrinterMissing)
        throw EInOutError(QStringLiteral("The printer \"%1\" is not installed. Installed printers: %2.")
                              .arg(Configured, Printers.Names.join(QStringLiteral(", "))));
      if (!OnPrinterMissing(Configured, Default))
        throw EAbort();
      FReport.PrinterName = Default;
    }
    FReport.PrepareReport(true);
    FReport.Print();
  }

  if (FBylPrint && OnConfirmJob)
    OnConfirmJob(FJobId, FJobPrinter);
  if (FBylPrint && FNas.PrintLaser) {
    const int Next = FPrint.RecordCount() % 4 + 1;
    FNas.StartovniStitek = Next;
    if (OnStartPositionChanged)
      OnStartPositionChanged(Next);
    if (OnWriteIni) {
      try {
        OnWriteIni(FNas);
      } catch (const std::exception &E) {
        throw EAfterPrintError(
            QStringLiteral("The labels were printed, but the next start position (%1) could "
                           "not be stored:\r\n%2")
                .arg(Next)
                .arg(ExceptionMessage(E)),
            MB_ICONWARNING);
      }
    }
  }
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
      RaiseError(QStringLiteral("Logo file not found.\r\n") + FNas.FileNameLogo, MB_ICONERROR);
    if (auto *Picture = dynamic_cast<TfrxPictureView *>(Sender))
      Picture->Picture.LoadFromFile(FNas.FileNameLogo);
  }
  const bool Master = IsNamed(Sender, "frxMasterData");
  if (Master) {
    if (FNas.PrintLaser) {
      ++FBandNumberPage;
      // Page height in report units, margins in millimetres: combined as they
      // stand, which the shipped template's geometry is made for.
      const double A = RoundEven((FReport.PageHeight() - (FPageBottomMargin + FPageTopMargin)) * 10000);
      if (FBandNumberPage == 1 || FBandNumberPage == 2)
        Sender->Height = RoundEven(A / 2 + FNas.LabelPodSebou * 10000.0) / 10000;
      else
        Sender->Height = RoundEven((Sender->Height - 100) * 10000) / 10000;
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
  if (OnJobSent)
    OnJobSent(FJobId, FJobPrinter, FLabelCount);
}
