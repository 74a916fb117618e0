/*
 * Escapes text byte by byte, so a space (0x20) becomes %20.
 */
#include "engine/PercentEncoding.h"

#include <cctype>
#include <cstring>

namespace eng {

std::string percentEncoded(const std::string& text, const char* alsoKept) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // strchr also finds the string's closing zero, so without the c != 0 test a zero byte would
    // stay unescaped.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (c != 0 && std::strchr(alsoKept, c))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
