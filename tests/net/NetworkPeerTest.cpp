// A real hosting game against a scripted guest on the relay: the host answers a guest whose
// pitch differs with its full state, and refuses a guest that breaks the rules the relay
// cannot see (a side that is not in the game), closing with a log line.
#include <gtest/gtest.h>

#include <regex>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"
#include "net/LogWait.h"
#include "net/ServerProcess.h"
#include "net/TestPeer.h"

namespace {

using net::Message;
using net::MessageKind;


/// A relay, a real game hosting on it (its moves by --autoplay), and a scripted guest in the room.
struct HostAndScriptedGuest {
  HostAndScriptedGuest()
      : server(serverFolder, {"--timeout-ms", "1000"}),
        host(hostFolder, binaryrun::headless(hostFolder, {"--host", "--autoplay", "--seed", "7", "--server",
                                                          "127.0.0.1:" + std::to_string(server.port())})),
        code(waitForLog(hostFolder.file("game.log"), "network: room ([A-Z]{6})")),
        guest(server.port()) {}
  bool join() {
    if (code.empty() || !guest.greet()) return false;
    Message m = net::simple(MessageKind::JoinRoom);
    m.code = code;
    guest.send(m);
    return guest.waitForKind(MessageKind::PeerJoined);
  }
  void sendSetup(const std::string& avatar) {
    Message setup = net::simple(MessageKind::Setup);
    setup.text = avatar;
    setup.number = 2;
    guest.send(setup);
  }
  std::string log() const { return testfiles::readFile(hostFolder.file("game.log")); }

  TempFolder serverFolder{"relay"}, hostFolder{"host"};
  ServerProcess server;
  binaryrun::Child host;
  std::string code;
  TestPeer guest;
};

}  // namespace

TEST(NetworkPeer, AGuestWhosePitchDiffersTakesTheHostsState) {
  HostAndScriptedGuest room;
  ASSERT_TRUE(room.join()) << room.log();
  room.sendSetup("L/Canada.jpg");
  ASSERT_TRUE(room.guest.waitForKind(MessageKind::Move, 20)) << room.log();  // the host's kick-off
  Message end = net::simple(MessageKind::MoveEnd);
  end.turn = 0;
  end.token = 0x1234;  // not the host's pitch
  end.number = 1;
  room.guest.send(end);
  ASSERT_TRUE(room.guest.waitForKind(MessageKind::MoveEnd, 20)) << room.log();
  const Message* state = room.guest.find(MessageKind::State);
  ASSERT_NE(state, nullptr) << "the state comes before the host's end of the move";
  EXPECT_EQ(state->turn, 0u);
  EXPECT_EQ(room.guest.find(MessageKind::MoveEnd)->number, 1) << "side 2 plays next";
  EXPECT_NE(room.log().find("network: move 0: the other player's pitch differs (hash 0000000000001234"), std::string::npos)
      << room.log();
  room.host.signal(SIGTERM);
  EXPECT_TRUE(room.host.endsWithin(10));
}

TEST(NetworkPeer, AGuestWithASideThatIsNotInTheGameIsRefused) {
  HostAndScriptedGuest room;
  ASSERT_TRUE(room.join()) << room.log();
  room.sendSetup("X/Nowhere.jpg");
  ASSERT_TRUE(room.host.endsWithin(20)) << "the match is over for the host";
  const binaryrun::Result result = room.host.finish();
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.log.find("network: refused the other player's message: a side that is not in the game: X/Nowhere.jpg"),
            std::string::npos)
      << result.log;
  EXPECT_TRUE(room.guest.waitFor([&] { return room.guest.has(MessageKind::Refuse) || room.guest.closed(); }, 5));
  EXPECT_TRUE(room.server.running());
}
