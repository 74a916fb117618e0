// The facts of a move, into the match's record (see MatchFacts.h).
#include "match/MatchFacts.h"

#include "match/MatchPitch.h"
#include "match/MatchRecorder.h"

void MatchFacts::beginMove() {
  mAreas = 0;
  mBallTravel = 0.0f;
}

void MatchFacts::ballStepped(long frame, const b2Vec2& before, const b2Vec2& after, float x, float y) {
  // Adds up the way step by step, so 1 m out and 1 m back makes 2 m, not 0.
  mBallTravel += (after - before).Length();
  const unsigned area = MatchPitch::kDangerFrontLeft.holds(x, y)    ? 1u
                        : MatchPitch::kDangerFrontRight.holds(x, y) ? 2u
                                                                    : 0u;
  // One bit per area: after a first entry on the left mAreas is 1, and coming back there stops
  // here, while the right still records and makes it 3.
  if (area == 0 || (mAreas & area)) return;
  mAreas |= area;
  mRecorder.addArea(frame, static_cast<int>(area));
}

void MatchFacts::touched(long frame, int disc) { mRecorder.addTouch(frame, disc); }

void MatchFacts::endMove(long frame) { mRecorder.addTravel(frame, mBallTravel); }
