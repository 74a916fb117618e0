// ENet underneath: one channel, every message reliable and in order. A server spreads its
// connections over several ENet hosts bound to one UDP port with SO_REUSEPORT: the kernel sends
// each client's datagrams to the same socket every time, so to ENet each shard is a plain host.
#include "engine/net/NetHost.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace net {

namespace {

constexpr size_t kPeersPerShard = 3000;  // under ENet's 4,095, so the kernel's spread has room
constexpr int kSocketBuffer = 1 << 20;   // bytes: a burst of a few thousand datagrams
constexpr uint32_t kPingIntervalMs = 1000;

uint32_t idOf(const ENetPeer* peer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)); }

void limitHost(ENetHost* host, size_t maxMessage) {
  host->maximumPacketSize = maxMessage;
  host->maximumWaitingData = maxMessage * 64;
}

/// A UDP socket bound to address:port; `shared`: it shares the port with its siblings.
ENetSocket boundSocket(const ENetAddress& address, bool shared, std::string& error) {
  const ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (s == ENET_SOCKET_NULL) return error = "no UDP socket", ENET_SOCKET_NULL;
  const int on = 1;
  if (shared) setsockopt(s, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
  enet_socket_set_option(s, ENET_SOCKOPT_RCVBUF, kSocketBuffer);
  enet_socket_set_option(s, ENET_SOCKOPT_SNDBUF, kSocketBuffer);
  if (enet_socket_bind(s, &address) < 0) {
    error = std::string("cannot bind UDP port ") + std::to_string(address.port) + ": " + std::strerror(errno);
    enet_socket_destroy(s);
    return ENET_SOCKET_NULL;
  }
  return s;
}

}  // namespace

bool startNetwork() {
  static const bool started = enet_initialize() == 0;
  return started;
}

NetHost::~NetHost() {
  for (ENetHost* shard : shards_) {
    enet_host_flush(shard);
    enet_host_destroy(shard);
  }
}

std::unique_ptr<NetHost> NetHost::listen(const std::string& address, uint16_t port, size_t maxPeers,
                                         size_t maxMessage, std::string& error) {
  if (!startNetwork()) return error = "the network cannot be started", nullptr;
  ENetAddress at;
  at.host = ENET_HOST_ANY;
  at.port = port;
  if (!address.empty() && enet_address_set_host_ip(&at, address.c_str()) != 0) {
    return error = "not an IPv4 address: " + address, nullptr;
  }
  std::unique_ptr<NetHost> host(new NetHost());
  const size_t shards = std::max<size_t>(1, (maxPeers + kPeersPerShard - 1) / kPeersPerShard);
  const size_t perShard = std::min<size_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID, (maxPeers + shards - 1) / shards * 4 / 3 + 8);
  if (shards > 1) {
    // A port shared by SO_REUSEPORT would also be shared with another program of the same user
    // already on it (and port 0 may pick such a port): take a free one alone first.
    ENetSocket probe = boundSocket(at, false, error);
    if (probe == ENET_SOCKET_NULL) return nullptr;
    ENetAddress bound;
    enet_socket_get_address(probe, &bound);
    at.port = bound.port;
    enet_socket_destroy(probe);
  }
  for (size_t i = 0; i < shards; ++i) {
    ENetSocket s = boundSocket(at, shards > 1, error);
    if (s == ENET_SOCKET_NULL) return nullptr;
    ENetHost* shard = enet_host_create(nullptr, perShard, 1, 0, 0);
    if (shard == nullptr) return enet_socket_destroy(s), error = "no ENet host", nullptr;
    enet_socket_destroy(shard->socket);
    shard->socket = s;
    if (i == 0) {
      ENetAddress bound;
      enet_socket_get_address(s, &bound);
      at.port = bound.port;
      host->port_ = bound.port;
    }
    shard->address = at;
    limitHost(shard, maxMessage);
    host->shards_.push_back(shard);
  }
  host->dirty_.assign(host->shards_.size(), false);
  return host;
}

std::unique_ptr<NetHost> NetHost::client(size_t maxPeers, size_t maxMessage, std::string& error) {
  if (!startNetwork()) return error = "the network cannot be started", nullptr;
  ENetHost* shard = enet_host_create(nullptr, std::min<size_t>(maxPeers, ENET_PROTOCOL_MAXIMUM_PEER_ID), 1, 0, 0);
  if (shard == nullptr) return error = "no ENet host", nullptr;
  limitHost(shard, maxMessage);
  std::unique_ptr<NetHost> host(new NetHost());
  host->shards_.push_back(shard);
  host->dirty_.assign(1, false);
  return host;
}

uint32_t NetHost::connect(const std::string& name, uint16_t port, std::string& error) {
  ENetAddress at;
  at.port = port;
  if (enet_address_set_host(&at, name.c_str()) != 0) return error = "cannot find " + name, 0;
  ENetPeer* peer = enet_host_connect(shards_.front(), &at, 1, 0);
  if (peer == nullptr) return error = "no free connection", 0;
  return adopt(peer);
}

