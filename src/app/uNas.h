#pragma once
// The options dialog: the printer, one or four labels per page, the margins of
// the first label and the spacing between labels, and what the bottom of each
// label shows (a text or a logo picture). It edits the global settings record
// and writes the settings file only when confirmed with OK.
#include "uFormQX.h"
#include "uPrinterSetup.h"

#include <QHash>
#include <functional>
#include <memory>

struct TAplNas;
namespace Ui {
class TfNas;
}

class TfNas : public TFormQX
{
  Q_OBJECT
public:
  // Asks the user for a picture file; answers its full path, or an empty text
  // when the user cancelled. Tests put their own in place.
  using TPictureFileDialog = std::function<QString(QWidget *AParent, const QString &AFilter)>;

  // Prints the alignment label on a queue with a setup that may not be saved
  // yet, so the operator can try offsets before confirming them. Tests put
  // their own in place.
  using TAlignmentLabelPrinter =
      std::function<void(const TAplNas &ANas, const QString &AQueue, const TPrinterSetup &ASetup)>;

  explicit TfNas(QWidget *AOwner = nullptr);
  ~TfNas() override;

  // Edits the global settings record; on OK stores and writes it. Answers
  // whether it was confirmed.
  static bool OpenNas(QWidget *AParent = nullptr);

  // Puts the settings into the controls (everything but showing the window).
  void LoadFrom(const TAplNas &ANas);
  // Takes the controls' values into the settings, as OK does.
  void StoreInto(TAplNas &ANas) const;
  // Read-only footer text, logo preview and the spacing group follow the
  // footer choice and the labels-per-page choice.
  void UpdateControls();
  // Loads a picture into the preview and shows its path; raises EErrorQX with
  // the loader's reason when the file is no picture the program can read, and
  // then changes nothing.
  void LoadLogo(const QString &AFileName);

  // With "4 labels" chosen: whether four labels fit the sheet inside what the
  // chosen printer can print with the margins and spacing of the boxes.
  // Otherwise says which values would fit, shows the box to put right and
  // answers false.
  bool SheetSettingsFit();
  // The setup of every printer shown since LoadFrom, with the edits made to
  // it; the printer in the box with the controls' current values.
  QHash<QString, TPrinterSetup> PrinterSetups() const;
  // The controls' printer setup (language, resolution, offsets).
  TPrinterSetup ShownPrinterSetup() const;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  void cbPrintersDoklChange();
  void btnAlignmentLabelClick();

  static TPictureFileDialog &PictureFileDialog();
  static TAlignmentLabelPrinter &AlignmentLabelPrinter();
  // The file-dialog filter of every picture format the program can read.
  static QString PictureFileFilter();
  // The footer text as the multi-line box shows it, and back: every line of the
  // box followed by CR LF.
  static QString MemoTextFromFooter(const QString &AText);
  static QString FooterFromMemoText(const QString &AText);

private:
  void ShowPreview(const QImage &AImage);
  void ShowPrinterSetup(const QString &AQueue);

  std::unique_ptr<Ui::TfNas> ui;
  QImage FLogo;
  QHash<QString, TPrinterSetup> FPrinterSetups; // printers shown before the current one
  QString FShownQueue;
};
