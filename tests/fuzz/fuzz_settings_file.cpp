// libFuzzer target: the settings file reader and writer must never crash, and what is written must read back
// the same.
#include "FuzzSettingsFile.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
  const QString Fault = FuzzSupport::RunSettingsFile(AData, ASize);
  if (!Fault.isEmpty()) {
    std::fprintf(stderr, "%s\n", Fault.toUtf8().constData());
    std::abort();
  }
  return 0;
}
