#include "TApplication.h"

#include "ExceptionTracking.h"

#include <QMessageBox>

TApplication::TMessagePresenter &TApplication::ShowExceptionPresenterSlot()
{
  static TMessagePresenter Presenter;
  return Presenter;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

TApplication::~TApplication() = default;

TApplication *TApplication::Instance()
{
  return qobject_cast<TApplication *>(QCoreApplication::instance());
}

bool TApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
  try {
    return QApplication::notify(AReceiver, AEvent);
  } catch (...) {
    HandleException(AReceiver);
  }
  // The event was dealt with, if not the way its handler meant to.
  return true;
}

void TApplication::HandleException(QObject *ASender)
{
  try {
    try {
      throw;
    } catch (const std::exception &E) {
      Dispatch(ASender, E);
    } catch (...) {
      const EForeignException Foreign = EForeignException::FromCurrent();
      Dispatch(ASender, Foreign);
    }
  } catch (...) {
    // The exception event itself failed in a way it could not deal with.
    // Carrying on is better than ending the program in the middle of the
    // user's work.
    qCritical("An exception escaped the application's exception handler");
  }
}

void TApplication::Dispatch(QObject *ASender, const std::exception &E)
{
  if (FOnException)
    FOnException(ASender, E);
  else
    ShowException(E);
}

void TApplication::ShowException(const std::exception &E)
{
  if (dynamic_cast<const EAbort *>(&E))
    return;
  QString Text = ExceptionMessage(E).trimmed();
  if (!Text.isEmpty() && !Text.endsWith(u'.'))
    Text += u'.';
  if (ShowExceptionPresenterSlot()) {
    ShowExceptionPresenterSlot()(Title(), Text);
    return;
  }
  QMessageBox::critical(activeWindow(), Title(), Text);
}

void TApplication::SetShowExceptionPresenter(TMessagePresenter APresenter)
{
  ShowExceptionPresenterSlot() = std::move(APresenter);
}

void TApplication::Terminate()
{
  FTerminated = true;
  quit();
}

QString TApplication::Title() const
{
  const QString Name = applicationDisplayName();
  return Name.isEmpty() ? applicationName() : Name;
}
