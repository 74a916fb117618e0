// One player's connection to a network match: the handshake, the room (hosted, joined or taken
// again after a restart), and the other player's messages, each checked before the match sees
// it. The match itself (what the messages do on the pitch) is NetworkMatch's.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/net/NetHost.h"
#include "engine/net/NetMessage.h"
#include "network/NetworkSettings.h"
#include "network/RoomStore.h"

class RelayNode;

class LockstepSession {
 public:
  enum class Phase {
    Connecting,   ///< to the relay (or the LAN host)
    Lobby,        ///< greeted; asking for a room
    Waiting,      ///< in a room, the other player not (yet, or any more) there
    Paired,       ///< both players in the room
    Closed,       ///< over: left, refused, or the connection failed (see failure)
  };

  explicit LockstepSession(const NetworkSettings& settings);
  ~LockstepSession();

  /// Opens the connection (a LAN host first starts its own relay). A stored open room on the
  /// same server is taken again instead of a new one. False with `error` when it cannot start.
  bool start(std::string& error);
  /// Sends and receives; call every frame.
  void poll();
  /// The other player's next message (Setup, Ready, Move, MoveEnd, State, ClockPass, Leave,
  /// Resumed), in order.
  bool takeMessage(net::Message& message);
  void send(const net::Message& message);
  /// Back: tells the other player, closes, and forgets the room.
  void leave();
  /// The other player broke the match's rules: logs why, tells them, closes.
  void refuse(const std::string& why);
  /// The match ended: closes and forgets the room.
  void finish();

  Phase phase() const { return mPhase; }
  /// 0: this player hosts (side 1); 1: joined (side 2).
  int side() const { return mRoom.side; }
  const std::string& code() const { return mRoom.code; }
  /// This player came back to a room it had a seat in (the other has the move list).
  bool resumed() const { return mResumed; }
  /// The other player has come back after being lost (send them the move list); once.
  bool takeReturn();
  /// Seconds since the other player was lost, 0 while they are there.
  double awaySeconds() const;
  /// The other player left on purpose (Back).
  bool peerLeftOnPurpose() const { return mPeerLeftOnPurpose; }
  /// Why the session closed ("" while it has not).
  const std::string& failure() const { return mFailure; }
  /// Whether this game still relays for the other (a LAN host whose guest has not left yet).
  bool stillRelaying() const;
  /// The other player's game version.
  const std::string& peerVersion() const { return mPeerVersion; }

 private:
  void handle(const net::Message& m);
  void handleLobby(const net::Message& m);
  void close(const std::string& why);

  NetworkSettings mSettings;
  std::unique_ptr<RelayNode> mLanRelay;
  std::unique_ptr<net::NetHost> mHost;
  uint32_t mPeer = 0;
  std::string mServer;  ///< HOST:PORT connected to
  Phase mPhase = Phase::Connecting;
  OpenRoom mRoom;
  bool mResuming = false;   ///< asking for a stored seat
  bool mResumed = false;
  bool mReturned = false;
  bool mPeerLeftOnPurpose = false;
  bool mWasPaired = false;
  double mLostAt = 0;       ///< steady seconds when the other player was lost (0: not lost)
  std::string mFailure;
  std::string mPeerVersion;
  std::deque<net::Message> mInbox;
};
