// The transport: ENet hosts carrying reliable, ordered messages on one channel, with ENet's own
// keep-alives and time-outs. A client holds one connection; a server holds many, over as many
// ENet hosts on one port as its connection cap needs (an ENet host addresses at most 4,095).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace net {

/// What a poll found.
struct NetEvent {
  enum class Type { None, Connected, Message, Closed } type = Type::None;
  uint32_t peer = 0;            // the connection it is about
  std::vector<uint8_t> bytes;   // Message: what arrived (at most the host's message limit)
};

/// Time-outs of a connection, ms: ENet gives up on a peer that has answered nothing for between
/// `minimum` and `maximum` (its keep-alives go every second).
struct NetTimeouts {
  uint32_t minimum = 5000;
  uint32_t maximum = 10000;
};

class NetHost {
 public:
  ~NetHost();
  NetHost(const NetHost&) = delete;
  NetHost& operator=(const NetHost&) = delete;

  /// A server on `address` ("" for every address) and `port` (0: a free one, see port()) taking
  /// up to `maxPeers` connections and messages of up to `maxMessage` bytes. Null, with the reason
  /// in `error`, when the port cannot be had.
  static std::unique_ptr<NetHost> listen(const std::string& address, uint16_t port, size_t maxPeers,
                                         size_t maxMessage, std::string& error);
  /// A client host for up to `maxPeers` outgoing connections (the game needs one).
  static std::unique_ptr<NetHost> client(size_t maxPeers, size_t maxMessage, std::string& error);

  /// Starts a connection to `host` (a name or an address) and `port`; its Connected or Closed
  /// event follows from poll. 0, with the reason in `error`, when the name does not resolve.
  uint32_t connect(const std::string& host, uint16_t port, std::string& error);
  /// Queues one message, reliable and in order; false when the connection is gone or closing.
  bool send(uint32_t peer, const std::vector<uint8_t>& bytes);
  /// Closes a connection once what is queued for it has gone; nothing more arrives from it.
  void close(uint32_t peer);
  /// Drops a connection at once, telling the other side nothing (it times out).
  void drop(uint32_t peer);
  /// The next event, waiting up to `timeoutMs` for one; sends what is queued first.
  NetEvent poll(uint32_t timeoutMs);
  /// Sends what is queued without waiting.
  void flush();
  /// For a server under load: waits up to `timeoutMs` for datagrams, then appends every event
  /// they brought to `events`. Only the ENet hosts that received something are serviced (each
  /// service walks all of its connections), and all of them every few milliseconds for ENet's
  /// resends and keep-alives; send and flush only touch hosts with something queued.
  void pollBatch(uint32_t timeoutMs, std::vector<NetEvent>& events);

  void setTimeouts(const NetTimeouts& timeouts) { timeouts_ = timeouts; }
  uint16_t port() const { return port_; }
  /// "ADDRESS:PORT" of the other side of a connection ("" when it is gone).
  std::string addressOf(uint32_t peer) const;
  size_t connections() const { return peers_.size(); }

 private:
  NetHost() = default;
  bool addShard(_ENetHost* shard);
  uint32_t adopt(_ENetPeer* peer);
  NetEvent take(_ENetHost* shard, bool service, uint32_t timeoutMs);
  size_t shardOf(const _ENetPeer* peer) const;
  _ENetPeer* find(uint32_t peer) const;

  std::vector<_ENetHost*> shards_;
  std::vector<bool> dirty_;       // the shard has messages queued since its last send
  uint32_t lastFullMs_ = 0;       // ENet's clock at the last service of every shard
  size_t next_ = 0;   // the shard polled first next time, so no shard starves the others
  std::unordered_map<uint32_t, _ENetPeer*> peers_;
  uint32_t lastId_ = 0;
  uint16_t port_ = 0;
  NetTimeouts timeouts_;
};

/// ENet is set up once per process, on first use; false if it cannot be.
bool startNetwork();

}  // namespace net
