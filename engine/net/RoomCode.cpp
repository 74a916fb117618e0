// Room codes and seat tokens from the system's random source (a guessable code would let a
// stranger into someone's match).
#include "engine/net/RoomCode.h"

#include <cctype>
#include <cstring>
#include <random>

#include "engine/net/NetMessage.h"

namespace net {

namespace {

// Draws room codes and seat tokens from one random device per thread, so threads share no
// generator state. make and serverOf must agree on letter places, which placeOf defines.
std::random_device& randomSource() {
  static thread_local std::random_device device;
  return device;
}

// strchr also finds the terminating NUL, hence the separate test for it.
int placeOf(char c) {
  const char* at = std::strchr(RoomCode::kAlphabet, c);
  return c != '\0' && at != nullptr ? static_cast<int>(at - RoomCode::kAlphabet) : -1;
}

}  // namespace

// Needs an index serverOf can return; any other would loop forever.
std::string RoomCode::make(int index, int servers) {
  std::uniform_int_distribution<int> letter(0, kLetters - 1);
  for (;;) {
    std::string code;
    for (size_t i = 0; i < kRoomCodeLength; ++i) code += kAlphabet[letter(randomSource())];
    if (serverOf(code, servers) == index) return code;
  }
}

// ABCDEF sums to 15, so among 4 servers it belongs to server 3.
int RoomCode::serverOf(const std::string& code, int servers) {
  if (servers <= 1) return 0;
  int sum = 0;
  for (char c : code) sum += placeOf(c) < 0 ? 0 : placeOf(c);
  return sum % servers;
}

std::string RoomCode::normalise(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (placeOf(upper) < 0) return "";
    code += upper;
  }
  return code.size() == kRoomCodeLength ? code : "";
}

uint64_t RoomCode::makeToken() {
  const uint64_t high = randomSource()();
  return (high << 32) ^ randomSource()();
}

}  // namespace net
