/*
 * Turns a match record into lines of text and back, and keeps such texts as numbered files in a
 * folder. Parsing hands each line after the header to a LineReader, which fills a fresh record and
 * answers with a message when the line is wrong; checks that need several lines follow once the
 * text has ended. Writing puts the lines in the order the reader demands, so a change to one side
 * needs the matching change to the other. Saving takes the next number after the highest in the
 * folder, writes the file without replacing another, and then removes the oldest ones.
 */
#include "match/MatchRecord.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {

// Records of the first version have no facts and no places of the launched discs; both read.
const char* const kHeader = "brimzel match record 2";
const char* const kFirstHeader = "brimzel match record 1";
const char* const kKinds[] = {"two-player", "computer", "demo", "league", "championship"};

std::string floatText(float value) {
  char text[32];
  // Nine significant digits bring any float back to the same value when it is read again, so 0.1f
  // is written as 0.100000001. Fewer digits would change launch speeds and positions on the way
  // through a file.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

bool readLong(const std::string& word, long min, long max, long& out) {
  if (word.empty()) return false;
  // strtol sets errno on overflow but does not clear it, so an old error would otherwise look like
  // a new one.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  // The end must be the end of the word, so "12x" is refused. Both limits are inclusive, and `out`
  // keeps its value on failure.
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

bool readFloat(const std::string& word, float& out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  // strtof also reads "nan" and "inf", which would slip through later range checks or spoil them,
  // so only finite numbers pass.
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

/// Characters of a UTF-8 text; every byte that does not continue a character counts as one.
size_t characterCount(const std::string& text) {
  size_t count = 0;
  // Continuation bytes have the top bits 10. The two bytes C3 A9 of one accented letter count
  // once: C3 masked with C0 is C0, while A9 masked is 80 and adds nothing.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // Runs of blanks separate words like a single one, and a blank line gives an empty list.
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

/// Reads one line's facts into the record; "" when they are sound, else what is wrong.
class LineReader {
 public:
  LineReader(MatchRecord& record, bool withFacts) : mRecord(record), mWithFacts(withFacts) {}
  void setWithFacts(bool withFacts) { mWithFacts = withFacts; }

  /// Reads the words `w` of line `number`.
  std::string read(const std::vector<std::string>& w, int line) {
    // The caller must pass at least one word; parse skips empty lines for this reason.
    const std::string& key = w[0];
    // Facts may repeat, so they leave before the check for doubled keys. In a record of the first
    // version they are not taken here and end as unknown lines.
    if (mWithFacts && isFact(key)) return fact(w);
    if (key != "launch" && key != "pass" && !mSeen.insert(key).second) return eng::quoted(key) + " comes twice";
    // Kept for faults that only show once the whole text is read, when parse asks lineOf where the
    // key stood. A repeated key keeps its last line.
    mLineOf[key] = line;
    // Both checks come before the keys are told apart, so a second closing line of the other sort
    // is refused as well.
    if (mRecord.ended) return "nothing may follow the 'end' line";
    if (mRecord.left) return "nothing may follow the 'left' line";
    if (key == "seed") return seed(w);
    if (key == "kind") return kind(w);
    if (key == "levels") return levels(w);
    if (key == "side1" || key == "side2") return side(w, key == "side1" ? mRecord.avatar1 : mRecord.avatar2);
    if (key == "lineup1" || key == "lineup2") return lineUp(w, key == "lineup1" ? mRecord.lineUp1 : mRecord.lineUp2);
    if (key == "pitch") return pitch(w);
    if (key == "chance") {
      return wholeNumber(w, 0, 10, "chance needs a whole number of tenths from 0 to 10", mRecord.scoreChance);
    }
    if (key == "stage") {
      return wholeNumber(w, 1, 5, "stage needs a championship stage from 1 (groups) to 5 (the final)", mRecord.stage);
    }
    if (key == "firstleg") return firstLeg(w);
    if (key == "launch") return launch(w);
    if (key == "pass") return pass(w);
    if (key == "end") return end(w);
    if (key == "left") return left(w);
    if (key == "abandoned") return abandoned(w);
    return "unknown line " + eng::quoted(key);
  }
  /// The line that held `key` (0 for none).
  int lineOf(const std::string& key) const {
    const auto at = mLineOf.find(key);
    return at == mLineOf.end() ? 0 : at->second;
  }
  /// The lines every record must have, in the order they are written; "" when all came.
  std::string missing() const {
    for (const char* key : {"seed", "kind", "levels", "side1", "side2", "lineup1", "lineup2", "pitch"}) {
      if (!mSeen.count(key)) return key;
    }
    return "";
  }

 private:
  // Gives "" for the right number of words, else the message; callers may use it as a plain test.
  static std::string count(const std::vector<std::string>& w, size_t n, const char* form) {
    return w.size() == n ? "" : std::string("'") + w[0] + "' needs " + form;
  }
  std::string seed(const std::vector<std::string>& w) {
    long v = 0;
    if (!count(w, 2, "a number").empty() || !readLong(w[1], 0, 4294967295L, v)) {
      return "seed needs a whole number from 0 to 4294967295";
    }
    mRecord.seed = static_cast<uint32_t>(v);
    return "";
  }
  std::string kind(const std::vector<std::string>& w) {
    if (w.size() != 2 || std::find(std::begin(kKinds), std::end(kKinds), w[1]) == std::end(kKinds)) {
      return "kind needs two-player, computer, demo, league or championship";
    }
    mRecord.kind = w[1];
    return "";
  }
  std::string levels(const std::vector<std::string>& w) {
    // The first level may already be stored when the second name fails. That does no harm, because
    // parse drops the whole record on a fault.
    if (w.size() != 3 || !MatchRecord::levelFromName(w[1], mRecord.level1) ||
        !MatchRecord::levelFromName(w[2], mRecord.level2)) {
      return "levels needs two of person, easy, normal, hard, expert";
    }
    return "";
  }
  static std::string side(const std::vector<std::string>& w, std::string& avatar) {
    if (w.size() != 2) return "'" + w[0] + "' needs one avatar path without spaces";
    // Its name is drawn on the match's board: a longer one is no side the game has.
    const size_t limit = MatchRecord::kMaxSideCharacters;
    // A UTF-8 character takes at most four bytes. The limit on bytes is needed too, since
    // characterCount does not count continuation bytes and a long run of them would pass as no
    // characters.
    if (characterCount(w[1]) > limit || w[1].size() > 4 * limit) {
      return "'" + w[0] + "' is longer than " + std::to_string(limit) + " characters";
    }
    avatar = w[1];
    return "";
  }
  static std::string lineUp(const std::vector<std::string>& w, std::vector<eng::Vec2>& points) {
    const std::string form = "'" + w[0] + "' needs 5 points X Y on the canvas (0..1200, 0..720)";
    // The key itself is one word, and each point adds an X and a Y.
    if (w.size() != 1 + 2 * MatchRecord::kSides) return form;
    points.clear();
    for (size_t i = 1; i + 1 < w.size(); i += 2) {
      float x = 0, y = 0;
      if (!readFloat(w[i], x) || !readFloat(w[i + 1], y) || x < 0 || x > 1200 || y < 0 || y > 720) return form;
      points.emplace_back(x, y);
    }
    return "";
  }
  /// One whole number from min to max.
  static std::string wholeNumber(const std::vector<std::string>& w, long min, long max, const char* form, int& out) {
    long v = 0;
    if (w.size() != 2 || !readLong(w[1], min, max, v)) return form;
    out = static_cast<int>(v);
    return "";
  }
  std::string firstLeg(const std::vector<std::string>& w) {
    long g1 = 0, g2 = 0;
    if (w.size() != 3 || !readLong(w[1], 0, 99, g1) || !readLong(w[2], 0, 99, g2)) {
      return "firstleg needs the first leg's goals of side 1 and side 2 (0 to 99)";
    }
    // A flag marks the line as present, because 0 and 0 are valid goals of a first leg.
    mRecord.secondLeg = true;
    mRecord.firstLeg1 = static_cast<int>(g1);
    mRecord.firstLeg2 = static_cast<int>(g2);
    return "";
  }
  std::string pitch(const std::vector<std::string>& w) {
    long v = 0;
    if (w.size() != 2 || !readLong(w[1], 0, 99, v)) return "pitch needs a stadium number from 0";
    mRecord.pitch = static_cast<int>(v);
    return "";
  }
  std::string launch(const std::vector<std::string>& w) {
    const std::string form = mWithFacts
                                 ? "launch needs FRAME DISC VX VY [X Y] (frame from 0, disc 0 to 9, m/s, canvas units)"
                                 : "launch needs FRAME DISC VX VY (frame from 0, disc 0 to 9, m/s)";
    MatchRecord::Launch l;
    long disc = 0;
    // Seven words mean a launch with its disc's place, but only in a record with facts; in a first
    // version record they fail the count below.
    const bool placed = mWithFacts && w.size() == 7;
    // The frame's limit here is wider than kMaxFrames on purpose of the message: a frame between
    // the two gets the clearer answer about the length of a match.
    if ((w.size() != 5 && !placed) || !readLong(w[1], 0, 1000000000000L, l.frame) ||
        !readLong(w[2], 0, MatchPitch::kDiscCount - 1, disc) || !readFloat(w[3], l.vx) || !readFloat(w[4], l.vy) ||
        (placed && (!readPoint(w[5], l.x) || !readPoint(w[6], l.y)))) {
      return form;
    }
    l.placed = placed;
    if (l.frame > MatchRecord::kMaxFrames) {
      return "launch at frame " + w[1] + " is past the end of any match a record holds (frame " +
             std::to_string(MatchRecord::kMaxFrames) + ", a day of play)";
    }
    l.disc = static_cast<int>(disc);
    // Launch frames must strictly grow, so two launches cannot share a frame.
    if (!mRecord.launches.empty() && l.frame <= mRecord.launches.back().frame) {
      return "launch frames must grow (frame " + w[1] + " after " + std::to_string(mRecord.launches.back().frame) + ")";
    }
    // Equal frames are allowed here: the turn runs out and the other side shoots in the same
    // frame.
    if (!mRecord.passes.empty() && l.frame < mRecord.passes.back()) {
      return "a launch comes before the pass it follows (frame " + w[1] + " after a pass at " +
             std::to_string(mRecord.passes.back()) + ")";
    }
    // The small margin of 0.01 percent takes a launch at full speed whose two components, once
    // rounded, give a length just over the limit.
    if (std::hypot(l.vx, l.vy) > MatchRecord::kSpeedLimit * 1.0001f) {
      return "launch is faster than " + floatText(MatchRecord::kSpeedLimit) + " m/s";
    }
    // A launch may share the frame of the last fact but not come before it, which keeps launches
    // and facts in one common order of time.
    if (l.frame < mLastFactFrame) {
      return "launch at frame " + w[1] + " comes after a fact of frame " + std::to_string(mLastFactFrame);
    }
    mRecord.launches.push_back(l);
    mLastFactFrame = l.frame;
    return "";
  }

  static bool isFact(const std::string& key) {
    return key == "touch" || key == "goal" || key == "foul" || key == "area" || key == "travel";
  }
  static bool readPoint(const std::string& word, float& out) {
    // One coordinate, with the same reach on both sides of zero, so a point may lie outside the
    // canvas.
    return readFloat(word, out) && out >= -MatchRecord::kFactReach && out <= MatchRecord::kFactReach;
  }
  /// A fact's own words after its frame; "" when they are sound.
  static std::string factWords(const std::vector<std::string>& w, MatchRecord::Fact& f) {
    // Fills only the kind and the words that belong to it; the frame and the move are set by the
    // caller.
    const std::string& key = w[0];
    long who = 0;
    if (key == "touch") {
      f.kind = MatchRecord::Fact::Touch;
      if (w.size() == 3 && readLong(w[2], 0, MatchPitch::kDiscCount - 1, who)) f.who = static_cast<int>(who);
      else return "touch needs FRAME DISC (disc 0 to 9)";
    } else if (key == "goal" || key == "foul") {
      f.kind = key == "goal" ? MatchRecord::Fact::Goal : MatchRecord::Fact::Foul;
      if (w.size() == 5 && readLong(w[2], 1, 2, who) && readPoint(w[3], f.x) && readPoint(w[4], f.y)) {
        f.who = static_cast<int>(who);
      } else {
        return key + " needs FRAME SIDE X Y (side 1 or 2, canvas units)";
      }
    } else if (key == "area") {
      f.kind = MatchRecord::Fact::Area;
      if (w.size() == 3 && readLong(w[2], 1, 2, who)) f.who = static_cast<int>(who);
      else return "area needs FRAME SIDE (side 1 or 2)";
    } else {
      // Only travel is left here, as isFact lets no other key through.
      f.kind = MatchRecord::Fact::Travel;
      if (w.size() != 3 || !readFloat(w[2], f.metres) || f.metres < 0 || f.metres > MatchRecord::kMostMetres) {
        return "travel needs FRAME METRES (0 to " + floatText(MatchRecord::kMostMetres) + ")";
      }
    }
    return "";
  }
  std::string fact(const std::vector<std::string>& w) {
    // read hands facts over before its own checks for a closing line, so the two checks are
    // repeated here.
    if (mRecord.ended) return "nothing may follow the 'end' line";
    if (mRecord.left) return "nothing may follow the 'left' line";
    MatchRecord::Fact f;
    if (w.size() < 2 || !readLong(w[1], 0, MatchRecord::kMaxFrames, f.frame)) {
      return "'" + w[0] + "' needs a frame from 0 to " + std::to_string(MatchRecord::kMaxFrames) + " first";
    }
    const std::string fault = factWords(w, f);
    if (!fault.empty()) return fault;
    // Equal frames pass, so a touch and a goal can happen in the same frame.
    if (f.frame < mLastFactFrame) {
      return "facts must come in the order of their frames (frame " + w[1] + " after " +
             std::to_string(mLastFactFrame) + ")";
    }
    // The move is the number of launches read so far: 0 for a fact before the first launch, 2 for
    // one after the second. toText relies on this count to put the fact back in its place.
    f.move = mRecord.launches.size();
    mRecord.facts.push_back(f);
    mLastFactFrame = f.frame;
    return "";
  }
  /// A pass comes after the launches before it (a move lasts seconds) and never goes back; a
  /// launch may share its frame, after it.
  std::string pass(const std::vector<std::string>& w) {
    long frame = 0;
    if (w.size() != 2 || !readLong(w[1], 0, MatchRecord::kMaxFrames, frame)) {
      return "pass needs the FRAME the turn ran out at (from 0 to " + std::to_string(MatchRecord::kMaxFrames) + ")";
    }
    // With the last pass at 500 and the last launch at 620 the result is 621, so a pass at 620 is
    // refused and one at 621 is taken. With the last pass at 700 instead, another pass at 700 is
    // still allowed.
    const long after = std::max(mRecord.passes.empty() ? 0 : mRecord.passes.back(),
                                mRecord.launches.empty() ? 0 : mRecord.launches.back().frame + 1);
    if (frame < after) return "pass frames must not go back (frame " + w[1] + " after " + std::to_string(after) + ")";
    mRecord.passes.push_back(frame);
    return "";
  }
  std::string abandoned(const std::vector<std::string>& w) {
    long side = 0;
    if (w.size() != 2 || !readLong(w[1], 1, 2, side)) return "abandoned needs the side that left (1 or 2)";
    mRecord.abandonedBy = static_cast<int>(side);
    return "";
  }
  std::string end(const std::vector<std::string>& w) {
    // The word count is tested first, because where() reads four words from its start without
    // checking that they exist.
    if (w.size() != 5 || !where(w, 1)) return "end needs SCORE1 SCORE2 HASH STEPS (hash in 16 hex digits)";
    mRecord.ended = true;
    return "";
  }
  std::string left(const std::vector<std::string>& w) {
    long frame = 0;
    if (w.size() != 6 || !readLong(w[1], 0, MatchRecord::kMaxFrames, frame) || !where(w, 2)) {
      return "left needs FRAME SCORE1 SCORE2 HASH STEPS (frame from 0, hash in 16 hex digits)";
    }
    mRecord.left = true;
    mRecord.leftFrame = frame;
    return "";
  }
  /// Reads SCORE1 SCORE2 HASH STEPS from word `first` on: where a match ended or was left.
  bool where(const std::vector<std::string>& w, size_t first) {
    long s1 = 0, s2 = 0, steps = 0;
    const std::string& hashWord = w[first + 2];
    if (!readLong(w[first], 0, 99, s1) || !readLong(w[first + 1], 0, 99, s2) || hashWord.size() != 16 ||
        !readLong(w[first + 3], 0, 2000000000L, steps)) {
      return false;
    }
    char* stop = nullptr;
    errno = 0;
    const unsigned long long hash = std::strtoull(hashWord.c_str(), &stop, 16);
    // strtoull would also take a sign or a leading 0x, so each character must be a hex digit.
    // Sixteen of them fill 64 bits exactly and cannot overflow.
    if (errno != 0 || *stop != '\0' || hashWord.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return false;
    }
    mRecord.score1 = static_cast<int>(s1);
    mRecord.score2 = static_cast<int>(s2);
    mRecord.hash = hash;
    mRecord.steps = steps;
    return true;
  }

  MatchRecord& mRecord;
  bool mWithFacts;
  long mLastFactFrame = 0;  ///< the frame of the last launch or fact read
  std::set<std::string> mSeen;
  std::map<std::string, int> mLineOf;
};

// The names the game gives its records: "match-" NUMBER (16 digits, counting up) "-" SEED ".txt".
// The number is the game's own, not the clock's, so a clock set back cannot make a new record
// look old; older games wrote the time in microseconds there, which still sorts below the next
// number given.
const char* const kRecordPrefix = "match-";
constexpr size_t kNumberDigits = 16;
// The greatest number of 16 digits. One more would be written with 17, and recordNumber would no
// longer know the name as the game's own.
constexpr long long kLastRecordNumber = 9999999999999999LL;

std::string recordName(long long number, uint32_t seed) {
  char name[64];
  // Number 42 with seed 7 gives match-0000000000000042-7.txt. The padding keeps the seed at a
  // fixed place, where recordNumber looks for it.
  std::snprintf(name, sizeof name, "%s%016lld-%u.txt", kRecordPrefix, number, seed);
  return name;
}

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// The number of a name the game gives its records, or -1 for any other name.
long long recordNumber(const std::string& name) {
  const size_t prefix = std::strlen(kRecordPrefix);
  const size_t seedStart = prefix + kNumberDigits + 1;
  // The prefix has 6 characters, so the second dash stands at index 22 and the seed starts at 23.
  // The shortest name has 28 characters: those 23, one digit of seed and ".txt".
  if (name.size() < seedStart + 5 || name.compare(0, prefix, kRecordPrefix) != 0 || name[seedStart - 1] != '-' ||
      name.compare(name.size() - 4, 4, ".txt") != 0) {
    return -1;
  }
  const std::string number = name.substr(prefix, kNumberDigits);
  const std::string seed = name.substr(seedStart, name.size() - 4 - seedStart);
  // A 32-bit seed has at most 10 digits. With the number known to be 16 digits, stoll below can
  // neither fail nor overflow.
  if (!allDigits(number) || !allDigits(seed) || seed.size() > 10) return -1;
  return std::stoll(number);
}

/// Whether `folder` is a folder of its own (made when missing): trimming a folder reached
/// through a symbolic link would delete files somewhere else.
bool ownFolder(const std::string& folder, std::string& reason) {
  // lstat looks at the link itself, where stat would follow it and report the folder behind it.
  struct stat info;
  if (::lstat(folder.c_str(), &info) != 0 && errno == ENOENT) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      reason = folder + " cannot be made (" + ec.message() + ")";
      return false;
    }
  }
  // Looks again after the folder may have been made, and reports the errors of the first look
  // other than a missing folder.
  if (::lstat(folder.c_str(), &info) != 0) {
    reason = folder + " cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    reason = folder + " is a symbolic link, not a folder of its own";
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    reason = folder + " is not a folder";
    return false;
  }
  return true;
}

struct NumberedRecord {
  long long number;
  std::string name;
  // Two records can share a number when their seeds differ; the name then settles the order, so
  // that sorting gives one fixed result.
  bool operator<(const NumberedRecord& o) const { return number != o.number ? number < o.number : name < o.name; }
};

/// The records the game wrote in `folder`, oldest first: regular files with the game's names.
std::vector<NumberedRecord> recordsIn(const std::string& folder) {
  std::vector<NumberedRecord> records;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives no entries instead of an
  // exception, and the list comes out empty.
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const long long number = recordNumber(name);
    struct stat info;
    // lstat also leaves out symbolic links that bear a fitting name, so they are neither counted
    // nor removed by trim.
    if (number >= 0 && ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      records.push_back({number, name});
    }
  }
  std::sort(records.begin(), records.end());
  return records;
}

/// Removes the oldest of the game's records beyond kKeptRecords; never `kept`, just written.
void trim(const std::string& folder, const std::string& kept) {
  std::vector<NumberedRecord> records = recordsIn(folder);
  // The sizes are unsigned, so the comparison must come first; a plain subtraction would wrap to a
  // huge number when there are few records.
  size_t excess = records.size() > MatchRecord::kKeptRecords ? records.size() - MatchRecord::kKeptRecords : 0;
  for (size_t i = 0; i < records.size() && excess > 0; ++i) {
    const std::string path = folder + "/" + records[i].name;
    // The path is compared as text, so it must be put together just as saveInto does it. Skipping
    // does not lower the excess, and the next oldest record goes instead.
    if (path == kept) continue;
    ::unlink(path.c_str());
    --excess;
  }
}

std::string saveInto(const MatchRecord& record, const std::string& folder, std::string& reason) {
  // Checking the last launch is enough while their frames grow, and a text with a later frame
  // would be refused by the reader.
  if (!record.launches.empty() && record.launches.back().frame > MatchRecord::kMaxFrames) {
    reason = "the match went on past frame " + std::to_string(MatchRecord::kMaxFrames) + ", longer than a record holds";
    return "";
  }
  if (!ownFolder(folder, reason)) return "";
  eng::Files::removeStaleTemporaries(folder, kRecordPrefix);
  std::vector<NumberedRecord> records = recordsIn(folder);
  // The list is sorted, so its last entry has the highest number. An empty folder starts at 1.
  long long number = records.empty() ? 1 : records.back().number + 1;
  const std::string text = record.toText();
  std::string path;
  // Another copy of the game may take a number at the same time: the next one is free then.
  for (int attempt = 0; attempt < 100 && path.empty(); ++attempt, ++number) {
    if (number > kLastRecordNumber) {
      reason = folder + " has no record number left";
      return "";
    }
    const std::string candidate = folder + "/" + recordName(number, record.seed);
    std::string why;
    // Existing::Keep refuses to replace a file. The loop goes on only for the exact words "already
    // exists", so those must match what writeWholeFile reports; any other reason ends the saving.
    if (eng::Files::writeWholeFile(candidate, text, eng::Files::Existing::Keep, why)) {
      path = candidate;
    } else if (why != "already exists") {
      reason = candidate + " " + why;
      return "";
    }
  }
  if (path.empty()) {
    reason = "no free record number in " + folder;
    return "";
  }
  // Old records are removed only after the new one is written, so a failed save costs none of
  // them.
  trim(folder, path);
  return path;
}

std::string factText(const MatchRecord::Fact& f) {
  const std::string frame = " " + std::to_string(f.frame) + " ";
  // The words and their order mirror what factWords reads; a new kind needs a case in both.
  switch (f.kind) {
    case MatchRecord::Fact::Touch: return "touch" + frame + std::to_string(f.who);
    case MatchRecord::Fact::Goal: return "goal" + frame + std::to_string(f.who) + " " + floatText(f.x) + " " + floatText(f.y);
    case MatchRecord::Fact::Foul: return "foul" + frame + std::to_string(f.who) + " " + floatText(f.x) + " " + floatText(f.y);
    case MatchRecord::Fact::Area: return "area" + frame + std::to_string(f.who);
    case MatchRecord::Fact::Travel: return "travel" + frame + floatText(f.metres);
  }
  return "";
}

std::string pointsText(const std::vector<eng::Vec2>& points) {
  std::string text;
  // Each number brings its own leading space, so the text can follow "lineup1" directly.
  for (const eng::Vec2& p : points) text += " " + floatText(p.x) + " " + floatText(p.y);
  return text;
}

/// When a season's line does not fit the record's kind: its key, and what is wrong.
struct TermsFault {
  // Null means that there is no fault; otherwise parse looks up the line of this key for its
  // message.
  const char* key = nullptr;
  const char* why = "";
};
TermsFault seasonTermsFault(const MatchRecord& r) {
  const bool competition = r.kind == "league" || r.kind == "championship";
  if (r.scoreChance >= 0 && !competition) return {"chance", "only a league or championship match has a chance"};
  if (r.stage > 0 && r.kind != "championship") return {"stage", "only a championship match has a stage"};
  // Stage has already been tied to the championship above, so asking for stage 2 to 4 also refuses
  // a first leg in any other kind of match.
  if (r.secondLeg && (r.stage < 2 || r.stage > 4)) {
    return {"firstleg", "only a second leg of a knockout round (stage 2, 3 or 4) has a first leg"};
  }
  return {};
}

}  // namespace

