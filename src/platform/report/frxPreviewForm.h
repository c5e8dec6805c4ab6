#pragma once
// The report preview: the prepared pages one at a time on a grey desk, with page
// navigation, zoom, printing to the report's printer without a dialog, and
// export to PDF or bitmaps. Pages are drawn by frxDrawPage, as they print.
#include "frxIcons.h"
#include "frxReport.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolBar;

class TfrxPreviewForm : public QDialog
{
  Q_OBJECT
public:
  enum TZoomMode
  {
    zmDefault,
    zmWholePage,
    zmPageWidth
  };

  explicit TfrxPreviewForm(TfrxReport &AReport, QWidget *AParent = nullptr);
  ~TfrxPreviewForm() override;

  int PageCount() const;
  int PageNo() const { return FPageNo; } // counted from 1
  void SetPageNo(int APageNo);
  double Zoom() const { return FZoom; }
  void SetZoom(double AZoom); // 1.0 is 100 %: one report unit per screen pixel
  TZoomMode ZoomMode() const { return FZoomMode; }
  QString StatusText() const;

  void First();
  void Prior();
  void Next();
  void Last();
  void ZoomIn();
  void ZoomOut();
  void ZoomWholePage();
  void ZoomPageWidth();
  // Prints the prepared pages to the report's printer without a dialog; the
  // report raises its print event. Failures are shown, the preview stays open.
  bool Print();
  // Writes the pages to AFileName: a PDF when APdf, else bitmaps (PNG when the
  // name ends in .png, BMP otherwise).
  bool ExportTo(const QString &AFileName, bool APdf);
  void ExportPdf();
  void ExportBitmap();

  QAction *Action(const QString &AName) const; // by object name (tests)

  // Replaceable so that tests need no file dialog or message box.
  static std::function<QString(QWidget *AParent, const QString &ACaption, const QString &AFileName,
                               const QString &AFilter, QString *ASelectedFilter)>
      GetSaveFileName;
  static std::function<void(QWidget *AParent, const QString &AMessage)> ShowError;
  // Opens the preview modally on a prepared report (the report's preview handler).
  static void Execute(TfrxReport &AReport);

protected:
  void keyPressEvent(QKeyEvent *AEvent) override;
  void resizeEvent(QResizeEvent *AEvent) override;
  void showEvent(QShowEvent *AEvent) override;

private:
  class TPageView;
  TfrxReport &FReport;
  int FPageNo = 1;
  double FZoom = 1.0;
  TZoomMode FZoomMode = zmDefault;
  QToolBar *FToolBar = nullptr;
  QScrollArea *FScroll = nullptr;
  TPageView *FView = nullptr;
  QSpinBox *FPageEdit = nullptr;
  QLabel *FPageCountLabel = nullptr;
  QComboBox *FZoomCombo = nullptr;
  QStatusBar *FStatus = nullptr;
  QLabel *FStatusPage = nullptr;
  QLabel *FStatusZoom = nullptr;

  QAction *AddAction(const QString &AName, TfrxIconKind AIcon, const QString &ATextName, const char *AEnglish,
                     const QString &AHintName, const char *AHintEnglish, std::function<void()> AFn);
  void UpdateView();
  void ApplyZoomMode();
  double FitZoom(bool AWholePage) const;
};
