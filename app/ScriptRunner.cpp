/*
 * Plays a timed script of touches, keys, pad input and commands into the engine. Loading turns the
 * text into a list of commands sorted by time, and a per-frame call then runs the ones that have
 * come due, moving an index forward through the list. Checking happens while parsing: word counts,
 * names and ranges are settled there, so the running code indexes numbers and looks up names
 * without testing them again. Drags and pad taps last longer than the frame that starts them, so
 * they wait in lists of their own that later frames work off.
 */
#include "ScriptRunner.h"

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/FocusNavigator.h"
#include "engine/Gamepads.h"
#include "engine/Log.h"
#include "engine/TextInput.h"
#include "framework/Application.h"
#include "framework/BaseDialog.h"
#include "framework/BaseScreen.h"
#include "match/BasePlayScreen.h"

namespace {

// The touch commands share this one finger number, so the moves and the end of a drag belong to
// the same finger as its start.
constexpr int kScriptFinger = 0;

/// Number of numbers each command takes (-1: one word of text).
const std::map<std::string, int>& arity() {
  // These counts are what let run() read n[0] to n[4] unchecked; a command whose count changes
  // here needs its branch there changed too.
  static const std::map<std::string, int> table = {
      {"tap", 2},  {"drag", 5},       {"down", 2},       {"move", 2}, {"up", 2},     {"back", 0},
      {"background", 0}, {"foreground", 0}, {"shot", -1}, {"type", -1}, {"enter", 0}, {"stack", 0}, {"dialogs", 0}, {"score", 0}, {"quit", 0},
  };
  return table;
}

/// The commands of keys and pads, each with the words it takes after its name.
const std::map<std::string, std::string>& inputForms() {
  // Being in this table sends a command to parseInput() and runInput() instead of the arity path.
  // The words are only shown in errors, and an empty string there reads as "takes no arguments".
  static const std::map<std::string, std::string> forms = {
      {"key", "NAME"},          {"keydown", "NAME"},   {"keyup", "NAME"},
      {"pad", "BUTTON [PAD]"},  {"paddown", "BUTTON [PAD]"}, {"padup", "BUTTON [PAD]"},
      {"padaxis", "AXIS VALUE [PAD]"}, {"padplug", ""}, {"padunplug", "PAD"}, {"focus", ""},
  };
  return forms;
}

// Several names may share one key, as Escape and Backspace do. The map's order also makes the list
// in the "is not a key" error alphabetical.
const std::map<std::string, eng::KeyCode>& keyNames() {
  static const std::map<std::string, eng::KeyCode> names = {
      {"Escape", eng::KeyCode::Back}, {"Backspace", eng::KeyCode::Back}, {"Tab", eng::KeyCode::Tab},
      {"BackTab", eng::KeyCode::BackTab}, {"Enter", eng::KeyCode::Enter}, {"Space", eng::KeyCode::Space},
      {"Left", eng::KeyCode::Left}, {"Right", eng::KeyCode::Right}, {"Up", eng::KeyCode::Up},
      {"Down", eng::KeyCode::Down}, {"Home", eng::KeyCode::Home}, {"U", eng::KeyCode::U}, {"R", eng::KeyCode::R},
  };
  return names;
}

// A name's index is cast straight to eng::PadButton, so the order must follow that enum. The
// assertion below checks only the count and would not notice two names swapped.
const char* const kButtonNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                    "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
const char* const kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
static_assert(sizeof kButtonNames / sizeof *kButtonNames == static_cast<size_t>(eng::PadButton::Count),
              "a name for every pad button");
static_assert(sizeof kAxisNames / sizeof *kAxisNames == static_cast<size_t>(eng::PadAxis::Count),
              "a name for every pad axis");

// The position of the word in the table, or -1 when it is not there; the match is exact, including
// case.
template <size_t N>
int indexOfName(const char* const (&names)[N], const std::string& word) {
  for (size_t i = 0; i < N; ++i) {
    if (word == names[i]) return static_cast<int>(i);
  }
  return -1;
}

template <size_t N>
std::string nameList(const char* const (&names)[N]) {
  std::string list;
  for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
  return list;
}

/// The class name of a screen or a dialog, as the stack and dialogs lines show it.
template <typename Object>
std::string className(const Object* object) {
  int status = 0;
  // Dereferencing gives typeid the object's run-time class when the type is polymorphic, rather
  // than the pointer's declared one.
  const char* mangled = typeid(*object).name();
  // The demangled text is allocated with malloc, so it has to be released with free, not delete.
  // If demangling fails, the raw name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

// A finite number within [low, high]; "nan", "inf" and numbers beyond the range are not.
bool parseNumber(const std::string& word, double low, double high, double& out) {
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an older error would otherwise be
  // taken for this word's.
  errno = 0;
  const double value = std::strtod(word.c_str(), &end);
  // The whole word must be used up, so "12x" is refused. The empty word needs its own test because
  // strtod leaves `end` on the terminator there, which looks like success.
  if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Short form for error texts: 100000 prints as "100000" and 1e7 as "1e+07", without the trailing
// zeros std::to_string would add.
std::string plain(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

bool ScriptRunner::load(const std::string& path, std::string& error) {
  std::string content;
  std::string reason;
  if (!eng::Files::readRegularFile(path, kMaxScriptBytes, content, reason)) {
    error = "script " + path + " " + reason;
    return false;
  }
  return parse(content, error);
}

// Stops at the first bad line. After a false result the commands of the earlier lines are still in
// the list, unsorted, so callers must go by the result.
bool ScriptRunner::parse(const std::string& content, std::string& error) {
  mCommands.clear();
  mNext = 0;
  std::istringstream lines(content);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so errors give the line as an editor
    // shows it.
    ++number;
    // The cut is made at any '#', even inside a word, so a file name or typed text cannot contain
    // one.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why;
      return false;
    };
    Command c;
    c.line = number;
    if (!parseNumber(w[0], 0.0, kMaxSeconds, c.time)) {
      return fail(eng::quoted(w[0]) + " is not a time in seconds (0 to " + plain(kMaxSeconds) + ")");
    }
    if (w.size() < 2) return fail("a command must follow the time");
    c.name = w[1];
    if (inputForms().count(c.name)) {
      std::string why;
      if (!parseInput(w, c, why)) return fail(why);
      mCommands.push_back(c);
      continue;
    }
    auto found = arity().find(c.name);
    if (found == arity().end()) return fail("unknown command " + eng::quoted(c.name));
    const int wanted = found->second;
    // The time and the command name are not arguments.
    const size_t args = w.size() - 2;
    if (wanted == -1) {
      if (args != 1) return fail(c.name + " needs one file name");
      if (w[2].size() > kMaxFileNameBytes) {
        return fail(c.name + " needs a file name of at most " + std::to_string(kMaxFileNameBytes) + " bytes, not " +
                    eng::quoted(w[2]));
      }
      c.text = w[2];
    } else {
      if (static_cast<int>(args) != wanted) {
        static const std::map<std::string, std::string> forms = {
            {"tap", "X Y"}, {"drag", "X1 Y1 X2 Y2 SECONDS"}, {"down", "X Y"}, {"move", "X Y"}, {"up", "X Y"}};
        auto form = forms.find(c.name);
        return fail(c.name + (form != forms.end() ? " needs " + form->second : " takes no arguments"));
      }
      for (size_t i = 2; i < w.size(); ++i) {
        // The words of a drag are time, name, X1, Y1, X2, Y2, SECONDS, so index 6 is the length.
        // It has its own range, and ends up as numbers[4].
        const bool length = c.name == "drag" && i == 6;
        double v = 0;
        if (length && !parseNumber(w[i], 0.0, kMaxSeconds, v)) {
          return fail("drag needs a length from 0 to " + plain(kMaxSeconds) + " seconds, not " + eng::quoted(w[i]));
        }
        if (!length && !parseNumber(w[i], -kMaxCoordinate, kMaxCoordinate, v)) {
          return fail(eng::quoted(w[i]) + " is not a coordinate from " + plain(-kMaxCoordinate) + " to " +
                      plain(kMaxCoordinate));
        }
        c.numbers.push_back(static_cast<float>(v));
      }
    }
    mCommands.push_back(c);
  }
  // Lines may be written in any time order. The sort is stable so that commands with the same time
  // run in file order, such as a "down" followed by an "up".
  std::stable_sort(mCommands.begin(), mCommands.end(),
                   [](const Command& a, const Command& b) { return a.time < b.time; });
  return true;
}

// Fills in what runInput() relies on: the key, button or axis name in `text`, and the pad as the
// last number. "padaxis LeftX 0.5 2" gives the text LeftX and the numbers 0.5 and 2.
bool ScriptRunner::parseInput(const std::vector<std::string>& w, Command& c, std::string& why) const {
  const std::string& form = inputForms().at(c.name);
  const size_t args = w.size() - 2;
  auto needs = [&]() {
    why = form.empty() ? c.name + " takes no arguments" : c.name + " needs " + form;
    return false;
  };
  // `at` is the pad's place among the arguments. A pad left out becomes 1, and a fraction such as
  // 1.5 is refused.
  auto padNumber = [&](size_t at) {
    double pad = 1;
    if (args > at && (!parseNumber(w[2 + at], 1, kMaxPads, pad) || pad != std::floor(pad))) {
      why = eng::quoted(w[2 + at]) + " is not a pad from 1 to " + std::to_string(kMaxPads);
      return false;
    }
    c.numbers.push_back(static_cast<float>(pad));
    return true;
  };
  if (c.name == "padplug" || c.name == "focus") return args == 0 || needs();
  if (c.name == "padunplug") return args == 1 ? padNumber(0) : needs();
  // The commands from here on need a name, and this keeps w[2] from being read when there is none.
  if (args < 1) return needs();
  c.text = w[2];
  if (c.name == "key" || c.name == "keydown" || c.name == "keyup") {
    if (args != 1) return needs();
    if (keyNames().count(c.text)) return true;
    std::string list;
    for (const auto& name : keyNames()) list += (list.empty() ? "" : ", ") + name.first;
    why = eng::quoted(c.text) + " is not a key (" + list + ")";
    return false;
  }
  if (c.name == "padaxis") {
    if (args < 2 || args > 3) return needs();
    double value = 0;
    if (indexOfName(kAxisNames, c.text) < 0) {
      why = eng::quoted(c.text) + " is not a pad axis (" + nameList(kAxisNames) + ")";
      return false;
    }
    if (!parseNumber(w[3], -1.0, 1.0, value)) {
      why = eng::quoted(w[3]) + " is not an axis value from -1 to 1";
      return false;
    }
    c.numbers.push_back(static_cast<float>(value));
    return padNumber(2);
  }
  // What remains is pad, paddown and padup: a button and an optional pad.
  if (args > 2) return needs();
  if (indexOfName(kButtonNames, c.text) < 0) {
    why = eng::quoted(c.text) + " is not a pad button (" + nameList(kButtonNames) + ")";
    return false;
  }
  return padNumber(1);
}

void ScriptRunner::runInput(const Command& c, double time) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  if (c.name == "key" || c.name == "keydown" || c.name == "keyup") {
    const eng::KeyCode key = keyNames().at(c.text);
    // "key" passes both tests and so presses and releases at once; keydown and keyup each pass
    // only one.
    if (c.name != "keyup") dispatcher->keyPressed(key);
    if (c.name != "keydown") dispatcher->keyReleased(key);
    return;
  }
  if (c.name == "focus") {
    eng::FocusNavigator::Target t;
    if (!eng::Director::getInstance()->getFocusNavigator()->focused(&t)) {
      eng::logLine("focus: none");
      return;
    }
    eng::log("focus: %s at %.0f %.0f", t.table ? "cell" : "button", t.rect.origin.x + t.rect.size.width / 2,
             t.rect.origin.y + t.rect.size.height / 2);
    return;
  }
  if (c.name == "padplug") {
    const int pad = eng::Gamepads::attachVirtual();
    // The script's pad numbers are places in this list, counted from 1. A failed attach takes no
    // number, and padunplug removes no entry, so the other pads keep theirs.
    if (pad != eng::Gamepads::kNoPad) mPads.push_back(pad);
    return;
  }
  const int scriptPad = static_cast<int>(c.numbers.back());
  // Parsing keeps the number at 1 or more, so only the upper end needs checking here.
  const int pad = scriptPad <= static_cast<int>(mPads.size()) ? mPads[static_cast<size_t>(scriptPad - 1)]
                                                              : eng::Gamepads::kNoPad;
  if (pad == eng::Gamepads::kNoPad) {
    eng::log("script line %d: no pad %d is plugged in (padplug first)", c.line, static_cast<int>(c.numbers.back()));
    return;
  }
  if (c.name == "padunplug") {
    eng::Gamepads::detachVirtual(pad);
  } else if (c.name == "padaxis") {
    eng::Gamepads::setVirtualAxis(pad, static_cast<eng::PadAxis>(indexOfName(kAxisNames, c.text)), c.numbers[0]);
  } else {
    const int button = indexOfName(kButtonNames, c.text);
    eng::Gamepads::setVirtualButton(pad, static_cast<eng::PadButton>(button), c.name != "padup");
    // The release is left for a later frame: a tap at 2.0 s is let go on the first frame from 2.05
    // s on.
    if (c.name == "pad") mPadReleases.push_back({time + kPadTapSeconds, pad, button});
  }
}

void ScriptRunner::stepPadReleases(double time) {
  for (auto it = mPadReleases.begin(); it != mPadReleases.end();) {
    if (it->at > time + 1e-6) {
      ++it;
      continue;
    }
    eng::Gamepads::setVirtualButton(it->pad, static_cast<eng::PadButton>(it->button), false);
    it = mPadReleases.erase(it);
  }
}

// Drags and releases already under way are stepped before new commands run, so a drag begun in
// this frame makes its first move in the next. After a long frame, every overdue command runs now,
// in order.
void ScriptRunner::onFrame(double time) {
  const double epsilon = 1e-6;
  stepDrags(time);
  stepPadReleases(time);
  // The small tolerance keeps a command from slipping a frame when rounding puts the frame time
  // just under its own.
  while (mNext < mCommands.size() && mCommands[mNext].time <= time + epsilon) {
    run(mCommands[mNext++], time);
  }
}

void ScriptRunner::stepDrags(double time) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (auto it = mDrags.begin(); it != mDrags.end();) {
    const Drag& d = *it;
    double length = d.end - d.start;
    // The share of the drag done, capped at 1 so that it ends exactly on its last point. A drag
    // from x 100 to 300 over 2 s, begun at 1.0 s, has a share of 0.25 at 1.5 s and stands at x
    // 150. A length of zero ends at the first step without dividing.
    double f = length > 0 ? std::min(1.0, (time - d.start) / length) : 1.0;
    eng::Vec2 p(static_cast<float>(d.x1 + (d.x2 - d.x1) * f), static_cast<float>(d.y1 + (d.y2 - d.y1) * f));
    dispatcher->touchMoved(kScriptFinger, p);
    if (f >= 1.0) {
      dispatcher->touchEnded(kScriptFinger, p);
      // `d` refers to the erased element, so it must not be used after this.
      it = mDrags.erase(it);
    } else {
      ++it;
    }
  }
}

