#include "uParvelaSpol.h"

#include "ExceptDlgReportQX.h"
#include "SysUtilsQX.h"
#include "TApplication.h"

#include <QApplication>
#include <QMessageBox>

namespace
{
bool HaveWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

QString Title() { return TApplication::Instance() ? TApplication::Instance()->Title() : QString(); }

// Until the exception dialog window exists: the message with the report in the
// expandable details of a message box.
void InterimExceptionDialog(const std::exception &E, const TDebugThread *AThread)
{
  ShowExceptionDlg(
      [](TExceptDlgData &AData) {
        BuildExceptDlgReport(AData);
        if (!HaveWidgets())
          return;
        QMessageBox Box(QMessageBox::Critical, Title(), AData.MessageText, QMessageBox::Ok);
        Box.setDetailedText(AData.Details.join(u'\n'));
        Box.exec();
      },
      E, AThread);
}

TReportPresenters DefaultPresenters()
{
  TReportPresenters P;
  P.MessageBox = [](const QString &AText, int AIcon) {
    if (!HaveWidgets())
      return;
    const auto Icon = AIcon == MB_ICONERROR      ? QMessageBox::Critical
                      : AIcon == MB_ICONQUESTION ? QMessageBox::Question
                      : AIcon == MB_ICONWARNING  ? QMessageBox::Warning
                      : AIcon == MB_ICONINFORMATION ? QMessageBox::Information
                                                    : QMessageBox::NoIcon;
    QMessageBox Box(Icon, Title(), AText, QMessageBox::Ok);
    Box.exec();
  };
  P.ExceptionDialog = InterimExceptionDialog;
  P.PlainMessage = [](const QString &AText) {
    if (!HaveWidgets())
      return;
    QMessageBox Box(QMessageBox::NoIcon, Title(), AText, QMessageBox::Ok);
    Box.exec();
  };
  return P;
}
} // namespace

TReportPresenters &ReportPresenters()
{
  static TReportPresenters P = DefaultPresenters();
  return P;
}

void ResetReportPresenters() { ReportPresenters() = DefaultPresenters(); }

void ReportApplicationException(const std::exception &E, bool, const TDebugThread *AThread, bool ADisplay)
{
  try {
    if (dynamic_cast<const EAbort *>(&E))
      return;
    if (auto *Expected = dynamic_cast<const EErrorQX *>(&E)) {
      if (ADisplay)
        ReportPresenters().MessageBox(Expected->Message(), Expected->FIkona);
      return;
    }
    if (ADisplay)
      ReportPresenters().ExceptionDialog(E, AThread);
  } catch (const std::exception &X) {
    // The first failure is not shown again: what the user needs now is the
    // failure of the presentation itself.
    ReportPresenters().ExceptionDialog(X, nullptr);
    ReportPresenters().PlainMessage(QStringLiteral("Nastala chyba AppOnException!"));
  }
}
