// The message reader: every kind reads back as written, and a table of damaged and hostile bytes
// is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/net/NetMessage.h"

using net::Message;
using net::MessageKind;

namespace {

// Turn and frame are fixed; the tests vary only what the reader is to judge, the disc and the
// velocity. Nothing is checked here, so values out of range can be built on purpose.
Message move(uint8_t disc, float vx, float vy) {
  Message m = net::simple(MessageKind::Move);
  m.turn = 7;
  m.frame = 1234;
  m.disc = disc;
  m.vx = vx;
  m.vy = vy;
  return m;
}

// The order matters: the test of damaged bytes takes messages from this list by position, 5 for
// JoinRoom with a code, 10 for Setup and 14 for State. Add new messages at the end, or change
// those numbers too.
std::vector<Message> everyKind() {
  std::vector<Message> all;
  all.push_back(net::hello("1.0.0"));
  Message m = net::simple(MessageKind::Welcome); m.number = 3; all.push_back(m);
  all.push_back(net::refuse(net::Refusal::Version, "the other player has version 0.9"));
  all.push_back(net::simple(MessageKind::HostRoom));
  m = net::simple(MessageKind::RoomReady); m.code = "ABCDEF"; m.token = 0x0123456789abcdefULL; m.number = 1; all.push_back(m);
  m = net::simple(MessageKind::JoinRoom); m.code = "QWERTY"; all.push_back(m);
  m = net::simple(MessageKind::JoinRoom); all.push_back(m);  // a LAN server's one room
  m = net::simple(MessageKind::Resume); m.code = "QWERTY"; m.token = 42; all.push_back(m);
  m = net::simple(MessageKind::PeerJoined); m.text = "1.0.0"; all.push_back(m);
  m = net::simple(MessageKind::PeerLeft); m.number = 1; all.push_back(m);
  m = net::simple(MessageKind::Setup); m.frame = 511461626; m.number = 7; m.clock = true; m.text = "W/Brazil.jpg"; all.push_back(m);
  all.push_back(net::simple(MessageKind::Ready));
  all.push_back(move(9, -46.8573914f, -1.28470862f));
  m = net::simple(MessageKind::MoveEnd); m.turn = 7; m.token = 0x5cbb169d5a802faeULL; m.number = 1; m.score = {2, 3}; all.push_back(m);
  m = net::simple(MessageKind::State); m.turn = 9; m.score = {1, 2}; m.mover = 1; m.kickOff = 1;
  // The first value differs from body to body, so bodies read back in the wrong order would change
  // the bytes.
  for (size_t i = 0; i < m.bodies.size(); ++i) m.bodies[i] = {float(i), 10.0f, 0.5f, -1.0f, 2.0f, 3.0f};
  all.push_back(m);
  m = net::simple(MessageKind::ClockPass); m.turn = 4; all.push_back(m);
  all.push_back(net::simple(MessageKind::Leave));
  m = net::simple(MessageKind::Resumed); m.turn = 12; all.push_back(m);
  return all;
}

bool read(const std::vector<uint8_t>& bytes, Message& out, std::string& error) {
  return net::decode(bytes.data(), bytes.size(), out, error);
}

}  // namespace

TEST(NetMessage, EveryKindReadsBackBitForBit) {
  for (const Message& sent : everyKind()) {
    const std::vector<uint8_t> bytes = net::encode(sent);
    Message got;
    std::string error;
    ASSERT_TRUE(read(bytes, got, error)) << net::kindName(sent.kind) << ": " << error;
    // Comparing the bytes written again spares a comparison field by field: a value the reader
    // lost or changed comes out different the second time.
    EXPECT_EQ(net::encode(got), bytes) << net::kindName(sent.kind);
    EXPECT_LE(bytes.size(), net::kMaxMessageBytes);
  }
  Message got;
  std::string error;
  // The fields are also checked directly, on a launch about 46.875 long, close below the 46.9 that
  // the table of refusals has as just over the cap.
  ASSERT_TRUE(read(net::encode(move(9, -46.8573914f, -1.28470862f)), got, error));
  EXPECT_EQ(got.vx, -46.8573914f);  // the float's own bits, not a decimal near it
  EXPECT_EQ(got.vy, -1.28470862f);
}