uint32_t NetHost::adopt(ENetPeer* peer) {
  const uint32_t id = ++lastId_ == 0 ? ++lastId_ : lastId_;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  enet_peer_timeout(peer, 0, timeouts_.minimum, timeouts_.maximum);
  // A keep-alive a second is plenty for time-outs of several seconds, and halves what ENet's
  // default sends to a server holding thousands of quiet connections.
  enet_peer_ping_interval(peer, kPingIntervalMs);
  peers_[id] = peer;
  return id;
}

ENetPeer* NetHost::find(uint32_t peer) const {
  const auto it = peers_.find(peer);
  return it == peers_.end() ? nullptr : it->second;
}

bool NetHost::send(uint32_t peer, const std::vector<uint8_t>& bytes) {
  ENetPeer* p = find(peer);
  if (p == nullptr || p->state != ENET_PEER_STATE_CONNECTED) return false;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet == nullptr) return false;
  if (enet_peer_send(p, 0, packet) < 0) return enet_packet_destroy(packet), false;
  dirty_[shardOf(p)] = true;
  return true;
}

void NetHost::close(uint32_t peer) {
  ENetPeer* p = find(peer);
  if (p == nullptr) return;
  p->data = nullptr;
  peers_.erase(peer);
  enet_peer_disconnect_later(p, 0);
}

void NetHost::drop(uint32_t peer) {
  ENetPeer* p = find(peer);
  if (p == nullptr) return;
  p->data = nullptr;
  peers_.erase(peer);
  enet_peer_reset(p);
}

NetEvent NetHost::take(ENetHost* shard, bool service, uint32_t timeoutMs) {
  ENetEvent e;
  for (;;) {
    const int got = service ? enet_host_service(shard, &e, timeoutMs) : enet_host_check_events(shard, &e);
    if (got <= 0) return NetEvent();
    service = false;  // the rest of what arrived is queued: take it without sending again
    NetEvent out;
    if (e.type == ENET_EVENT_TYPE_CONNECT) {
      out.type = NetEvent::Type::Connected;
      out.peer = e.peer->data == nullptr ? adopt(e.peer) : idOf(e.peer);
      return out;
    }
    const uint32_t id = e.peer->data == nullptr ? 0 : idOf(e.peer);
    if (e.type == ENET_EVENT_TYPE_RECEIVE) {
      if (id != 0) out.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
      enet_packet_destroy(e.packet);
      if (id == 0) continue;  // from a connection already closed: nothing more is heard from it
      out.type = NetEvent::Type::Message;
      out.peer = id;
      return out;
    }
    if (e.type == ENET_EVENT_TYPE_DISCONNECT && id != 0) {
      peers_.erase(id);
      e.peer->data = nullptr;
      out.type = NetEvent::Type::Closed;
      out.peer = id;
      return out;
    }
  }
}

NetEvent NetHost::poll(uint32_t timeoutMs) {
  const size_t n = shards_.size();
  for (size_t i = 0; i < n; ++i) {
    NetEvent e = take(shards_[(next_ + i) % n], false, 0);
    if (e.type != NetEvent::Type::None) return e;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      NetEvent e = take(shards_[(next_ + i) % n], true, 0);
      if (e.type != NetEvent::Type::None) {
        next_ = (next_ + i + 1) % n;
        return e;
      }
    }
    if (pass == 1 || timeoutMs == 0) break;
    std::vector<pollfd> fds;
    for (ENetHost* shard : shards_) fds.push_back(pollfd{shard->socket, POLLIN, 0});
    ::poll(fds.data(), fds.size(), static_cast<int>(timeoutMs));
  }
  return NetEvent();
}

size_t NetHost::shardOf(const ENetPeer* peer) const {
  for (size_t i = 0; i < shards_.size(); ++i) {
    if (peer->host == shards_[i]) return i;
  }
  return 0;
}

void NetHost::flush() {
  for (size_t i = 0; i < shards_.size(); ++i) {
    if (!dirty_[i]) continue;
    enet_host_flush(shards_[i]);
    dirty_[i] = false;
  }
}

void NetHost::pollBatch(uint32_t timeoutMs, std::vector<NetEvent>& events) {
  constexpr uint32_t kFullServiceMs = 10;  // resends and keep-alives; arrivals are served at once
  std::vector<pollfd> fds;
  for (ENetHost* shard : shards_) fds.push_back(pollfd{shard->socket, POLLIN, 0});
  ::poll(fds.data(), fds.size(), static_cast<int>(timeoutMs));
  const uint32_t now = enet_time_get();
  const bool full = now - lastFullMs_ >= kFullServiceMs;
  if (full) lastFullMs_ = now;
  for (size_t i = 0; i < shards_.size(); ++i) {
    if (!full && (fds[i].revents & POLLIN) == 0) continue;
    dirty_[i] = false;  // a service sends what is queued
    for (NetEvent e = take(shards_[i], true, 0); e.type != NetEvent::Type::None; e = take(shards_[i], false, 0)) {
      events.push_back(std::move(e));
    }
  }
}

std::string NetHost::addressOf(uint32_t peer) const {
  const ENetPeer* p = find(peer);
  if (p == nullptr) return "";
  char ip[64] = {0};
  enet_address_get_host_ip(&p->address, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(p->address.port);
}

}  // namespace net
