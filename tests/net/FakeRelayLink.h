// A relay link that keeps what the relay's rules decided, for tests without sockets.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/RelayServer.h"

class FakeRelayLink : public RelayLink {
 public:
  void send(uint32_t connection, const net::Message& message) override { inbox[connection].push_back(message); }
  void close(uint32_t connection) override { closed.insert(connection); }
  void log(const std::string& line) override { lines.push_back(line); }

  /// The last message a connection was sent (a Hello-kind message when there is none).
  net::Message last(uint32_t connection) const {
    auto it = inbox.find(connection);
    return it == inbox.end() || it->second.empty() ? net::Message() : it->second.back();
  }
  bool logged(const std::string& text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::map<uint32_t, std::vector<net::Message>> inbox;
  std::set<uint32_t> closed;
  std::vector<std::string> lines;
};
