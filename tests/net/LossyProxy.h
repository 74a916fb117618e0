// A UDP relay on loopback for tests: every datagram between the clients and one server goes
// through it, and it drops, delays and so reorders them, so ENet's reliability is what the
// game's messages rely on, as on a bad network.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

struct LossyProxySettings {
  double drop = 0.1;        // share of datagrams lost, each way
  int minDelayMs = 0;       // each datagram waits a random time in this range, so they overtake
  int maxDelayMs = 40;
  uint32_t seed = 1;
};

class LossyProxy {
 public:
  /// Listens on a free loopback port (port()) and relays to 127.0.0.1:`serverPort`.
  LossyProxy(uint16_t serverPort, const LossyProxySettings& settings);
  ~LossyProxy();
  uint16_t port() const { return port_; }
  uint64_t dropped() const { return dropped_; }
  uint64_t relayed() const { return relayed_; }
  /// From now on each datagram waits `ms` (a bad link that sets in once the players have met).
  void setDelay(int ms) { fixedDelayMs_ = ms; }

 private:
  void run();

  uint16_t serverPort_;
  LossyProxySettings settings_;
  int socket_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> dropped_{0};
  std::atomic<uint64_t> relayed_{0};
  std::atomic<int> fixedDelayMs_{-1};  ///< -1: the settings' random range
  std::thread thread_;
};
