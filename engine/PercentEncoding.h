// Percent-encoding of text for URIs: the SQLite file URI of the store, the mail link of sharing.
#pragma once

#include <string>

namespace eng {

/// `text` with every byte but letters, digits, "-_.~" and the characters of `alsoKept`
/// written as %XX (upper-case hex).
std::string percentEncoded(const std::string& text, const char* alsoKept = "");

}  // namespace eng