TEST(NetMessage, DamagedAndHostileBytesAreRefusedWithTheirReason) {
  // NaN compares false with every number, so a test for "greater than the cap" would not catch it.
  // Infinity is above any cap, yet the table expects the reason "not finite", so finiteness has to
  // be judged before speed.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // These cases are damaged after encoding, at fixed offsets: in hello, byte 3 is the version's
  // length and byte 5 lies within its text. A change to the layout that `encode` writes moves
  // these offsets.
  std::vector<uint8_t> longText = net::encode(net::hello("1.0.0"));
  longText[3] = 200;  // a length past the version's limit
  std::vector<uint8_t> badChar = net::encode(net::hello("1.0.0"));
  badChar[5] = '\n';
  std::vector<uint8_t> formation = net::encode(everyKind()[10]);
  // Setup was written with formation 7, the highest allowed, so 8 is the first one refused.
  formation[5] = 8;
  std::vector<uint8_t> lowerCode = net::encode(everyKind()[5]);
  lowerCode[2] = 'q';
  Message state = everyKind()[14];
  state.bodies[10].x = nan;
  Message farState = everyKind()[14];
  // 1e30 is a finite float, so only a check of the range can refuse it; the reason is the same as
  // for the NaN above.
  farState.bodies[3].vx = 1e30f;
  std::vector<uint8_t> huge(10 * 1024 * 1024, 0x0c);
  std::vector<uint8_t> truncated = net::encode(move(1, 1, 1));
  // One byte short and one byte too many are the smallest errors of length, and each has a reason
  // of its own in the table.
  truncated.pop_back();
  std::vector<uint8_t> longer = net::encode(net::simple(MessageKind::Ready));
  longer.push_back(0);
  // The reason is compared as a whole string, so a change to the wording, or to a limit named in
  // it such as 512 bytes, has to be made here too. The cases built from a `Message` count on
  // `encode` writing bad values as they are, leaving the refusal to `decode`.
  const struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"unknown kind 0", {0}, "unknown kind 0"},
      {"unknown kind 200", {200, 1, 2}, "unknown kind 200"},
      {"10 MB", huge, "longer than 512 bytes"},
      {"truncated move", truncated, "too short"},
      {"a byte too many", longer, "wrong length"},
      {"disc 10", net::encode(move(10, 1, 1)), "disc 10 (discs are 0 to 9)"},
      {"disc 255", net::encode(move(255, 1, 1)), "disc 255 (discs are 0 to 9)"},
      {"speed 1e30", net::encode(move(1, 1e30f, 0)), "a launch faster than the cap"},
      {"just over the cap", net::encode(move(1, 46.9f, 0)), "a launch faster than the cap"},
      {"NaN", net::encode(move(1, nan, 0)), "a velocity that is not finite"},
      {"infinity", net::encode(move(1, 0, -inf)), "a velocity that is not finite"},
      {"version too long", longText, "version too long"},
      {"a new line in a version", badChar, "version has a character it may not"},
      {"formation 8", formation, "formation 8 (formations are 0 to 7)"},
      {"small letters in a code", lowerCode, "room code has a character it may not"},
      {"a state with NaN", net::encode(state), "a body state that is not finite or out of range"},
      {"a state at 1e30 m/s", net::encode(farState), "a body state that is not finite or out of range"},
  };
  // Message and error are new for each case, so a reason left by the one before cannot pass for
  // this one's. EXPECT rather than ASSERT lets the rest of the table run after a failure.
  for (const Case& c : cases) {
    Message got;
    std::string error;
    EXPECT_FALSE(read(c.bytes, got, error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
}

// The cap itself is allowed; only speeds above it are refused. The second launch goes along
// negative y, so the limit has to hold for the size of the velocity and not its sign.
TEST(NetMessage, TheFastestLaunchPasses) {
  Message got;
  std::string error;
  EXPECT_TRUE(read(net::encode(move(4, net::kLaunchSpeedCap, 0)), got, error)) << error;
  EXPECT_TRUE(read(net::encode(move(5, 0, -net::kLaunchSpeedCap)), got, error)) << error;
}
