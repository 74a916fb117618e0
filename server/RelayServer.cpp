// Index of this file:
//  - connections: arrival, Hello, the limits every message passes
//  - the lobby: hosting, joining and resuming a room
//  - play: the match's rules the relay can check, and forwarding
//  - leaving and expiry
#include "server/RelayServer.h"

#include <vector>

#include "engine/net/RoomCode.h"

using net::Message;
using net::MessageKind;
using net::Refusal;

namespace {

// Forward passes the message on; Stale drops it with a log line and keeps the sender; Refuse
// closes the sender's connection.
enum class Verdict { Forward, Stale, Refuse };

// The lower half of the disc numbers belongs to side 0 (the host) and the upper half to side 1.
int sideOfDisc(int disc) { return disc < net::kDiscs / 2 ? 0 : 1; }

}  // namespace

// --- connections ---------------------------------------------------------------------------------

bool RelayServer::onConnected(uint32_t id, const std::string& address, uint64_t nowMs) {
  // Kept in a member so that helpers without a time parameter, such as mayTryCode and refuse, use
  // the time of the event being handled.
  nowMs_ = nowMs;
  if (connections_.size() >= limits_.maxConnections) {
    link_.log("relay: " + address + ": refused: the server holds " + std::to_string(connections_.size()) +
              " connections");
    // The id never enters connections_, so later events for it find no entry and are ignored.
    link_.send(id, net::refuse(Refusal::Full, "the server is full, try again later"));
    link_.close(id);
    return false;
  }
  Connection c{address, "", "", 0, nowMs, TokenBucket(limits_.messagesPerSecond, limits_.messageBurst)};
  connections_.emplace(id, std::move(c));
  return true;
}

void RelayServer::onMessage(uint32_t id, const uint8_t* data, size_t size, uint64_t nowMs) {
  nowMs_ = nowMs;
  auto it = connections_.find(id);
  // A connection closed earlier in the same batch can still have messages queued behind it; they
  // end here.
  if (it == connections_.end()) return;
  Connection& c = it->second;
  // Taken before decoding, so every message counts against the rate, Hello included. A refusal
  // erases the entry that `c` refers to, which is why each refusing path returns at once.
  if (!c.bucket.take(nowMs)) return refuse(id, Refusal::Flood, "more than " +
                                           std::to_string(static_cast<int>(limits_.messagesPerSecond)) +
                                           " messages a second");
  Message m;
  std::string error;
  if (!net::decode(data, size, m, error)) return refuse(id, Refusal::Malformed, "a message that cannot be read: " + error);
  // Two strings hold the connection's stage: no version means only Hello is accepted, a version
  // without a room means the lobby, and both mean play.
  if (c.version.empty()) return handleHello(id, c, m);
  if (c.room.empty()) return handleLobby(id, c, m);
  handlePlay(id, c, m);
}

void RelayServer::handleHello(uint32_t id, Connection& c, const Message& m) {
  if (m.kind != MessageKind::Hello) return refuse(id, Refusal::Malformed, std::string("a ") + net::kindName(m.kind) + " before Hello");
  if (m.protocol != net::kProtocolVersion) {
    return refuse(id, Refusal::Protocol, "the server speaks protocol " + std::to_string(net::kProtocolVersion) +
                                             ", the game " + std::to_string(m.protocol) + ": update the game");
  }
  // An empty version is the mark of a connection that has not said Hello, so accepting one would
  // leave it in that stage until expire closed it.
  if (m.text.empty()) return refuse(id, Refusal::Malformed, "a Hello without a game version");
  c.version = m.text;
  Message welcome = net::simple(MessageKind::Welcome);
  welcome.number = static_cast<uint8_t>(limits_.index);
  link_.send(id, welcome);
}

// --- the lobby -----------------------------------------------------------------------------------

void RelayServer::handleLobby(uint32_t id, Connection& c, const Message& m) {
  switch (m.kind) {
    case MessageKind::HostRoom: return hostRoom(id, c);
    case MessageKind::JoinRoom: return joinRoom(id, c, m.code);
    case MessageKind::Resume: return resumeRoom(id, c, m);
    default: return refuse(id, Refusal::Rules, std::string("a ") + net::kindName(m.kind) + " outside a room");
  }
}

std::string RelayServer::freshCode() const {
  // The only way out is a code no room uses, so the supply of codes for this index must stay
  // larger than the number of rooms held.
  for (;;) {
    std::string code = net::RoomCode::make(limits_.index, limits_.servers);
    if (rooms_.count(code) == 0) return code;
  }
}

