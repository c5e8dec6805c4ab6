// libFuzzer target: the dataset text file reader must never crash, hang or leak,
// and whatever it loads must survive a write and a second read unchanged.
#include "FuzzDataSetReader.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
  const QString Fault = FuzzSupport::RunDataSetReader(AData, ASize);
  if (!Fault.isEmpty()) {
    std::fprintf(stderr, "%s\n", Fault.toUtf8().constData());
    std::abort();
  }
  return 0;
}
