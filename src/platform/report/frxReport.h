#pragma once
// The banded report engine: loads a template, binds datasets by their user name,
// prepares pages (raising before-print and after-print for every band instance and
// object so that the program can adjust them), and prints or exports the prepared
// pages. The preview and designer windows plug in through ShowReport and
// DesignReport.
#include "frxClasses.h"
#include "frxDataSource.h"
#include "frxPreparedPages.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TfrxCustomExportFilter;
class TfrxPreparedPageSpool;
class TfrxPrintExport;

struct TfrxPrintOptions
{
  bool ShowDialog = true;
  int Copies = 1;
  // Moves everything printed, in millimetres: the printer's calibration.
  double OffsetXmm = 0, OffsetYmm = 0;
};

struct TfrxReportOptions
{
  QString Name; // document title of print jobs and PDFs; the file's base name when empty
};

class TfrxReport
{
public:
  TfrxReport();
  virtual ~TfrxReport();
  TfrxReport(const TfrxReport &) = delete;
  TfrxReport &operator=(const TfrxReport &) = delete;

  // An empty report: no pages, no prepared pages. Bound datasets and event
  // handlers stay.
  void Clear();
  // Loads a template. A missing file raises EInOutError when AExceptionIfNotFound
  // is set, else leaves an empty report and answers false. Malformed files always
  // raise (naming file, line and column): a half-read template must never print.
  bool LoadFromFile(const QString &AFileName, bool AExceptionIfNotFound = false);
  // Writes the template back (atomically), keeping what the engine does not know.
  void SaveToFile(const QString &AFileName);
  QByteArray SaveToBytes();
  QString FileName() const { return FFileName; }
  // Where the designer saves the loaded template, when that is not the file it
  // came from (a shipped template the user cannot overwrite).
  void SetFileName(const QString &AFileName) { FFileName = AFileName; }

  // Report pages counted from 1 (the first printable page). Raises a clear error
  // for a page the template does not have.
  TfrxReportPage *Pages(int AIndex) const;
  int PagesCount() const { return int(FTemplate->ReportPages.size()); }
  TfrxComponent *FindObject(const QString &AName) const;
  TfrxTemplate &Template() { return *FTemplate; }
  // Puts an edited template in place of the loaded one (the designer rebuilds the
  // template after structural edits). Pages prepared earlier keep the template
  // they were made from.
  void SetTemplate(std::shared_ptr<TfrxTemplate> ATemplate);
  // The file the last load asked for when it was not there; empty otherwise.
  QString MissingFileName() const { return FMissingFile; }
  // Names of the template's <Variables> (their values are empty: there is no
  // script language).
  QStringList Variables() const;

  // Datasets by user name (letter case ignored); not owned.
  void RegisterDataSet(const QString &AUserName, TfrxDataSource *ADataSet);
  void UnregisterDataSet(const QString &AUserName);
  // The bound datasets' user names as registered, and a dataset by its name
  // (letter case ignored; nullptr when none).
  QStringList DataSetNames() const;
  TfrxDataSource *DataSet(const QString &AUserName) const { return FindDataSet(AUserName); }
  // Every dataset name the template refers to (bands, objects, expressions, its
  // dataset list) with the field names used of it.
  std::map<QString, QStringList> ReferencedDataSets() const;

  std::function<void(TfrxComponent *Sender)> OnBeforePrint;
  std::function<void(TfrxComponent *Sender)> OnAfterPrint;
  std::function<void()> OnPrintReport;
  // Asked with the queue's name before any page goes to it (also from the
  // preview's print button): answers the output that prints the pages on that
  // queue itself (a printer spoken to in its own language), or nullptr to
  // print them through the queue's driver as usual. It may set PrintOptions
  // for the queue (its offsets). The engine sets the output's queue, title
  // and copies.
  std::function<std::unique_ptr<TfrxPrintExport>(const QString &AQueue)> OnPrintToQueue;
  // Called by PrepareReport with the run's own copy of the template before any
  // page is made: what a run sets for its output only (paper size, margins)
  // goes there, so it never reaches the loaded template or its file.
  std::function<void(TfrxTemplate &ACopy)> OnPrepareTemplate;

  int PrinterIndex = -1; // index in TPrinters::Printers(); -1: the current printer
  // The print queue by name; when set it wins over PrinterIndex, so that a print
  // from the preview goes to the queue the caller chose even if the list of
  // queues changed meanwhile.
  QString PrinterName;
  TfrxPrintOptions PrintOptions;
  TfrxReportOptions ReportOptions;

