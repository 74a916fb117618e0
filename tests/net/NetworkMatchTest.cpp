// Two real game binaries and a real relay on loopback play network matches headless, each side
// moved by the fixed rule of --autoplay: to the end with the same score, hash and record; with
// one player killed (kill -9) and started again; with one who never comes back; on the LAN.
// Runs long
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"
#include "net/LogWait.h"
#include "net/ServerProcess.h"

namespace {

using binaryrun::Child;


/// The one match record a run left in its data folder.
std::string recordOf(const TempFolder& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("data/replays"), ignored)) {
    if (entry.path().extension() == ".txt") return testfiles::readFile(entry.path().string());
  }
  return "";
}

std::string endLine(const std::string& log) {
  std::smatch m;
  return std::regex_search(log, m, std::regex("network: the match ended [^\n]*")) ? m[0].str() : "";
}

std::vector<std::string> player(const TempFolder& folder, const std::vector<std::string>& more) {
  std::vector<std::string> words = binaryrun::headless(folder, {"--autoplay", "--seed", "7"});
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

std::vector<std::string> withMore(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

/// A relay and a host in a room; `code` is the room's.
struct Room {
  explicit Room(const std::vector<std::string>& serverOptions = {"--timeout-ms", "1000"},
                const std::vector<std::string>& hostOptions = {})
      : server(serverFolder, serverOptions), relay("127.0.0.1:" + std::to_string(server.port())),
        host(hostFolder, withMore(player(hostFolder, {"--host", "--server", relay}), hostOptions)),
        code(waitForLog(hostFolder.file("game.log"), "network: room ([A-Z]{6})")) {}
  std::vector<std::string> guestWords() { return player(guestFolder, {"--join", code, "--server", relay}); }

  TempFolder serverFolder{"relay"}, hostFolder{"host"}, guestFolder{"guest"};
  ServerProcess server;
  std::string relay;
  Child host;
  std::string code;
};

/// An undisturbed match with --seed 7, played once for every test that compares with it.
const std::string& undisturbedRecord() {
  static const std::string record = [] {
    Room room;
    Child guest(room.guestFolder, room.guestWords());
    room.host.endsWithin(60);
    guest.endsWithin(60);
    return recordOf(room.hostFolder);
  }();
  return record;
}

}  // namespace

TEST(NetworkMatch, TwoGamesPlayToTheEndWithTheSameScoreHashAndRecord) {
  Room room;
  ASSERT_NE(room.server.port(), 0);
  ASSERT_FALSE(room.code.empty()) << testfiles::readFile(room.hostFolder.file("game.log"));
  Child guest(room.guestFolder, room.guestWords());
  ASSERT_TRUE(room.host.endsWithin(60));
  ASSERT_TRUE(guest.endsWithin(60));
  const binaryrun::Result h = room.host.finish(), g = guest.finish();
  EXPECT_EQ(h.status, 0) << h.log << room.server.log();
  EXPECT_EQ(g.status, 0) << g.log;
  EXPECT_NE(endLine(h.log), "") << h.log;
  EXPECT_EQ(endLine(h.log), endLine(g.log));
  EXPECT_EQ(h.log.find("differs"), std::string::npos) << "no pitch had to be taken from the host";
  const std::string record = recordOf(room.hostFolder);
  EXPECT_NE(record.find("\nend "), std::string::npos) << record;
  EXPECT_EQ(record, recordOf(room.guestFolder));

  // The record replays to the last bit.
  TempFolder replayFolder("replay");
  const std::string file = replayFolder.write("match.txt", record);
  const binaryrun::Result replay = binaryrun::run(replayFolder, binaryrun::headless(replayFolder, {"--replay", file}));
  EXPECT_EQ(replay.status, 0) << replay.log;
  EXPECT_NE(replay.log.find("replay: the same match as recorded"), std::string::npos) << replay.log;
}

TEST(NetworkMatch, APlayerKilledMidMatchComesBackAndItEndsAsAnUndisturbedOne) {
  const std::string undisturbed = undisturbedRecord();
  ASSERT_NE(undisturbed.find("\nend "), std::string::npos) << undisturbed;
  Room room;
  ASSERT_FALSE(room.code.empty());
  {
    Child guest(room.guestFolder, room.guestWords());
    ASSERT_NE(waitForLog(room.guestFolder.file("game.log"), "network: move 2 ended"), "");
    guest.signal(SIGKILL);
    ASSERT_TRUE(guest.endsWithin(5));
    EXPECT_EQ(endLine(guest.finish().log), "") << "killed before the end";
  }
  Child again(room.guestFolder, room.guestWords());
  ASSERT_TRUE(room.host.endsWithin(60));
  ASSERT_TRUE(again.endsWithin(60));
  const binaryrun::Result h = room.host.finish(), g = again.finish();
  EXPECT_EQ(h.status, 0) << h.log;
  EXPECT_EQ(g.status, 0) << g.log;
  EXPECT_NE(g.log.find("network: taking the seat in room " + room.code + " again (side 2)"), std::string::npos) << g.log;
  EXPECT_NE(h.log.find("network: the other player is back: sending the move list"), std::string::npos) << h.log;
  EXPECT_EQ(endLine(h.log), endLine(g.log));
  EXPECT_EQ(recordOf(room.hostFolder), undisturbed);
  EXPECT_EQ(recordOf(room.guestFolder), undisturbed);
}

TEST(NetworkMatch, APlayerWhoDoesNotComeBackHasAbandonedTheMatch) {
  Room room({"--timeout-ms", "1000"}, {"--grace-seconds", "1"});
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, room.guestWords());
  ASSERT_NE(waitForLog(room.guestFolder.file("game.log"), "network: move 1 ended"), "");
  guest.signal(SIGKILL);
  ASSERT_TRUE(room.host.endsWithin(30));
  const binaryrun::Result h = room.host.finish();
  EXPECT_EQ(h.status, 1) << h.log;
  EXPECT_NE(h.log.find("network: Waiting for the other player\xE2\x80\xA6"), std::string::npos) << h.log;
  EXPECT_NE(h.log.find("the match is over, abandoned by side 2"), std::string::npos) << h.log;
  EXPECT_NE(recordOf(room.hostFolder).find("\nabandoned 2\n"), std::string::npos) << recordOf(room.hostFolder);
}

