// Pictures written as PNG files, whole or not at all: a screen capture on a full disk must not
// leave a 0-byte file that is then reported, and shared, as the picture.
#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

class PngFile {
 public:
  /// Encodes `surface` as PNG in memory, then writes it with Files::writeWholeFile (a
  /// temporary that reaches the disk, renamed into place). False, with `reason` ready to follow
  /// the path ("cannot be written (No space left on device)", "is not a regular file" for
  /// /dev/full), when the encoding or any write fails; no file is left behind then, and a file
  /// that was already at the path is kept as it was.
  static bool save(SDL_Surface* surface, const std::string& path, std::string& reason);

 private:
  static bool encode(SDL_Surface* surface, std::string& bytes, std::string& reason);
};

}  // namespace eng
