// The relay's rules see a steady millisecond clock; the transport's events come in batches.
#include "server/RelayNode.h"

#include <chrono>

namespace {

uint64_t nowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::unique_ptr<RelayNode> RelayNode::open(const std::string& address, uint16_t port, const RelayLimits& limits,
                                           uint32_t timeoutMs, Logger logger, std::string& error) {
  // The transport takes 64 peers more than the relay's own limit, so a surplus connection can
  // still reach onConnected and be told the server is full.
  auto host = net::NetHost::listen(address, port, limits.maxConnections + 64, net::kMaxMessageBytes, error);
  if (!host) return nullptr;
  host->setTimeouts({timeoutMs / 2, timeoutMs});
  return std::unique_ptr<RelayNode>(new RelayNode(std::move(host), limits, std::move(logger)));
}

// The relay gets *this as its link, and it is built in the body, after the transport and the
// logger that its send, close and log calls go through.
RelayNode::RelayNode(std::unique_ptr<net::NetHost> host, const RelayLimits& limits, Logger logger)
    : mHost(std::move(host)), mLogger(std::move(logger)), mLastExpiry(nowMs()) {
  mRelay = std::make_unique<RelayServer>(limits, *this);
}

void RelayNode::serve(uint32_t timeoutMs) {
  mEvents.clear();
  mHost->pollBatch(timeoutMs, mEvents);
  // Read once after the wait, so every event of the batch carries the same time and the time spent
  // waiting is counted.
  const uint64_t now = nowMs();
  for (const net::NetEvent& e : mEvents) {
    switch (e.type) {
      case net::NetEvent::Type::Connected: mRelay->onConnected(e.peer, mHost->addressOf(e.peer), now); break;
      case net::NetEvent::Type::Message: mRelay->onMessage(e.peer, e.bytes.data(), e.bytes.size(), now); break;
      case net::NetEvent::Type::Closed: mRelay->onClosed(e.peer, now); break;
      case net::NetEvent::Type::None: break;
    }
  }
  mHost->flush();  // what the events forwarded goes out now, not at the next datagram
  // Expiry runs only from here, at most once a second, so a limit can be overrun by about a
  // second, or longer if serve is called less often.
  if (now - mLastExpiry >= 1000) {
    mRelay->expire(now);
    mLastExpiry = now;
  }
}

void RelayNode::send(uint32_t connection, const net::Message& message) { mHost->send(connection, net::encode(message)); }

void RelayNode::close(uint32_t connection) { mHost->close(connection); }

void RelayNode::log(const std::string& line) { mLogger(line); }
