// libFuzzer target: arbitrary bytes as a script of timed input (see ScriptInput.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/ScriptInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzinput::runScript(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "script input: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
