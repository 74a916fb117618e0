// Addresses as a player types them.
#include "network/NetworkSettings.h"

#include <cstdlib>

namespace {
// Keeps the chosen relay in one string, empty meaning the public relay, and parses HOST:PORT text.
// relay() and relayServers() test the same string, so name and server count switch together.
std::string& chosenRelay() {
  static std::string relay;
  return relay;
}
}  // namespace

std::string NetworkSettings::relay() { return chosenRelay().empty() ? kPublicRelay : chosenRelay(); }

int NetworkSettings::relayServers() { return chosenRelay().empty() ? kPublicRelayServers : 1; }

void NetworkSettings::useRelay(const std::string& server) { chosenRelay() = server; }

bool NetworkSettings::splitAddress(const std::string& text, std::string& host, uint16_t& port) {
  const size_t colon = text.rfind(':');
  // One to five characters may follow the last colon: "host:24680" has colon 4 and size 10, and 4
  // + 6 < 10 is false, so it passes.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || colon + 6 < text.size()) return false;
  const std::string digits = text.substr(colon + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  if (value < 1 || value > 65535) return false;
  host = text.substr(0, colon);
  port = static_cast<uint16_t>(value);
  return true;
}
