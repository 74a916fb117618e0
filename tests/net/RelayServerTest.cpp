// The relay's rules without sockets: pairing by code, forwarding, the match's rules it checks,
// leaving, coming back, expiry and the caps.
#include <gtest/gtest.h>

#include "net/FakeRelayLink.h"

using net::Message;
using net::MessageKind;

namespace {

// Turn and disc are what the relay judges a move by. The frame and speed are only non-zero filler,
// so that comparing the whole message on the other side has something to compare.
Message move(uint32_t turn, uint8_t disc) {
  Message m = net::simple(MessageKind::Move);
  m.turn = turn;
  m.frame = 100 + turn;
  m.disc = disc;
  m.vx = 10;
  return m;
}

// Here next counts sides from 0: moveEnd(0, 1) ends turn 0 and lets side 2 play turn 1.
Message moveEnd(uint32_t turn, uint8_t next) {
  Message m = net::simple(MessageKind::MoveEnd);
  m.turn = turn;
  m.token = 0xabcdef;
  m.number = next;
  return m;
}

Message withTurn(MessageKind kind, uint32_t turn) {
  Message m = net::simple(kind);
  m.turn = turn;
  return m;
}

/// A relay with a host (connection 1) and a guest (connection 2) seated in one room.
class RelayRoom : public ::testing::Test {
 protected:
  // The clock of these tests stands still, so a message allowance would not refill between calls.
  // The high limits keep the flood rule out of every test that does not lower them itself.
  RelayRoom() {
    limits.messagesPerSecond = 1000;
    limits.messageBurst = 1000;
  }
  // Builds a fresh link, relay and seated pair each time it is called. Some tests call it again by
  // hand, either to start over after a refusal has closed a connection or to have changed limits
  // take effect.
  void SetUp() override {
    link = FakeRelayLink();
    relay = std::make_unique<RelayServer>(limits, link);
    connect(1, "1.0.0");
    say(1, net::simple(MessageKind::HostRoom));
    // The code and the token must be read now, while RoomReady is still the last message to
    // connection 1; once the guest joins, PeerJoined takes its place.
    code = link.last(1).code;
    ASSERT_EQ(link.last(1).kind, MessageKind::RoomReady);
    hostToken = link.last(1).token;
    connect(2, "1.0.0");
    Message join = net::simple(MessageKind::JoinRoom);
    join.code = code;
    say(2, join);
    ASSERT_EQ(link.last(2).kind, MessageKind::PeerJoined);
    ASSERT_EQ(link.last(1).kind, MessageKind::PeerJoined);
  }
  void connect(uint32_t id, const std::string& version) {
    relay->onConnected(id, "10.0.0." + std::to_string(id) + ":4000", now);
    say(id, net::hello(version));
  }
  void say(uint32_t id, const Message& m) {
    const std::vector<uint8_t> bytes = net::encode(m);
    relay->onMessage(id, bytes.data(), bytes.size(), now);
  }
  // The host's side goes through the host field because its connection number changes when it
  // comes back; the guest is connection 2 throughout.
  uint32_t peerOf(uint32_t id) const { return id == 2 ? host : 2; }
  /// The message reached the other side unchanged.
  void expectForwarded(uint32_t from, const Message& m) {
    const uint32_t to = peerOf(from);
    // Comparing the size before and after shows that exactly one message arrived. Looking at the
    // last message alone would also accept an equal one left from an earlier step.
    const size_t before = link.inbox[to].size();
    say(from, m);
    ASSERT_EQ(link.inbox[to].size(), before + 1) << net::kindName(m.kind);
    EXPECT_EQ(link.last(to), m);
    EXPECT_EQ(link.closed.count(from), 0u);
  }
  // A refusal has four visible effects, checked together: the sender gets Refuse with the reason,
  // its connection is closed once, the reason is logged, and the other player gets PeerLeft.
  void expectRefused(uint32_t from, const Message& m, const std::string& why) {
    say(from, m);
    EXPECT_EQ(link.last(from).kind, MessageKind::Refuse) << why;
    EXPECT_EQ(link.last(from).text, why);
    EXPECT_EQ(link.closed.count(from), 1u) << why;
    EXPECT_TRUE(link.logged("refused: " + why)) << why;
    EXPECT_EQ(link.last(peerOf(from)).kind, MessageKind::PeerLeft) << "the other player is told";
  }

