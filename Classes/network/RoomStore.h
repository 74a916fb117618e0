// The open room of a network match, kept in the stored settings so that a game that was closed
// or killed mid-match finds its seat again when it starts.
#pragma once

#include <cstdint>
#include <string>

struct OpenRoom {
  std::string server;  ///< HOST:PORT of the relay holding the room
  std::string code;
  uint64_t token = 0;  ///< the seat's secret
  int side = 0;        ///< 0 host (side 1), 1 guest (side 2)

  bool empty() const { return code.empty() || token == 0; }

  /// The stored open room, or an empty one.
  static OpenRoom load();
  /// Stores it and flushes, so a kill right after keeps it.
  void save() const;
  /// The match is over or left on purpose: nothing to come back to.
  static void clear();
};
