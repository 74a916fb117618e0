// One input of the script fuzz target, replayed by the tests on every kept crash input: the bytes
// as a script, then what a run relies on when the parser accepts it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptRunner.h"

namespace fuzzinput {

/// "" when the parser refused the bytes with a "script line N: " message or accepted commands
/// a run can carry out (finite times in order, finite numbers); otherwise what went wrong.
inline std::string runScript(const uint8_t* data, size_t size) {
  ScriptRunner runner;
  std::string error;
  if (!runner.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
    return error.compare(0, 12, "script line ") == 0 ? "" : "refused without a line number: " + error;
  }
  double last = 0.0;
  for (const ScriptRunner::Command& c : runner.commands()) {
    const std::string where = "line " + std::to_string(c.line) + ": ";
    if (!std::isfinite(c.time) || c.time < 0.0) return where + "accepted a time that is not finite";
    if (c.time < last) return where + "commands out of time order";
    last = c.time;
    for (float n : c.numbers) {
      if (!std::isfinite(n)) return where + "accepted a number that is not finite";
    }
  }
  return "";
}

}  // namespace fuzzinput
