// Two real game binaries and a real relay on loopback play network matches headless, each side
// moved by the fixed rule of --autoplay: to the end with the same score, hash and record; with
// one player killed (kill -9) and started again; with one who never comes back; on the LAN.
// Runs long
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "common/BinaryRun.h"
#include "common/StoredCareer.h"
#include "common/TextFiles.h"
#include "net/LogWait.h"
#include "net/LossyProxy.h"
#include "net/ServerProcess.h"

namespace {

using binaryrun::Child;


/// The career rows a run left in its data folder.
std::vector<CareerMatch> careerOf(const TempFolder& folder) { return storedcareer::of(folder.file("data")); }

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
  // Each device counts the match once in its career, as a match of two players, with the same
  // figures (they come from the same record), each from its own player's side: side 1 of the
  // guest's row is the host's side 2, so a match one of them won is the other's loss.
  const std::vector<CareerMatch> hostCareer = careerOf(room.hostFolder), guestCareer = careerOf(room.guestFolder);
  ASSERT_EQ(1u, hostCareer.size());
  ASSERT_EQ(1u, guestCareer.size());
  EXPECT_EQ("two-player", hostCareer[0].kind);
  EXPECT_EQ("person", hostCareer[0].level1);
  EXPECT_EQ("person", hostCareer[0].level2);
  EXPECT_EQ(3, std::max(hostCareer[0].goals1, hostCareer[0].goals2)) << "a finished match";
  EXPECT_EQ(hostCareer[0].goals1, guestCareer[0].goals2);
  EXPECT_EQ(hostCareer[0].goals2, guestCareer[0].goals1);
  EXPECT_NE(hostCareer[0].won(), guestCareer[0].won());
  EXPECT_EQ(hostCareer[0].side1, guestCareer[0].side2);
  EXPECT_EQ(hostCareer[0].side2, guestCareer[0].side1);
  for (int side = 1; side <= 2; ++side) {
    const int other = 3 - side;
    EXPECT_EQ(hostCareer[0].stats.side(side).moves, guestCareer[0].stats.side(other).moves) << "side " << side;
    EXPECT_EQ(hostCareer[0].stats.side(side).touches, guestCareer[0].stats.side(other).touches) << "side " << side;
    EXPECT_EQ(hostCareer[0].stats.side(side).possession, guestCareer[0].stats.side(other).possession) << "side " << side;
  }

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
  EXPECT_EQ(1u, careerOf(room.guestFolder).size()) << "the match played in two runs is counted once";
  // The moves missed were played through in a few frames, not at the match's pace of a tick a
  // frame, and without their sounds.
  std::smatch caught;
  ASSERT_TRUE(std::regex_search(g.log, caught, std::regex("network: caught up with the match: (\\d+) ticks in (\\d+) frames")))
      << g.log;
  const long ticks = std::stol(caught[1].str()), frames = std::stol(caught[2].str());
  EXPECT_GE(ticks, 3 * 180) << "three moves of 3 s at least";
  EXPECT_LE(frames * 100, ticks);
  const std::string before = g.log.substr(0, static_cast<size_t>(caught.position(0)));
  const std::string matchStarts = "network: match ";
  const std::string played = before.substr(before.rfind(matchStarts));
  const std::string shot = "audio play \"sound/touch.mp3\"";  // a disc meeting a disc
  EXPECT_EQ(played.find(shot), std::string::npos) << played;
  EXPECT_NE(g.log.find(shot, before.size()), std::string::npos) << "heard again once caught up";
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
  EXPECT_TRUE(careerOf(room.hostFolder).empty()) << "an abandoned match is not a finished one";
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

TEST(NetworkMatch, APauseDialogOpenOnOneDeviceRefusesNoneOfTheOtherPlayersLaunches) {
  // The guest presses Back after two moves and never answers: its match goes on under the
  // dialog, taking the host's launches on their ticks, and ends as the undisturbed match does.
  const std::string& undisturbed = undisturbedRecord();
  Room room;
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, withMore(room.guestWords(), {"--pause-after", "2"}));
  ASSERT_TRUE(room.host.endsWithin(60));
  ASSERT_TRUE(guest.endsWithin(60));
  const binaryrun::Result h = room.host.finish(), g = guest.finish();
  EXPECT_NE(g.log.find("network: Back pressed after 2 moves: the pause dialog is up"), std::string::npos) << g.log;
  EXPECT_EQ(g.log.find("broke the rules"), std::string::npos) << g.log;
  EXPECT_EQ(h.log.find("broke the rules"), std::string::npos) << h.log;
  EXPECT_NE(endLine(g.log), "") << g.log;
  EXPECT_EQ(endLine(h.log), endLine(g.log));
  EXPECT_EQ(recordOf(room.guestFolder), undisturbed);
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

// The host's match stands still on the guest's turn (a guest who does not move, no clock): its
// screen goes on, so Back opens the pause dialog there, and its yes leaves. Both matches were
// left at the very tick the turn opened at: the records are the same.
TEST(NetworkMatch, BackWhileWaitingForTheOtherMoveOpensThePauseDialog) {
  Room room({"--timeout-ms", "1000"}, {"--no-clock", "--leave-after", "1"});
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, binaryrun::headless(room.guestFolder, {"--join", room.code, "--server", room.relay}));
  ASSERT_TRUE(room.host.endsWithin(60));
  ASSERT_TRUE(guest.endsWithin(60));
  const binaryrun::Result h = room.host.finish(), g = guest.finish();
  EXPECT_NE(h.log.find("network: move 0 ended"), std::string::npos) << h.log;
  EXPECT_NE(h.log.find("network: the pause dialog is up: yes"), std::string::npos) << h.log;
  EXPECT_NE(h.log.find("network: this player left the match: the match is over, abandoned by side 1"), std::string::npos)
      << h.log;
  EXPECT_NE(g.log.find("network: the other player left the match: the match is over, abandoned by side 1"),
            std::string::npos) << g.log;
  const std::string hostRecord = recordOf(room.hostFolder);
  EXPECT_NE(hostRecord.find("\nabandoned 1\n"), std::string::npos) << hostRecord;
  EXPECT_EQ(hostRecord, recordOf(room.guestFolder));
}

