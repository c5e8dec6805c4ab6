#pragma once
// The application object. Qt cannot carry an exception through its event loop,
// so notify() catches whatever escapes an event handler (our exceptions, any
// std::exception, anything else) and hands it to the application's exception
// event; without a handler the plain class-library message is shown. Nothing
// that escapes a handler ends the program.
#include <QApplication>

#include <exception>
#include <functional>

class TApplication : public QApplication
{
  Q_OBJECT
public:
  using TExceptionEvent = std::function<void(QObject *Sender, const std::exception &E)>;
  using TMessagePresenter = std::function<void(const QString &ATitle, const QString &AText)>;

  TApplication(int &argc, char **argv);
  ~TApplication() override;

  // The running application object, or null (no application, or a plain one).
  static TApplication *Instance();

  bool notify(QObject *AReceiver, QEvent *AEvent) override;

  void SetOnException(TExceptionEvent AEvent) { FOnException = std::move(AEvent); }
  const TExceptionEvent &OnException() const { return FOnException; }

  // Inside a catch block: passes the exception being handled to the exception
  // event (or ShowException). Never throws.
  void HandleException(QObject *ASender);

  // The class library's plain message: the exception's text with a full stop,
  // an error icon and the application's title. Aborts show nothing.
  void ShowException(const std::exception &E);
  // Where ShowException's message goes; tests replace it (null: message box).
  static void SetShowExceptionPresenter(TMessagePresenter APresenter);
  static TMessagePresenter &ShowExceptionPresenterSlot();

  // Ends the message loop after the current message.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  QString Title() const;

private:
  void Dispatch(QObject *ASender, const std::exception &E);

  TExceptionEvent FOnException;
  bool FTerminated = false;
};