bool MatchRecord::holdsSeasonTerms() const {
  // A negative chance means that the record has no such line, while 0 is a real value. For the
  // stage it is 0 that means none.
  if (kind == "league") return scoreChance >= 0;
  if (kind == "championship") return scoreChance >= 0 && stage > 0;
  return false;
}

std::string MatchRecord::playBackRefusal() const {
  // Such a record still parses and loads; callers must ask here before playing it back. An empty
  // answer means there is nothing against it.
  if (kind != "league" && kind != "championship") return "";
  if (holdsSeasonTerms()) return "";
  return "a " + kind + " match recorded by an older version of the game cannot be played back: the record does not "
         "hold what the match took from its season (the computer's chance, the stage)";
}

const char* MatchRecord::levelName(int level) {
  switch (level) {
    case 0: return "easy";
    case 1: return "normal";
    case 2: return "hard";
    case 3: return "expert";
    // Any number outside 0 to 3 is written as a person, which levelFromName reads back as kPerson.
    default: return "person";
  }
}

bool MatchRecord::levelFromName(const std::string& name, int& level) {
  const char* const names[] = {"easy", "normal", "hard", "expert"};
  for (int i = 0; i < 4; ++i) {
    if (name == names[i]) {
      level = i;
      return true;
    }
  }
  if (name != "person") return false;
  level = kPerson;
  return true;
}

