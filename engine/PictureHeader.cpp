#include "engine/PictureHeader.h"

#include <cstddef>
#include <cstdint>

namespace eng {
namespace {

uint32_t bigEndian(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

unsigned char byteAt(const std::string& bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Markers SOF0..SOF15 start a frame header, which gives the size; C4 (Huffman tables), C8
// (reserved) and CC (arithmetic coding) share the range but are no frame.
bool isFrameHeader(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: restarts, the start of the picture, TEM.
bool standsAlone(unsigned char marker) { return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

bool PictureHeader::readSize(const std::string& bytes, int& width, int& height) {
  return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

bool PictureHeader::readPngSize(const std::string& bytes, int& width, int& height) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
  const uint32_t w = bigEndian(bytes, 16, 4), h = bigEndian(bytes, 20, 4);
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PictureHeader::readJpegSize(const std::string& bytes, int& width, int& height) {
  if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return false;
  size_t at = 2;
  // Segment after segment: FF, the marker, then (for most) a length that counts itself.
  while (at + 4 <= bytes.size()) {
    if (byteAt(bytes, at) != 0xFF) return false;
    const unsigned char marker = byteAt(bytes, at + 1);
    if (marker == 0xFF) {  // a fill byte before the marker
      ++at;
      continue;
    }
    at += 2;
    if (standsAlone(marker)) continue;
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or data before any frame header
    const size_t length = bigEndian(bytes, at, 2);
    if (length < 2) return false;
    if (isFrameHeader(marker)) {
      // Length, sample precision, height, width.
      if (length < 7 || at + 7 > bytes.size()) return false;
      const uint32_t h = bigEndian(bytes, at + 3, 2), w = bigEndian(bytes, at + 5, 2);
      if (w == 0 || h == 0) return false;  // a height given later (DNL) is not read here
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    at += length;
  }
  return false;
}

}  // namespace eng
