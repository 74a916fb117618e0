// The launcher's options for a network match: host or join, through which relay, and the
// test knobs (a fixed rule that plays, shorter clocks).
#pragma once

#include <string>

#include "network/NetworkSettings.h"

struct NetworkOptions {
  bool host = false;            ///< --host
  std::string join;             ///< --join CODE|HOST:PORT
  std::string server;           ///< --server HOST:PORT ("" for the public relay)
  int lanPort = -1;             ///< --lan PORT: with --host, host on the LAN at PORT (0: a free one)
  int team = -1;                ///< --team N: row of the avatars table (default: host 0, guest 1)
  int formation = 0;            ///< --formation N
  bool autoplay = false;        ///< --autoplay
  int leaveAfter = -1;          ///< --leave-after N: Back once N moves have ended (tests)
  int pauseAfter = -1;          ///< --pause-after N: Back then, its question left open (tests)
  bool leaveWhenAway = false;   ///< --leave-when-away: Back while waiting for a lost player (tests)
  bool clock = true;            ///< --no-clock turns the host's turn clock off
  double turnSeconds = 20.0;    ///< --turn-seconds S
  double graceSeconds = 30.0;   ///< --grace-seconds S

  bool active() const { return host || !join.empty(); }
  /// --server alone: the relay the menus' network matches use.
  bool menuRelayOnly() const { return !active() && !server.empty(); }
  static bool isOption(const std::string& option);
  /// Reads `option` (argv[i]) and its value (advancing i); false with `error` on a bad value.
  bool parse(int argc, char** argv, int& i, std::string& error);
  /// --host with --join, or the knobs without either: false with `error`.
  bool validate(std::string& error) const;
  /// What the match is asked to be; `english` chooses the avatars table of the default team.
  NetworkSettings settings(const std::string& avatar) const;
  static std::string usage();
};