std::string MatchRecord::toText() const {
  std::ostringstream out;
  out << (withFacts ? kHeader : kFirstHeader) << "\n";
  out << "seed " << seed << "\n";
  out << "kind " << kind << "\n";
  out << "levels " << levelName(level1) << " " << levelName(level2) << "\n";
  out << "side1 " << avatar1 << "\n";
  out << "side2 " << avatar2 << "\n";
  out << "lineup1" << pointsText(lineUp1) << "\n";
  out << "lineup2" << pointsText(lineUp2) << "\n";
  out << "pitch " << pitch << "\n";
  // Lines for absent values are left out, so a record without them has the same form when written
  // again.
  if (scoreChance >= 0) out << "chance " << scoreChance << "\n";
  if (stage > 0) out << "stage " << stage << "\n";
  if (secondLeg) out << "firstleg " << firstLeg1 << " " << firstLeg2 << "\n";
  // Facts are written after the launch of their move; a pass goes before the launch of its
  // frame (the turn ran out, then the other side shot), after the facts of the move before it.
  size_t next = 0;
  // `next` is shared between the calls, so each fact is written once. For facts of moves 1, 1 and
  // 2 the call with 0 writes none, the call after the first launch two, and the call after the
  // second the last. This needs facts sorted by move.
  auto factsUpTo = [this, &out, &next](size_t move) {
    for (; next < facts.size() && facts[next].move <= move; ++next) out << factText(facts[next]) << "\n";
  };
  size_t pass = 0;
  factsUpTo(0);
  for (size_t i = 0; i < launches.size(); ++i) {
    const Launch& l = launches[i];
    // A pass at the launch's own frame must be written first, because the reader wants a pass to
    // lie after the launches before it.
    for (; pass < passes.size() && passes[pass] <= l.frame; ++pass) out << "pass " << passes[pass] << "\n";
    out << "launch " << l.frame << " " << l.disc << " " << floatText(l.vx) << " " << floatText(l.vy);
    if (l.placed) out << " " << floatText(l.x) << " " << floatText(l.y);
    out << "\n";
    factsUpTo(i + 1);
  }
  factsUpTo(facts.size() + launches.size());
  for (; pass < passes.size(); ++pass) out << "pass " << passes[pass] << "\n";
  // Who abandoned a network match comes before its last line, after which nothing may follow.
  if (abandonedBy != 0) out << "abandoned " << abandonedBy << "\n";
  char hashText[24];
  // The zeros in front matter, as the reader takes exactly 16 digits: a hash of 255 becomes
  // 00000000000000ff.
  std::snprintf(hashText, sizeof hashText, "%016" PRIx64, hash);
  // A record that is neither ended nor left gets no closing line, and parse accepts it so.
  if (ended) {
    out << "end " << score1 << " " << score2 << " " << hashText << " " << steps << "\n";
  } else if (left) {
    out << "left " << leftFrame << " " << score1 << " " << score2 << " " << hashText << " " << steps << "\n";
  }
  return out.str();
}

