// Every option takes a whole number in a range, so a mistyped value is refused, not guessed at.
#include "server/ServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Digits only, so signs, spaces and an empty text fail before conversion. `out` may be written
// even when the result is false, so callers must check the result first.
bool number(const std::string& text, long low, long high, long& out) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtol reports overflow through errno but never clears it, so an old error would otherwise
  // reject a good number.
  errno = 0;
  out = std::strtol(text.c_str(), nullptr, 10);
  return errno == 0 && out >= low && out <= high;
}

}  // namespace

const char* ServerOptions::usage() {
  // The defaults here are plain text, not read from the limits: 6000 rooms, for example, must be
  // changed both here and in RelayLimits.
  return "usage: brimzel-server [options]\n"
         "  --address A             listen on this IPv4 address only (default: every address)\n"
         "  --port P                UDP port, 0 for a free one (default 24680)\n"
         "  --index K --servers N   this is server K (from 0) of N side by side behind one name (default 0 of 1)\n"
         "  --max-rooms N           rooms held at once (default 6000)\n"
         "  --max-connections N     connections held at once (default 12000)\n"
         "  --rate N                messages a second per connection (default 30, bursts of twice that)\n"
         "  --join-rate N           tries at a room code a minute per address (default 10)\n"
         "  --timeout-ms N          a connection silent this long is lost (default 10000)\n"
         "  --seat-seconds N        how long a lost player's seat is kept for a resume (default 30)\n"
         "  --stats-seconds N       how often the log counts rooms and connections, 0 never (default 60)\n"
         "  --lan                   one room, joined by address without a code\n"
         "  --version               print the version and exit\n"
         "  --help                  this text\n";
}

// Options are applied as they are read, so a false result can leave earlier ones set. A repeated
// option overrides the one before, and --help does not stop the reading: a bad option after it
// still fails.
bool ServerOptions::parse(int argc, char** argv, std::string& error) {
  long servers = 1;
  // Each option maps to its range and its setter. The ranges keep the narrowing casts exact: 65535
  // fits the 16-bit port, and 3600 seconds become 3600000 ms, well within 32 bits. A new numeric
  // option needs only a row here and a line in usage().
  const std::map<std::string, std::pair<std::pair<long, long>, std::function<void(long)>>> numbers = {
      {"--port", {{0, 65535}, [&](long v) { port = static_cast<uint16_t>(v); }}},
      {"--index", {{0, 23}, [&](long v) { limits.index = static_cast<int>(v); }}},
      {"--servers", {{1, 24}, [&](long v) { servers = v; }}},
      {"--max-rooms", {{1, 1000000}, [&](long v) { limits.maxRooms = static_cast<size_t>(v); }}},
      {"--max-connections", {{2, 1000000}, [&](long v) { limits.maxConnections = static_cast<size_t>(v); }}},
      {"--rate", {{1, 1000000}, [&](long v) { limits.messagesPerSecond = static_cast<double>(v); limits.messageBurst = 2.0 * static_cast<double>(v); }}},
      {"--join-rate", {{1, 100000000}, [&](long v) { limits.joinsPerMinute = static_cast<double>(v); limits.joinBurst = static_cast<double>(v); }}},
      {"--timeout-ms", {{100, 600000}, [&](long v) { timeoutMs = static_cast<uint32_t>(v); }}},
      {"--seat-seconds", {{1, 3600}, [&](long v) { limits.seatMs = static_cast<uint32_t>(v) * 1000; }}},
      {"--stats-seconds", {{0, 86400}, [&](long v) { statsSeconds = static_cast<uint32_t>(v); }}},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") { help = true; continue; }
    if (option == "--version") { version = true; continue; }
    if (option == "--lan") { limits.lan = true; continue; }
    const bool takesValue = option == "--address" || numbers.count(option) != 0;
    if (!takesValue) return error = "unknown option " + option, false;
    if (i + 1 >= argc) return error = option + " needs a value", false;
    // The next word is taken as the value whatever it looks like, so "--port --lan" fails as a bad
    // number instead of switching LAN on.
    const std::string value = argv[++i];
    if (option == "--address") {
      if (value.empty()) return error = "--address needs an address", false;
      address = value;
      continue;
    }
    const auto& [range, set] = numbers.at(option);
    long v = 0;
    if (!number(value, range.first, range.second, v)) {
      return error = option + " takes a whole number from " + std::to_string(range.first) + " to " +
                     std::to_string(range.second) + ", not '" + value + "'", false;
    }
    set(v);
  }
  limits.servers = static_cast<int>(servers);
  // Checked after the loop because the two options may come in either order. "--index 1" alone
  // fails, since servers is then 1; with "--servers 2" it passes.
  if (limits.index >= limits.servers) return error = "--index must be below --servers", false;
  return true;
}
