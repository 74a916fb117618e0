// One client of the relay for tests: a connection that says what it is told to and keeps what
// arrives.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/net/NetHost.h"
#include "engine/net/NetMessage.h"

// Nothing runs in the background: events are taken in only while pump() or one of the waiting
// methods is called, so a test must pump before it looks at received or closed().
class TestPeer {
 public:
  explicit TestPeer(uint16_t port, size_t maxMessage = net::kMaxMessageBytes) {
    std::string error;
    host_ = net::NetHost::client(1, maxMessage, error);
    host_->setTimeouts({500, 1000});
    peer_ = host_->connect("127.0.0.1", port, error);
  }

  /// Waits until connected and Welcomed after a Hello of `version`.
  bool greet(const std::string& version = "1.0.0") {
    // A Hello can be sent only once the connection stands, so the Connected event is awaited
    // first.
    if (!waitFor([this] { return connected_; })) return false;
    send(net::hello(version));
    return waitForKind(net::MessageKind::Welcome);
  }
  void send(const net::Message& m) { sendBytes(net::encode(m)); }
  void sendBytes(const std::vector<uint8_t>& bytes) {
    host_->send(peer_, bytes);
    // Sends at once, without waiting for the next poll.
    host_->flush();
  }

  // Messages that arrived earlier count too, so waiting for a second one of the same kind returns
  // at once.
  bool waitForKind(net::MessageKind kind, double seconds = 3) {
    return waitFor([&] { return has(kind); }, seconds);
  }
  /// Polls (this peer and `also`) until `done` or `seconds` pass.
  template <typename Done>
  bool waitFor(Done done, double seconds = 3, TestPeer* also = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      // Pumps before the first check, so even a wait of 0 seconds takes in what has already
      // arrived.
      pump(1);
      if (also != nullptr) also->pump(0);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
    }
  }
  void pump(uint32_t ms) {
    // Only the first poll may wait; the others use 0 to drain what is queued.
    for (net::NetEvent e = host_->poll(ms); e.type != net::NetEvent::Type::None; e = host_->poll(0)) {
      if (e.type == net::NetEvent::Type::Connected) connected_ = true;
      if (e.type == net::NetEvent::Type::Closed) closed_ = true;
      if (e.type != net::NetEvent::Type::Message) continue;
      net::Message m;
      std::string error;
      // Bytes that cannot be decoded are dropped without a trace in received.
      if (net::decode(e.bytes.data(), e.bytes.size(), m, error)) received.push_back(m);
    }
  }
  bool has(net::MessageKind kind) const {
    for (const net::Message& m : received) {
      if (m.kind == kind) return true;
    }
    return false;
  }
  // Gives the oldest match. The pointer leads into received, so a later pump that adds a message
  // can make it invalid.
  const net::Message* find(net::MessageKind kind) const {
    for (const net::Message& m : received) {
      if (m.kind == kind) return &m;
    }
    return nullptr;
  }
  bool closed() const { return closed_; }

  std::vector<net::Message> received;

 private:
  std::unique_ptr<net::NetHost> host_;
  uint32_t peer_ = 0;
  bool connected_ = false;
  bool closed_ = false;
};