  RelayLimits limits;
  FakeRelayLink link;
  std::unique_ptr<RelayServer> relay;
  std::string code;
  uint64_t hostToken = 0;
  uint32_t host = 1;  // the host's connection (another after it came back)
  // Passed to the relay with every call and never advanced; tests of expiry pass a later time to
  // expire() instead.
  uint64_t now = 1000;
};

}  // namespace

// Plays turns 0 to 3. Turn 0 is ended by both players, turn 1 by the host alone, which is enough
// for the relay to go on to turn 2. The clock pass uses up turn 2, so side 2's next move carries
// turn 3.
TEST_F(RelayRoom, AMatchGoesThroughBothWays) {
  Message setup = net::simple(MessageKind::Setup);
  setup.frame = 77;
  setup.text = "W/Brazil.jpg";
  expectForwarded(1, setup);
  setup.frame = 0;
  expectForwarded(2, setup);
  expectForwarded(1, net::simple(MessageKind::Ready));
  expectForwarded(1, move(0, 2));
  expectForwarded(2, moveEnd(0, 1));
  expectForwarded(1, moveEnd(0, 1));
  expectForwarded(2, move(1, 7));
  expectForwarded(1, moveEnd(1, 0));
  expectForwarded(1, withTurn(MessageKind::ClockPass, 2));  // side 1's turn passes: side 2 plays
  expectForwarded(2, move(3, 5));
  expectForwarded(1, withTurn(MessageKind::State, 3));
  // Two setups, one Ready, three moves, three move ends, one clock pass and one state make 11; the
  // greeting and joining messages are not counted.
  EXPECT_EQ(relay->forwarded(), 11u);
}