void RelayServer::hostRoom(uint32_t id, Connection& c) {
  if (rooms_.size() >= limits_.maxRooms || (limits_.lan && !rooms_.empty())) {
    return refuse(id, Refusal::Full, limits_.lan ? "this game already has a host" : "the server holds as many rooms as it may");
  }
  const std::string code = freshCode();
  Room& room = rooms_[code];
  room.madeMs = nowMs_;
  // The host always takes side 0; allowed() relies on this when it decides who may end turns, pass
  // the clock or send a state.
  seat(id, c, code, room, 0);
  link_.log("relay: room " + code + " opened by " + c.address);
}

/// Tries at a code from one address are rationed, however many connections it opens.
bool RelayServer::mayTryCode(const std::string& address) {
  if (joinTries_.size() > 100000) joinTries_.clear();  // bounded, whoever fills it
  // Only the part after the last colon is cut, so "host:4000" and "host:4001" share one bucket; an
  // address without a colon is kept whole.
  const std::string host = address.substr(0, address.rfind(':'));
  // An existing bucket is kept, so reconnecting does not refill it. With 10 joins a minute the
  // rate is 10 / 60, about 0.17 a second: after a burst of ten, one more try every six seconds.
  auto it = joinTries_.try_emplace(host, limits_.joinsPerMinute / 60.0, limits_.joinBurst).first;
  return it->second.take(nowMs_);
}

void RelayServer::joinRoom(uint32_t id, Connection& c, const std::string& typed) {
  if (!mayTryCode(c.address)) return refuse(id, Refusal::Flood, "too many tries at a room code; wait a minute");
  // On a LAN an empty code means the single open room; a code that was typed is still looked up as
  // it stands.
  const std::string code = limits_.lan && typed.empty() && rooms_.size() == 1 ? rooms_.begin()->first : typed;
  auto it = rooms_.find(code);
  // `taken` stays set when the second player is lost, so a newcomer with the code cannot have that
  // seat; only resumeRoom, with the token, gives it back.
  if (it == rooms_.end() || it->second.seats[1].taken) return refuse(id, Refusal::NoRoom, "no open room " + typed);
  Room& room = it->second;
  if (room.seats[0].version != c.version) {
    return refuse(id, Refusal::Version, "the other player has version " + room.seats[0].version);
  }
  seat(id, c, code, room, 1);
  link_.log("relay: room " + code + " joined by " + c.address);
}

void RelayServer::resumeRoom(uint32_t id, Connection& c, const Message& m) {
  auto it = rooms_.find(m.code);
  int side = -1;
  if (it != rooms_.end()) {
    for (int s = 0; s < 2; ++s) {
      // Token 0 marks a seat never used or left on purpose, so a zero in the message must not
      // match it.
      if (m.token != 0 && it->second.seats[s].token == m.token) side = s;
    }
  }
  if (side < 0) return refuse(id, Refusal::NoRoom, "no seat to come back to in room " + m.code);
  Room& room = it->second;
  const uint32_t old = room.seats[side].connection;
  if (old != 0) {  // the lost connection has not timed out yet: the new one takes its place
    // Erased before closing, so a later onClosed for the old id finds nothing and cannot empty the
    // seat again. Erasing one entry of an unordered_map leaves `c`, a reference to another, valid.
    connections_.erase(old);
    link_.close(old);
  }
  // From here until a Resumed message arrives, allowed() lets launches and turn ends of past turns
  // through.
  room.resuming = true;
  seat(id, c, m.code, room, side);
  link_.log("relay: room " + m.code + ": side " + std::to_string(side + 1) + " came back from " + c.address);
}

void RelayServer::seat(uint32_t id, Connection& c, const std::string& code, Room& room, int side) {
  Seat& s = room.seats[side];
  const bool returning = s.taken;
  s.connection = id;
  s.version = c.version;
  s.taken = true;
  // A returning player keeps the token already held, so the same one works for a further resume.
  if (!returning) s.token = net::RoomCode::makeToken();
  c.room = code;
  c.side = side;
  Message ready = net::simple(MessageKind::RoomReady);
  ready.code = code;
  ready.token = s.token;
  ready.number = static_cast<uint8_t>(side);
  link_.send(id, ready);
  const Seat& other = room.seats[1 - side];
  // A host alone in a new room gets only RoomReady. Once both seats are connected, each side is
  // sent the other's version in PeerJoined.
  if (other.connection == 0) return;
  Message joined = net::simple(MessageKind::PeerJoined);
  joined.text = c.version;
  link_.send(other.connection, joined);
  joined.text = other.version;
  link_.send(id, joined);
}

