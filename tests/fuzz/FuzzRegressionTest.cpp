// Every input a fuzz target ever failed on, and the hand-found ones like them, replayed through
// the same checks the targets make (tests/data/fuzz/TARGET/, one file per input).
#include "engine/Log.h"
#include "fuzz/MatchRecordInput.h"
#include "fuzz/NetMessagesInput.h"
#include "fuzz/ScriptInput.h"
#include "fuzz/ShapeFileInput.h"
#include "fuzz/StoreValuesInput.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Replay = std::function<std::string(const uint8_t*, size_t)>;

// Sorted because a directory is read in no fixed order. A folder that cannot be opened gives an
// empty list through the error code instead of an exception, and replayAll turns that into a
// failure.
std::vector<std::string> inputsOf(const std::string& target) {
  std::vector<std::string> paths;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(BRIMZEL_TEST_DATA "/fuzz/" + target, ignored)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string,
// just like an empty file.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void replayAll(const std::string& target, const Replay& replay) {
  const std::vector<std::string> inputs = inputsOf(target);
  // A failed assert leaves only this function, and does so before the log is quietened, so there
  // is no setting to restore.
  ASSERT_FALSE(inputs.empty()) << "no inputs in tests/data/fuzz/" << target;
  eng::setLogQuiet(true);
  for (const std::string& path : inputs) {
    const std::string bytes = bytesOf(path);
    // An empty string means the checks held; other text is the failure, shown with the path.
    // EXPECT lets the remaining inputs run.
    EXPECT_EQ("", replay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << path;
  }
  eng::setLogQuiet(false);
}

TEST(FuzzRegression, ShapeFiles) { replayAll("shape_file", fuzzinput::runShapeFile); }

TEST(FuzzRegression, Scripts) { replayAll("script", fuzzinput::runScript); }

TEST(FuzzRegression, MatchRecords) { replayAll("match_record", fuzzinput::runMatchRecord); }

TEST(FuzzRegression, NetMessages) { replayAll("net_messages", fuzzinput::runNetMessages); }

TEST(FuzzRegression, StoredValues) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimzel-fuzz-regression-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so from here on pattern names the new folder, which all
  // the inputs share.
  ASSERT_NE(nullptr, ::mkdtemp(pattern.data()));
  replayAll("store_values", [&](const uint8_t* data, size_t size) {
    return fuzzinput::runStoreValues(data, size, pattern);
  });
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
