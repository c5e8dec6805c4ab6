#pragma once
// The application's exception dialog: English texts, a fixed explanation, and
// a Send that first asks the user to describe the problem and then hands the
// bug report to the user's mail client.
#include "uExceptDlgQX.h"

class TfExceptDlgParvela : public TfExceptDlgQX
{
  Q_OBJECT
public:
  explicit TfExceptDlgParvela(QWidget *AOwner = nullptr);

  QLabel *Label1 = nullptr;

  // What the user reads when the mail client did not take the report.
  static QString HandOffFailureText(const QString &AReason);

protected:
  void SendBtnClick() override;
  int IconTop() const override;

private:
  // Runs with the dialog hidden; true when the e-mail reached the mail client.
  bool SendThroughInputChyba();
};
