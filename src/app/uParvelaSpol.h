#pragma once
// What the application's windows share: how a failure is shown to the user.
#include <QString>

#include <exception>
#include <functional>

class TDebugThread;

// The three ways a failure reaches the user: by default the common message box
// (MessageBoxQX), the application's exception dialog and a plain message
// dialog. Tests install recorders.
struct TReportPresenters
{
  // An expected error: its text as a message box with the icon value
  // (16 error, 32 question, 48 warning, 64 information).
  std::function<void(const QString &AText, int AIcon)> MessageBox;
  // The exception dialog for an unexpected failure (null thread: GUI thread).
  std::function<void(const std::exception &E, const TDebugThread *AThread)> ExceptionDialog;
  // A plain message without icon choice.
  std::function<void(const QString &AText)> PlainMessage;
};

TReportPresenters &ReportPresenters();
// Puts the stand-ins back.
void ResetReportPresenters();

// Shows a failure the way its kind asks for: an abort not at all, an EErrorQX
// as a message with its icon, anything else in the exception dialog. A failure
// while showing is shown in the exception dialog followed by
// "Nastala chyba AppOnException!". ATerminateOnError is not used here
// (termination belongs to the handler).
void ReportApplicationException(const std::exception &E, bool ATerminateOnError, const TDebugThread *AThread,
                                bool ADisplay);