bool MatchRecord::parse(const std::string& text, MatchRecord& out, std::string& error) {
  // Everything is read into a local record, and `out` is assigned only at the end, so a faulty
  // text leaves the caller's record untouched.
  MatchRecord record;
  LineReader reader(record, true);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool header = false;
  while (std::getline(in, line)) {
    ++number;
    // getline cuts at the newline only, so a carriage return before it would stay and spoil the
    // comparison with the header.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header) {
      if (line != kHeader && line != kFirstHeader) {
        error = "line " + std::to_string(number) + ": not a match record (the first line must be '" + kHeader + "')";
        return false;
      }
      header = true;
      record.withFacts = line == kHeader;
      reader.setWithFacts(record.withFacts);
      continue;
    }
    // Without a '#' find gives npos, and substr then takes the whole line.
    const std::vector<std::string> words = wordsOf(line.substr(0, line.find('#')));
    if (words.empty()) continue;
    const std::string fault = reader.read(words, number);
    if (!fault.empty()) {
      error = "line " + std::to_string(number) + ": " + fault;
      return false;
    }
  }
  if (!header) {
    error = "line 1: the record is empty";
    return false;
  }
  const std::string missing = reader.missing();
  if (!missing.empty()) {
    error = "line " + std::to_string(number + 1) + ": the record ends without its '" + missing + "' line";
    return false;
  }
  // The kind and the levels may come in either order, so they can be compared only after the last
  // line.
  if (record.kind == "two-player" && (record.level1 != kPerson || record.level2 != kPerson)) {
    error = "levels: a two-player match has two persons";
    return false;
  }
  if (record.kind == "demo" && (record.level1 == kPerson || record.level2 == kPerson)) {
    error = "levels: a demo match has the computer on both sides";
    return false;
  }
  const bool againstTheComputer = record.kind == "computer" || record.kind == "league" || record.kind == "championship";
  // Side 1 must be the person and side 2 the computer; the other way round is refused too.
  if (againstTheComputer && (record.level1 != kPerson || record.level2 == kPerson)) {
    error = "levels: a " + record.kind + " match has a person against the computer";
    return false;
  }
  const TermsFault terms = seasonTermsFault(record);
  if (terms.key) {
    error = "line " + std::to_string(reader.lineOf(terms.key)) + ": " + terms.why;
    return false;
  }
  out = record;
  return true;
}

bool MatchRecord::load(const std::string& path, MatchRecord& out, std::string& error) {
  std::string text, reason;
  if (!eng::Files::readRegularFile(path, kMaxRecordBytes, text, reason)) {
    error = "cannot read the match record " + path + ": it " + reason;
    return false;
  }
  if (!parse(text, out, error)) {
    // The message from parse already names the line, so only the path goes before it.
    error = path + " " + error;
    return false;
  }
  return true;
}

std::vector<std::string> MatchRecord::savedIn(const std::string& folder) {
  std::vector<std::string> paths;
  // recordsIn sorts by number, so the paths run from the oldest record to the newest, and a folder
  // that cannot be opened gives none.
  for (const NumberedRecord& record : recordsIn(folder)) paths.push_back(folder + "/" + record.name);
  return paths;
}

std::string MatchRecord::save(const MatchRecord& record, const std::string& folder) {
  std::string reason;
  const std::string path = saveInto(record, folder, reason);
  // An empty path tells the caller that nothing was saved; the reason goes only to the log.
  if (path.empty()) eng::log("match record: not saved: %s", reason.c_str());
  return path;
}

