// Four keys of the settings store; the token as hex text, as the store keeps 32-bit integers.
#include "network/RoomStore.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/Store.h"

namespace {

// Saves the seat of one open room under four store keys, reads it back and deletes it. load()
// answers a token or code of the wrong length with a room that is empty(), so callers need only
// that test. save() and clear() both end with a flush.
constexpr const char* kServer = "NetRoomServer";
constexpr const char* kCode = "NetRoomCode";
constexpr const char* kToken = "NetRoomToken";
constexpr const char* kSide = "NetRoomSide";

}  // namespace

OpenRoom OpenRoom::load() {
  eng::Store* store = eng::Store::getInstance();
  OpenRoom room;
  room.server = store->getStringForKey(kServer);
  room.code = store->getStringForKey(kCode);
  const std::string token = store->getStringForKey(kToken);
  // save() writes exactly 16 hex digits, so a token of another length becomes 0.
  room.token = token.size() == 16 ? std::strtoull(token.c_str(), nullptr, 16) : 0;
  room.side = store->getIntegerForKey(kSide) == 1 ? 1 : 0;
  if (room.server.size() > 300 || room.code.size() != 6) return OpenRoom();
  return room;
}

void OpenRoom::save() const {
  eng::Store* store = eng::Store::getInstance();
  // Sixteen hex digits and the closing zero; 255 becomes fourteen zeros and "ff".
  char token16[17];
  std::snprintf(token16, sizeof token16, "%016" PRIx64, token);
  store->setStringForKey(kServer, server);
  store->setStringForKey(kCode, code);
  store->setStringForKey(kToken, token16);
  store->setIntegerForKey(kSide, side);
  store->flush();
}

void OpenRoom::clear() {
  eng::Store* store = eng::Store::getInstance();
  for (const char* key : {kServer, kCode, kToken, kSide}) store->deleteKey(key);
  store->flush();
}