  // Lays the pages out. Raises for datasets or fields the template uses that are
  // not bound. A report always has at least one page.
  bool PrepareReport(bool AClearLastReport = true);
  // The pages kept in memory; empty when ShowReport spooled them
  // (SpoolPreparedPages), which PreparedPage serves as well.
  const std::vector<TfrxPreparedPage> &PreparedPages() const { return FPrepared; }
  // The pages of the last run: those prepared or spooled, or those a streamed
  // export (PrepareAndExport) made and let go.
  int PreparedPageCount() const;
  // Prepared page AIndex (from 0), kept or spooled; nullptr when there is no
  // such page. A spooled page is read back (raising EInOutError when it
  // cannot be) and stays valid as long as the answer is held.
  std::shared_ptr<const TfrxPreparedPage> PreparedPage(int AIndex) const;
  // ShowReport writes the pages to a temporary file as they are made and
  // reads them back when shown, printed or exported, instead of keeping them
  // in memory: a long run's preview then does not grow with its pages. Pages
  // are still all made first when the total page count is shown.
  bool SpoolPreparedPages = false;
  // The paper height of the page being prepared, in report units.
  double PageHeight() const;

  // Sends the prepared pages (preparing first when there are none) to the printer
  // (PrinterName, else PrinterIndex) without a dialog. Raises a clear error when
  // there is no such printer or the print server refuses the job; OnPrintReport
  // follows only a job that was handed over, when LastJobId and LastPrinterName
  // tell which.
  bool Print();
  // Prepares the report afresh and prints it as Print does, the pages going
  // to the print job as they are made (see PrepareAndExport): a long run
  // holds neither its pages nor its document in memory, and one that fails
  // while preparing leaves no job on the print server. The print dialog
  // (PrintDialogHandler) is asked before the pages are made.
  bool PrepareAndPrint();
  int LastJobId() const { return FLastJobId; }
  QString LastPrinterName() const { return FLastPrinterName; }
  // Modal preview of the prepared report; the preview window registers itself.
  virtual void ShowReport(bool AClearLastReport = true);
  virtual void ShowPreparedReport();
  // Modal designer on the loaded template; the designer window registers itself.
  virtual void DesignReport(bool AModal = true, bool AMDIChild = false);
  void Export(TfrxCustomExportFilter &AFilter);
  // Prepares the report afresh straight into AFilter: when no object shows the
  // total page count, every page goes to the filter as soon as it is made and
  // is let go, so that memory does not grow with the number of pages; else the
  // pages are prepared first, as for Export. PreparedPages() stays empty, and
  // an error while preparing leaves the filter's file untouched.
  void PrepareAndExport(TfrxCustomExportFilter &AFilter);
  // PrepareAndExport prepares all pages first and keeps them, for a caller
  // that looks at them afterwards.
  bool KeepPreparedPages = false;

  // Called with the report by ShowPreparedReport / DesignReport; the windows of
  // the engine install these (frxInstallReportWindows, from the program's
  // composition root). Without one those calls raise a clear error. Tests
  // replace a slot with a TScopedOverride.
  using TPreviewHandler = std::function<void(TfrxReport &)>;
  using TDesignerHandler = std::function<void(TfrxReport &, bool AModal)>;
  static TPreviewHandler &PreviewHandler();
  static TDesignerHandler &DesignerHandler();
  static void SetPreviewHandler(TPreviewHandler AHandler);
  static void SetDesignerHandler(TDesignerHandler AHandler);
  // Optional: asked before printing when PrintOptions.ShowDialog is set; answering
  // false cancels.
  using TPrintDialogHandler = std::function<bool(TfrxReport &)>;
  static TPrintDialogHandler &PrintDialogHandler();
  static void SetPrintDialogHandler(TPrintDialogHandler AHandler);

  QString DocumentTitle() const;

private:
  class TEngine;
  friend class TEngine;
  std::shared_ptr<TfrxTemplate> FTemplate;
  QString FFileName;
  QString FMissingFile;                       // the last load asked for a file that was not there
  QHash<QString, TfrxDataSource *> FDataSets; // key: lower-case user name
  QHash<QString, QString> FDataSetNames;      // lower-case user name -> as registered
  std::vector<TfrxPreparedPage> FPrepared;
  std::unique_ptr<TfrxPreparedPageSpool> FSpool; // ShowReport's pages with SpoolPreparedPages
  int FStreamedPages = 0;
  double FPageHeight = 0;
  int FLastJobId = 0;
  QString FLastPrinterName;

  TfrxDataSource *FindDataSet(const QString &AUserName) const;
  // The queue Print sends to (PrinterName, else PrinterIndex); raises when
  // there is none.
  QString QueueToPrintOn() const;
  // The output for that queue: OnPrintToQueue's, else the driver's PDF.
  std::unique_ptr<TfrxPrintExport> PrintExportFor(const QString &AQueue);
  void Printed(const TfrxPrintExport &AExport);
  // Prepares the report afresh into FSpool.
  void SpoolReport();
  // Hands the spooled pages to AFilter one by one.
  void ExportSpooled(TfrxCustomExportFilter &AFilter);
};