// While the other player is lost the match stands still under the countdown; the screen goes
// on, so Back opens the pause dialog there and its yes leaves at once, not at the grace's end.
TEST(NetworkMatch, BackWhileWaitingForALostPlayerOpensThePauseDialog) {
  Room room({"--timeout-ms", "1000"}, {"--leave-when-away"});
  ASSERT_FALSE(room.code.empty());
  Child guest(room.guestFolder, room.guestWords());
  ASSERT_NE(waitForLog(room.hostFolder.file("game.log"), "network: move 2 ended"), "");
  guest.signal(SIGKILL);
  ASSERT_TRUE(guest.endsWithin(5));
  ASSERT_TRUE(room.host.endsWithin(25)) << "left before the 30 s of grace";
  const binaryrun::Result h = room.host.finish();
  const size_t waiting = h.log.find("network: Waiting for the other player");
  const size_t dialog = h.log.find("network: the pause dialog is up: yes");
  ASSERT_NE(waiting, std::string::npos) << h.log;
  ASSERT_NE(dialog, std::string::npos) << h.log;
  EXPECT_LT(waiting, dialog);
  EXPECT_NE(h.log.find("network: this player left the match: the match is over, abandoned by side 1"), std::string::npos)
      << h.log;
  EXPECT_EQ(h.log.find("did not come back"), std::string::npos) << h.log;
  EXPECT_NE(recordOf(room.hostFolder).find("\nabandoned 1\n"), std::string::npos);
}

/// The log's "network: move T ended ..." lines, in order.
std::vector<std::string> moveEnds(const std::string& log) {
  std::vector<std::string> lines;
  const std::regex line("network: move \\d+ ended [^\n]*");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    lines.push_back(it->str());
  }
  return lines;
}

