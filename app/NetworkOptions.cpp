// Each value is checked whole: a code must be six letters of the code alphabet, an address
// HOST:PORT, a number in its range.
#include "NetworkOptions.h"

#include <cstdlib>

#include "engine/net/RoomCode.h"

namespace {

// Digits only, so a sign, a space or a trailing letter is refused. The limit of nine digits keeps
// strtol from overflowing even a 32-bit long. `out` is written before the range is checked:
// "70000" for --lan stores 70000 and then returns false, which is why parse() reads into a local
// `n` and copies it only on success.
bool wholeNumber(const std::string& text, long low, long high, long& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return out >= low && out <= high;
}

}  // namespace

// Must stay in step with parse(), whose last branch takes whatever it has not matched as one of
// the two clock options: a name added only here would set graceSeconds.
bool NetworkOptions::isOption(const std::string& o) {
  return o == "--host" || o == "--join" || o == "--server" || o == "--lan" || o == "--team" || o == "--formation" ||
         o == "--autoplay" || o == "--no-clock" || o == "--leave-after" || o == "--pause-after" || o == "--leave-when-away" || o == "--turn-seconds" || o == "--grace-seconds";
}

bool NetworkOptions::parse(int argc, char** argv, int& i, std::string& error) {
  const std::string option = argv[i];
  // An assignment yields the value assigned, so the flags store and report success in one
  // expression. They return before the check for a value and leave `i` where it is.
  if (option == "--host") return host = true;
  if (option == "--autoplay") return autoplay = true;
  // The assignment yields false, and the negation turns that into the true that means success.
  if (option == "--no-clock") return !(clock = false);
  if (option == "--leave-when-away") return leaveWhenAway = true;
  // The comma operator sets the message first and then returns its right-hand side, false. The
  // refusals below have the same form.
  if (i + 1 >= argc) return error = option + " needs a value", false;
  const std::string v = argv[++i];
  std::string h;
  uint16_t p = 0;
  long n = 0;
  if (option == "--join") {
    // A room code is tried first, and the address only when that gives nothing. `h` and `p` are
    // scratch: the text is kept as typed, and settings() sorts the two forms again.
    if (net::RoomCode::normalise(v).empty() && !NetworkSettings::splitAddress(v, h, p)) {
      return error = "--join needs a room code of six letters or HOST:PORT, not '" + v + "'", false;
    }
    join = v;
  } else if (option == "--server") {
    if (!NetworkSettings::splitAddress(v, h, p)) return error = "--server needs HOST:PORT, not '" + v + "'", false;
    server = v;
  } else if (option == "--lan") {
    if (!wholeNumber(v, 0, 65535, n)) return error = "--lan needs a port from 0 (a free one) to 65535, not '" + v + "'", false;
    lanPort = static_cast<int>(n);
  } else if (option == "--team") {
    if (!wholeNumber(v, 0, 19, n)) return error = "--team needs a row from 0 to 19, not '" + v + "'", false;
    team = static_cast<int>(n);
  } else if (option == "--formation") {
    if (!wholeNumber(v, 0, 7, n)) return error = "--formation needs 0 to 7, not '" + v + "'", false;
    formation = static_cast<int>(n);
  } else if (option == "--leave-after" || option == "--pause-after") {
    // 0 is a real value here, distinct from the -1 that means the option was not given.
    if (!wholeNumber(v, 0, 10000, n)) return error = option + " needs a number of moves, not '" + v + "'", false;
    (option == "--leave-after" ? leaveAfter : pauseAfter) = static_cast<int>(n);
  } else {  // --turn-seconds, --grace-seconds
    if (!wholeNumber(v, 1, 3600, n)) return error = option + " needs whole seconds from 1 to 3600, not '" + v + "'", false;
    (option == "--turn-seconds" ? turnSeconds : graceSeconds) = static_cast<double>(n);
  }
  return true;
}

// Run after all options are read, since they may come in either order.
bool NetworkOptions::validate(std::string& error) const {
  if (host && !join.empty()) return error = "--host and --join: give one of them", false;
  if (lanPort >= 0 && !host) return error = "--lan is for --host", false;
  // A knob counts as given when it differs from its default in the header, so a default changed
  // there must change here too. Comparing doubles exactly works because parse() stores whole
  // seconds only. --server is left out, as it is allowed alone for the menus.
  const bool knobs = team >= 0 || formation != 0 || autoplay || leaveAfter >= 0 || pauseAfter >= 0 || leaveWhenAway || !clock || turnSeconds != 20.0 ||
                     graceSeconds != 30.0;
  if (knobs && !active()) return error = "--team, --formation, --autoplay and the clocks are for --host or --join", false;
  return true;
}

// `team` is not copied: the side comes in as `avatar`. Without --host the role is Join, so the
// result has a use only when active() holds.
NetworkSettings NetworkOptions::settings(const std::string& avatar) const {
  NetworkSettings s;
  s.role = host ? NetworkSettings::Role::Host : NetworkSettings::Role::Join;
  // Without --server the relay fields keep the defaults of NetworkSettings.
  if (!server.empty()) {
    s.server = server;
    s.servers = 1;
  }
  const std::string code = net::RoomCode::normalise(join);
  // parse() let through only a code or HOST:PORT, so text that is no code is an address.
  if (!join.empty() && code.empty()) s.address = join;
  s.code = code;
  s.lan = lanPort >= 0;
  // The -1 of an unset port is replaced before the cast, which would turn it into 65535.
  s.lanPort = static_cast<uint16_t>(lanPort < 0 ? 0 : lanPort);
  s.avatar = avatar;
  s.formation = formation;
  s.turnClock = clock;
  s.turnSeconds = turnSeconds;
  s.graceSeconds = graceSeconds;
  s.autoplay = autoplay;
  s.leaveAfterMoves = leaveAfter;
  s.pauseAfterMoves = pauseAfter;
  s.leaveWhenAway = leaveWhenAway;
  return s;
}

std::string NetworkOptions::usage() {
  // Starting from a std::string makes each + join strings. The ranges and defaults in the text are
  // written by hand and have to follow parse() and the header.
  return std::string() +
         "  --host                 host a network match: the log and the screen give its room code\n"
         "  --join CODE|HOST:PORT  join the match with this room code, or a LAN host by address\n"
         "  --server HOST:PORT     the relay server, for --host and --join and the menus' network matches\n"
         "                         (default the public one, " + NetworkSettings::kPublicRelay + ")\n" +
         "  --lan PORT             with --host: host on the LAN at PORT (0: a free one), without a relay\n"
         "  --team N               this player's side: a row of the team list, 0 to 19\n"
         "  --formation N          this player's formation, 0 to 7\n"
         "  --no-clock             the host's matches have no turn clock (20 s a turn otherwise)\n"
         "  --autoplay             headless tests: this player's moves are made by a fixed rule\n"
         "  --leave-after N        tests: this player presses Back once N moves have ended\n"
         "  --pause-after N        tests: the same, and leaves the pause dialog's question open\n"
         "  --leave-when-away      tests: this player presses Back once the other has been away 1 s\n"
         "  --turn-seconds S       how long a turn lasts with the clock on (default 20)\n"
         "  --grace-seconds S      how long a lost player has to come back (default 30)\n";
}