TEST(NetworkMatch, TwoGamesOnTheLanPlayWithoutARelay) {
  TempFolder hostFolder("lan-host"), guestFolder("lan-guest");
  Child host(hostFolder, player(hostFolder, {"--host", "--lan", "0"}));
  const std::string port = waitForLog(hostFolder.file("game.log"), "hosting on the LAN at port ([0-9]+)");
  ASSERT_FALSE(port.empty()) << testfiles::readFile(hostFolder.file("game.log"));
  Child guest(guestFolder, player(guestFolder, {"--join", "127.0.0.1:" + port}));
  ASSERT_TRUE(host.endsWithin(60));
  ASSERT_TRUE(guest.endsWithin(60));
  const binaryrun::Result h = host.finish(), g = guest.finish();
  EXPECT_EQ(h.status, 0) << h.log;
  EXPECT_NE(endLine(h.log), "");
  EXPECT_EQ(endLine(h.log), endLine(g.log)) << g.log;
  EXPECT_EQ(recordOf(hostFolder), recordOf(guestFolder));
}

TEST(NetworkMatch, TheHostsClockPassesATurnNobodyPlays) {
  Room room({"--timeout-ms", "1000"}, {"--turn-seconds", "1"});
  ASSERT_FALSE(room.code.empty());
  // This guest never moves: its first turn runs out (1 s and the host's second of grace).
  Child guest(room.guestFolder, binaryrun::headless(room.guestFolder, {"--join", room.code, "--server", room.relay}));
  const std::string passed = "network: turn 1: side 2 ran out of time";
  EXPECT_NE(waitForLog(room.hostFolder.file("game.log"), passed), "");
  EXPECT_NE(waitForLog(room.guestFolder.file("game.log"), passed), "");
  EXPECT_NE(waitForLog(room.guestFolder.file("game.log"), "network: move 2 ended"), "") << "the host plays on";
  room.host.signal(SIGTERM);
  guest.signal(SIGTERM);
  ASSERT_TRUE(room.host.endsWithin(10));
  ASSERT_TRUE(guest.endsWithin(10));
  EXPECT_EQ(room.host.finish().status, 0);
  EXPECT_EQ(guest.finish().status, 0);
  const std::string record = recordOf(room.hostFolder);
  EXPECT_NE(record.find("launch "), std::string::npos) << record;
  EXPECT_EQ(recordOf(room.guestFolder).substr(0, record.rfind("launch ")), record.substr(0, record.rfind("launch ")));
}

