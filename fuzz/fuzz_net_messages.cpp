// libFuzzer target: arbitrary bytes as messages from three players to a relay (see
// NetMessagesInput.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/NetMessagesInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzinput::runNetMessages(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "net messages input: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
