// One socket faces the clients; each client gets a socket of its own towards the server, so the
// server sees one address per client as it would without the proxy.
#include "net/LossyProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Relays UDP datagrams between loopback clients and one server on a single background thread. The
// constructor binds the client-facing socket and learns its port before starting the thread; run()
// then reads the sockets that are ready, drops some datagrams and queues the others by due time,
// and sends those that have come due. The owner's thread shares only atomics with the running
// loop: the stop flag, the fixed delay and the two counters.
sockaddr_in loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Port 0 lets the system pick a free one, which portOf() reads back. The socket does not block, so
// a read can't stall the relay loop.
int boundSocket(uint16_t port) {
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in a = loopback(port);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return s;
}

uint16_t portOf(int s) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  return ntohs(a.sin_port);
}

struct Datagram {
  Clock::time_point due;
  int from;               // the socket to send it from
  sockaddr_in to;
  std::vector<char> bytes;
  // Used through std::greater, this puts the earliest due datagram on top of the queue; the
  // default order would put the latest there.
  bool operator>(const Datagram& o) const { return due > o.due; }
};

}  // namespace

LossyProxy::LossyProxy(uint16_t serverPort, const LossyProxySettings& settings)
    : serverPort_(serverPort), settings_(settings), socket_(boundSocket(0)), port_(portOf(socket_)) {
  thread_ = std::thread([this] { run(); });
}

LossyProxy::~LossyProxy() {
  // The order matters: the loop sees the flag after a poll of at most about 1 ms, and the socket
  // may be closed only once the thread has stopped using it. Datagrams still queued are discarded.
  stop_ = true;
  thread_.join();
  close(socket_);
}

void LossyProxy::run() {
  std::mt19937 random(settings_.seed);
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> delay(settings_.minDelayMs, settings_.maxDelayMs);
  std::map<uint64_t, int> upstream;        // client address -> its socket towards the server
  std::map<int, sockaddr_in> clientOf;     // and back
  std::priority_queue<Datagram, std::vector<Datagram>, std::greater<Datagram>> queue;
  const sockaddr_in server = loopback(serverPort_);
  auto hold = [&](int from, const sockaddr_in& to, const char* data, ssize_t n) {
    if (chance(random) < settings_.drop) return void(++dropped_);
    // A fixed delay of 0 counts as set; only a negative value selects the random range. With
    // random waits, a datagram held 40 ms is overtaken by one that arrives 5 ms later and waits 10
    // ms.
    const int ms = fixedDelayMs_ >= 0 ? fixedDelayMs_.load() : delay(random);
    queue.push({Clock::now() + std::chrono::milliseconds(ms), from, to, std::vector<char>(data, data + n)});
  };
  char buffer[4096];
  while (!stop_) {
    std::vector<pollfd> fds{{socket_, POLLIN, 0}};
    for (const auto& [s, client] : clientOf) fds.push_back({s, POLLIN, 0});
    poll(fds.data(), fds.size(), 1);
    for (const pollfd& f : fds) {
      if ((f.revents & POLLIN) == 0) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(f.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n <= 0) continue;
      if (f.fd == socket_) {
        // The 32 address bits sit above the 16 port bits, so two clients never share a key. Byte
        // order is irrelevant, as the key is only compared.
        const uint64_t key = (uint64_t(from.sin_addr.s_addr) << 16) | from.sin_port;
        if (upstream.count(key) == 0) {
          upstream[key] = boundSocket(0);
          clientOf[upstream[key]] = from;
        }
        hold(upstream[key], server, buffer, n);
      } else {
        // Replies leave by the client-facing socket, so the client sees them come from the address
        // it sent to.
        hold(socket_, clientOf[f.fd], buffer, n);
      }
    }
    while (!queue.empty() && queue.top().due <= Clock::now()) {
      // A reference into the queue, so the pop must come after its last use.
      const Datagram& d = queue.top();
      sendto(d.from, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
      ++relayed_;
      queue.pop();
    }
  }
  for (const auto& [s, client] : clientOf) close(s);
}
