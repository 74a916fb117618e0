// The real program as a process among others: a quit signal at any moment, in a window and
// headless; no display at all; a display that goes away during a match; the window's icon.
// The window cases run on an X server of their own (Xvfb), and are skipped where it is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"

// Last: Xlib's headers define macros (Status, None, Bool) that nothing above should see.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

using testfiles::readFile;

/// Where a program of that name would be run from, or "" when it is not on PATH.
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= folders.size();) {
    const size_t end = std::min(folders.find(':', at), folders.size());
    const std::string candidate = folders.substr(at, end - at) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}

/// An X server of the test's own: Xvfb picks a free display and says which once it is ready.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string xvfb = onPath("Xvfb");
    int ready[2];
    if (xvfb.empty() || ::pipe(ready) != 0) return;
    mPid = ::fork();
    if (mPid == 0) {
      ::close(ready[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(ready[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    mName = readDisplayNumber(ready[0]);
    ::close(ready[0]);
  }
  ~VirtualDisplay() { end(); }

  /// ":N", or "" when no server could be started.
  const std::string& name() const { return mName; }
  /// The server goes away, as when the X session ends.
  void end() {
    if (mPid <= 0) return;
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, nullptr, 0);
    mPid = -1;
  }

 private:
  static std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd waiting = {fd, POLLIN, 0};
    char c = 0;
    while (::poll(&waiting, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number.empty() ? "" : ":" + number;
  }

  pid_t mPid = -1;
  std::string mName;
};

/// The program started beside the test, with its own environment: DISPLAY and WAYLAND_DISPLAY
/// are left out unless `environment` gives them. Killed at the end if still running.
class Program {
 public:
  Program(const binaryrun::Folder& folder, const std::vector<std::string>& arguments,
          const std::map<std::string, std::string>& environment, const std::vector<int>& blocked = {}) {
    std::vector<std::string> words = {BRIMZEL_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = {"SDL_AUDIODRIVER=dummy"};
    for (char** v = environ; *v; ++v) {
      std::string variable = *v;
      const std::string name = variable.substr(0, variable.find('='));
      if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_AUDIODRIVER") continue;
      // The video system's own libraries (D-Bus, the GL driver) keep allocations to the end
      // of the process; the headless runs are the ones that check the game for leaks.
      if (name == "ASAN_OPTIONS" && environment.count("DISPLAY")) variable += ":detect_leaks=0";
      variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    mPid = ::fork();
    if (mPid == 0) execute(folder, words, variables, blocked);
  }
  ~Program() {
    if (mPid > 0 && !mStatus) {
      ::kill(mPid, SIGKILL);
      ::waitpid(mPid, nullptr, 0);
    }
  }

  void signal(int number) const { ::kill(mPid, number); }
  /// The wait status once the program has ended, waiting up to `seconds`; none if it still runs.
  std::optional<int> waitForEnd(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!mStatus) {
      int status = 0;
      if (::waitpid(mPid, &status, WNOHANG) == mPid) mStatus = status;
      else if (std::chrono::steady_clock::now() > until) break;
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return mStatus;
  }

 private:
  [[noreturn]] static void execute(const binaryrun::Folder& folder, std::vector<std::string>& words,
                                   std::vector<std::string>& variables, const std::vector<int>& blocked) {
    const int out = ::open(folder.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    // A signal blocked here stays pending across exec: it arrives the moment the program
    // unblocks it, however early that is.
    sigset_t mask;
    sigemptyset(&mask);
    for (int number : blocked) sigaddset(&mask, number);
    ::sigprocmask(SIG_BLOCK, &mask, nullptr);
    for (int number : blocked) ::kill(::getpid(), number);
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    for (std::string& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }

  pid_t mPid = -1;
  std::optional<int> mStatus;
};

/// Waits up to `seconds` for the texts to stand in the file, in this order.
bool waitForText(const std::string& file, const std::vector<std::string>& texts, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const std::string content = readFile(file);
    size_t at = 0;
    for (const std::string& text : texts) {
      at = content.find(text, at);
      if (at == std::string::npos) break;
    }
    if (at != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string describe(const std::optional<int>& status) {
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit " + std::to_string(WEXITSTATUS(*status));
  return "killed by signal " + std::to_string(WTERMSIG(*status));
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
  binaryrun::Folder folder("early-signal");
  Program game(folder, {"--headless", "--frames", "600", "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
               {}, {GetParam()});
  const std::optional<int> status = game.waitForEnd(60);
  const std::string log = readFile(folder.file("game.log"));
  ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status) << "\n" << readFile(folder.file("output.txt"));
  EXPECT_EQ(0, WEXITSTATUS(*status));
  EXPECT_NE(std::string::npos, log.find("quit requested (" + nameOf(GetParam()) + ")\n")) << log;
  EXPECT_NE(std::string::npos, log.find("exit 0 after 1 frames\n")) << log;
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
  binaryrun::Folder folder("no-display");
  Program game(folder, {"--frames", "120", "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
               GetParam().environment);
  const std::optional<int> status = game.waitForEnd(60);
  const std::string output = readFile(folder.file("output.txt"));
  ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status) << "\n" << output;
  EXPECT_EQ(1, WEXITSTATUS(*status)) << output;
  EXPECT_NE(std::string::npos, output.find(GetParam().says)) << output;
  EXPECT_NE(std::string::npos, output.find("--headless runs the game without one")) << output;
  EXPECT_NE(std::string::npos, readFile(folder.file("game.log")).find("exit 1 after 0 frames\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayTest,
    ::testing::Values(NoDisplay{"nothing_set", {}, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplay{"empty_display", {{"DISPLAY", ""}}, "no display: neither DISPLAY nor WAYLAND_DISPLAY"},
                      // A display number no server answers on: SDL would fall back again.
                      NoDisplay{"display_without_a_server", {{"DISPLAY", ":9876"}}, "no display: cannot open DISPLAY ':9876'"}),
    [](const ::testing::TestParamInfo<NoDisplay>& c) { return std::string(c.param.name); });

/// An X server of the test's own, or a skipped test where there is no Xvfb.
#define SKIP_WITHOUT(display) \
  if ((display).name().empty()) GTEST_SKIP() << "no Xvfb to give the window a display"

/// A quick match against the computer in a window on an X server of its own, under way (it
/// has slid in, its sound worker waits for requests).
class WindowMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT(mDisplay);
    mGame = std::make_unique<Program>(
        mFolder, std::vector<std::string>{"--match", "computer", "--data-dir", mFolder.file("data"), "--log", logFile()},
        std::map<std::string, std::string>{{"DISPLAY", mDisplay.name()}});
    ASSERT_TRUE(waitForText(logFile(), {"scene computer-normal\n", "endAniShow\n"}, 30))
        << readFile(mFolder.file("output.txt"));
  }

  std::string logFile() const { return mFolder.file("game.log"); }

  VirtualDisplay mDisplay;
  binaryrun::Folder mFolder{"window-match"};
  std::unique_ptr<Program> mGame;
};

// SIGHUP (the terminal closed) killed a windowed game without a flush; SIGTERM and SIGINT went
// through SDL's own handlers. All three now end a window's run as closing it does.
class WindowSignalTest : public WindowMatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowSignalTest, EndsTheRunThroughTheNormalShutdown) {
  mGame->signal(GetParam());
  const std::optional<int> status = mGame->waitForEnd(20);
  const std::string log = readFile(logFile());
  ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status) << "\n" << log;
  EXPECT_EQ(0, WEXITSTATUS(*status));
  EXPECT_NE(std::string::npos, log.find("quit requested (" + nameOf(GetParam()) + ")\n")) << log;
  EXPECT_NE(std::string::npos, log.find("match record: ")) << "the match was left, and so recorded\n" << log;
  EXPECT_NE(std::string::npos, log.find("exit 0 after ")) << log;
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignalTest, ::testing::ValuesIn(kQuitSignals), signalName);

// The X server went away during a match: Xlib's exit() hung the game for ever (SIGTERM too).
TEST_F(WindowMatchTest, ADisplayThatGoesAwayEndsTheRunAtOnceWithALogLine) {
  mDisplay.end();
  std::optional<int> status = mGame->waitForEnd(10);
  if (!status) {
    mGame->signal(SIGTERM);
    status = mGame->waitForEnd(5);
  }
  const std::string log = readFile(logFile());
  ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status) << " 10 s after the display went away\n" << log;
  EXPECT_EQ(1, WEXITSTATUS(*status));
  EXPECT_NE(std::string::npos, log.find("display lost: the connection to the X server " + mDisplay.name() + " is gone\n"))
      << log;
  EXPECT_NE(std::string::npos, log.find("exit 1 after ")) << log;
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
  binaryrun::Folder folder("window-icon");
  Program game(folder, {"--scene", "menu", "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
               {{"DISPLAY", display.name()}});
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
  EXPECT_TRUE(game.waitForEnd(20));
}

}  // namespace
