#pragma once
// The application's exception handler: presents every failure through
// ReportApplicationException (silence, message or exception dialog).
#include "uExceptionHandlerQX.h"

class TExceptionHandler : public TExceptionHandlerQX
{
public:
  using TExceptionHandlerQX::TExceptionHandlerQX;

  void OnException(QObject *ASender, const std::exception &E) override;
  void OnThreadException(TDebugThread *AThread) override;
};
