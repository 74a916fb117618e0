// Index of this file:
//  - starting: where to connect, a LAN host's own relay, a stored seat
//  - every frame: the transport's events
//  - the lobby: Welcome, the room, the other player coming and going
#include "network/LockstepSession.h"

#include <chrono>
#include <random>

#include "engine/Log.h"
#include "engine/net/RoomCode.h"
#include "server/RelayNode.h"

extern const char* const kBrimzelVersion;

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LockstepSession::LockstepSession(const NetworkSettings& settings) : mSettings(settings) {}

// Defined here because RelayNode is only declared in the header, and the unique_ptr needs the full
// type to delete it.
LockstepSession::~LockstepSession() = default;

// --- starting ------------------------------------------------------------------------------------

bool LockstepSession::start(std::string& error) {
  // Picks the address in this order: a LAN host's own relay, an address given outright, then the
  // configured server with a port offset. A stored room can replace that choice. Success means
  // only that connecting has begun; poll brings the outcome.
  std::string host;
  uint16_t port = 0;
  if (mSettings.role == NetworkSettings::Role::Host && mSettings.lan) {
    RelayLimits limits;
    limits.lan = true;
    limits.maxRooms = 1;
    limits.maxConnections = 4;
    // The relay holds a lost player's seat as long as NetworkMatch waits for the return: 60 s of
    // grace would give 60000.
    limits.seatMs = static_cast<uint32_t>(mSettings.graceSeconds * 1000.0);
    mLanRelay = RelayNode::open("", mSettings.lanPort, limits, 10000, [](const std::string& line) {
      eng::log("%s", line.c_str());
    }, error);
    if (!mLanRelay) return false;
    eng::log("network: hosting on the LAN at port %u", mLanRelay->port());
    host = "127.0.0.1";
    port = mLanRelay->port();
  } else if (!mSettings.address.empty()) {
    // The comma operator sets error first and then returns false.
    if (!NetworkSettings::splitAddress(mSettings.address, host, port)) return error = "not HOST:PORT: " + mSettings.address, false;
  } else {
    if (!NetworkSettings::splitAddress(mSettings.server, host, port)) return error = "not HOST:PORT: " + mSettings.server, false;
    const int servers = mSettings.servers < 1 ? 1 : mSettings.servers;
    if (mSettings.role == NetworkSettings::Role::Join) {
      // The code itself tells which server holds its room: with a base port of 7000 and index 2
      // the guest goes to 7002. A new host instead draws an index from 0 to servers - 1.
      port = static_cast<uint16_t>(port + net::RoomCode::serverOf(mSettings.code, servers));
    } else if (servers > 1) {
      port = static_cast<uint16_t>(port + std::random_device()() % static_cast<unsigned>(servers));
    }
  }
  mServer = host + ":" + std::to_string(port);
  const OpenRoom stored = OpenRoom::load();
  if (!stored.empty() && mLanRelay == nullptr) {
    // The game was closed mid-match: its seat is kept for a while on the server that has it.
    mRoom = stored;
    // Makes Welcome ask for Resume whatever the role. A LAN host is kept out of this: its relay
    // has just started and holds no old seat.
    mResuming = true;
    mServer = stored.server;
    NetworkSettings::splitAddress(mServer, host, port);
    eng::log("network: taking the seat in room %s again (side %d)", stored.code.c_str(), stored.side + 1);
  }
  mHost = net::NetHost::client(1, net::kMaxMessageBytes, error);
  if (!mHost) return false;
  mPeer = mHost->connect(host, port, error);
  if (mPeer == 0) return false;
  eng::log("network: connecting to %s", mServer.c_str());
  return true;
}

// --- every frame ---------------------------------------------------------------------------------

void LockstepSession::poll() {
  // A LAN host is relay and client in one. The relay is served even after this session has closed,
  // so that NetworkMatch can keep polling until the guest has gone.
  if (mLanRelay) mLanRelay->serve(0);
  if (!mHost) return;
  for (net::NetEvent e = mHost->poll(0); e.type != net::NetEvent::Type::None; e = mHost->poll(0)) {
    if (e.type == net::NetEvent::Type::Connected) {
      send(net::hello(kBrimzelVersion));
    } else if (e.type == net::NetEvent::Type::Closed) {
      // Until Welcome comes the phase is still Connecting, so a connection dropped before that
      // counts as unreachable.
      close(mPhase == Phase::Connecting ? "cannot reach " + mServer : "the connection to " + mServer + " was lost");
    } else {
      net::Message m;
      std::string error;
      if (!net::decode(e.bytes.data(), e.bytes.size(), m, error)) return refuse("a message that cannot be read: " + error);
      handle(m);
    }
    if (!mHost) return;
  }
  mHost->flush();
}

void LockstepSession::send(const net::Message& message) {
  if (mHost) mHost->send(mPeer, net::encode(message));
}

