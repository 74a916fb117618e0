// libFuzzer target: arbitrary bytes as a match record (see MatchRecordInput.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/MatchRecordInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzinput::runMatchRecord(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "match record input: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
