// The size a picture file says it has, read from its header before anything is decoded: a small
// file can claim a picture of gigapixels, and decoding it whole would take gigabytes.
#pragma once

#include <string>

namespace eng {

class PictureHeader {
 public:
  /// Width and height, in pixels, that the PNG or JPEG picture in `bytes` declares (the PNG's
  /// IHDR chunk, the JPEG's frame header). False for anything else, a header cut short or a
  /// size of 0; the picture data itself is not looked at.
  static bool readSize(const std::string& bytes, int& width, int& height);

 private:
  static bool readPngSize(const std::string& bytes, int& width, int& height);
  static bool readJpegSize(const std::string& bytes, int& width, int& height);
};

}  // namespace eng
