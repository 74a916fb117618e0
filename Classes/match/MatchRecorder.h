// What a match screen keeps so that the match can be played again: the seed it reseeds the
// random numbers with, the record of who played and every launch, the hash of every world step,
// and the one saving of the record into the data folder.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "match/BodyHash.h"
#include "match/MatchRecord.h"

class b2World;

class MatchRecorder {
 public:
  /// The seed the match reseeds the random numbers with (see begin); without one the match
  /// draws its own. A replay gives the record's.
  void setSeed(uint32_t seed);
  /// A replayed match neither saves its record nor draws its own seed.
  void setReplaying(bool replaying) { mReplaying = replaying; }
  bool isReplaying() const { return mReplaying; }

  /// The match is built: reseeds the engine's and the C library's random numbers and the
  /// match's own (before anything of the match draws: the same seed and launches, the same
  /// match) and starts the record with the sides and line-ups; the launches, the end and the
  /// hash start afresh.
  void begin(const std::string& avatar1, const std::string& avatar2, const std::vector<eng::Vec2>& lineUp1,
             const std::vector<eng::Vec2>& lineUp2);
  /// A whole number from 0 to count - 1 (count > 0) from the match's own random numbers,
  /// seeded with the record's seed: the computer's coin of each turn. Nothing else draws from
  /// them (the engine's random numbers also serve the menu's effects and the commentary).
  int drawOwn(int count);
  /// Hashes the world after one of its steps, into this match's hash and the run's (--hash).
  void addStep(const b2World& world);
  /// Adds the launch of `disc` (0..9) with `velocity` (m/s) at match frame `frame`, the disc
  /// standing at (x, y) (canvas units).
  void addLaunch(long frame, int disc, float vx, float vy, float x, float y);
  /// Adds what the match saw at `frame` (see MatchRecord::Fact); it belongs to the move of the
  /// last launch added.
  void addTouch(long frame, int disc);
  void addGoal(long frame, int side, float x, float y);
  void addFoul(long frame, int side, float x, float y);
  void addArea(long frame, int side);
  void addTravel(long frame, float metres);
  /// The side to move ran out of time at match frame `frame`: the turn passed without a shot.
  void addPass(long frame);
  /// A side reached the goals to win: the score and the hash go into the record (then save it).
  void end(int score1, int score2);
  /// The match is left unfinished after `frame` frames at score1 : score2: where it was, and
  /// the hash so far, go into the record (then save it). Nothing for an ended match.
  void leave(long frame, int score1, int score2);
  /// Saves the record once into the data folder's replays/ (not for a replay, nor for a match
  /// whose start sequence has not run, nor for a match without a kind). A failure is logged
  /// and not tried again.
  void save(bool started);

  /// The modes fill in kind and levels when they are made.
  MatchRecord& record() { return mRecord; }
  const MatchRecord& record() const { return mRecord; }
  const BodyHash& bodyHash() const { return mBodyHash; }
  /// The record's file once it has been saved, "-" after a failure, else "".
  const std::string& savedPath() const { return mSavedPath; }

 private:
  void addFact(MatchRecord::Fact::Kind kind, long frame, int who, float x = 0.0f, float y = 0.0f, float metres = 0.0f);

  MatchRecord mRecord;
  BodyHash mBodyHash;  ///< every world step of this match
  std::mt19937 mOwnRandom;  ///< the match's own stream (drawOwn), the same on every platform
  bool mReplaying = false;
  bool mHasSeed = false;
  std::string mSavedPath;
};
