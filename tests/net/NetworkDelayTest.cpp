// A LAN match between two real game binaries, each in a network namespace of its own made by
// the test, joined by a virtual wire that delays every packet: the match is played to its end
// with the same score, hash and record on both sides. Skipped where namespaces, taps or the
// virtual switch are not to be had (no user namespaces, no tap device, the tools not installed).
// Runs long
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"
#include "net/LogWait.h"

namespace {

using binaryrun::Child;

constexpr int kDelayMs = 25;  // each way

/// The full path of `name` on the PATH or in the system folders, or "".
std::string findProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A run's own network: loopback, and a tap on a virtual switch of its own at ADDRESS/24; status
// 77 when it cannot be made here. The game starts once the file AWAIT is there ("-": at once).
constexpr const char* kNamespaceScript = R"(FOLDER=$1; SWITCH=$2; ADDRESS=$3; IP=$4; VDE=$5; AWAIT=$6; shift 6
"$IP" link set lo up || exit 77
"$VDE" -s "$FOLDER/$SWITCH" -tap tap0 -daemon -p "$FOLDER/$SWITCH.pid" >/dev/null 2>&1 || exit 77
i=0
while ! "$IP" link show tap0 >/dev/null 2>&1 && [ $i -lt 500 ]; do sleep 0.02; i=$((i + 1)); done
"$IP" addr add "$ADDRESS/24" dev tap0 && "$IP" link set tap0 up || exit 77
i=0
while [ "$AWAIT" != - ] && [ ! -e "$FOLDER/$AWAIT" ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i + 1)); done
exec "$@"
)";

/// The two switches and the wire between them; the switches and the wire, which outlive the
/// games, are ended with the test.
class Wire {
 public:
  Wire() : mScript(mFolder.write("namespace.sh", kNamespaceScript)) {}
  ~Wire() {
    for (const char* name : {"wire.pid", "host.pid", "guest.pid"}) {
      const std::string text = testfiles::readFile(mFolder.file(name));
      const long pid = std::atol(text.c_str());
      if (pid > 1) ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
  }
  Wire(const Wire&) = delete;
  Wire& operator=(const Wire&) = delete;

  bool toolsThere() const { return !unshare.empty() && !sh.empty() && !ip.empty() && !vde.empty() && !wirefilter.empty(); }
  bool namespacesAllowed() const { return std::system(("'" + unshare + "' -rn true 2>/dev/null").c_str()) == 0; }
  /// A game run in a namespace of its own, on switch `name`, at `address`; the guest's waits
  /// for the wire, so that its first call goes through.
  binaryrun::Start inNamespace(const std::string& name, const std::string& address, bool awaitWire) const {
    binaryrun::Start start;
    start.runUnder = {unshare, "-rn", sh, mScript, mFolder.path(), name, address, ip, vde, awaitWire ? "wired" : "-"};
    return start;
  }
  /// Waits (bounded) for both switches, then joins them by a wire that delays each packet.
  bool connect() {
    for (int i = 0; i < 500; ++i) {
      struct stat s {};
      if (::stat(mFolder.file("host/ctl").c_str(), &s) == 0 && ::stat(mFolder.file("guest/ctl").c_str(), &s) == 0) {
        const std::string command = "'" + wirefilter + "' -v '" + mFolder.file("host") + ":" + mFolder.file("guest") +
                                    "' -d " + std::to_string(kDelayMs) + " --daemon --pidfile '" +
                                    mFolder.file("wire.pid") + "'";
        if (std::system(command.c_str()) != 0) return false;
        mFolder.write("wired", "");
        return true;
      }
      ::usleep(10000);
    }
    return false;
  }

  const std::string unshare = findProgram("unshare"), sh = findProgram("sh"), ip = findProgram("ip");
  const std::string vde = findProgram("vde_switch"), wirefilter = findProgram("wirefilter");

 private:
  TempFolder mFolder{"wire"};
  std::string mScript;
};

std::string recordOf(const TempFolder& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("data/replays"), ignored)) {
    if (entry.path().extension() == ".txt") return testfiles::readFile(entry.path().string());
  }
  return "";
}

}  // namespace

TEST(NetworkDelay, ALanMatchOverADelayingWireEndsTheSameOnBothSides) {
  Wire wire;
  if (!wire.toolsThere()) GTEST_SKIP() << "unshare, ip, vde_switch or wirefilter is not installed";
  if (!wire.namespacesAllowed()) GTEST_SKIP() << "no user and network namespace can be made here";
  TempFolder hostFolder("host"), guestFolder("guest");
  Child host(hostFolder, binaryrun::headless(hostFolder, {"--autoplay", "--seed", "7", "--host", "--lan", "0"}),
             wire.inNamespace("host", "10.9.0.1", false));
  const std::string port = waitForLog(hostFolder.file("game.log"), "network: hosting on the LAN at port (\\d+)", 10);
  if (port.empty()) {
    ASSERT_TRUE(host.endsWithin(5)) << testfiles::readFile(hostFolder.file("game.log"));
    const binaryrun::Result h = host.finish();
    if (h.status == 77) GTEST_SKIP() << "no network namespace with a tap can be made here";
    FAIL() << h.describe() << "\n" << h.output << h.log;
  }
  const auto started = std::chrono::steady_clock::now();
  Child guest(guestFolder, binaryrun::headless(guestFolder, {"--autoplay", "--join", "10.9.0.1:" + port}),
              wire.inNamespace("guest", "10.9.0.2", true));
  ASSERT_TRUE(wire.connect());
  ASSERT_NE(waitForLog(guestFolder.file("game.log"), "network: connecting to 10.9.0.1"), "")
      << testfiles::readFile(guestFolder.file("output.txt"));
  const bool ended = host.endsWithin(60) && guest.endsWithin(60);
  ASSERT_TRUE(ended) << testfiles::readFile(hostFolder.file("game.log")) << testfiles::readFile(guestFolder.file("game.log"))
                     << testfiles::readFile(guestFolder.file("output.txt"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const binaryrun::Result h = host.finish(), g = guest.finish();
  ASSERT_EQ(h.status, 0) << h.output << h.log;
  ASSERT_EQ(g.status, 0) << g.output << g.log;
  std::smatch end;
  ASSERT_TRUE(std::regex_search(h.log, end, std::regex("network: the match ended [^\n]* after (\\d+) moves[^\n]*"))) << h.log;
  EXPECT_NE(g.log.find(end[0].str()), std::string::npos) << g.log;
  EXPECT_EQ(h.log.find("differs"), std::string::npos) << h.log;
  EXPECT_EQ(recordOf(hostFolder), recordOf(guestFolder));
  EXPECT_NE(recordOf(hostFolder).find("\nend "), std::string::npos);
  // The wire's delay was real: the end of every move waited for the other's hash, a round trip.
  EXPECT_GE(seconds, std::stod(end[1].str()) * 2 * kDelayMs / 1000.0);
}
