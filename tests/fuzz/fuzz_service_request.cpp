// libFuzzer target: the print service's request reader must never crash, and
// must accept only requests the launcher could have sent.
#include "FuzzServiceRequest.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
  const std::string Fault = FuzzSupport::RunServiceRequest(AData, ASize);
  if (!Fault.empty()) {
    std::fprintf(stderr, "%s\n", Fault.c_str());
    std::abort();
  }
  return 0;
}
