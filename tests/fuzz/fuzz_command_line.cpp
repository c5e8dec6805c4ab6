// libFuzzer target: the command-line parser must never crash and must keep every promise about what it
// accepts.
#include "FuzzCommandLine.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
  const QString Fault = FuzzSupport::RunCommandLineParser(AData, ASize);
  if (!Fault.isEmpty()) {
    std::fprintf(stderr, "%s\n", Fault.toUtf8().constData());
    std::abort();
  }
  return 0;
}
