// Every script in tests/data/ (*.txt) is run headless by the real binary and checked against
// the expectations written in its own comment lines, so a new check of the whole game is a
// new data file. The lines (README, "How to add a scripted test"):
//
//   # args: OPTIONS...              options for the run, after the usual headless ones
//   # variants: OPTS | OPTS | ...   one run per variant, each with its own options added
//   # expect-exit: N                the exit status (0 when not given)
//   # expect: LINE                  a whole log line, found after the line the previous
//                                   "# expect:" found; a LINE ending in " ..." is a prefix
//   # expect-log: TEXT              TEXT somewhere in the log
//   # expect-no-log: TEXT           TEXT nowhere in the log
//   # expect-count: N TEXT          TEXT exactly N times in the log (also N..M, or N.. for
//                                   at least N)
//   # expect-match: REGEX           a log line matches REGEX (ECMAScript; anchor with ^ $)
//   # expect-count-match: N REGEX   that many log lines match REGEX (N, N..M or N..)
//   # expect-output: TEXT           TEXT in what the program printed (stdout and stderr)
//   # expect-shot: FILE [WxH]       the script's shot FILE was taken: logged, and a picture
//                                   (of that size) with something in it
//   # expect-pixel: FILE X Y COLOUR the pixel at (X, Y) from the top-left of picture FILE
//                                   is of a named colour: orange, green, red, white, dark
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/Pictures.h"
#include "common/TextFiles.h"

namespace {

struct Expectation {
  int line = 0;  // in the data file
  std::string kind;
  std::string value;
};

struct DataScript {
  std::string file;   // absolute path
  std::string label;  // test name
  std::vector<std::string> arguments;
  std::vector<Expectation> expectations;
  std::vector<std::string> problems;  // lines the runner cannot use
};

std::string trimmed(const std::string& text) {
  const size_t from = text.find_first_not_of(" \t\r");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t\r") - from + 1);
}

std::vector<std::string> splitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, '|')) parts.push_back(trimmed(part));
  return parts;
}

/// Letters and digits, each run of anything else one '_': "--level easy" gives "level_easy".
std::string testName(const std::string& text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

const std::vector<std::string>& expectationKinds() {
  static const std::vector<std::string> kinds = {"expect",      "expect-exit",  "expect-log",
                                                 "expect-no-log", "expect-count", "expect-match",
                                                 "expect-count-match", "expect-output", "expect-shot",
                                                 "expect-pixel"};
  return kinds;
}

/// The runs a data file asks for: one, or one per variant.
std::vector<DataScript> readDataScript(const std::filesystem::path& path) {
  DataScript base;
  base.file = path.string();
  base.label = testName(path.stem().string());
  std::vector<std::string> variants;
  std::stringstream in(testfiles::readFile(base.file));
  std::string text;
  int number = 0;
  // "# NAME: VALUE" where NAME is args, variants or starts with expect; other comments are prose.
  const std::regex directive("^#\\s*(args|variants|expect[a-z-]*):\\s?(.*)$");
  while (std::getline(in, text)) {
    ++number;
    std::smatch m;
    if (!std::regex_match(text, m, directive)) continue;
    const std::string kind = m[1], value = trimmed(m[2]);
    if (kind == "args") {
      for (const std::string& word : binaryrun::words(value)) base.arguments.push_back(word);
    } else if (kind == "variants") {
      variants = splitAtBars(value);
    } else if (std::find(expectationKinds().begin(), expectationKinds().end(), kind) != expectationKinds().end()) {
      base.expectations.push_back({number, kind, value});
    } else {
      base.problems.push_back("line " + std::to_string(number) + ": unknown '" + kind + "'");
    }
  }
  if (base.expectations.empty()) base.problems.push_back("no '# expect...' line: say what the run must show");
  if (variants.empty()) return {base};
  std::vector<DataScript> runs;
  for (const std::string& variant : variants) {
    DataScript run = base;
    run.label += "_" + testName(variant);
    for (const std::string& word : binaryrun::words(variant)) run.arguments.push_back(word);
    runs.push_back(run);
  }
  return runs;
}

std::vector<DataScript> allDataScripts() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(BRIMZEL_TEST_DATA)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<DataScript> runs;
  for (const auto& file : files) {
    for (DataScript& run : readDataScript(file)) runs.push_back(std::move(run));
  }
  return runs;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) found.push_back(line);
  return found;
}

/// "N", "N..M" or "N.." before a space, then the rest; false when the count is not one.
bool countAndRest(const std::string& value, int& low, int& high, std::string& rest) {
  std::smatch m;
  if (!std::regex_match(value, m, std::regex("^(\\d+)(\\.\\.(\\d*))? (.+)$"))) return false;
  low = std::stoi(m[1]);
  high = !m[2].matched ? low : m[3].length() ? std::stoi(m[3]) : INT32_MAX;
  rest = m[4];
  return true;
}

using ColourTest = std::function<bool(const pictures::Pixel&)>;
const std::map<std::string, ColourTest>& namedColours() {
  static const std::map<std::string, ColourTest> colours = {
      {"orange", [](const pictures::Pixel& p) { return p.r > 200 && p.g > 80 && p.g < 200 && p.b < 100; }},
      {"green", [](const pictures::Pixel& p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; }},
      {"red", [](const pictures::Pixel& p) { return p.r > 150 && p.r > p.g + 60 && p.r > p.b + 60; }},
      {"white", [](const pictures::Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }},
      {"dark", [](const pictures::Pixel& p) { return p.r >= 0 && p.r < 60 && p.g < 60 && p.b < 60; }},
  };
  return colours;
}

