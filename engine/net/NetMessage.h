// The messages two players and the relay server exchange, and the one reader that checks every
// byte of them before anything acts on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

/// The protocol this build speaks; a peer on another one is refused at the handshake.
constexpr uint16_t kProtocolVersion = 1;
/// No message is longer (the largest, a full state, is under 300 bytes).
constexpr size_t kMaxMessageBytes = 512;
/// m/s: no launch is faster (the match's launch cap; the game checks that the two agree).
constexpr float kLaunchSpeedCap = 46.875f;
constexpr int kDiscs = 10;          // discs 0..4 are side 1's, 5..9 side 2's
constexpr int kBodies = kDiscs + 1; // the discs, then the ball
constexpr int kFormations = 8;
constexpr size_t kVersionLength = 16;   // longest game version text
constexpr size_t kAvatarLength = 40;    // longest avatar path ("W/Cotedivoire.jpg")
constexpr size_t kRefusalLength = 96;   // longest refusal text
constexpr size_t kRoomCodeLength = 6;

enum class MessageKind : uint8_t {
  Hello = 1,       // client: protocol and game version; the first message on every connection
  Welcome,         // server: the handshake passed; which server of several this is
  Refuse,          // either way: why the other side will not go on; the connection then closes
  HostRoom,        // client: open a room and give me its code
  RoomReady,       // server: your room, your seat's token and side
  JoinRoom,        // client: join the room with this code ("" on a LAN server: its one room)
  Resume,          // client: take my seat again in this room (code and token)
  PeerJoined,      // server: the other player is in the room (their game version)
  PeerLeft,        // server: the other player has gone (on purpose, or the connection was lost)
  Setup,           // player: my team, my formation; from the host also the seed and the clock
  Ready,           // player: my match screen is up
  Move,            // player: a launch, as the match record writes it
  MoveEnd,         // player: the body hash at the end of a move; the host's names who plays next
  State,           // host: every body and the score, adopted when the hashes disagree
  ClockPass,       // host: the turn clock ran out, the turn passes without a shot
  Leave,           // player: I leave the match (Back); the other player is told
  Resumed,         // host: the move list has been sent again up to this turn
};

/// Why the other side refused; the text says it to a person.
enum class Refusal : uint8_t {
  Protocol = 1,    // another protocol version
  Version,         // the other player has another game version
  NoRoom,          // no such room, or it is full
  Full,            // the server holds as many rooms or connections as it may
  Rules,           // a message broke the rules of the match (wrong side, turn, disc, speed)
  Malformed,       // a message could not be read
  Flood,           // too many messages
};

/// Every body's position (m), angle (rad) and velocity (m/s, rad/s), discs 0..9 then the ball.
struct BodyState {
  float x = 0, y = 0, angle = 0, vx = 0, vy = 0, spin = 0;
  bool operator==(const BodyState& o) const;
};

/// One message; only the fields of its kind are meaningful (and compared).
struct Message {
  MessageKind kind = MessageKind::Hello;
  uint16_t protocol = kProtocolVersion;  // Hello
  std::string text;        // Hello, PeerJoined: game version; Refuse: why; Setup: avatar path
  uint8_t number = 0;      // Welcome: server index; Refuse: Refusal; RoomReady: side (0, 1);
                           // PeerLeft: 1 on purpose, 0 lost; Setup: formation; MoveEnd: next side
  std::string code;        // RoomReady, JoinRoom, Resume
  uint64_t token = 0;      // RoomReady, Resume: the seat's secret; MoveEnd: the body hash
  uint32_t turn = 0;       // Move, MoveEnd, State, ClockPass, Resumed: moves since the start
  uint32_t frame = 0;      // Move: frame since the ready banner; Setup: the seed (host)
  uint8_t disc = 0;        // Move: 0..9
  float vx = 0, vy = 0;    // Move: m/s
  bool clock = false;      // Setup (host): the turn clock is on
  std::array<uint8_t, 2> score{};            // MoveEnd, State
  uint8_t mover = 0;                         // State: side to play
  uint8_t kickOff = 0;                       // State: 1 when the next move is a kick-off
  std::array<BodyState, kBodies> bodies{};   // State

  bool operator==(const Message& o) const;
};

/// The bytes of a message (at most kMaxMessageBytes for any message that decode accepts).
std::vector<uint8_t> encode(const Message& message);

/// Reads one message. False, with a short reason in `error`, for anything that is not exactly a
/// well-formed message: an unknown kind, a wrong length, a text too long or with other
/// characters, a disc outside 0..9, a velocity that is not finite or above the launch cap, a
/// body state that is not finite, a side other than 0 or 1, a formation outside 0..7.
bool decode(const uint8_t* data, size_t size, Message& message, std::string& error);

/// The kind's name, for log lines ("Move").
const char* kindName(MessageKind kind);

// Short builders for the messages that carry little.
Message hello(const std::string& gameVersion);
Message refuse(Refusal why, const std::string& text);
Message simple(MessageKind kind);

}  // namespace net
