// brimzel-server: the relay that pairs two players by a room code and forwards their match.
//
// Initialization: the options, the port. Main loop: every message through the relay's rules,
// expiry once a second, until SIGTERM or SIGINT. De-Initialization: the connections are closed.
#include <csignal>
#include <cstdio>
#include <cstdarg>
#include <chrono>
#include <vector>

#include "engine/net/NetHost.h"
#include "server/RelayServer.h"
#include "server/ServerOptions.h"

#ifndef BRIMZEL_VERSION
#error "BRIMZEL_VERSION comes from the build (project version)"
#endif

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

uint64_t nowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class ServerLink : public RelayLink {
 public:
  explicit ServerLink(net::NetHost& host) : host_(host) {}
  void send(uint32_t connection, const net::Message& message) override { host_.send(connection, net::encode(message)); }
  void close(uint32_t connection) override { host_.close(connection); }
  void log(const std::string& line) override {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }

 private:
  net::NetHost& host_;
};

void serve(net::NetHost& host, RelayServer& relay, ServerLink& link, const ServerOptions& options) {
  uint64_t lastExpiry = nowMs();
  uint64_t lastStats = lastExpiry;
  std::vector<net::NetEvent> events;
  while (gStop == 0) {
    events.clear();
    host.pollBatch(5, events);
    const uint64_t now = nowMs();
    for (const net::NetEvent& e : events) {
      switch (e.type) {
        case net::NetEvent::Type::Connected: relay.onConnected(e.peer, host.addressOf(e.peer), now); break;
        case net::NetEvent::Type::Message: relay.onMessage(e.peer, e.bytes.data(), e.bytes.size(), now); break;
        case net::NetEvent::Type::Closed: relay.onClosed(e.peer, now); break;
        case net::NetEvent::Type::None: break;
      }
    }
    host.flush();  // what the events forwarded goes out now, not at the next datagram
    if (now - lastExpiry >= 1000) {
      relay.expire(now);
      lastExpiry = now;
    }
    if (options.statsSeconds > 0 && now - lastStats >= options.statsSeconds * 1000ull) {
      link.log("relay: " + std::to_string(relay.rooms()) + " rooms, " + std::to_string(relay.connections()) +
               " connections, " + std::to_string(relay.forwarded()) + " messages forwarded");
      lastStats = now;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // --- Initialization
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::signal(SIGHUP, onSignal);
  std::signal(SIGPIPE, SIG_IGN);
  ServerOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::fprintf(stderr, "brimzel-server: %s\n%s", error.c_str(), ServerOptions::usage());
    return 2;
  }
  if (options.help) return std::fputs(ServerOptions::usage(), stdout), 0;
  if (options.version) return std::printf("brimzel-server %s\n", BRIMZEL_VERSION), 0;
  auto host = net::NetHost::listen(options.address, options.port, options.limits.maxConnections + 64,
                                   net::kMaxMessageBytes, error);
  if (!host) {
    std::fprintf(stderr, "brimzel-server: %s\n", error.c_str());
    return 1;
  }
  host->setTimeouts({options.timeoutMs / 2, options.timeoutMs});
  ServerLink link(*host);
  RelayServer relay(options.limits, link);
  std::fprintf(stderr, "brimzel-server %s: listening on %s:%u (server %d of %d%s)\n", BRIMZEL_VERSION,
               options.address.empty() ? "0.0.0.0" : options.address.c_str(), host->port(), options.limits.index,
               options.limits.servers, options.limits.lan ? ", LAN" : "");
  std::fflush(stderr);

  // --- Main loop
  serve(*host, relay, link, options);

  // --- De-Initialization
  std::fprintf(stderr, "brimzel-server: stopping with %zu rooms\n", relay.rooms());
  host.reset();
  return 0;
}