void PrintTo(const DataScript& script, std::ostream* os) { *os << script.file; }

class DataScriptTest : public ::testing::TestWithParam<DataScript> {
 protected:
  void check(const Expectation& e, const binaryrun::Result& run, const TempFolder& folder);

  std::vector<std::string> mLog;
  size_t mNextLine = 0;  // where the next "# expect:" starts looking
};

void DataScriptTest::check(const Expectation& e, const binaryrun::Result& run, const TempFolder& folder) {
  SCOPED_TRACE(GetParam().file + ":" + std::to_string(e.line) + ": # " + e.kind + ": " + e.value);
  int low = 0, high = 0;
  std::string rest;
  if (e.kind == "expect") {
    const bool prefix = e.value.size() > 4 && e.value.compare(e.value.size() - 4, 4, " ...") == 0;
    const std::string wanted = prefix ? e.value.substr(0, e.value.size() - 3) : e.value;
    size_t at = mNextLine;
    while (at < mLog.size() && !(prefix ? mLog[at].rfind(wanted, 0) == 0 : mLog[at] == wanted)) ++at;
    EXPECT_LT(at, mLog.size()) << "no such line after log line " << mNextLine << "\n" << run.log;
    mNextLine = at + 1;
  } else if (e.kind == "expect-exit") {
    EXPECT_EQ(e.value, std::to_string(run.status)) << run.describe() << "\n" << run.output;
  } else if (e.kind == "expect-log") {
    EXPECT_NE(std::string::npos, run.log.find(e.value)) << run.log;
  } else if (e.kind == "expect-no-log") {
    EXPECT_EQ(std::string::npos, run.log.find(e.value)) << run.log;
  } else if (e.kind == "expect-output") {
    EXPECT_NE(std::string::npos, run.output.find(e.value)) << run.output;
  } else if (e.kind == "expect-count" || e.kind == "expect-count-match") {
    ASSERT_TRUE(countAndRest(e.value, low, high, rest)) << "needs N, N..M or N.. then the text";
    int n = 0;
    if (e.kind == "expect-count") {
      n = testfiles::count(run.log, rest);
    } else {
      const std::regex pattern(rest);
      n = static_cast<int>(std::count_if(mLog.begin(), mLog.end(),
                                         [&](const std::string& line) { return std::regex_search(line, pattern); }));
    }
    EXPECT_TRUE(n >= low && n <= high) << "found " << n << " times\n" << run.log;
  } else if (e.kind == "expect-match") {
    const std::regex pattern(e.value);
    EXPECT_TRUE(std::any_of(mLog.begin(), mLog.end(),
                            [&](const std::string& line) { return std::regex_search(line, pattern); }))
        << run.log;
  } else if (e.kind == "expect-shot") {
    const std::vector<std::string> words = binaryrun::words(e.value);
    ASSERT_FALSE(words.empty()) << "needs a file name";
    EXPECT_NE(std::string::npos, run.log.find("\nshot " + words[0] + "\n")) << run.log;
    const pictures::Picture picture(folder.file(words[0]));
    ASSERT_TRUE(picture.loaded()) << words[0] << " is not a picture";
    if (words.size() > 1) {
      EXPECT_EQ(words[1], std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
    }
    int distinct = 0;
    double commonest = 1;
    picture.colours(4, distinct, commonest);
    EXPECT_GE(distinct, 16) << words[0] << " is nearly blank";
  } else if (e.kind == "expect-pixel") {
    const std::vector<std::string> words = binaryrun::words(e.value);
    ASSERT_EQ(4u, words.size()) << "needs FILE X Y COLOUR";
    const auto colour = namedColours().find(words[3]);
    ASSERT_NE(namedColours().end(), colour) << "unknown colour " << words[3];
    const pictures::Picture picture(folder.file(words[0]));
    ASSERT_TRUE(picture.loaded()) << words[0] << " is not a picture";
    const pictures::Pixel p = picture.at(std::stoi(words[1]), std::stoi(words[2]));
    EXPECT_TRUE(colour->second(p)) << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
  }
}

TEST_P(DataScriptTest, RunsAsItsExpectationsSay) {
  const DataScript& script = GetParam();
  for (const std::string& problem : script.problems) ADD_FAILURE() << script.file << ": " << problem;
  if (HasFailure()) return;
  TempFolder folder(script.label);
  std::vector<std::string> arguments = binaryrun::headless(folder);
  arguments.push_back("--script");
  arguments.push_back(script.file);
  arguments.insert(arguments.end(), script.arguments.begin(), script.arguments.end());
  const binaryrun::Result run = binaryrun::run(folder, arguments);
  mLog = lines(run.log);
  const bool exitGiven = std::any_of(script.expectations.begin(), script.expectations.end(),
                                     [](const Expectation& e) { return e.kind == "expect-exit"; });
  if (!exitGiven) {
    EXPECT_EQ(0, run.status) << run.describe() << "\n" << run.output;
  }
  for (const Expectation& e : script.expectations) check(e, run, folder);
  if (HasFailure()) {
    folder.keep();
    std::printf("the run's folder is kept: %s\n", folder.path().c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(TestsData, DataScriptTest, ::testing::ValuesIn(allDataScripts()),
                         [](const ::testing::TestParamInfo<DataScript>& param) { return param.param.label; });

}  // namespace