void ScriptRunner::run(const Command& c, double time) {
  eng::Director* director = eng::Director::getInstance();
  auto* dispatcher = director->getEventDispatcher();
  const auto& n = c.numbers;
  if (inputForms().count(c.name)) {
    runInput(c, time);
    return;
  }
  if (c.name == "tap") {
    dispatcher->touchBegan(kScriptFinger, {n[0], n[1]});
    dispatcher->touchEnded(kScriptFinger, {n[0], n[1]});
  } else if (c.name == "down") {
    dispatcher->touchBegan(kScriptFinger, {n[0], n[1]});
  } else if (c.name == "move") {
    dispatcher->touchMoved(kScriptFinger, {n[0], n[1]});
  } else if (c.name == "up") {
    dispatcher->touchEnded(kScriptFinger, {n[0], n[1]});
  } else if (c.name == "drag") {
    dispatcher->touchBegan(kScriptFinger, {n[0], n[1]});
    // Timed from the frame that starts it, not from the scripted time, so a late start still gets
    // its full length.
    mDrags.push_back({time, time + n[4], n[0], n[1], n[2], n[3]});
  } else if (c.name == "back") {
    dispatcher->keyPressed(eng::KeyCode::Back);
    dispatcher->keyReleased(eng::KeyCode::Back);
  } else if (c.name == "background") {
    director->enterBackground();
  } else if (c.name == "foreground") {
    director->enterForeground();
  } else if (c.name == "type") {
    eng::TextInput::deliverText(c.text);
  } else if (c.name == "enter") {
    eng::TextInput::deliverDone();
  } else if (c.name == "shot") {
    director->captureScreen(
        [](bool ok, const std::string& path) { eng::log(ok ? "shot %s" : "shot failed %s", path.c_str()); }, c.text);
  } else if (c.name == "stack") {
    std::string line = "stack:";
    for (BaseScreen* screen : app::Application::getInstance()->getScreens()) line += " " + className(screen);
    eng::logLine(line);
  } else if (c.name == "dialogs") {
    std::string line = "dialogs:";
    for (BaseDialog* dialog : app::Application::getInstance()->mDialogs) line += " " + className(dialog);
    eng::logLine(line);
  } else if (c.name == "score") {
    // The cast gives null both for no screen and for a screen that is not a match, and both log
    // "no match".
    const auto* match = dynamic_cast<const BasePlayScreen*>(app::Application::getInstance()->getCurrentScreen());
    eng::logLine(match ? "score: " + std::to_string(match->score1()) + " " + std::to_string(match->score2())
                       : std::string("score: no match"));
  } else if (c.name == "quit") {
    // The loop in onFrame() does not look at this, so commands after it that are due in the same
    // frame still run.
    director->end();
  }
}
