// One input of the network fuzz target, replayed by the tests on every kept input: the bytes as
// a run of messages from three connections to a relay, each read by the message reader and
// handed to the relay's rules, with what both must hold checked after each.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/NetMessage.h"
#include "server/RelayServer.h"

namespace fuzzinput {

namespace netdetail {

/// Keeps the relay's answers and checks each is a message a client can read.
class CheckingLink : public RelayLink {
 public:
  void send(uint32_t, const net::Message& message) override {
    const std::vector<uint8_t> bytes = net::encode(message);
    net::Message back;
    std::string error;
    if (fault.empty() && !net::decode(bytes.data(), bytes.size(), back, error)) {
      fault = std::string("the relay sent a ") + net::kindName(message.kind) + " a client cannot read: " + error;
    }
  }
  void close(uint32_t) override {}
  void log(const std::string&) override {}
  std::string fault;
};

/// "" when an accepted message holds what the game relies on and reads back the same.
inline std::string checkAccepted(const uint8_t* data, size_t size) {
  net::Message m;
  std::string error;
  if (!net::decode(data, size, m, error)) return error.empty() ? "refused without a reason" : "";
  if (size > net::kMaxMessageBytes) return "accepted a message over the size limit";
  if (m.kind == net::MessageKind::Move) {
    if (m.disc >= net::kDiscs) return "accepted disc " + std::to_string(m.disc);
    if (!std::isfinite(m.vx) || !std::isfinite(m.vy)) return "accepted a velocity that is not finite";
    if (std::hypot(m.vx, m.vy) > net::kLaunchSpeedCap * 1.0001f) return "accepted a launch over the cap";
  }
  const std::vector<uint8_t> again = net::encode(m);
  if (again != std::vector<uint8_t>(data, data + size)) return std::string("a ") + net::kindName(m.kind) + " reads back otherwise";
  return "";
}

}  // namespace netdetail

/// The first byte chooses a LAN relay (its room is joined without a code, so a run reaches play)
/// or a public one; then chunks of [who][length low][length high][bytes]: who's low two bits
/// name connection 1 to 3 (0: the time passes and the relay expires what it would), bit 2
/// closes that connection instead, the rest advance the clock in 100 ms steps.
inline std::string runNetMessages(const uint8_t* data, size_t size) {
  if (size == 0) return "";
  RelayLimits limits;
  limits.lan = (data[0] & 1) != 0;
  limits.maxRooms = 2;
  limits.maxConnections = 3;
  netdetail::CheckingLink link;
  RelayServer relay(limits, link);
  uint64_t now = 0;
  bool connected[4] = {false, false, false, false};
  size_t at = 1;
  while (at + 3 <= size) {
    const uint8_t who = data[at];
    const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
    at += 3;
    const size_t n = length < size - at ? length : size - at;
    now += static_cast<uint64_t>(who >> 3) * 100;
    const uint32_t id = who & 3;
    if (id == 0) {
      relay.expire(now);
    } else if ((who & 4) != 0) {
      relay.onClosed(id, now);
      connected[id] = false;
    } else {
      if (!connected[id]) connected[id] = relay.onConnected(id, "10.0.0." + std::to_string(id) + ":1", now);
      const std::string fault = netdetail::checkAccepted(data + at, n);
      if (!fault.empty()) return fault;
      relay.onMessage(id, data + at, n, now);
    }
    at += n;
    if (!link.fault.empty()) return link.fault;
    if (relay.rooms() > limits.maxRooms) return "more rooms than the cap";
    if (relay.connections() > limits.maxConnections) return "more connections than the cap";
  }
  return "";
}

}  // namespace fuzzinput
