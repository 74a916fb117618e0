// Room codes: six letters a friend can read out and type, unguessable in practice, and telling
// which of several servers behind one name holds the room.
#pragma once

#include <cstdint>
#include <string>

namespace net {

class RoomCode {
 public:
  /// The letters a code is made of: capitals without I and O, which read like 1 and 0.
  static constexpr const char* kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ";
  static constexpr int kLetters = 24;

  /// A fresh random code held by server `index` of `servers` (index < servers, 1..24 servers):
  /// six random letters, drawn again until serverOf gives index (so a code carries its server at
  /// the cost of log2(servers) of its 27 bits).
  static std::string make(int index, int servers);
  /// Which of `servers` servers holds the room: the sum of the letters' places, modulo servers.
  static int serverOf(const std::string& code, int servers);
  /// Six letters of the alphabet, after capitals are made of small letters and spaces and dashes
  /// are dropped ("abc-def" reads as "ABCDEF"); "" when the text is not a code.
  static std::string normalise(const std::string& typed);
  /// A 64-bit secret of a seat in a room, from the system's random source.
  static uint64_t makeToken();
};

}  // namespace net
