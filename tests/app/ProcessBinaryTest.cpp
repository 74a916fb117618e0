// The real program as a process among others: a quit signal at any moment, in a window and
// headless; no display at all; a display that goes away during a match; the window's icon.
// The window cases run on an X server of their own (Xvfb), and are skipped where it is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"
#include "common/VirtualDisplay.h"
#include "common/Waiting.h"

// Last: Xlib's headers define macros (Status, None, Bool) that nothing above should see.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using testfiles::readFile;
using virtualdisplay::startWith;
using virtualdisplay::VirtualDisplay;

/// Waits up to `seconds` for the end, then gathers the run (killed first if it still ran).
binaryrun::Result endOf(binaryrun::Child& game, double seconds) {
  if (!game.endsWithin(seconds)) game.signal(SIGKILL);
  return game.finish();
}

/// Whether the texts stand in `content` in this order.
bool inOrder(const std::string& content, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& text : texts) {
    at = content.find(text, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

/// Waits up to `seconds` for the texts to stand in the file, in this order.
bool waitForText(const std::string& file, const std::vector<std::string>& texts, double seconds) {
  return testwait::until([&] { return inOrder(readFile(file), texts); }, static_cast<int>(seconds * 1000));
}

std::string nameOf(int number) {
  switch (number) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "SIGHUP";
  }
}

const std::vector<int> kQuitSignals = {SIGHUP, SIGTERM, SIGINT};
std::string signalName(const ::testing::TestParamInfo<int>& c) { return nameOf(c.param); }

// A signal in the first milliseconds of a run, before the handlers once existed, killed the
// program without a flush. Blocked while the program starts, the signal is there from its first
// instruction: the run still ends in order, at its first frame.
class EarlySignalTest : public ::testing::TestWithParam<int> {};

TEST_P(EarlySignalTest, EndsTheRunInOrderAtTheFirstFrame) {
  TempFolder folder("early-signal");
  binaryrun::Child game(folder, binaryrun::headless(folder, {"--frames", "600"}), startWith({}, {GetParam()}));
  const binaryrun::Result run = endOf(game, 60);
  ASSERT_EQ(0, run.status) << run.describe() << "\n" << run.output;
  EXPECT_NE(std::string::npos, run.log.find("quit requested (" + nameOf(GetParam()) + ")\n")) << run.log;
  EXPECT_NE(std::string::npos, run.log.find("exit 0 after 1 frames\n")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Signals, EarlySignalTest, ::testing::ValuesIn(kQuitSignals), signalName);

// Without a display SDL drew into an off-screen window: the game ran, unseen, until killed.
struct NoDisplay {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* says;
};
void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, SaysSoAndExitsWithStatusOne) {
  TempFolder folder("no-display");
  binaryrun::Child game(folder, {"--frames", "120", "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
                        startWith(GetParam().environment));
  const binaryrun::Result run = endOf(game, 60);
  ASSERT_EQ(1, run.status) << run.describe() << "\n" << run.output;
  EXPECT_NE(std::string::npos, run.output.find(GetParam().says)) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("--headless runs the game without one")) << run.output;
  EXPECT_NE(std::string::npos, run.log.find("exit 1 after 0 frames\n")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayTest,
    ::testing::Values(NoDisplay{"nothing_set", {}, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplay{"empty_display", {{"DISPLAY", ""}}, "no display: neither DISPLAY nor WAYLAND_DISPLAY"},
                      // A display number no server answers on: SDL would fall back again.
                      NoDisplay{"display_without_a_server", {{"DISPLAY", ":9876"}}, "no display: cannot open DISPLAY ':9876'"}),
    [](const ::testing::TestParamInfo<NoDisplay>& c) { return std::string(c.param.name); });

/// A quick match against the computer in a window on an X server of its own, under way (it
/// has slid in, its sound worker waits for requests).
class WindowMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT(mDisplay);
    mGame = std::make_unique<binaryrun::Child>(
        mFolder, std::vector<std::string>{"--match", "computer", "--data-dir", mFolder.file("data"), "--log",
                                          mFolder.file("game.log")},
        startWith({{"DISPLAY", mDisplay.name()}}));
    ASSERT_TRUE(waitForText(mFolder.file("game.log"), {"scene computer-normal\n", "endAniShow\n"}, 30))
        << readFile(mFolder.file("output.txt"));
  }

  VirtualDisplay mDisplay;
  TempFolder mFolder{"window-match"};
  std::unique_ptr<binaryrun::Child> mGame;
};

// SIGHUP (the terminal closed) killed a windowed game without a flush; SIGTERM and SIGINT went
// through SDL's own handlers. All three now end a window's run as closing it does.
class WindowSignalTest : public WindowMatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowSignalTest, EndsTheRunThroughTheNormalShutdown) {
  mGame->signal(GetParam());
  const binaryrun::Result run = endOf(*mGame, 20);
  ASSERT_EQ(0, run.status) << run.describe() << "\n" << run.log;
  EXPECT_NE(std::string::npos, run.log.find("quit requested (" + nameOf(GetParam()) + ")\n")) << run.log;
  EXPECT_NE(std::string::npos, run.log.find("match record: ")) << "the match was left, and so recorded\n" << run.log;
  EXPECT_NE(std::string::npos, run.log.find("exit 0 after ")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignalTest, ::testing::ValuesIn(kQuitSignals), signalName);

// The X server went away during a match: Xlib's exit() hung the game for ever (SIGTERM too).
TEST_F(WindowMatchTest, ADisplayThatGoesAwayEndsTheRunAtOnceWithALogLine) {
  mDisplay.end();
  const bool ended = mGame->endsWithin(10);
  if (!ended) mGame->signal(SIGTERM);  // it once ignored this too
  const binaryrun::Result run = endOf(*mGame, 5);
  ASSERT_TRUE(ended) << run.describe() << ": still running 10 s after the display went away\n" << run.log;
  EXPECT_EQ(1, run.status) << run.describe();
  EXPECT_NE(std::string::npos,
            run.log.find("display lost: the connection to the X server " + mDisplay.name() + " is gone\n"))
      << run.log;
  EXPECT_NE(std::string::npos, run.log.find("exit 1 after ")) << run.log;
}

/// The window named `title` among the root window's children, or 0.
Window findWindow(::Display* x, const std::string& title) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(x, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

/// The width and height of the first picture in the window's _NET_WM_ICON, or 0 x 0.
std::pair<long, long> iconSize(::Display* x, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(x, "_NET_WM_ICON", False);
  std::pair<long, long> size{0, 0};
  if (XGetWindowProperty(x, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
      data && items == 2) {
    const auto* values = reinterpret_cast<const long*>(data);
    size = {values[0], values[1]};
  }
  if (data) XFree(data);
  return size;
}

// The window showed the window system's default icon: it now shows the desktop icon's art.
TEST(WindowIconTest, TheWindowCarriesTheGamesIcon) {
  VirtualDisplay display;
  SKIP_WITHOUT(display);
  TempFolder folder("window-icon");
  binaryrun::Child game(folder, {"--scene", "menu", "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
                        startWith({{"DISPLAY", display.name()}}));
  ASSERT_TRUE(waitForText(folder.file("game.log"), {"scene menu\n"}, 30)) << readFile(folder.file("output.txt"));
  ::Display* x = XOpenDisplay(display.name().c_str());
  ASSERT_NE(nullptr, x);
  const Window window = findWindow(x, "Brimzel");
  const std::pair<long, long> size = window ? iconSize(x, window) : std::pair<long, long>{0, 0};
  XCloseDisplay(x);
  ASSERT_NE(0u, window) << "no window named Brimzel";
  EXPECT_EQ(128, size.first);
  EXPECT_EQ(128, size.second);
  game.signal(SIGTERM);
  EXPECT_EQ(0, endOf(game, 20).status);
}

}  // namespace