/// The record's launch and pass lines.
std::string movesOf(const std::string& record) {
  std::string moves;
  const std::regex line("(launch|pass) [^\n]*\n");
  for (auto it = std::sregex_iterator(record.begin(), record.end(), line); it != std::sregex_iterator(); ++it) {
    moves += it->str();
  }
  return moves;
}

// Once the match is on, the guest's way to the relay takes 1.4 s each way: its launch reaches the host past the 1 s of
// its turn and the host's second of grace, as the host's pass of that turn is on its way to the
// guest. The host's pass wins on both: the launch is dropped without a word, the guest
// plays the match again with the pass in its place, and both go on with the same pitch.
TEST(NetworkMatch, ALaunchThatCrossesTheHostsPassGivesWayToItOnBothSides) {
  TempFolder serverFolder("relay"), hostFolder("host"), guestFolder("guest");
  ServerProcess server(serverFolder, {"--timeout-ms", "10000"});
  LossyProxySettings slow;
  slow.drop = 0;
  slow.maxDelayMs = 0;
  LossyProxy proxy(server.port(), slow);
  Child host(hostFolder, player(hostFolder, {"--host", "--server", "127.0.0.1:" + std::to_string(server.port()),
                                             "--turn-seconds", "1"}));
  const std::string code = waitForLog(hostFolder.file("game.log"), "network: room ([A-Z]{6})");
  ASSERT_FALSE(code.empty());
  Child guest(guestFolder, player(guestFolder, {"--join", code, "--server", "127.0.0.1:" + std::to_string(proxy.port())}));
  ASSERT_NE(waitForLog(guestFolder.file("game.log"), "network: match "), "");
  proxy.setDelay(1400);
  EXPECT_NE(waitForLog(guestFolder.file("game.log"), "network: turn 1: the host's clock passed it before our launch"), "");
  EXPECT_NE(waitForLog(guestFolder.file("game.log"), "network: move 2 ended"), "");
  EXPECT_NE(waitForLog(hostFolder.file("game.log"), "network: move 2 ended"), "");
  host.signal(SIGTERM);
  guest.signal(SIGTERM);
  ASSERT_TRUE(host.endsWithin(10));
  ASSERT_TRUE(guest.endsWithin(10));
  const binaryrun::Result h = host.finish(), g = guest.finish();
  EXPECT_NE(h.log.find("network: turn 1: side 2 ran out of time"), std::string::npos) << h.log;
  // The relay, which forwarded the pass, drops the launch; the host would have too.
  EXPECT_NE(server.log().find("relay: room " + code + ": a Move of turn 1 came after the turn was over; dropped"),
            std::string::npos) << server.log();
  EXPECT_EQ(h.log.find("broke the rules"), std::string::npos) << h.log;
  EXPECT_EQ(g.log.find("broke the rules"), std::string::npos) << g.log;
  EXPECT_EQ(h.log.find("differs"), std::string::npos) << h.log;
  EXPECT_EQ(g.log.find("differs"), std::string::npos) << g.log;
  // Move 1 is the pass: no move ended there. Both saw the same ends of moves 0 and 2.
  const std::vector<std::string> hostEnds = moveEnds(h.log), guestEnds = moveEnds(g.log);
  ASSERT_GE(hostEnds.size(), 2u) << h.log;
  ASSERT_GE(guestEnds.size(), 2u) << g.log;
  EXPECT_NE(std::find(guestEnds.begin(), guestEnds.end(), hostEnds[0]), guestEnds.end()) << g.log;
  EXPECT_EQ(hostEnds[1].substr(0, 22), "network: move 2 ended ") << h.log;
  EXPECT_NE(std::find(guestEnds.begin(), guestEnds.end(), hostEnds[1]), guestEnds.end()) << g.log;
  const std::string hostMoves = movesOf(recordOf(hostFolder));
  EXPECT_NE(hostMoves.find("pass "), std::string::npos) << hostMoves;
  const std::string guestMoves = movesOf(recordOf(guestFolder));
  EXPECT_EQ(guestMoves, hostMoves.substr(0, guestMoves.size()));
  EXPECT_GT(guestMoves.size(), hostMoves.find("pass ")) << "the guest's record holds the pass";
}
