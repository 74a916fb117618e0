// libFuzzer target: arbitrary values in the settings file, read and written through the store
// (see StoreValuesInput.h). The file lives in a scratch folder, in memory where the system has one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "fuzz/StoreValuesInput.h"

namespace {

std::string gFolder;

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogQuiet(true);
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/brimzel-fuzz-store-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("cannot make a scratch folder");
    std::exit(1);
  }
  gFolder = pattern;
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzinput::runStoreValues(data, size, gFolder);
  if (!fault.empty()) {
    std::fprintf(stderr, "stored values input: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
