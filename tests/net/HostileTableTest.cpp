// The real server on loopback against hostile players: each message of the table is refused and
// the sender's connection closed with a log line, while the server and the other player in the
// room go on unharmed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "net/ServerProcess.h"
#include "net/TestPeer.h"

using net::Message;
using net::MessageKind;

namespace {

Message move(uint32_t turn, uint8_t disc, float vx, float vy) {
  Message m = net::simple(MessageKind::Move);
  m.turn = turn;
  m.frame = 200;
  m.disc = disc;
  m.vx = vx;
  m.vy = vy;
  return m;
}

std::vector<uint8_t> rawMove(uint8_t disc, float vx) {
  // Written by hand: the game's own writer would never produce these.
  std::vector<uint8_t> bytes = net::encode(move(0, 1, 1, 0));
  bytes[9] = disc;
  std::memcpy(&bytes[10], &vx, sizeof vx);
  return bytes;
}

struct Hostile {
  const char* name;
  int from;                                   // 0: the host (side 1), 1: the guest (side 2)
  std::vector<std::vector<uint8_t>> messages; // sent one after the other
  const char* logLine;                        // what the server's log says
  bool refused;                               // a Refuse says why (ENet drops a message too long unread)
};

}  // namespace

TEST(HostileTable, EachIsRefusedAndTheServerAndTheOtherPlayerGoOn) {
  TempFolder folder("hostile");
  ServerProcess server(folder, {"--timeout-ms", "1000"});
  ASSERT_NE(server.port(), 0) << server.log();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::vector<uint8_t>> flood(10000, net::encode(net::simple(MessageKind::Ready)));
  const Hostile cases[] = {
      {"the wrong side's turn", 1, {net::encode(move(0, 6, 10, 0))}, "refused: a move on the other side's turn", true},
      {"the wrong turn", 0, {net::encode(move(3, 1, 10, 0))}, "refused: a move of turn 3 while the match is at turn 0", true},
      {"disc 9 from side 1", 0, {net::encode(move(0, 9, 10, 0))}, "refused: disc 9 is not side 1's", true},
      {"speed 1e30", 0, {rawMove(1, 1e30f)}, "refused: a message that cannot be read: a launch faster than the cap", true},
      {"NaN", 0, {rawMove(1, nan)}, "refused: a message that cannot be read: a velocity that is not finite", true},
      {"disc 200", 1, {rawMove(200, 1)}, "refused: a message that cannot be read: disc 200 (discs are 0 to 9)", true},
      {"garbage", 1, {{0xff, 0x00, 0x13}}, "refused: a message that cannot be read: unknown kind 255", true},
      {"a 10 MB message", 1, {std::vector<uint8_t>(10 * 1024 * 1024, 11)}, "(room ", false},
      {"10,000 messages in a second", 1, flood, "refused: more than 30 messages a second", true},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    TestPeer host(server.port());
    ASSERT_TRUE(host.greet());
    host.send(net::simple(MessageKind::HostRoom));
    ASSERT_TRUE(host.waitForKind(MessageKind::RoomReady));
    TestPeer guest(server.port(), 16 * 1024 * 1024);
    ASSERT_TRUE(guest.greet());
    Message join = net::simple(MessageKind::JoinRoom);
    join.code = host.find(MessageKind::RoomReady)->code;
    guest.send(join);
    ASSERT_TRUE(guest.waitForKind(MessageKind::PeerJoined));
    ASSERT_TRUE(host.waitForKind(MessageKind::PeerJoined));

    TestPeer& bad = c.from == 0 ? host : guest;
    TestPeer& good = c.from == 0 ? guest : host;
    for (const auto& bytes : c.messages) bad.sendBytes(bytes);
    EXPECT_TRUE(good.waitFor([&] { return good.has(MessageKind::PeerLeft); }, 5, &bad)) << "the other player is told";
    EXPECT_TRUE(bad.waitFor([&] { return bad.closed(); }, 5)) << "the connection is closed";
    EXPECT_EQ(bad.has(MessageKind::Refuse), c.refused) << "a refusal says why";
    EXPECT_FALSE(good.closed());
    const std::string line = c.refused ? c.logLine : std::string(c.logLine) + join.code + ", side 2): connection lost";
    EXPECT_NE(server.log().find(line), std::string::npos) << server.log();
    EXPECT_FALSE(good.has(MessageKind::Move)) << "nothing hostile was forwarded";
    ASSERT_TRUE(server.running());
  }
  TestPeer after(server.port());
  EXPECT_TRUE(after.greet()) << "the server still answers";
  EXPECT_EQ(server.stop(), 0) << server.log();
}
