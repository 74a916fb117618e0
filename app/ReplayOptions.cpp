#include "ReplayOptions.h"

#include <cstdlib>

#include "match/MatchRecord.h"

namespace {

bool computerLevel(const std::string& name, int& level) {
  return MatchRecord::levelFromName(name, level) && level != MatchRecord::kPerson;
}

}  // namespace

bool ReplayOptions::isOption(const std::string& option) {
  return option == "--hash" || option == "--replay" || option == "--demo" || option == "--demo-matches";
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
  if (option == "--demo-matches") {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || n < 1 || n > 100000) {
      error = "--demo-matches needs a whole number from 1 to 100000, not '" + value + "'";
      return false;
    }
    demoMatches = static_cast<int>(n);
    return true;
  }
  const size_t comma = value.find(',');
  if (comma == std::string::npos || !computerLevel(value.substr(0, comma), demoLevel1) ||
      !computerLevel(value.substr(comma + 1), demoLevel2)) {
    error = "--demo needs two levels A,B of easy, normal, hard, not '" + value + "'";
    return false;
  }
  demo = true;
  return true;
}

const char* ReplayOptions::usage() {
  return "  --hash                 log a hash of every body's position at every physics step at the end\n"
         "  --replay FILE          play a match record again (see the data folder's replays/)\n"
         "  --demo A,B             the computer against the computer to the end (levels easy|normal|hard)\n"
         "  --demo-matches N       with --demo: N matches one after the other\n";
}
