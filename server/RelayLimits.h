// What one relay server allows, each bound a client cannot push past.
#pragma once

#include <cstddef>
#include <cstdint>

struct RelayLimits {
  size_t maxRooms = 6000;
  size_t maxConnections = 12000;
  double messagesPerSecond = 30;   // per connection, sustained (a match sends a few a move)
  double messageBurst = 60;        // per connection, at once (a resume sends the move list)
  double joinsPerMinute = 10;      // per address: tries at a room code (so codes are not guessed)
  double joinBurst = 10;
  uint32_t helloMs = 5000;         // a connection that has not said Hello by then is closed
  uint32_t unusedRoomMs = 600000;  // a room nobody has joined expires after 10 minutes
  uint32_t seatMs = 30000;         // a seat whose player was lost is kept this long for a resume
  int index = 0;                   // this server among `servers` side by side (its room codes)
  int servers = 1;
  bool lan = false;                // one room, joined without a code (a game hosting on its LAN)
};
