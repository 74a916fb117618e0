// The real game binary, headless: bad options and bad scripts are refused with a reason. (What
// good scripts do is checked by the scripts of tests/data, run by DataScriptTest.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/BinaryRun.h"

namespace {

struct BadInput {
  std::vector<std::string> arguments;
  const char* script;
  const char* message;
};
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << (c.script ? "script " : "options ") << c.message;
}

class HeadlessBinaryBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(HeadlessBinaryBadInputTest, ExitsWithStatusTwoAndSaysWhy) {
  const BadInput& c = GetParam();
  binaryrun::Folder folder("bad-input");
  std::vector<std::string> arguments = {"--headless"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  if (c.script) {
    std::ofstream(folder.file("script.txt")) << c.script;
    arguments.push_back("--script");
    arguments.push_back(folder.file("script.txt"));
  }
  const binaryrun::Result r = binaryrun::run(folder, arguments);
  EXPECT_EQ(2, r.status) << r.describe() << "\n" << r.output;
  EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessBinaryBadInputTest,
    ::testing::Values(BadInput{{"--bogus"}, nullptr, "unknown option '--bogus'"},
                      BadInput{{"--window", "12"}, nullptr, "--window needs WIDTHxHEIGHT"},
                      BadInput{{"--frames", "-3"}, nullptr, "--frames needs a whole number"},
                      BadInput{{"--level", "insane"}, nullptr, "--level needs easy, normal or hard"},
                      BadInput{{"--seed"}, nullptr, "--seed needs a value"},
                      BadInput{{}, "0 tap 10\n", "script line 1: tap needs X Y"},
                      BadInput{{}, "# fine\n1 back\n2 jump 3\n", "script line 3: unknown command 'jump'"},
                      BadInput{{}, "x tap 1 2\n", "script line 1: 'x' is not a time in seconds"},
                      BadInput{{}, "1 shot\n", "script line 1: shot needs one file name"}));

}  // namespace
