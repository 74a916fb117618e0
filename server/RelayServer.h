// The relay's rules, apart from any socket: it pairs two players in a room by its code, checks
// every message they send and forwards it to the other. It never trusts a client: a message that
// cannot be read or breaks the match's rules closes the sender's connection with a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/net/NetMessage.h"
#include "server/RelayLimits.h"
#include "server/TokenBucket.h"

/// Where the rules' decisions go: the transport in the server program, a fake in the tests.
class RelayLink {
 public:
  virtual ~RelayLink() = default;
  virtual void send(uint32_t connection, const net::Message& message) = 0;
  /// Closes a connection after what was sent to it.
  virtual void close(uint32_t connection) = 0;
  virtual void log(const std::string& line) = 0;
};

class RelayServer {
 public:
  RelayServer(const RelayLimits& limits, RelayLink& link) : limits_(limits), link_(link) {}

  /// A new connection from `address` at time `nowMs` (a steady clock, ms). False when the
  /// server holds as many as it may (it has been refused and closed).
  bool onConnected(uint32_t connection, const std::string& address, uint64_t nowMs);
  /// One message as it arrived.
  void onMessage(uint32_t connection, const uint8_t* data, size_t size, uint64_t nowMs);
  /// The connection has gone (closed by the other side or timed out).
  void onClosed(uint32_t connection, uint64_t nowMs);
  /// Closes connections that never said Hello, rooms nobody joined, seats nobody came back to.
  void expire(uint64_t nowMs);

  size_t rooms() const { return rooms_.size(); }
  size_t connections() const { return connections_.size(); }
  uint64_t forwarded() const { return forwarded_; }
  /// The code of the room a connection sits in ("" for none); for tests.
  std::string roomOf(uint32_t connection) const;

 private:
  struct Seat {
    uint32_t connection = 0;   // 0 while nobody sits there
    uint64_t token = 0;
    uint64_t leftMs = 0;       // when its player was lost
    std::string version;
    bool taken = false;        // a player has sat here
  };
  struct Room {
    Seat seats[2];
    uint64_t madeMs = 0;
    uint32_t turn = 0;         // moves (and passes) the host has closed
    uint8_t mover = 0;         // side to play
    bool moved = false;        // that side has launched this turn
    bool resuming = false;     // a player came back: the move list is being sent again
  };
  struct Connection {
    std::string address;
    std::string version;       // "" until Hello
    std::string room;          // "" until it sits in a room
    int side = 0;
    uint64_t madeMs = 0;
    TokenBucket bucket;
  };

  void handleHello(uint32_t id, Connection& c, const net::Message& m);
  void handleLobby(uint32_t id, Connection& c, const net::Message& m);
  void hostRoom(uint32_t id, Connection& c);
  void joinRoom(uint32_t id, Connection& c, const std::string& code);
  void resumeRoom(uint32_t id, Connection& c, const net::Message& m);
  void seat(uint32_t id, Connection& c, const std::string& code, Room& room, int side);
  void handlePlay(uint32_t id, Connection& c, const net::Message& m);
  bool allowed(Room& room, int side, const net::Message& m, std::string& why);
  void forward(Room& room, int side, const net::Message& m);
  void refuse(uint32_t id, net::Refusal why, const std::string& text);
  void leaveSeat(uint32_t id, Connection& c, uint64_t nowMs, bool onPurpose);
  void closeRoom(const std::string& code, const char* why);
  std::string freshCode() const;
  bool mayTryCode(const std::string& address);
  std::string who(uint32_t id) const;

  RelayLimits limits_;
  RelayLink& link_;
  std::unordered_map<uint32_t, Connection> connections_;
  std::unordered_map<std::string, Room> rooms_;
  std::unordered_map<std::string, TokenBucket> joinTries_;  // by address without the port
  uint64_t forwarded_ = 0;
  uint64_t nowMs_ = 0;
};