// --- play ----------------------------------------------------------------------------------------

void RelayServer::handlePlay(uint32_t id, Connection& c, const Message& m) {
  // The room must exist: closeRoom erases the connections seated in it, and a connection that
  // leaves its seat is erased by the caller.
  Room& room = rooms_.at(c.room);
  const int side = c.side;
  if (m.kind == MessageKind::Leave || m.kind == MessageKind::Refuse) {
    // Forwarded while the seat is still held, so the other player gets the message itself before
    // the PeerLeft that leaveSeat sends.
    forward(room, side, m);
    link_.log("relay: room " + c.room + ": side " + std::to_string(side + 1) +
              (m.kind == MessageKind::Leave ? " left the match" : " refused: " + m.text));
    leaveSeat(id, c, nowMs_, true);
    connections_.erase(id);
    link_.close(id);
    return;
  }
  std::string why;
  // allowed() answers in two parts: true forwards, false with an empty `why` is merely late, and
  // false with a reason is a broken rule.
  switch (allowed(room, side, m, why) ? Verdict::Forward : why.empty() ? Verdict::Stale : Verdict::Refuse) {
    case Verdict::Forward: return forward(room, side, m);
    case Verdict::Stale:
      return link_.log("relay: room " + c.room + ": a " + net::kindName(m.kind) + " of turn " +
                       std::to_string(m.turn) + " came after the turn was over; dropped");
    case Verdict::Refuse: return refuse(id, Refusal::Rules, why);
  }
}

/// Whether a message of the player on `side` may go on; `why` is empty for a message that is only
/// late (a move crossing the host's clock pass), the rule broken otherwise.
bool RelayServer::allowed(Room& room, int side, const Message& m, std::string& why) {
  const bool host = side == 0;
  const auto turnText = [&] { return "turn " + std::to_string(m.turn) + " while the match is at turn " + std::to_string(room.turn); };
  switch (m.kind) {
    case MessageKind::Setup: case MessageKind::Ready: return true;
    case MessageKind::Resumed: room.resuming = false; return true;
    // With the match at turn 5 and its move made, a resend of moves 0 to 5 passes while resuming
    // and changes nothing. Otherwise a move of turn 4 returns false with `why` empty and is
    // dropped as late.
    case MessageKind::Move:
      // While a player comes back the other sends the match's launches again, up to the current one.
      if (m.turn < room.turn || (room.resuming && m.turn == room.turn && room.moved)) return room.resuming;
      if (m.turn > room.turn) return why = "a move of " + turnText(), false;
      if (side != room.mover) return why = "a move on the other side's turn", false;
      if (room.moved) return why = "a second move in one turn", false;
      if (sideOfDisc(m.disc) != side) {
        return why = "disc " + std::to_string(m.disc) + " is not side " + std::to_string(side + 1) + "'s", false;
      }
      room.moved = true;
      return true;
    case MessageKind::MoveEnd:
      if (m.turn > room.turn) return why = "a move end of " + turnText(), false;
      // Only the host's move end advances the match. The other side's, for this turn or an earlier
      // one, is forwarded without touching the room; a late one from the host passes only during a
      // resume.
      if (!host || m.turn < room.turn) return !host || room.resuming;
      if (!room.moved) return why = "a move end with no move", false;
      room.turn++;
      // The host names who plays next, so the same side may play several turns running.
      room.mover = m.number;
      room.moved = false;
      return true;
    case MessageKind::ClockPass:
      if (!host) return why = "a clock pass from the side that does not keep the clock", false;
      if (m.turn > room.turn) return why = "a clock pass of " + turnText(), false;
      if (m.turn < room.turn) return room.resuming;
      // A pass at turn 7 with side 1 to play gives turn 8 with side 0 to play; side 1's move of
      // turn 7, arriving after it, is then late and dropped, not refused.
      room.turn++;  // the host keeps the clock: its pass wins over a move still on its way
      room.mover = static_cast<uint8_t>(1 - room.mover);
      room.moved = false;
      return true;
    case MessageKind::State:
      if (!host) return why = "a state from the side that is not the host", false;
      if (m.turn > room.turn) return why = "a state of " + turnText(), false;
      return true;
    default: return why = std::string("a ") + net::kindName(m.kind) + " during a match", false;
  }
}