TEST(NetworkMatch, TwoPlayersMeetThroughTheMenus) {
  TempFolder serverFolder("relay"), hostFolder("menu-host"), guestFolder("menu-guest");
  ServerProcess server(serverFolder, {"--timeout-ms", "1000"});
  const std::string relay = "127.0.0.1:" + std::to_string(server.port());
  // The host's lobby: Play hosts; the code shows on screen and in the log.
  const std::string hostScript = hostFolder.write("host.txt", "1.5 tap 600 60\n1000000 quit\n");
  Child host(hostFolder, binaryrun::headless(hostFolder, {"--scene", "network-host", "--server", relay, "--script", hostScript}));
  const std::string code = waitForLog(hostFolder.file("game.log"), "network: room ([A-Z]{6})");
  ASSERT_FALSE(code.empty()) << testfiles::readFile(hostFolder.file("game.log"));
  // The guest: "Join a match", the code typed in small letters with a dash, Return.
  std::string typed;
  for (char c : code.substr(0, 3) + "-" + code.substr(3)) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string guestScript =
      guestFolder.write("guest.txt", "1.5 tap 600 240\n2.5 type " + typed + "\n2.6 enter\n1000000 quit\n");
  Child guest(guestFolder, binaryrun::headless(guestFolder, {"--scene", "network-menu", "--server", relay, "--script", guestScript}));
  const std::string started = "network: match W/Brazil.jpg against L/Canada.jpg";
  EXPECT_NE(waitForLog(hostFolder.file("game.log"), started), "");
  EXPECT_NE(waitForLog(guestFolder.file("game.log"), started), "") << testfiles::readFile(guestFolder.file("game.log"));
  // Closing the game is a lost player, who may come back: the host waits.
  guest.signal(SIGTERM);
  ASSERT_TRUE(guest.endsWithin(10));
  EXPECT_EQ(guest.finish().status, 0);
  EXPECT_NE(waitForLog(hostFolder.file("game.log"), "network: Waiting for the other player"), "");
  host.signal(SIGTERM);
  ASSERT_TRUE(host.endsWithin(10));
}

TEST(NetworkMatch, BackLeavesTheMatchAndTellsTheOtherPlayer) {
  Room room;
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, withMore(room.guestWords(), {"--leave-after", "2"}));
  ASSERT_TRUE(guest.endsWithin(60));
  ASSERT_TRUE(room.host.endsWithin(60));
  const binaryrun::Result h = room.host.finish(), g = guest.finish();
  EXPECT_NE(g.log.find("network: this player left the match: the match is over, abandoned by side 2"), std::string::npos) << g.log;
  EXPECT_NE(h.log.find("network: the other player left the match: the match is over, abandoned by side 2"), std::string::npos)
      << h.log;
  const std::string hostRecord = recordOf(room.hostFolder), guestRecord = recordOf(room.guestFolder);
  EXPECT_NE(hostRecord.find("\nabandoned 2\n"), std::string::npos) << hostRecord;
  EXPECT_NE(guestRecord.find("\nabandoned 2\n"), std::string::npos) << guestRecord;
  // The host may have launched once more before the guest's leaving reached it.
  const std::string seen = guestRecord.substr(0, guestRecord.rfind("abandoned"));
  EXPECT_EQ(hostRecord.compare(0, seen.size(), seen), 0) << hostRecord << "\n" << guestRecord;
}

TEST(NetworkMatch, AHostKilledMidMatchComesBackAndItEndsAsAnUndisturbedOne) {
  const std::string undisturbed = undisturbedRecord();
  Room room;
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, room.guestWords());
  ASSERT_NE(waitForLog(room.hostFolder.file("game.log"), "network: move 3 ended"), "");
  room.host.signal(SIGKILL);
  ASSERT_TRUE(room.host.endsWithin(5));
  EXPECT_EQ(endLine(room.host.finish().log), "") << "killed before the end";
  // Started again as the player would: the stored room is taken again.
  Child again(room.hostFolder, player(room.hostFolder, {"--host", "--server", room.relay}));
  ASSERT_TRUE(again.endsWithin(60));
  ASSERT_TRUE(guest.endsWithin(60));
  const binaryrun::Result h = again.finish(), g = guest.finish();
  EXPECT_EQ(h.status, 0) << h.log;
  EXPECT_EQ(g.status, 0) << g.log;
  EXPECT_NE(h.log.find("network: taking the seat in room " + room.code + " again (side 1)"), std::string::npos) << h.log;
  EXPECT_EQ(endLine(h.log), endLine(g.log));
  EXPECT_EQ(recordOf(room.hostFolder), undisturbed);
  EXPECT_EQ(recordOf(room.guestFolder), undisturbed);
}
