/*
 * Gives the tests plain access to files, past the store, and moves the default data folder into a
 * temporary one for the whole run. The move is registered while static objects are set up, before
 * any test starts, so no test has to ask for it.
 */
#include "store/StoreTestSupport.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace storetest {

bool fileExists(const std::string& path) {
  std::error_code ignored;
  // The link itself is looked at, so a dangling one counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string readBytes(const std::string& path) {
  // A missing file reads as empty, the same as an empty one.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  // A folder that cannot be read gives an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// A test that forgets to open its own folder must never reach the user's real settings.
class KeepOffRealSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    mFolder = std::make_unique<TempFolder>();
    ::setenv("XDG_DATA_HOME", mFolder->path().c_str(), 1);
  }
  void TearDown() override { mFolder.reset(); }

 private:
  std::unique_ptr<TempFolder> mFolder;
};

// GoogleTest owns and deletes the environment.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new KeepOffRealSettings);

}  // namespace
}  // namespace storetest
