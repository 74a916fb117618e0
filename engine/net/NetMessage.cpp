// Messages as bytes: a kind byte, then the kind's fields, little-endian, floats as their IEEE bits
// (a launch arrives to the last bit as it was sent). The reader accepts exactly the lengths and
// values a sender of this build writes and nothing else.
#include "engine/net/NetMessage.h"

#include <cmath>
#include <cstring>

namespace net {

namespace {

// Turns a Message into bytes and back, with one switch over the kinds on each side. encode appends
// fields to a Writer, while decode pulls them through a Reader in the same order, so a field added
// or moved in one switch must change in the other too. The Reader holds the first fault while the
// remaining reads and checks run on, and finish gives the verdict once the kind's fields are read.
// Equality of messages is built on encode, so it follows the same field lists.
constexpr float kMaxPosition = 200.0f;   // m: far outside the pitch (37.5 x 22.5 m), still sane
constexpr float kMaxBodySpeed = 1000.0f; // m/s and rad/s in a state

class Writer {
 public:
  explicit Writer(MessageKind kind) { bytes_.push_back(static_cast<uint8_t>(kind)); }
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) { uint(v, 2); }
  void u32(uint32_t v) { uint(v, 4); }
  void u64(uint64_t v) { uint(v, 8); }
  // Copies the bits rather than converting the number, so even the sign of a zero survives the
  // trip.
  void f32(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
  // Cuts a longer text to the limit without telling the caller. The length goes in one byte, so a
  // limit must stay at 255 or below; the largest passed here is 96.
  void text(const std::string& s, size_t limit) {
    const size_t n = s.size() < limit ? s.size() : limit;
    u8(static_cast<uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // Moves the buffer out, so it must be the last call on a Writer.
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  // Writes the low byte first by shifting, whatever the machine's own byte order: the 16-bit value
  // 1 goes out as 01 00.
  void uint(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

/// Reads fields in order; the first fault is kept and every later read gives zeros.
class Reader {
 public:
  // Starts at 1 because decode has already read the kind from byte 0. The size must be at least 1,
  // or the subtraction in has would wrap.
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size), at_(1) {}
  uint8_t u8() { return static_cast<uint8_t>(uint(1)); }
  uint16_t u16() { return static_cast<uint16_t>(uint(2)); }
  uint32_t u32() { return static_cast<uint32_t>(uint(4)); }
  uint64_t u64() { return uint(8); }
  float f32() {
    const uint32_t bits = u32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // Reads a length byte, then that many characters. The limit is tested before the bytes are
  // looked for, so a version with length 17 is reported as too long even when the message also
  // ends early. An empty text passes.
  std::string text(size_t limit, const char* what, bool (*allowed)(char)) {
    const size_t n = u8();
    if (n > limit) return fail(std::string(what) + " too long"), std::string();
    if (!has(n)) return std::string();
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    for (char c : s) {
      if (!allowed(c)) return fail(std::string(what) + " has a character it may not"), std::string();
    }
    return s;
  }
  // Can be called after a failed read: the zeros that read returned may break a rule as well, but
  // fail keeps the earlier reason.
  void check(bool ok, const std::string& why) {
    if (!ok) fail(why);
  }
  // Bytes left over after the last field are a fault too, so a valid message with one byte
  // appended is refused.
  bool finish(std::string& error) {
    if (error_.empty() && at_ != size_) error_ = "wrong length";
    error = error_;
    return error_.empty();
  }

 private:
  // Compares what is left instead of adding n to at_, which cannot wrap as long as at_ never
  // passes size_. Both places that advance at_ ask here first.
  bool has(size_t n) {
    if (!error_.empty()) return false;
    if (size_ - at_ < n) {
      error_ = "too short";
      return false;
    }
    return true;
  }
  uint64_t uint(int n) {
    if (!has(static_cast<size_t>(n))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[at_ + static_cast<size_t>(i)]) << (8 * i);
    at_ += static_cast<size_t>(n);
    return v;
  }
  void fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_;
  std::string error_;
};

bool versionChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
         c == '+' || c == '~';
}
bool avatarChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '.' ||
         c == '_' || c == '-';
}
bool printableChar(char c) { return c >= 0x20 && c <= 0x7e; }
bool codeChar(char c) { return c >= 'A' && c <= 'Z'; }

// The finite test refuses NaN and infinities; the limit itself is still allowed, on both sides of
// zero.
bool within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

void writeBody(Writer& w, const BodyState& b) {
  for (float v : {b.x, b.y, b.angle, b.vx, b.vy, b.spin}) w.f32(v);
}

// Reads in the order writeBody lists: six floats, 24 bytes a body.
BodyState readBody(Reader& r) {
  BodyState b;
  b.x = r.f32();
  b.y = r.f32();
  b.angle = r.f32();
  b.vx = r.f32();
  b.vy = r.f32();
  b.spin = r.f32();
  const bool sane = within(b.x, kMaxPosition) && within(b.y, kMaxPosition) && within(b.angle, 1e6f) &&
                    within(b.vx, kMaxBodySpeed) && within(b.vy, kMaxBodySpeed) && within(b.spin, kMaxBodySpeed);
  r.check(sane, "a body state that is not finite or out of range");
  return b;
}

void readMove(Reader& r, Message& m) {
  m.turn = r.u32();
  m.frame = r.u32();
  m.disc = r.u8();
  m.vx = r.f32();
  m.vy = r.f32();
  r.check(m.disc < kDiscs, "disc " + std::to_string(m.disc) + " (discs are 0 to 9)");
  r.check(std::isfinite(m.vx) && std::isfinite(m.vy), "a velocity that is not finite");
  // A full-speed launch may come out a rounding over the cap, as the match itself allows.
  r.check(!(std::hypot(m.vx, m.vy) > kLaunchSpeedCap * 1.0001f), "a launch faster than the cap");
}

// A whole state takes 273 bytes: the kind, 4 for the turn, 4 single bytes and 11 bodies of 24.
void readState(Reader& r, Message& m) {
  m.turn = r.u32();
  m.score[0] = r.u8();
  m.score[1] = r.u8();
  m.mover = r.u8();
  m.kickOff = r.u8();
  r.check(m.mover < 2 && m.kickOff < 2, "a side other than 0 or 1");
  for (BodyState& b : m.bodies) b = readBody(r);
}

}  // namespace

// Compares bits, not numbers: 0.0 and -0.0 differ, and a NaN equals itself when its bits match.
// This relies on the struct being six floats with no padding between them.
bool BodyState::operator==(const BodyState& o) const {
  return std::memcmp(this, &o, sizeof *this) == 0;
}

// Two messages are equal when they would be sent as the same bytes, so fields outside their kind
// are ignored, as is text beyond the limit.
bool Message::operator==(const Message& o) const {
  return encode(*this) == encode(o);
}

std::vector<uint8_t> encode(const Message& m) {
  Writer w(m.kind);
  switch (m.kind) {
    case MessageKind::Hello: w.u16(m.protocol); w.text(m.text, kVersionLength); break;
    case MessageKind::Welcome: w.u8(m.number); break;
    case MessageKind::Refuse: w.u8(m.number); w.text(m.text, kRefusalLength); break;
    case MessageKind::RoomReady: w.text(m.code, kRoomCodeLength); w.u64(m.token); w.u8(m.number); break;
    case MessageKind::JoinRoom: w.text(m.code, kRoomCodeLength); break;
    case MessageKind::Resume: w.text(m.code, kRoomCodeLength); w.u64(m.token); break;
    case MessageKind::PeerJoined: w.text(m.text, kVersionLength); break;
    case MessageKind::PeerLeft: w.u8(m.number); break;
    case MessageKind::Setup:
      w.u32(m.frame); w.u8(m.number); w.u8(m.clock ? 1 : 0); w.text(m.text, kAvatarLength);
      break;
    case MessageKind::Move: w.u32(m.turn); w.u32(m.frame); w.u8(m.disc); w.f32(m.vx); w.f32(m.vy); break;
    case MessageKind::MoveEnd:
      w.u32(m.turn); w.u64(m.token); w.u8(m.number); w.u8(m.score[0]); w.u8(m.score[1]);
      break;
    case MessageKind::State:
      w.u32(m.turn); w.u8(m.score[0]); w.u8(m.score[1]); w.u8(m.mover); w.u8(m.kickOff);
      for (const BodyState& b : m.bodies) writeBody(w, b);
      break;
    case MessageKind::ClockPass: case MessageKind::Resumed: w.u32(m.turn); break;
    case MessageKind::HostRoom: case MessageKind::Ready: case MessageKind::Leave: break;
  }
  return w.take();
}

bool decode(const uint8_t* data, size_t size, Message& m, std::string& error) {
  // Clears what the caller's message held, so fields outside the kind read have their defaults.
  // After a refusal it may be partly filled and must not be used.
  m = Message();
  if (size == 0) return error = "empty", false;
  if (size > kMaxMessageBytes) return error = "longer than " + std::to_string(kMaxMessageBytes) + " bytes", false;
  const uint8_t kind = data[0];
  // Relies on the kinds being numbered without gaps from Hello to Resumed; a kind added after
  // Resumed needs this bound moved.
  if (kind < static_cast<uint8_t>(MessageKind::Hello) || kind > static_cast<uint8_t>(MessageKind::Resumed)) {
    return error = "unknown kind " + std::to_string(kind), false;
  }
  m.kind = static_cast<MessageKind>(kind);
  Reader r(data, size);
  switch (m.kind) {
    case MessageKind::Hello: m.protocol = r.u16(); m.text = r.text(kVersionLength, "version", versionChar); break;
    case MessageKind::Welcome: m.number = r.u8(); break;
    case MessageKind::Refuse:
      m.number = r.u8();
      m.text = r.text(kRefusalLength, "refusal", printableChar);
      r.check(m.number >= static_cast<uint8_t>(Refusal::Protocol) && m.number <= static_cast<uint8_t>(Refusal::Flood),
              "an unknown refusal");
      break;
    case MessageKind::RoomReady:
      // The length is only an upper limit, so a code shorter than six letters, even an empty one,
      // is accepted.
      m.code = r.text(kRoomCodeLength, "room code", codeChar);
      m.token = r.u64();
      m.number = r.u8();
      r.check(m.number < 2, "a side other than 0 or 1");
      break;
    case MessageKind::JoinRoom: m.code = r.text(kRoomCodeLength, "room code", codeChar); break;
    case MessageKind::Resume: m.code = r.text(kRoomCodeLength, "room code", codeChar); m.token = r.u64(); break;
    case MessageKind::PeerJoined: m.text = r.text(kVersionLength, "version", versionChar); break;
    case MessageKind::PeerLeft: m.number = r.u8(); r.check(m.number < 2, "a reason other than 0 or 1"); break;
    case MessageKind::Setup: {
      m.frame = r.u32();
      m.number = r.u8();
      // The raw byte is kept for the check below, because a 2 turned straight into a bool would be
      // accepted and then written back as 0.
      const uint8_t clock = r.u8();
      m.clock = clock == 1;
      m.text = r.text(kAvatarLength, "avatar", avatarChar);
      r.check(m.number < kFormations, "formation " + std::to_string(m.number) + " (formations are 0 to 7)");
      r.check(clock < 2, "a clock flag other than 0 or 1");
      break;
    }
    case MessageKind::Move: readMove(r, m); break;
    case MessageKind::MoveEnd:
      m.turn = r.u32(); m.token = r.u64(); m.number = r.u8(); m.score[0] = r.u8(); m.score[1] = r.u8();
      r.check(m.number < 2, "a side other than 0 or 1");
      break;
    case MessageKind::State: readState(r, m); break;
    case MessageKind::ClockPass: case MessageKind::Resumed: m.turn = r.u32(); break;
    case MessageKind::HostRoom: case MessageKind::Ready: case MessageKind::Leave: break;
  }
  return r.finish(error);
}

const char* kindName(MessageKind kind) {
  // Must stay in the order of the enum, which starts at 1.
  static const char* const kNames[] = {"Hello", "Welcome", "Refuse", "HostRoom", "RoomReady", "JoinRoom",
                                       "Resume", "PeerJoined", "PeerLeft", "Setup", "Ready", "Move",
                                       "MoveEnd", "State", "ClockPass", "Leave", "Resumed"};
  // A kind of 0 wraps to the largest size_t, so the one upper bound below catches it as well.
  const auto i = static_cast<size_t>(kind) - 1;
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "unknown";
}

Message hello(const std::string& gameVersion) {
  Message m;
  m.kind = MessageKind::Hello;
  m.text = gameVersion;
  return m;
}

Message refuse(Refusal why, const std::string& text) {
  Message m;
  m.kind = MessageKind::Refuse;
  m.number = static_cast<uint8_t>(why);
  m.text = text;
  return m;
}

Message simple(MessageKind kind) {
  Message m;
  m.kind = kind;
  return m;
}

}  // namespace net