bool LockstepSession::takeMessage(net::Message& message) {
  // Works in any phase: what came before the other player left can still be taken.
  if (mInbox.empty()) return false;
  message = mInbox.front();
  mInbox.pop_front();
  return true;
}

void LockstepSession::leave() {
  // Sent before close, which ends the connection. The stored room is cleared so that the next
  // start does not take this seat again.
  send(net::simple(net::MessageKind::Leave));
  OpenRoom::clear();
  close("left the match");
}

void LockstepSession::refuse(const std::string& why) {
  eng::log("network: refused the other player's message: %s", why.c_str());
  send(net::refuse(net::Refusal::Rules, why));
  OpenRoom::clear();
  close("refused: " + why);
}

void LockstepSession::finish() {
  OpenRoom::clear();
  close("the match is over");
}

void LockstepSession::close(const std::string& why) {
  // The first reason stands: when NetworkMatch refuses a message, its later finish changes nothing
  // here. The stored room is left alone, so a seat lost with the connection can be taken again.
  if (mPhase == Phase::Closed) return;
  mPhase = Phase::Closed;
  mFailure = why;
  eng::log("network: closed: %s", why.c_str());
  if (mHost) {
    mHost->close(mPeer);
    mHost->flush();
  }
}

bool LockstepSession::takeReturn() {
  const bool returned = mReturned;
  mReturned = false;
  return returned;
}

bool LockstepSession::stillRelaying() const { return mLanRelay && mLanRelay->relay().rooms() > 0; }

double LockstepSession::awaySeconds() const { return mLostAt == 0 ? 0 : steadySeconds() - mLostAt; }

// --- the lobby -----------------------------------------------------------------------------------

void LockstepSession::handle(const net::Message& m) {
  using net::MessageKind;
  switch (m.kind) {
    case MessageKind::Welcome: case MessageKind::RoomReady: case MessageKind::PeerJoined:
    case MessageKind::PeerLeft: case MessageKind::Refuse:
      return handleLobby(m);
    // These are requests a player makes to the relay; getting one back breaks the protocol.
    case MessageKind::Hello: case MessageKind::HostRoom: case MessageKind::JoinRoom: case MessageKind::Resume:
      return refuse(std::string("a ") + net::kindName(m.kind) + " from the relay");
    default:
      if (mPhase != Phase::Paired) return;  // nobody to hear it from
      mInbox.push_back(m);
  }
}

void LockstepSession::handleLobby(const net::Message& m) {
  using net::MessageKind;
  switch (m.kind) {
    case MessageKind::Welcome: {
      mPhase = Phase::Lobby;
      net::Message ask = net::simple(mResuming ? MessageKind::Resume
                                                : mSettings.role == NetworkSettings::Role::Host ? MessageKind::HostRoom
                                                                                                : MessageKind::JoinRoom);
      ask.code = mResuming ? mRoom.code : mSettings.code;
      // For Resume the token comes from the store, as RoomReady gave it when the seat was saved.
      ask.token = mRoom.token;
      return send(ask);
    }
    case MessageKind::RoomReady:
      mRoom.code = m.code;
      mRoom.token = m.token;
      mRoom.side = m.number;
      mRoom.server = mServer;
      // A LAN host's relay ends with the game, so its seat would be useless after a restart. A
      // guest on the LAN does save its own.
      if (mLanRelay == nullptr) mRoom.save();
      mResumed = mResuming;
      mPhase = Phase::Waiting;
      eng::log("network: room %s, side %d%s", m.code.c_str(), m.number + 1, mResumed ? ", taken again" : "");
      return;
    case MessageKind::PeerJoined:
      // Any joining after the first is a return: a killed game comes back before the relay
      // has even noticed that its old connection is gone.
      if (mWasPaired) mReturned = true;
      // Stays set for the whole session. A restarted game begins with false, so its first
      // PeerJoined is no return, and it is the player who stayed that sends the move list.
      mWasPaired = true;
      mLostAt = 0;
      mPeerVersion = m.text;
      mPhase = Phase::Paired;
      eng::log("network: the other player is here (version %s)", m.text.c_str());
      return;
    case MessageKind::PeerLeft:
      mPeerLeftOnPurpose = m.number == 1;
      mLostAt = steadySeconds();
      // Back in Waiting, handle drops match messages until the next PeerJoined.
      mPhase = Phase::Waiting;
      eng::log("network: the other player %s", mPeerLeftOnPurpose ? "left the match" : "was lost");
      return;
    default:  // Refuse
      if (mResuming && mPhase == Phase::Lobby) {
        eng::log("network: the stored room %s is gone: %s", mRoom.code.c_str(), m.text.c_str());
        // The session still closes below, but the next start finds no stored room and asks for a
        // new one.
        OpenRoom::clear();
      }
      return close("the relay refused: " + m.text);
  }
}
