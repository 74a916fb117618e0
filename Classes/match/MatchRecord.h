// What decides a match, written down so that it can be played again exactly: the seed the
// match drew its random numbers from, who played (kind, computer levels, sides, line-ups),
// the pitch, every launch (frame, disc, velocity, where the disc stood), every turn the clock
// passed, and how it ended (score and body hash); and what the match saw happen in each move (the ball touched, a goal
// or a foul and where the ball crossed, the ball in front of a goal, how far it went), from
// which its statistics are worked out. A small text file, one fact per line, that a person
// can read and edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "match/MatchPitch.h"

struct MatchRecord {
  /// Who moves a side: a person, or the computer at level 0 (easy), 1 (normal), 2 (hard), 3 (expert).
  static constexpr int kPerson = -1;
  static constexpr int kSides = MatchPitch::kDiscsPerSide;  // discs per side
  static constexpr int kKeptRecords = 20;   // records the replays folder keeps
  static constexpr float kSpeedLimit = 46.875f;  // m/s: no launch is faster
  static constexpr size_t kMaxRecordBytes = 4 * 1024 * 1024;  // a record is far smaller
  /// The last frame a record can hold a launch at: a day of play at 60 frames a second. A
  /// replay waits for each launch's frame, so a larger one would only keep it waiting.
  static constexpr long kMaxFrames = 60L * 60 * 60 * 24;
  /// The longest avatar path a side can have (a name is at most what a screen can show).
  static constexpr size_t kMaxSideCharacters = 64;

  struct Launch {
    long frame = 0;  ///< frames since the match's start sequence began
    int disc = 0;    ///< 0..4 side 1, 5..9 side 2
    float vx = 0.0f, vy = 0.0f;  ///< m/s
    /// Where the disc stood when it was launched (canvas units); records of older games and
    /// hand-written ones may leave it out.
    bool placed = false;
    float x = 0.0f, y = 0.0f;
    /// What a replay makes again: the frame, the disc and the velocity.
    bool operator==(const Launch& o) const {
      return frame == o.frame && disc == o.disc && vx == o.vx && vy == o.vy;
    }
  };

  /// Something the match saw happen during a move, in the order it happened.
  struct Fact {
    enum Kind {
      Touch,   ///< "touch FRAME DISC": disc `who` (0..9) touched the ball
      Goal,    ///< "goal FRAME SIDE X Y": side `who` (1, 2) scored; the ball had wholly crossed at (x, y)
      Foul,    ///< "foul FRAME SIDE X Y": side `who` put the ball over a line on its kick-off move
      Area,    ///< "area FRAME SIDE": the ball came in front of side `who`'s goal (once a move)
      Travel,  ///< "travel FRAME METRES": the ball went `metres` in the move, at its end
    };
    Kind kind = Touch;
    long frame = 0;
    int who = 0;
    float x = 0.0f, y = 0.0f;  ///< canvas units (Goal, Foul)
    float metres = 0.0f;       ///< Travel
    /// Launches before it: the fact belongs to the move of launch `move - 1` (0: before any).
    size_t move = 0;
    bool operator==(const Fact& o) const {
      return kind == o.kind && frame == o.frame && who == o.who && x == o.x && y == o.y && metres == o.metres &&
             move == o.move;
    }
  };
  /// How far from the canvas a point of a fact may lie (canvas units): a ball past a goal line
  /// is still near the pitch.
  static constexpr float kFactReach = 2400.0f;
  static constexpr float kMostMetres = 100000.0f;  ///< m: the most a ball goes in one move

  uint32_t seed = 0;
  /// "two-player", "computer", "demo", "league" or "championship"; a match without one is not saved.
  std::string kind;
  int level1 = kPerson, level2 = kPerson;
  std::string avatar1, avatar2;  ///< avatar paths, "W/Brazil.jpg"
  std::vector<eng::Vec2> lineUp1, lineUp2;  ///< canvas points of discs 0..4 and 5..9
  int pitch = -1;  ///< the stadium picture drawn
  // What a competition's match took from its stored season, so that it can be played again
  // without it (league and championship records only).
  int scoreChance = -1;  ///< "chance": tenths of the computer's turns that look for goals; -1 none
  int stage = 0;         ///< "stage": the championship's stage, 1 groups .. 5 the final; 0 none
  /// "firstleg": a knockout's second leg, which goes on to 4 goals while the aggregate is level,
  /// with the first leg's goals of side 1 and side 2.
  bool secondLeg = false;
  int firstLeg1 = 0, firstLeg2 = 0;
  std::vector<Launch> launches;
  std::vector<Fact> facts;  ///< in the order they happened, each after the launch of its move
  /// False for a record of an older game (the first version), which kept no facts and no
  /// places: its statistics are the few its launches and score give.
  bool withFacts = true;
  /// The "pass" lines: the frames at which the side to move ran out of its turn's time and the
  /// turn passed without a shot (a turn clock's), in order; written among the launches by
  /// frame, each before a launch of the same frame.
  std::vector<long> passes;
  bool ended = false;  ///< the "end" line: the match was played to its end
  /// The "left" line: the match was left unfinished (given up, stopped, the game closed) after
  /// `leftFrame` frames; score, hash and steps are then where it was left.
  bool left = false;
  long leftFrame = 0;
  int score1 = 0, score2 = 0;
  uint64_t hash = 0;  ///< BodyHash of every step of the match
  long steps = 0;
  int abandonedBy = 0;  ///< the "abandoned" line: side 1 or 2 left a network match and did not come back

  /// Whether disc `disc` is moved by a person in this match.
  bool isPersonsDisc(int disc) const { return (disc < kSides ? level1 : level2) == kPerson; }

  /// Whether --replay can play it (see playBackRefusal).
  bool canBePlayedBack() const { return playBackRefusal().empty(); }
  /// Why --replay cannot play it, or "": a league or championship match recorded by an older
  /// game holds nothing of what it took from its season.
  std::string playBackRefusal() const;
  /// Whether a league's or championship's record holds what the match took from its season.
  bool holdsSeasonTerms() const;

  /// The record as text (floats written so that they read back bit for bit).
  std::string toText() const;
  /// Reads a record. A fault gives false and `error` naming the line ("line 7: ...").
  static bool parse(const std::string& text, MatchRecord& out, std::string& error);
  /// Reads the file `path`: a regular file of at most kMaxRecordBytes, read without blocking
  /// (a pipe, a device or a folder is refused unread). Errors name the file and the line
  /// ("FILE line 7: ...") or say why it was not read ("cannot read the match record FILE: it
  /// is a folder").
  static bool load(const std::string& path, MatchRecord& out, std::string& error);
  /// Writes the record into `folder` (made if missing) under the next number of the game's own
  /// ("match-0000000000000042-SEED.txt"): a temporary file that reaches the disk and is renamed
  /// into place without replacing anything. Then removes the oldest of the game's records
  /// beyond kKeptRecords and the temporaries left by a kill; no other file is touched. A folder
  /// that is a symbolic link is refused, and so is a match that went on past kMaxFrames.
  /// Returns the path, or "" on a failure, which is logged ("match record: not saved: ...").
  static std::string save(const MatchRecord& record, const std::string& folder);
  /// The game's own records in `folder` (regular files with the game's names), oldest first, as
  /// full paths; none when the folder cannot be read.
  static std::vector<std::string> savedIn(const std::string& folder);

  /// "easy", "normal", "hard" or "person"; and back (false for anything else).
  static const char* levelName(int level);
  static bool levelFromName(const std::string& name, int& level);
};
