// brimzel-server: the relay that pairs two players by a room code and forwards their match.
//
// Initialization: the options, the port. Main loop: every message through the relay's rules,
// expiry once a second, until SIGTERM or SIGINT. De-Initialization: the connections are closed.
#include <csignal>
#include <cstdio>
#include <cstdarg>
#include <chrono>
#include <string>

#include "server/RelayNode.h"
#include "server/ServerOptions.h"

#ifndef BRIMZEL_VERSION
#error "BRIMZEL_VERSION comes from the build (project version)"
#endif

namespace {

// The handler does nothing but set this flag, of the one type a signal handler may portably write;
// serve() polls it.
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// Steady time has an arbitrary start, so only differences mean anything, but setting the wall
// clock cannot disturb them.
uint64_t nowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void logLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void serve(RelayNode& node, const ServerOptions& options) {
  uint64_t lastStats = nowMs();
  while (gStop == 0) {
    // The stop flag is read between these calls, so a signal takes effect once the current one
    // returns.
    node.serve(5);
    const uint64_t now = nowMs();
    // Zero is tested first, or it would log on every pass. The ull widens the product: 4294968
    // seconds times 1000 would overflow 32 bits.
    if (options.statsSeconds > 0 && now - lastStats >= options.statsSeconds * 1000ull) {
      const RelayServer& relay = node.relay();
      logLine("relay: " + std::to_string(relay.rooms()) + " rooms, " + std::to_string(relay.connections()) +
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
  // Writing to a socket whose peer has gone would otherwise end the whole process; ignored, the
  // write just fails with EPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  ServerOptions options;
  std::string error;
  // Parsing precedes help and version, so a failed parse exits with 2 even when either was asked
  // for.
  if (!options.parse(argc, argv, error)) {
    std::fprintf(stderr, "brimzel-server: %s\n%s", error.c_str(), ServerOptions::usage());
    return 2;
  }
  if (options.help) return std::fputs(ServerOptions::usage(), stdout), 0;
  if (options.version) return std::printf("brimzel-server %s\n", BRIMZEL_VERSION), 0;
  auto node = RelayNode::open(options.address, options.port, options.limits, options.timeoutMs, logLine, error);
  if (!node) {
    std::fprintf(stderr, "brimzel-server: %s\n", error.c_str());
    return 1;
  }
  // The port comes from the node, since options.port may be 0.
  std::fprintf(stderr, "brimzel-server %s: listening on %s:%u (server %d of %d%s)\n", BRIMZEL_VERSION,
               options.address.empty() ? "0.0.0.0" : options.address.c_str(), node->port(), options.limits.index,
               options.limits.servers, options.limits.lan ? ", LAN" : "");
  std::fflush(stderr);

  // --- Main loop
  serve(*node, options);

  // --- De-Initialization
  std::fprintf(stderr, "brimzel-server: stopping with %zu rooms\n", node->relay().rooms());
  // The room count above must be read before this destroys the node.
  node.reset();
  return 0;
}
