/*
 * Encodes a surface through an SDL stream whose callbacks read and write a string, then passes the
 * finished bytes to Files::writeWholeFile. save runs encode first, and its && skips the file step
 * when encoding fails. The callbacks share one MemoryStream, which borrows the caller's string and
 * lives on encode's stack.
 */
#include "engine/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Files.h"

namespace eng {
namespace {

// An SDL stream over a growing string: the encoder writes into memory, where nothing fails
// half-way, and the file is written afterwards with every error seen.
struct MemoryStream {
  std::string* bytes;
  size_t at;
};

MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes->size()); }

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryStream& s = streamOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at) : streamSize(rw);
  if (base + offset < 0) return SDL_SetError("seek before the start");
  s.at = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(s.at);
}

size_t streamRead(SDL_RWops* rw, void* to, size_t size, size_t count) {
  MemoryStream& s = streamOf(rw);
  // A seek may leave the position past the end; returning here keeps the unsigned subtraction
  // below from wrapping.
  if (size == 0 || s.at >= s.bytes->size()) return 0;
  // Whole items only: with 10 bytes left and items of 4, two are read and two bytes stay.
  const size_t items = std::min(count, (s.bytes->size() - s.at) / size);
  std::memcpy(to, s.bytes->data() + s.at, items * size);
  s.at += items * size;
  return items;
}

size_t streamWrite(SDL_RWops* rw, const void* from, size_t size, size_t count) {
  MemoryStream& s = streamOf(rw);
  const size_t length = size * count;
  // Grows only when the write passes the end: 4 bytes at position 8 of 10 make 12. Earlier bytes
  // are overwritten in place.
  if (s.bytes->size() < s.at + length) s.bytes->resize(s.at + length);
  std::memcpy(&(*s.bytes)[s.at], from, length);
  s.at += length;
  return count;
}

int streamClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool PngFile::encode(SDL_Surface* surface, std::string& bytes, std::string& reason) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    reason = std::string("cannot be encoded (") + SDL_GetError() + ")";
    return false;
  }
  MemoryStream stream{&bytes, 0};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &stream;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  // The 1 has SDL_image close the stream, so encode does not free it. Success with no bytes counts
  // as failure.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
    reason = std::string("cannot be encoded (") + IMG_GetError() + ")";
    return false;
  }
  return true;
}

bool PngFile::save(SDL_Surface* surface, const std::string& path, std::string& reason) {
  std::string bytes;
  return encode(surface, bytes, reason) && Files::writeWholeFile(path, bytes, Files::Existing::Replace, reason);
}

}  // namespace eng