void RelayServer::forward(Room& room, int side, const Message& m) {
  const uint32_t to = room.seats[1 - side].connection;
  if (to == 0) return;  // the other player is away; the one who stayed sends it again on a resume
  link_.send(to, m);
  ++forwarded_;
}

void RelayServer::refuse(uint32_t id, Refusal why, const std::string& text) {
  // Logged first, because who() needs the entry that is erased below.
  link_.log("relay: " + who(id) + ": refused: " + text);
  link_.send(id, net::refuse(why, text));
  auto it = connections_.find(id);
  if (it != connections_.end()) {
    // Not counted as leaving on purpose: the token survives, so a refused player can still resume
    // the seat while the room lasts.
    leaveSeat(id, it->second, nowMs_, false);
    connections_.erase(it);
  }
  link_.close(id);
}

std::string RelayServer::who(uint32_t id) const {
  auto it = connections_.find(id);
  if (it == connections_.end()) return "connection " + std::to_string(id);
  const Connection& c = it->second;
  return c.address + (c.room.empty() ? "" : " (room " + c.room + ", side " + std::to_string(c.side + 1) + ")");
}

std::string RelayServer::roomOf(uint32_t id) const {
  auto it = connections_.find(id);
  return it == connections_.end() ? "" : it->second.room;
}

// --- leaving and expiry --------------------------------------------------------------------------

void RelayServer::onClosed(uint32_t id, uint64_t nowMs) {
  nowMs_ = nowMs;
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  if (!it->second.room.empty()) link_.log("relay: " + who(id) + ": connection lost");
  leaveSeat(id, it->second, nowMs, false);
  connections_.erase(it);
}

/// The player on this connection is gone: the other is told; a seat left on purpose cannot be
/// taken again; a room that nobody sits in any more is closed.
void RelayServer::leaveSeat(uint32_t id, Connection& c, uint64_t nowMs, bool onPurpose) {
  auto it = rooms_.find(c.room);
  if (it == rooms_.end()) return;
  Room& room = it->second;
  Seat& seat = room.seats[c.side];
  // A seat now held by another connection must not be emptied by the old one.
  if (seat.connection != id) return;
  // Cleared before closeRoom can run: it erases connections still seated, and this entry is still
  // in use by the caller and owns the c.room string passed as the code.
  seat.connection = 0;
  seat.leftMs = nowMs;
  if (onPurpose) seat.token = 0;
  Seat& other = room.seats[1 - c.side];
  if (other.connection != 0) {
    Message left = net::simple(MessageKind::PeerLeft);
    left.number = onPurpose ? 1 : 0;
    link_.send(other.connection, left);
    return;
  }
  const bool resumable = !onPurpose && seat.taken;
  // A host lost before anyone joined keeps the room until the seat expires. If the second seat was
  // ever taken, losing the last connected player closes the room at once.
  if (!resumable || other.taken) closeRoom(c.room, "both players have left");
}

void RelayServer::closeRoom(const std::string& code, const char* why) {
  auto it = rooms_.find(code);
  if (it == rooms_.end()) return;
  for (const Seat& s : it->second.seats) {
    if (s.connection == 0) continue;
    connections_.erase(s.connection);
    link_.close(s.connection);
  }
  rooms_.erase(it);
  link_.log("relay: room " + code + " closed: " + why);
}

void RelayServer::expire(uint64_t nowMs) {
  nowMs_ = nowMs;
  // Gathered first and closed afterwards, since refuse and closeRoom erase from the maps being
  // walked.
  std::vector<uint32_t> silent;
  for (const auto& [id, c] : connections_) {
    if (c.version.empty() && nowMs - c.madeMs > limits_.helloMs) silent.push_back(id);
  }
  for (uint32_t id : silent) refuse(id, Refusal::Malformed, "no Hello within " + std::to_string(limits_.helloMs) + " ms");
  std::vector<std::pair<std::string, const char*>> over;
  for (const auto& [code, room] : rooms_) {
    if (!room.seats[1].taken && nowMs - room.madeMs > limits_.unusedRoomMs) over.emplace_back(code, "nobody joined");
    for (const Seat& s : room.seats) {
      if (s.taken && s.connection == 0 && nowMs - s.leftMs > limits_.seatMs) over.emplace_back(code, "a player did not come back");
    }
  }
  // A room can be listed twice, for instance unjoined and with its host lost too long; closeRoom
  // finds nothing the second time and returns.
  for (const auto& [code, why] : over) closeRoom(code, why);
}
