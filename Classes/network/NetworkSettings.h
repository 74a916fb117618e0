// What a network match is asked to be: whom it talks to, in which role, and its clocks.
#pragma once

#include <cstdint>
#include <string>

struct NetworkSettings {
  /// The public relay the game uses unless told otherwise (the one place it is named).
  static constexpr const char* kPublicRelay = "relay.brimzel.example.org:24680";
  /// How many relay servers stand side by side behind that name (ports 24680 and up).
  static constexpr int kPublicRelayServers = 1;

  enum class Role { Host, Join };
  Role role = Role::Host;
  std::string server = relay();       ///< relay HOST:PORT
  int servers = relayServers();       ///< servers side by side behind the relay's name
  std::string code;                   ///< Join: the room code, or "" to join a LAN host
  std::string address;                ///< Join by address: a LAN host's HOST:PORT
  bool lan = false;                   ///< Host on the LAN, without the relay
  uint16_t lanPort = 0;               ///< at this port (0: a free one, which the log names)
  std::string avatar;                 ///< this player's side ("W/Brazil.jpg")
  int formation = 0;                  ///< this player's formation, 0..7
  bool turnClock = true;              ///< Host: 20 s a turn
  double turnSeconds = 20.0;          ///< real seconds a turn lasts with the clock on
  double graceSeconds = 30.0;         ///< real seconds a lost player has to come back
  bool autoplay = false;              ///< this side's moves made by a fixed rule (headless tests)
  int leaveAfterMoves = -1;           ///< tests: Back is pressed once this many moves have ended
  int pauseAfterMoves = -1;           ///< tests: the same, its question left open
  bool leaveWhenAway = false;         ///< tests: Back is pressed once the other has been away 1 s
  bool hasSeed = false;               ///< Host: the match's seed is `seed` (else a fresh one)
  uint32_t seed = 0;

  /// The relay the menus' matches use: the public one, unless the command line named another.
  static std::string relay();
  static int relayServers();
  static void useRelay(const std::string& server);

  /// Splits "HOST:PORT"; false for anything else.
  static bool splitAddress(const std::string& text, std::string& host, uint16_t& port);
};
