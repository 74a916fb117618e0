// The launcher's command line: the options that only make sense together, and the help text
// the program prints (the one place every option is described).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "common/BinaryRun.h"

namespace {

// `error` is the whole message, compared for equality, so rewording one in validate() means
// changing it here too.
struct Together {
  std::vector<std::string> arguments;
  const char* error;  ///< "" when the options go together
};
void PrintTo(const Together& c, std::ostream* os) {
  for (const std::string& a : c.arguments) *os << a << " ";
}

class ValidateTest : public ::testing::TestWithParam<Together> {};

TEST_P(ValidateTest, RefusesOptionsThatDoNotGoTogether) {
  // Stands in for argv[0], the program's own name.
  std::vector<std::string> words = {"brimzel"};
  words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  // These pointers lead into the strings of `words`, so every word has to be in place first: a
  // later insertion could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  LaunchOptions options;
  std::string error;
  // Each case must parse, even a contradictory one: the clash between options is for validate() to
  // report.
  ASSERT_TRUE(options.parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
  const bool valid = options.validate(error);
  // Both calls share `error`, so a valid case also checks that neither left text in it.
  EXPECT_EQ(std::string(GetParam().error), error);
  EXPECT_EQ(valid, error.empty());
}

// A single level suits a match against the computer, while a pair such as "easy,hard" is accepted
// only with the demo scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateTest,
    ::testing::Values(Together{{"--scene", "demo", "--level", "easy,hard", "--demo-matches", "3"}, ""},
                      Together{{"--match", "computer", "--level", "hard"}, ""},
                      Together{{"--replay", "match.txt", "--headless"}, ""},
                      Together{{"--scene", "menu", "--match", "two-player"},
                               "--scene and --match both say where to start: give one of them"},
                      Together{{"--replay", "match.txt", "--scene", "menu"},
                               "--replay plays its own match: no --scene or --match with it"},
                      Together{{"--match", "computer", "--replay", "match.txt"},
                               "--replay plays its own match: no --scene or --match with it"},
                      Together{{"--match", "computer", "--level", "easy,hard"},
                               "--level A,B and --demo-matches are for --scene demo"},
                      Together{{"--scene", "menu", "--demo-matches", "2"},
                               "--level A,B and --demo-matches are for --scene demo"}));

// --help once listed --level twice (the computer's level, then the demo's pair).
TEST(HelpTextTest, ListsEveryOptionOnce) {
  TempFolder folder("help");
  const binaryrun::Result r = binaryrun::run(folder, {"--help"});
  ASSERT_EQ(0, r.status) << r.describe() << "\n" << r.output;
  std::map<std::string, int> listed;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    // Only a line that begins with two spaces and "--" counts as an entry, so an option mentioned
    // inside a description isn't counted. The first word is the key: "  --level A,B" would count
    // for "--level".
    if (line.rfind("  --", 0) == 0) ++listed[binaryrun::words(line).front()];
  }
  for (const char* option : {"--headless", "--level", "--demo-matches", "--replay", "--hash", "--help"}) {
    // Looking up an option that was never listed adds it with 0, so it fails here and again in the
    // loop below.
    EXPECT_EQ(1, listed[option]) << option << "\n" << r.output;
  }
  // Catches a repeated option that the list above doesn't name.
  for (const auto& [option, times] : listed) EXPECT_EQ(1, times) << option << " is listed " << times << " times";
  EXPECT_NE(std::string::npos, r.output.find("scenes (--scene NAME):\n")) << r.output;
}

}  // namespace
