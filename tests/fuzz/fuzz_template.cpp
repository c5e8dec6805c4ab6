// libFuzzer target: the template reader and writer must never crash, hang or leak, and a saved template must
// read back to the same tree.
#include "FuzzTemplate.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

// Preparing pages measures text: that needs the GUI library, without a screen.
extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication App(*AArgc, *AArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
  const QString Fault = FuzzSupport::RunTemplateReader(AData, ASize);
  if (!Fault.isEmpty()) {
    std::fprintf(stderr, "%s\n", Fault.toUtf8().constData());
    std::abort();
  }
  return 0;
}