TEST_F(RelayRoom, MovesAgainstTheRulesCloseTheSendersConnection) {
  // Each case sends its before messages from the host and then the bad one from the given
  // connection. For disc 0 from side 2, the host first plays and ends turn 0, so that it really is
  // side 2's turn and only the disc is wrong.
  const struct { const char* name; uint32_t from; std::vector<Message> before; Message bad; const char* why; } cases[] = {
      {"wrong side's turn", 2, {}, move(0, 7), "a move on the other side's turn"},
      {"disc 9 from side 1", 1, {}, move(0, 9), "disc 9 is not side 1's"},
      {"disc 0 from side 2", 2, {move(0, 1), moveEnd(0, 1)}, move(1, 0), "disc 0 is not side 2's"},
      {"a turn ahead", 1, {}, move(5, 1), "a move of turn 5 while the match is at turn 0"},
      {"twice in one turn", 1, {move(0, 1)}, move(0, 2), "a second move in one turn"},
      {"a clock pass from side 2", 2, {}, withTurn(MessageKind::ClockPass, 0),
       "a clock pass from the side that does not keep the clock"},
      {"a state from side 2", 2, {}, withTurn(MessageKind::State, 0), "a state from the side that is not the host"},
      {"a move end with no move", 1, {}, moveEnd(0, 1), "a move end with no move"},
      {"a second Hello", 1, {}, net::hello("1.0.0"), "a Hello during a match"},
      {"a server's message", 2, {}, net::simple(MessageKind::Welcome), "a Welcome during a match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left a closed connection and a match under way, so every case needs its
    // own relay and room.
    SetUp();
    for (const Message& m : c.before) say(1, m);
    expectRefused(c.from, c.bad, c.why);
    EXPECT_EQ(relay->rooms(), 1u) << "the room waits for the player to come back";
  }
}

TEST_F(RelayRoom, UnreadableBytesAndFloodsAreRefused) {
  // Three bytes are too few for a message, so decoding fails before any match rule is looked at.
  // Only the sender pays for it: the host's connection stays open.
  const uint8_t garbage[] = {12, 1, 2};
  relay->onMessage(2, garbage, sizeof garbage, now);
  EXPECT_EQ(link.last(2).kind, MessageKind::Refuse);
  EXPECT_TRUE(link.logged("refused: a message that cannot be read: too short"));
  EXPECT_EQ(link.closed.count(1), 0u);

  // The lower limits reach the relay through the SetUp below, which builds a new one from them.
  limits.messagesPerSecond = 30;
  limits.messageBurst = 60;
  SetUp();
  int sent = 0;
  // With the clock standing still nothing refills the burst of 60, so the 61st Ready at the latest
  // is refused. The cap of 10000 ends the loop if no refusal comes.
  while (link.closed.count(1) == 0 && sent < 10000) {
    say(1, net::simple(MessageKind::Ready));
    ++sent;
  }
  EXPECT_LE(sent, 61) << "the burst, then the refusal";
  EXPECT_TRUE(link.logged("refused: more than 30 messages a second"));
  EXPECT_EQ(link.last(2).kind, MessageKind::PeerLeft);
}

// A late move is an honest crossing on the wire, unlike a move of a turn still ahead, which is
// refused. The clock pass ends turn 1, so the move of turn 1 is neither forwarded nor punished.
TEST_F(RelayRoom, AMoveCrossingTheHostsClockPassIsDroppedNotRefused) {
  say(1, move(0, 1));
  say(1, moveEnd(0, 1));
  say(1, withTurn(MessageKind::ClockPass, 1));  // side 2 ran out of time ...
  const size_t before = link.inbox[1].size();
  say(2, move(1, 6));                           // ... while its move was on the way
  EXPECT_EQ(link.inbox[1].size(), before);
  EXPECT_EQ(link.closed.count(2), 0u);
  EXPECT_TRUE(link.logged("a Move of turn 1 came after the turn was over; dropped"));
}

TEST_F(RelayRoom, APlayerWhoComesBackWithTheTokenTakesTheSeatAgain) {
  say(1, move(0, 1));
  say(1, moveEnd(0, 1));
  relay->onClosed(1, now);
  EXPECT_EQ(link.last(2).kind, MessageKind::PeerLeft);
  EXPECT_EQ(link.last(2).number, 0) << "lost, not left on purpose";
  connect(3, "1.0.0");
  Message resume = net::simple(MessageKind::Resume);
  resume.code = code;
  // A wrong token must not win the seat, even with the right room code. The true token is then
  // tried on a new connection, and the seat is still free for it.
  resume.token = hostToken + 1;
  say(3, resume);
  EXPECT_EQ(link.last(3).text, "no seat to come back to in room " + code);
  connect(4, "1.0.0");
  resume.token = hostToken;
  say(4, resume);
  EXPECT_EQ(link.last(4).kind, MessageKind::PeerJoined);
  EXPECT_EQ(link.last(2).kind, MessageKind::PeerJoined);
  EXPECT_EQ(relay->roomOf(4), code);
  // From here on peerOf(2) must give the connection that now holds the host's seat.
  host = 4;
  // The one who stayed sends the move list again: history passes while the room resumes ...
  const Message history = move(0, 1);
  say(2, history);
  EXPECT_EQ(link.last(4), history);
  say(2, withTurn(MessageKind::Resumed, 1));
  // ... and is only late afterwards.
  const size_t before = link.inbox[4].size();
  say(2, history);
  EXPECT_EQ(link.inbox[4].size(), before);
  EXPECT_EQ(link.closed.count(2), 0u);
  // Play goes on where it stopped: the move end before the break gave turn 1 to side 2.
  expectForwarded(2, move(1, 5));
}

TEST_F(RelayRoom, TheRoomClosesWhenBothHaveLeft) {
  say(1, net::simple(MessageKind::Leave));
  // The line below reads the last message but one, which needs at least two in the inbox. The
  // guest sees the forwarded Leave first and PeerLeft after it.
  ASSERT_GE(link.inbox[2].size(), 2u);
  EXPECT_EQ(link.inbox[2].end()[-2].kind, MessageKind::Leave);
  EXPECT_EQ(link.last(2).kind, MessageKind::PeerLeft);
  EXPECT_EQ(link.last(2).number, 1) << "on purpose: the seat cannot be taken again";
  EXPECT_EQ(relay->rooms(), 1u);
  relay->onClosed(2, now);
  EXPECT_EQ(relay->rooms(), 0u);
  EXPECT_TRUE(link.logged("closed: both players have left"));
}

TEST_F(RelayRoom, SeatsAndRoomsExpire) {
  relay->onClosed(2, now);
  // One millisecond before the limit the empty seat is still held; just after it the room goes,
  // and the host's connection is closed with it.
  relay->expire(now + limits.seatMs - 1);
  EXPECT_EQ(relay->rooms(), 1u);
  relay->expire(now + limits.seatMs + 1);
  EXPECT_EQ(relay->rooms(), 0u);
  EXPECT_EQ(link.closed.count(1), 1u);

  connect(5, "1.0.0");
  say(5, net::simple(MessageKind::HostRoom));
  relay->expire(now + limits.unusedRoomMs + 1);
  EXPECT_EQ(relay->rooms(), 0u);
  EXPECT_TRUE(link.logged("closed: nobody joined"));

  // Uses onConnected directly because connect() would also say Hello, and this connection must
  // stay silent to run out of time.
  relay->onConnected(6, "10.0.0.6:1", now);
  relay->expire(now + limits.helloMs + 1);
  EXPECT_EQ(link.closed.count(6), 1u);
}

TEST(RelayServer, JoiningIsRefusedForAnotherVersionACodeNotOpenAndTooManyTries) {
  RelayLimits limits;
  limits.joinBurst = 2;
  FakeRelayLink link;
  RelayServer relay(limits, link);
  auto hello = [&](uint32_t id, const char* version) {
    relay.onConnected(id, "10.0.0.9:" + std::to_string(id), 0);
    const auto bytes = net::encode(net::hello(version));
    relay.onMessage(id, bytes.data(), bytes.size(), 0);
  };
  auto send = [&](uint32_t id, const Message& m) {
    const auto bytes = net::encode(m);
    relay.onMessage(id, bytes.data(), bytes.size(), 0);
  };
  hello(1, "1.0.0");
  send(1, net::simple(MessageKind::HostRoom));
  Message join = net::simple(MessageKind::JoinRoom);
  join.code = link.last(1).code;
  hello(2, "0.9.0");
  send(2, join);
  EXPECT_EQ(link.last(2).text, "the other player has version 1.0.0");
  hello(3, "1.0.0");
  join.code = "ZZZZZZ";
  send(3, join);
  EXPECT_EQ(link.last(3).text, "no open room ZZZZZZ");
  hello(4, "1.0.0");
  send(4, join);
  EXPECT_EQ(link.last(4).kind, MessageKind::Refuse);
  EXPECT_EQ(link.last(4).text, "too many tries at a room code; wait a minute");
  Message old = net::hello("1.0.0");
  // An unknown protocol is refused at the Hello itself, with the reason as a number in the
  // message.
  old.protocol = 0;
  relay.onConnected(5, "10.0.0.5:1", 0);
  send(5, old);
  EXPECT_EQ(link.last(5).number, static_cast<uint8_t>(net::Refusal::Protocol));
}

TEST(RelayServer, CapsOnRoomsAndConnectionsHold) {
  RelayLimits limits;
  limits.maxRooms = 2;
  limits.maxConnections = 3;
  FakeRelayLink link;
  RelayServer relay(limits, link);
  // The fourth connection is over the cap of three: onConnected returns false, and it is still
  // sent the reason. Of the three taken, two get a room and the third meets the cap on rooms.
  for (uint32_t id = 1; id <= 4; ++id) {
    const bool taken = relay.onConnected(id, "10.0.0.1:" + std::to_string(id), 0);
    EXPECT_EQ(taken, id <= 3);
  }
  for (uint32_t id = 1; id <= 3; ++id) {
    const auto hello = net::encode(net::hello("1.0.0"));
    relay.onMessage(id, hello.data(), hello.size(), 0);
    const auto host = net::encode(net::simple(MessageKind::HostRoom));
    relay.onMessage(id, host.data(), host.size(), 0);
  }
  EXPECT_EQ(relay.rooms(), 2u);
  EXPECT_EQ(link.last(3).text, "the server holds as many rooms as it may");
  EXPECT_EQ(link.last(4).text, "the server is full, try again later");
}
