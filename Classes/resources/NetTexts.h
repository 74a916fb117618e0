// The texts of network matches, in both languages: rows of two tables, looked up in the
// language the game shows.
#pragma once

#include <string>

namespace NetText {
enum Row {
  WaitingForOther = 0,   ///< "Waiting for the other player…"
  SecondsLeft,           ///< "%d s" (the countdown under it)
  OtherLeft,             ///< "The other player left the match."
  OtherDidNotReturn,     ///< "The other player did not come back."
  OtherVersion,          ///< "The other player has version %s."
  ConnectionFailed,      ///< "No connection to the other player."
  PlayHere,              ///< "Play on this device"
  HostMatch,             ///< "Host a match"
  JoinMatch,             ///< "Join a match"
  RoomCode,              ///< "Room code"
  CodeOrAddress,         ///< "Room code or address"
  Connecting,            ///< "Connecting…"
  TellTheCode,           ///< "Give this code to the other player"
  BadCode,               ///< "Six letters, or an address HOST:PORT"
  MatchOver,             ///< "The match is over."
  LeaveMatch,            ///< "Leave the match? It ends here for both players."
  Count,
};
}  // namespace NetText

extern const char* const R_NetTextEng[NetText::Count];
extern const char* const R_NetTextVn[NetText::Count];

/// The row in the language the game shows.
std::string netText(NetText::Row row);
