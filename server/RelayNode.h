// A running relay: the transport and the relay's rules joined, served a batch at a time. The
// server program runs one for ever; a game hosting on its LAN runs one inside itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetHost.h"
#include "server/RelayServer.h"

class RelayNode : public RelayLink {
 public:
  using Logger = std::function<void(const std::string&)>;

  /// Listens on `address` ("" for all) and `port` (0: a free one). Null with `error` when the
  /// port cannot be had.
  static std::unique_ptr<RelayNode> open(const std::string& address, uint16_t port, const RelayLimits& limits,
                                         uint32_t timeoutMs, Logger logger, std::string& error);
  /// Waits up to `timeoutMs` for datagrams, runs every event through the rules, sends what
  /// they forwarded, and once a second expires what is due.
  void serve(uint32_t timeoutMs);

  uint16_t port() const { return mHost->port(); }
  const RelayServer& relay() const { return *mRelay; }

 private:
  RelayNode(std::unique_ptr<net::NetHost> host, const RelayLimits& limits, Logger logger);
  // The rules' decisions, carried out on the transport.
  void send(uint32_t connection, const net::Message& message) override;
  void close(uint32_t connection) override;
  void log(const std::string& line) override;

  std::unique_ptr<net::NetHost> mHost;
  std::unique_ptr<RelayServer> mRelay;
  Logger mLogger;
  std::vector<net::NetEvent> mEvents;
  uint64_t mLastExpiry = 0;
};
