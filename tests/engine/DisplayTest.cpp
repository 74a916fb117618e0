// Where a window can open, and what the end of a run that lost its display keeps.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "common/TempFolder.h"
#include "common/TextFiles.h"
#include "engine/DisplayLoss.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Store.h"

namespace {

const char* const kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

/// Sets exactly the given display variables for the test's length, then puts back the old ones.
class DisplayEnvironment {
 public:
  explicit DisplayEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* name : kVariables) {
      if (const char* old = std::getenv(name)) mOld[name] = old;
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~DisplayEnvironment() {
    for (const char* name : kVariables) ::unsetenv(name);
    for (const auto& [name, value] : mOld) ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::map<std::string, std::string> mOld;
};

struct Environment {
  const char* name;
  std::map<std::string, std::string> values;
  bool display;
};
void PrintTo(const Environment& c, std::ostream* os) { *os << c.name; }

class MissingDisplayTest : public ::testing::TestWithParam<Environment> {};

TEST_P(MissingDisplayTest, NamesTheDisplayOrSaysWhyThereIsNone) {
  DisplayEnvironment environment(GetParam().values);
  const std::string missing = eng::Platform::missingDisplay();
  if (GetParam().display) {
    EXPECT_EQ("", missing);
  } else {
    EXPECT_EQ("neither DISPLAY nor WAYLAND_DISPLAY is set", missing);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDisplayTest,
    ::testing::Values(Environment{"nothing", {}, false},
                      Environment{"empty_values", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
                      Environment{"x11", {{"DISPLAY", ":0"}}, true},
                      // A Wayland-only session has a display too.
                      Environment{"wayland_only", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
                      // A driver asked for by name is the asker's business (e.g. a kiosk's).
                      Environment{"driver_by_name", {{"SDL_VIDEODRIVER", "kmsdrm"}}, true}),
    [](const ::testing::TestParamInfo<Environment>& c) { return std::string(c.param.name); });

// A run that loses its display ends at once, without destructors: what it had written and not
// yet flushed must still reach the settings file.
TEST(DisplayLossTest, EndsTheProcessWithTheSettingsFlushed) {
  TempFolder folder("display-loss");
  const pid_t child = ::fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    eng::setLogQuiet(true);
    eng::setLogFile(folder.file("game.log"));
    eng::Store::getInstance()->open(folder.path());
    eng::Store::getInstance()->setIntegerForKey("RoundTable", 7);  // not flushed
    eng::DisplayLoss::setLastWords([](int status) { eng::log("last words %d", status); });
    eng::DisplayLoss::endRun("the test took it away");
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(eng::DisplayLoss::kExitStatus, WEXITSTATUS(status));
  eng::Store* store = eng::Store::getInstance();
  store->open(folder.path());
  EXPECT_EQ(7, store->getIntegerForKey("RoundTable"));
  store->close();
  EXPECT_EQ("display lost: the test took it away\nlast words 1\n", testfiles::readFile(folder.file("game.log")));
}

}  // namespace
