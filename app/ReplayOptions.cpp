/*
 * Reads the replay and demo options into plain fields, one option per parse() call, with `i` left
 * on the last argument used. The level pair comes in separately through parseLevelPair(), and the
 * has... flags tell a given value from a default.
 */
#include "ReplayOptions.h"

#include <cstdlib>

#include "engine/Log.h"
#include "match/MatchRecord.h"

namespace {

// The names of a record include one for a person, refused here because a demo has a computer on
// both sides.
bool computerLevel(const std::string& name, int& level) {
  return MatchRecord::levelFromName(name, level) && level != MatchRecord::kPerson;
}

}  // namespace

bool ReplayOptions::isOption(const std::string& option) {
  return option == "--hash" || option == "--replay" || option == "--demo-matches";
}

bool ReplayOptions::parse(int argc, char** argv, int& i, std::string& error) {
  const std::string option = argv[i];
  if (option == "--hash") {
    printHash = true;
    return true;
  }
  if (i + 1 >= argc) {
    error = option + " needs a value";
    return false;
  }
  const std::string value = argv[++i];
  if (option == "--replay") {
    if (value.empty()) {
      error = "--replay needs a match record file";
      return false;
    }
    replayFile = value;
    return true;
  }
  char* end = nullptr;
  const long n = std::strtol(value.c_str(), &end, 10);
  // "12x" stops at the x and is refused; a number too large for long comes back as LONG_MAX, above
  // the limit.
  if (value.empty() || *end != '\0' || n < 1 || n > 100000) {
    error = "--demo-matches needs a whole number from 1 to 100000, not " + eng::quoted(value);
    return false;
  }
  demoMatches = static_cast<int>(n);
  hasDemoMatches = true;
  return true;
}

bool ReplayOptions::parseLevelPair(const std::string& value, std::string& error) {
  const size_t comma = value.find(',');
  // "easy,hard" splits at 4 into "easy" and "hard". level1 may already be stored when the second
  // name fails, so only hasLevelPair vouches for both.
  if (comma == std::string::npos || !computerLevel(value.substr(0, comma), level1) ||
      !computerLevel(value.substr(comma + 1), level2)) {
    error = "--level A,B needs two of easy, normal, hard, expert, not " + eng::quoted(value);
    return false;
  }
  hasLevelPair = true;
  return true;
}
