// The real game binary, headless, played from launch by tests/data/menu_flow.txt: splash,
// menu, 1 Player, Easy, team selection, Play, the match, and back out to the exit question.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testfiles::readFile;

struct Pixel {
  int r = -1, g = -1, b = -1;
};

/// The colour at (x, y) of a PNG, in window pixels from the top-left.
Pixel pixelAt(const std::string& file, int x, int y) {
  Pixel p;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return p;
  const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
  p.r = row[x * 4];
  p.g = row[x * 4 + 1];
  p.b = row[x * 4 + 2];
  SDL_FreeSurface(rgba);
  return p;
}

class MenuBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = ::testing::TempDir() + "brimzel-menu-flow-" + std::to_string(::getpid());
    std::system(("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'").c_str());
  }
  void TearDown() override {
    if (!HasFailure()) std::system(("rm -rf '" + mDir + "'").c_str());
  }
  std::string mDir;
};

TEST_F(MenuBinaryTest, ScriptPlaysFromLaunchToTheMatchAndBackOut) {
  const std::string script = std::string(BRIMZEL_TEST_DATA) + "/menu_flow.txt";
  const std::string command = "cd '" + mDir + "' && '" BRIMZEL_BINARY "' --headless --data-dir data --log game.log" +
                              " --script '" + script + "' >out.txt 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  ASSERT_EQ(0, WEXITSTATUS(raw)) << readFile(mDir + "/out.txt");
  const std::string log = readFile(mDir + "/game.log");

  // The stacks in the order the script asks for them.
  const std::vector<std::string> stacks = {
      "stack: SplashScreen\n",
      "stack: MenuScreen\n",
      "stack: MenuScreen SelectTeamScreen\n",
      "stack: MenuScreen SelectTeamScreen PlayWithComScreen\n",
      "stack: MenuScreen SelectTeamScreen\n",
      "stack: MenuScreen\n",
  };
  size_t from = 0;
  for (const std::string& s : stacks) {
    const size_t at = log.find(s, from);
    ASSERT_NE(std::string::npos, at) << "expected " << s << "after offset " << from << " in\n" << log;
    from = at + s.size();
  }
  EXPECT_EQ(std::string::npos, log.find("missing asset")) << log;
  EXPECT_NE(std::string::npos, log.find("host call com.zador.brimzel.BrimzelActivity.showAdBannerBottom ()V"));

  for (const char* shot : {"menu_splash_logo.png", "menu_splash_ball.png", "menu_main.png", "menu_hover.png",
                           "menu_popin.png", "menu_one_player.png", "menu_select_team.png",
                           "menu_select_team_stepped.png", "menu_match.png", "menu_match_pause.png",
                           "menu_select_team_again.png", "menu_exit.png"}) {
    EXPECT_NE(std::string::npos, log.find(std::string("shot ") + shot + "\n")) << shot;
  }

  // A few places that show the screens are drawn: the selected card is orange, the easy
  // button green, Play green; the window is 1200 x 720, so canvas y is 720 - row.
  struct Probe {
    const char* file;
    int x, y;
    const char* what;
    bool (*ok)(const Pixel&);
  };
  auto orange = [](const Pixel& p) { return p.r > 200 && p.g > 80 && p.g < 200 && p.b < 100; };
  auto green = [](const Pixel& p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; };
  const Probe probes[] = {
      {"menu_main.png", 820, 720 - 475, "card 0 of the menu", orange},
      {"menu_one_player.png", 805, 720 - 545, "the easy button", green},
      {"menu_select_team.png", 540, 720 - 60, "the Play button", green},
  };
  for (const Probe& p : probes) {
    const Pixel c = pixelAt(mDir + "/" + p.file, p.x, p.y);
    EXPECT_TRUE(p.ok(c)) << p.what << " in " << p.file << " at (" << p.x << ", " << p.y << ") is rgb(" << c.r << ", "
                         << c.g << ", " << c.b << ")";
  }
}

}  // namespace
