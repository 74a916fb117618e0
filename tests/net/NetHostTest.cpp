// The transport on loopback: messages arrive whole, once and in order, straight and through a
// link that loses a tenth of the datagrams and delays and reorders the rest.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/NetHost.h"
#include "net/LossyProxy.h"

using net::NetEvent;
using net::NetHost;

namespace {

/// Polls both hosts until `done` or `seconds` have passed; false on time-out.
template <typename Done>
bool pump(NetHost& a, NetHost& b, double seconds, std::vector<NetEvent>& atA, std::vector<NetEvent>& atB, Done done) {
  // One deadline covers the whole wait, on the steady clock so that a change of the system time
  // cannot stretch or cut it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // `done` is tested before the clock, so a condition met in the last round still counts as
  // success. It is tested between rounds only, after both hosts have been emptied, so the lists
  // may hold more events than the caller waited for.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    for (NetEvent e = a.poll(1); e.type != NetEvent::Type::None; e = a.poll(0)) atA.push_back(e);
    for (NetEvent e = b.poll(1); e.type != NetEvent::Type::None; e = b.poll(0)) atB.push_back(e);
  }
  return true;
}

size_t count(const std::vector<NetEvent>& events, NetEvent::Type type) {
  size_t n = 0;
  for (const NetEvent& e : events) n += e.type == type;
  return n;
}

// Returns void because gtest's ASSERT macros leave the function they stand in by a plain return. A
// failure here ends `exchange` only; the calling test goes on with its next line.
void exchange(uint16_t serverPort, NetHost& server, double seconds) {
  std::string error;
  auto client = NetHost::client(1, 512, error);
  ASSERT_TRUE(client) << error;
  const uint32_t peer = client->connect("127.0.0.1", serverPort, error);
  ASSERT_NE(peer, 0u) << error;
  std::vector<NetEvent> atServer, atClient;
  ASSERT_TRUE(pump(server, *client, seconds, atServer, atClient,
                   [&] { return count(atClient, NetEvent::Type::Connected) == 1; }));
  constexpr int kMessages = 300;
  for (int i = 0; i < kMessages; ++i) {
    // Length and content both follow from i, so a lost, doubled or swapped message shows. Message
    // 299 is 100 bytes long, starts with 1 (299 >> 8) and is filled with 43 (299 & 255).
    std::vector<uint8_t> bytes(1 + i % 200, static_cast<uint8_t>(i));
    bytes[0] = static_cast<uint8_t>(i >> 8);
    ASSERT_TRUE(client->send(peer, bytes));
  }
  ASSERT_TRUE(pump(server, *client, seconds, atServer, atClient,
                   [&] { return count(atServer, NetEvent::Type::Message) >= kMessages; }))
      << count(atServer, NetEvent::Type::Message) << " of " << kMessages << " arrived; "
      << count(atClient, NetEvent::Type::Closed) << " closed";
  int i = 0;
  // The list holds the events of every type since the first pump; those that are no message are
  // passed over without advancing i, which is the number of the message expected next.
  for (const NetEvent& e : atServer) {
    if (e.type != NetEvent::Type::Message) continue;
    ASSERT_EQ(e.bytes.size(), static_cast<size_t>(1 + i % 200)) << "message " << i;
    // Messages 0 and 200 are a single byte, so their last byte is also the first, where the high
    // byte of i overwrote the fill.
    EXPECT_EQ(e.bytes.back(), i % 200 == 0 ? static_cast<uint8_t>(i >> 8) : static_cast<uint8_t>(i)) << "message " << i;
    ++i;
  }
  EXPECT_EQ(i, kMessages) << "each once";
  client->close(peer);
  // The count runs over the whole exchange, so a connection closed earlier would make it two and
  // the wait would time out.
  ASSERT_TRUE(pump(server, *client, seconds, atServer, atClient,
                   [&] { return count(atServer, NetEvent::Type::Closed) == 1; }));
}

}  // namespace

TEST(NetHost, MessagesArriveWholeOnceAndInOrder) {
  std::string error;
  auto server = NetHost::listen("127.0.0.1", 0, 8, 512, error);
  ASSERT_TRUE(server) << error;
  // Port 0 lets the system choose a free port, so the chosen one has to be asked for.
  exchange(server->port(), *server, 5);
}

TEST(NetHost, AndSoThroughALinkThatDropsDelaysAndReorders) {
  std::string error;
  auto server = NetHost::listen("127.0.0.1", 0, 8, 512, error);
  ASSERT_TRUE(server) << error;
  LossyProxySettings lossy;  // a tenth lost each way, 0 to 30 ms each: ENet's resends take seconds past that
  lossy.drop = 0.1;
  lossy.maxDelayMs = 30;
  LossyProxy proxy(server->port(), lossy);
  exchange(proxy.port(), *server, 20);
  // Without a real loss the test would prove no more than the straight one.
  EXPECT_GT(proxy.dropped(), 0u);
}

TEST(NetHost, AServerSpreadsConnectionsOverShardsOnOnePort) {
  std::string error;
  auto server = NetHost::listen("127.0.0.1", 0, 9000, 512, error);  // three ENet hosts
  ASSERT_TRUE(server) << error;
  std::vector<std::unique_ptr<NetHost>> clients;
  std::vector<NetEvent> atServer, atClients;
  for (int i = 0; i < 12; ++i) {
    clients.push_back(NetHost::client(1, 512, error));
    ASSERT_NE(clients.back()->connect("127.0.0.1", server->port(), error), 0u);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The clients are polled too, since an ENet connection is made by packets going both ways and
  // each end handles its own only when serviced. The deadline ends the loop if a connection never
  // comes, and the checks below then fail.
  while (count(atServer, NetEvent::Type::Connected) < clients.size() && std::chrono::steady_clock::now() < end) {
    for (NetEvent e = server->poll(1); e.type != NetEvent::Type::None; e = server->poll(0)) atServer.push_back(e);
    for (auto& c : clients) c->poll(0);
  }
  EXPECT_EQ(count(atServer, NetEvent::Type::Connected), clients.size());
  EXPECT_EQ(server->connections(), clients.size());
}

TEST(NetHost, TooLongAMessageIsNeverDelivered) {
  std::string error;
  auto server = NetHost::listen("127.0.0.1", 0, 8, 512, error);
  auto client = NetHost::client(1, 64 * 1024 * 1024, error);
  const uint32_t peer = client->connect("127.0.0.1", server->port(), error);
  std::vector<NetEvent> atServer, atClient;
  ASSERT_TRUE(pump(*server, *client, 5, atServer, atClient, [&] { return count(atClient, NetEvent::Type::Connected) == 1; }));
  ASSERT_TRUE(client->send(peer, std::vector<uint8_t>(10 * 1024 * 1024, 12)));
  // 513 is one byte past the server's 512, the nearest case to the limit, beside the far one of 10
  // MB. The client's own limit is far higher, so both sends are accepted.
  ASSERT_TRUE(client->send(peer, std::vector<uint8_t>(513, 12)));
  // The condition is never true, so this runs its full half second and returns false as expected;
  // it gives a wrongly delivered message time to show up.
  pump(*server, *client, 0.5, atServer, atClient, [] { return false; });
  EXPECT_EQ(count(atServer, NetEvent::Type::Message), 0u);
}
