// libFuzzer target: arbitrary bytes as the physics shape file (see ShapeFileInput.h).
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "fuzz/ShapeFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogQuiet(true);  // a refused file logs a line; thousands a second help nobody
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzinput::runShapeFile(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "shape file input: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
