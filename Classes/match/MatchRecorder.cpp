/*
 * Collects a match's record while it is played and saves it at most once. begin() fixes the seed
 * and empties the event lists; launches, facts and passes are then appended in call order while
 * each world step feeds the hash. end() or leave() copies the score and the hash so far into the
 * record, so either must come before save().
 */
#include "match/MatchRecorder.h"

#include <cstdlib>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

void MatchRecorder::setSeed(uint32_t seed) {
  mRecord.seed = seed;
  // A flag of its own, so that 0 is a usable seed too.
  mHasSeed = true;
}

void MatchRecorder::begin(const std::string& avatar1, const std::string& avatar2,
                          const std::vector<eng::Vec2>& lineUp1, const std::vector<eng::Vec2>& lineUp2) {
  // Has to be drawn before the next line reseeds the same generator.
  if (!mHasSeed) mRecord.seed = static_cast<uint32_t>(eng::Random::randomInt(0, 0x7fffffff));
  eng::Random::seed(mRecord.seed);
  srand48(static_cast<long>(mRecord.seed));
  mOwnRandom.seed(mRecord.seed);
  mRecord.avatar1 = avatar1;
  mRecord.avatar2 = avatar2;
  mRecord.lineUp1 = lineUp1;
  mRecord.lineUp2 = lineUp2;
  // Kind and levels are not touched here: they are filled in before the match begins.
  mRecord.launches.clear();
  mRecord.facts.clear();
  mRecord.passes.clear();
  mRecord.ended = false;
  mRecord.left = false;
  mBodyHash.reset();
}

// A count of 0 or less gives 0 and draws nothing, so the stream does not move on. A raw word of
// 4294967295 with count 10 gives 5.
int MatchRecorder::drawOwn(int count) {
  // The raw words modulo count: the standard library's distributions differ between libraries,
  // its generators do not.
  return count > 0 ? static_cast<int>(mOwnRandom() % static_cast<uint32_t>(count)) : 0;
}

void MatchRecorder::addStep(const b2World& world) {
  mBodyHash.addStep(&world);
  BodyHash::run().addStep(&world);
}

void MatchRecorder::addLaunch(long frame, int disc, float vx, float vy, float x, float y) {
  MatchRecord::Launch launch;
  launch.frame = frame;
  launch.disc = disc;
  launch.vx = vx;
  launch.vy = vy;
  launch.placed = true;
  launch.x = x;
  launch.y = y;
  mRecord.launches.push_back(launch);
}

void MatchRecorder::addFact(MatchRecord::Fact::Kind kind, long frame, int who, float x, float y, float metres) {
  // A match that has ended, or was left, sees nothing more.
  if (mRecord.ended || mRecord.left) return;
  MatchRecord::Fact fact;
  fact.kind = kind;
  fact.frame = frame;
  fact.who = who;
  fact.x = x;
  fact.y = y;
  fact.metres = metres;
  // With three launches stored the fact gets move 3, the launch at index 2, so a launch must be
  // added before the facts of its move.
  fact.move = mRecord.launches.size();
  mRecord.facts.push_back(fact);
}

void MatchRecorder::addTouch(long frame, int disc) { addFact(MatchRecord::Fact::Touch, frame, disc); }

void MatchRecorder::addGoal(long frame, int side, float x, float y) {
  addFact(MatchRecord::Fact::Goal, frame, side, x, y);
}

void MatchRecorder::addFoul(long frame, int side, float x, float y) {
  addFact(MatchRecord::Fact::Foul, frame, side, x, y);
}

void MatchRecorder::addArea(long frame, int side) { addFact(MatchRecord::Fact::Area, frame, side); }

void MatchRecorder::addTravel(long frame, float metres) {
  addFact(MatchRecord::Fact::Travel, frame, 0, 0.0f, 0.0f, metres);
}

void MatchRecorder::addPass(long frame) { mRecord.passes.push_back(frame); }

void MatchRecorder::end(int score1, int score2) {
  mRecord.ended = true;
  mRecord.score1 = score1;
  mRecord.score2 = score2;
  mRecord.hash = mBodyHash.value();
  mRecord.steps = mBodyHash.steps();
}

void MatchRecorder::leave(long frame, int score1, int score2) {
  // A finished match keeps its final score and hash when its screen is closed afterwards.
  if (mRecord.ended) return;
  mRecord.left = true;
  mRecord.leftFrame = frame;
  mRecord.score1 = score1;
  mRecord.score2 = score2;
  mRecord.hash = mBodyHash.value();
  mRecord.steps = mBodyHash.steps();
}

void MatchRecorder::save(bool started) {
  // Any non-empty mSavedPath, a real path or the "-" of a failure, stops later calls.
  if (mReplaying || !mSavedPath.empty() || !started || mRecord.kind.empty()) return;
  mSavedPath = MatchRecord::save(mRecord, eng::Files::writableFolder() + "/replays");
  if (mSavedPath.empty()) {
    eng::log("match record: cannot write into %s/replays", eng::Files::writableFolder().c_str());
    mSavedPath = "-";  // tried once; a full disk is not asked again
    return;
  }
  eng::log("match record: %s", mSavedPath.c_str());
}
