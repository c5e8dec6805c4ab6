#pragma once
// The bug report window: the user describes the failure and picks its
// severity; OK composes the e-mail and hands it to the user's mail client.
// Nothing is remembered between reports.
#include "uFormQX.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class TBitBtn;

class TfInputChyba : public TFormQX
{
  Q_OBJECT
public:
  explicit TfInputChyba(QWidget *AOwner = nullptr);

  // Shows the window; on OK composes and hands over the e-mail and answers
  // whether the mail client took it. Cancel answers false. A failing hand-off
  // raises (the window is gone by then).
  static bool InputChyba(const QString &ACompanyName, const QString &AStackList);

  // The index of the selected severity item (1, "Minor", at start).
  int ZavaznostIndex() const;
  void SetZavaznostIndex(int AIndex);

  QGroupBox *GPPopis = nullptr;
  QLabel *Label1 = nullptr;
  QPlainTextEdit *MEChyba = nullptr;
  QGroupBox *RGPZavaznost = nullptr;
  QWidget *Panel2 = nullptr;
  QLabel *Label2 = nullptr;
  QWidget *Panel1 = nullptr;
  TBitBtn *btnOK = nullptr;
  TBitBtn *btnClose = nullptr;

protected:
  void resizeEvent(QResizeEvent *AEvent) override;

private:
  QButtonGroup *FZavaznost = nullptr;
};
