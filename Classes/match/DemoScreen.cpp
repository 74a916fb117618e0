/*
 * Plays a match in which the computer moves for both sides. Each frame, onUpdate checks whether a
 * turn may start and, after a delay, hands it to thinkForSide1 or to the base screen's
 * simmulateBegin. Side 1's shot is found on the mirrored pitch, turned back, shown as an aim and
 * then launched. mTurnUnderway links these steps: onUpdate sets it and handleAfterDoMove clears
 * it.
 */
#include "match/DemoScreen.h"

#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/BaseLayer.h"

namespace {

constexpr float kThinkDelay = 1.0f;  // s from the end of a move to the next side's search
constexpr float kAimShown = 1.0f;    // s the aim is shown before the shot
const b2Vec2 kNudge(2.0f, 0.0f);  // m/s: side 1's move when nothing better was found

}  // namespace

DemoScreen* DemoScreen::create(const std::vector<eng::Vec2>& positions1, const std::vector<eng::Vec2>& positions2,
                               const std::string& avatar1, const std::string& avatar2, Level level1, Level level2) {
  auto* screen = new (std::nothrow) DemoScreen(level1, level2);
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mAvatar1 = avatar1;
  screen->mAvatar2 = avatar2;
  screen->autorelease();
  return screen;
}

DemoScreen::DemoScreen(Level level1, Level level2) : PlayWithComScreen(level2), mLevel1(level1) {
  mRecorder.record().kind = "demo";
  mRecorder.record().level1 = static_cast<int>(level1);
}

ComputerSearch::Pitch DemoScreen::mirrored(const ComputerSearch::Pitch& pitch) {
  return ComputerSearch::mirrored(pitch);
}

void DemoScreen::onUpdate(float dt) {
  PlayWithComScreen::onUpdate(dt);
  if (!canStepWorld() || mTurnUnderway || !getLayer()) return;
  // Set before the delay starts, so the frames that pass during the wait, the search and the move
  // schedule no second turn.
  mTurnUnderway = true;
  const bool side1 = mTurn == 0;
  runAfter(kThinkDelay, [this, side1]() {
    if (side1) {
      thinkForSide1();
    } else {
      simmulateBegin();
    }
  });
}

bool DemoScreen::onTouchBegan(eng::Touch*, eng::Event*) { return false; }

void DemoScreen::handleAfterDoMove() {
  ++mMoves;
  // On this early return mTurnUnderway stays set, so onUpdate starts no further turn.
  if (endOfMoveSteps(kGoalsToWin)) return;
  forgetPositionsAtRestart();
  disableControl();
  mTurnUnderway = false;
}

void DemoScreen::thinkForSide1() {
  if (!canStepWorld()) return;
  eng::log("Bat dau may tu danh");
  const int a = drawTurnCoin();
  setEffectForPlayer();
  const ComputerSearch::Pitch onScreen = pitchFromSprites();
  const ComputerSearch::Pitch seen = mirrored(onScreen);
  if (mIsKickOff && !searchesKickOff(mLevel1)) {
    // As side 2's kick-off: a full-speed shot from one of the four discs near the ball.
    const int disc = static_cast<int>(lrand48() % 4) + 1;
    const float offset = static_cast<float>(lrand48() % 114);
    b2Vec2 velocity(0.0f, 0.0f);
    const b2Vec2 from = seen.discs[disc + MatchPitch::kDiscsPerSide];
    if (!ComputerSearch::launchVelocity(from, ComputerSearch::aimHard(seen, from, offset), &velocity)) {
      // Still in mirrored terms: (-2, 0) here becomes kNudge's (2, 0) when x is turned back below.
      velocity = b2Vec2(-kNudge.x, kNudge.y);
    }
    aimAndShoot(disc, b2Vec2(-velocity.x, velocity.y));
    return;
  }
  ComputerSearch::Rules rules = ComputerSearch::Rules::quickMatch(mLevel1, mLevel1 == Normal && a < 5);
  rules.kickOff = mIsKickOff;
  if (!mIsKickOff) rules.avoid = positionHistory().avoidOnVisit(1, onScreen);
  // No live world is passed, because its bodies stand unmirrored while the search works on `seen`.
  const ComputerSearch::Result r = computerSearch().search(rules, seen, mDeltaTime, nullptr);
  const int indices[] = {r.indexScore, r.indexNear, r.indexMiddle, r.indexFar};
  const b2Vec2 forces[] = {r.forceScore, r.forceNear, r.forceMiddle, r.forceFar};
  // Takes the first filed kind in the order score, near, middle, far; index 0 means none, since
  // the search's discs start at 5. Disc 7 with velocity (-37.5, 28.125) becomes disc 2 with (37.5,
  // 28.125).
  for (int k = 0; k < 4; ++k) {
    if (indices[k] <= 0) continue;
    aimAndShoot(indices[k] - MatchPitch::kDiscsPerSide, b2Vec2(-forces[k].x, forces[k].y));
    return;
  }
  aimAndShoot(static_cast<int>(lrand48() % MatchPitch::kDiscsPerSide), kNudge);
}

void DemoScreen::aimAndShoot(int disc, b2Vec2 velocity) {
  if (disc < 0 || disc >= MatchPitch::kDiscsPerSide || !mPlayers[disc] || !getLayer()) return;
  simmulateTrajectory(mPlayers[disc], velocity);
  setVisibleEffectOfPlayer(0, MatchPitch::kDiscsPerSide, false, disc);
  // Disc and velocity are captured by value, as the shot runs after this call has returned.
  runAfter(kAimShown, [this, disc, velocity]() { computerDoMove(velocity, disc); });
}
