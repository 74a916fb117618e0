/*
 * Plays matches with no person at the controls. One driver makes a recorded match again from its
 * line-ups, levels and seed, feeds the recorded launches and passes in between the clock's ticks,
 * and compares the outcome with the record. The other plays a series of demo matches and counts
 * those that ended, got stuck or went on too long. Both are stepped by a call per frame, keep
 * their match alive with a reference they must release, and can end the game when done.
 */
#include "MatchDrivers.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/league/PremierLeagueScreen.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Application.h"
#include "match/BasePlayScreen.h"
#include "match/DemoScreen.h"
#include "match/PlayWithComScreen.h"
#include "match/PlayWithPlayerScreen.h"
#include "menus/BaseFormationScreen.h"
#include "resources/Res.h"
#include "SceneSteps.h"

namespace {

constexpr long kLeaveFrames = 60;       // frames for the finished match to slide away
constexpr long kAfterLastLaunch = 60 * 60;  // a replay without an end stops this long after its last launch

// Clamps before the cast, so that a number outside the range cannot become a Level that does not
// exist: with Expert at 3, a 7 becomes Expert.
Level levelOf(int level) { return level <= Easy ? Easy : level >= Expert ? Expert : static_cast<Level>(level); }

// Kept outside the runner because setLevels() is called before a runner exists. makeMatch() reads
// both at each call, so a change takes effect with the next match made.
Level gLevel1 = Normal;
Level gLevel2 = Normal;

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes are 100 MB.
// Gives 0 where the file cannot be opened or read, which is enough for a log line.
double residentMegabytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0.0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  if (read != 2) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Sixteen hex digits with leading zeros, the same form as the --hash line, so the two can be
// compared as text. They fit the buffer with the closing null.
std::string hashText(uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

}  // namespace

// --- ReplayPlayer ----------------------------------------------------------------------------

ReplayPlayer::ReplayPlayer(const MatchRecord& record, bool endWhenDone) : mRecord(record), mEndWhenDone(endWhenDone) {}

// The clock's callback holds `this`. It is taken out before the release, since the match can live
// on through other references and would then call a driver that is gone.
ReplayPlayer::~ReplayPlayer() {
  if (!mMatch) return;
  mMatch->matchClock().setBeforeTick(nullptr);
  mMatch->release();
}

// Chooses the screen by the record's kind; an unknown kind leaves no match and fails. The replay
// flag, the seed and the tick callback are set before the screen goes up, so that the match has
// them from its first tick.
bool ReplayPlayer::start() {
  BasePlayScreen* match = nullptr;
  if (mRecord.kind == "two-player") {
    match = PlayWithPlayerScreen::create(mRecord.lineUp1, mRecord.lineUp2, mRecord.avatar1, mRecord.avatar2);
  } else if (mRecord.kind == "computer") {
    match = PlayWithComScreen::create(mRecord.lineUp1, mRecord.lineUp2, mRecord.avatar1, mRecord.avatar2,
                                      levelOf(mRecord.level2));
  } else if (mRecord.kind == "demo") {
    match = DemoScreen::create(mRecord.lineUp1, mRecord.lineUp2, mRecord.avatar1, mRecord.avatar2,
                               levelOf(mRecord.level1), levelOf(mRecord.level2));
  } else if (mRecord.kind == "league") {
    match = PremierLeagueScreen::createReplay(mRecord);
  } else if (mRecord.kind == "championship") {
    match = ChampionsLeagueScreen::createReplay(mRecord);
  }
  if (!match) {
    eng::log("replay: a %s match cannot be made", mRecord.kind.c_str());
    return false;
  }
  match->setReplaying(true);
  match->setMatchSeed(mRecord.seed);
  // Launches go in between the ticks, where a person's release falls: a frame of the window
  // may run several ticks, and one that runs none must not make a launch twice.
  match->matchClock().setBeforeTick([this](long frame) { onTick(frame); });
  // This reference is paired with the release in the destructor and keeps the match readable for
  // judge() even after its screen has been left.
  match->retain();
  mMatch = match;
  // As --match starts its match, so that the same frame shows the same picture.
  SceneSteps::overTheMenu(match);
  eng::log("replay: %s match, seed %u, %zu launches", mRecord.kind.c_str(), mRecord.seed, mRecord.launches.size());
  return true;
}

void ReplayPlayer::onFrame() {
  if (!mStarted) {
    mStarted = true;
    if (!start()) {
      // A match that cannot be made counts as a difference, which gives the run exit status 1.
      // Marking it judged keeps later frames from doing anything more.
      mDiffers = true;
      mJudged = true;
      if (mEndWhenDone) eng::Director::getInstance()->end();
    }
    return;
  }
  if (mJudged || !mMatch) return;
  const long frame = mMatch->matchFrame();
  // A negative frame means that the match has not begun its count yet.
  if (frame < 0) return;
  const long lastLaunch = mRecord.launches.empty() ? 0 : mRecord.launches.back().frame;
  // The wait runs from the later of the last launch and the last pass: with a launch at 5000 and a
  // pass at 5200, a record without an end is judged once the frame is past 5200 + 3600 = 8800.
  const long last = std::max(lastLaunch, mRecord.passes.empty() ? 0 : mRecord.passes.back());
  const bool over = mMatch->state() == 2 || mMatch->matchRecord().ended;
  // A record that was left is judged at its frame (onTick); one that holds neither end waits.
  const bool waitedEnough = !mRecord.left && frame > last + kAfterLastLaunch;
  if (over || waitedEnough) judge();
}

void ReplayPlayer::onTick(long frame) {
  if (mJudged || !mMatch) return;
  makePasses(frame);
  makeLaunches(frame);
  // Comes after this frame's moves and before its tick, so the bodies are compared at the frame
  // where the record stopped, even if one window frame runs several ticks.
  if (mRecord.left && frame >= mRecord.leftFrame) judge();
}

// Takes the launches due by this frame in the record's order. One whose frame has gone by is not
// made late: a launch of frame 300 first seen at 301 is logged and marks the replay as different.
void ReplayPlayer::makeLaunches(long frame) {
  while (mNext < mRecord.launches.size() && mRecord.launches[mNext].frame <= frame) {
    const MatchRecord::Launch& l = mRecord.launches[mNext++];
    if (!mRecord.isPersonsDisc(l.disc)) continue;  // the computer makes its own moves again
    if (l.frame < frame || !mMatch->replayLaunch(l.disc, b2Vec2(l.vx, l.vy))) {
      eng::log("replay: the launch of disc %d at frame %ld cannot be made now", l.disc, l.frame);
      mDiffers = true;
    }
  }
}

std::string ReplayPlayer::differentFacts(const MatchRecord& played) const {
  for (size_t i = 0; i < std::min(played.launches.size(), mRecord.launches.size()); ++i) {
    const MatchRecord::Launch& a = played.launches[i];
    const MatchRecord::Launch& b = mRecord.launches[i];
    if (b.placed && (a.x != b.x || a.y != b.y)) return "launch " + std::to_string(i + 1) + " is from another place";
  }
  // What a record saw is what its replay sees, fact for fact: the same figures. A match the
  // record left before its end saw only the first of them.
  const size_t n = std::min(played.facts.size(), mRecord.facts.size());
  for (size_t i = 0; i < n; ++i) {
    if (!(played.facts[i] == mRecord.facts[i])) return "fact " + std::to_string(i + 1) + " differs";
  }
  if (played.ended && mRecord.ended && played.facts.size() != mRecord.facts.size()) return "another number of facts";
  return "";
}

void ReplayPlayer::makePasses(long frame) {
  // A turn that ran out passes at its frame, before a launch of the same frame.
  while (mNextPass < mRecord.passes.size() && mRecord.passes[mNextPass] <= frame) {
    // The pass is used up whether or not it can be made, so one that fails does not hold up those
    // after it.
    const long at = mRecord.passes[mNextPass++];
    if (at < frame || mMatch->state() != 1 || mMatch->isMoveRolling()) {
      eng::log("replay: the pass at frame %ld cannot be made now", at);
      mDiffers = true;
      continue;
    }
    mMatch->passTurn();
  }
}

// Returns the first difference found, or "" when the matches agree. The pitch and the launches are
// checked before the final figures, so that the reason names an early cause where there is one.
std::string ReplayPlayer::difference() const {
  const MatchRecord& played = mMatch->matchRecord();
  if (played.pitch != mRecord.pitch) return "another pitch";
  // A record that holds no end (nor where it was left) stops somewhere: what it holds must match.
  const bool open = !mRecord.ended && !mRecord.left;
  const size_t n = std::min(played.launches.size(), mRecord.launches.size());
  for (size_t i = 0; i < n; ++i) {
    if (!(played.launches[i] == mRecord.launches[i])) return "launch " + std::to_string(i + 1) + " differs";
  }
  // Fewer launches than recorded are a difference in any case, more of them just when the record
  // is not open. With 10 recorded, 12 played pass for an open record and fail for one that ended.
  if (played.launches.size() < mRecord.launches.size() || (!open && played.launches.size() != n)) {
    return "another number of launches";
  }
  // For an open record it is enough here that no fewer turns ran out than it holds.
  if (played.passes != mRecord.passes && (!open || played.passes.size() < mRecord.passes.size())) {
    return "other turns ran out";
  }
  if (mRecord.withFacts) {
    const std::string facts = differentFacts(played);
    if (!facts.empty()) return facts;
  }
  if (played.ended != mRecord.ended && !open) return played.ended ? "it ended, the record did not" : "it did not end";
  if (mRecord.ended && (played.score1 != mRecord.score1 || played.score2 != mRecord.score2 ||
                        played.hash != mRecord.hash || played.steps != mRecord.steps)) {
    return "another end";
  }
  // A match left midway has no final figures in its played record, so the live score and body hash
  // are read from the match.
  if (mRecord.left && (mMatch->score1() != mRecord.score1 || mMatch->score2() != mRecord.score2 ||
                       mMatch->bodyHash().value() != mRecord.hash || mMatch->bodyHash().steps() != mRecord.steps)) {
    return "another match where it was left";
  }
  return "";
}

// Sets the flag first, so that later ticks and frames do not judge again. An earlier move that
// could not be made has already set mDiffers; the verdict then stays "not the match recorded" even
// if difference() finds nothing, and the log line gives no reason.
void ReplayPlayer::judge() {
  mJudged = true;
  const std::string why = difference();
  mDiffers = mDiffers || !why.empty();
  const bool ended = mMatch->matchRecord().ended;
  const uint64_t hash = ended ? mMatch->matchRecord().hash : mMatch->bodyHash().value();
  const long steps = ended ? mMatch->matchRecord().steps : mMatch->bodyHash().steps();
  eng::log("replay: %d : %d hash %s after %ld steps (recorded %d : %d hash %s)", mMatch->score1(), mMatch->score2(),
           hashText(hash).c_str(), steps, mRecord.score1, mRecord.score2, hashText(mRecord.hash).c_str());
  if (mDiffers) {
    eng::log("replay: not the match recorded%s%s", why.empty() ? "" : ": ", why.c_str());
  } else {
    eng::log("replay: the same match as recorded");
  }
  if (mEndWhenDone) eng::Director::getInstance()->end();
}

// --- DemoRunner ------------------------------------------------------------------------------

void DemoRunner::setLevels(Level level1, Level level2) {
  gLevel1 = level1;
  gLevel2 = level2;
}

BasePlayScreen* DemoRunner::makeMatch() {
  return DemoScreen::create(BaseFormationScreen::lineUpOf(1, 0), BaseFormationScreen::lineUpOf(2, 0),
                            Res::getImgAvatar(Team::Side1Start), Res::getImgAvatar(Team::Side2Start), gLevel1, gLevel2);
}

DemoRunner::DemoRunner(int matches, bool endWhenDone) : mMatches(matches), mEndWhenDone(endWhenDone) {}

DemoRunner::~DemoRunner() {
  if (mMatch) mMatch->release();
}

// The cast gives null for another kind of screen as well as for none, so onFrame() can simply try
// again. Setting mPlayed to 1 ends that search.
bool DemoRunner::adoptFirst() {
  auto* match = dynamic_cast<DemoScreen*>(app::Application::getInstance()->getCurrentScreen());
  if (!match) return false;
  match->retain();
  mMatch = match;
  mPlayed = 1;
  return true;
}

bool DemoRunner::startNext() {
  BasePlayScreen* match = makeMatch();
  if (!match) return false;
  // The runner's own reference, let go in finish() or in the destructor, whichever comes first.
  match->retain();
  mMatch = match;
  ++mPlayed;
  app::Application::getInstance()->switchScreenWithAni(match);
  return true;
}

// Counts the match under one of three outcomes and logs it, then either closes the series or
// clears the screen for the next match. mLeaving carries the state on: above 0 it counts frames
// down, 0 starts a match, -1 means one was started, -2 that the series is over.
void DemoRunner::finish(End end) {
  auto* demo = dynamic_cast<DemoScreen*>(mMatch);
  if (end == End::StuckTurn) {
    ++mStuck;
    eng::log("demo %d: stuck turn: no move ended in %ld frames (at frame %ld, seed %u)", mPlayed, kStuckFrames,
             mMatch->matchFrame(), mMatch->matchRecord().seed);
  } else if (end == End::Endless) {
    ++mEndless;
    eng::log("demo %d: endless match: still %d : %d after %ld frames (seed %u)", mPlayed, mMatch->score1(),
             mMatch->score2(), mMatch->matchFrame(), mMatch->matchRecord().seed);
  } else {
    ++mEnded;
  }
  eng::log("demo %d: %d : %d after %d moves, %ld frames, rss %.1f MB", mPlayed, mMatch->score1(), mMatch->score2(),
           demo ? demo->mMoves : 0, mMatch->matchFrame(), residentMegabytes());
  // Released after the log lines, which still read the match. The pointer is cleared so that the
  // destructor does not release it again.
  mMatch->release();
  mMatch = nullptr;
  if (mPlayed >= mMatches) {
    eng::log("demo: %d matches, %d ended, %d stuck turns, %d endless", mPlayed, mEnded, mStuck, mEndless);
    if (mEndWhenDone) eng::Director::getInstance()->end();
    mLeaving = -2;  // nothing more to start
    return;
  }
  app::Application* application = app::Application::getInstance();
  application->dismissAllDialogs();
  application->finishCurrentScreen();
  // From 60 the next 60 calls of onFrame() count down to 0, and the one after them starts the next
  // match.
  mLeaving = kLeaveFrames;
}

// Goes by state: a finished series does nothing, then comes the search for the first match, then
// the pause between matches, and last the watch over the running one.
void DemoRunner::onFrame() {
  if (mLeaving == -2) return;
  if (mPlayed == 0) {
    // The scene "demo" opens the first match on the first frame.
    if (adoptFirst()) return;
    // Gives up once the count of frames without a demo match passes 60, so that a headless run
    // does not wait forever.
    if (++mWaited > 60) {
      eng::log("demo: the scene opened no demo match");
      mLeaving = -2;
      if (mEndWhenDone) eng::Director::getInstance()->end();
    }
    return;
  }
  if (mLeaving == 0) {
    mLeaving = -1;
    if (!startNext()) {
      eng::log("demo: the match cannot be made");
      mLeaving = -2;
      if (mEndWhenDone) eng::Director::getInstance()->end();
    }
    return;
  }
  if (mLeaving > 0) {
    --mLeaving;
    return;
  }
  if (!mMatch || mMatch->matchFrame() < 0) return;
  if (mMatch->state() == 2) {
    finish(End::Ended);
    return;
  }
  const auto& launches = mMatch->matchRecord().launches;
  // Before the first launch the wait is counted from frame 0, so a match in which nobody ever
  // moves is caught too.
  const long since = mMatch->matchFrame() - (launches.empty() ? 0 : launches.back().frame);
  // Tested before the length limit, so a match that meets both conditions counts as stuck and not
  // as endless.
  if (since > kStuckFrames) {
    finish(End::StuckTurn);
  } else if (mMatch->matchFrame() > kEndlessFrames) {
    finish(End::Endless);
  }
}
