// The pitch as the match builds it: goals only between the posts, no way out, flicks that feel right.
#include "physics/PitchWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "match/MatchPitch.h"

namespace {

// The goal lines are 940 canvas units apart. The tests aim and judge in canvas units, while speeds
// are given in metres per second.
constexpr float kLeftLine = 130.0f;   // canvas x of the goal lines
constexpr float kRightLine = 1070.0f;
// 1500 canvas units per second at 32 units per metre make 46.875 m/s.
constexpr float kFullSpeed = 1500.0f / 32.0f;  // m/s, the launch cap
// An upper limit for each run, long enough for bounces to play out as well as the first flight.
constexpr int kTenSeconds = 600;               // steps of 1/60 s
const b2Vec2 kKickOffSpot(600, 320);

enum class Goal { None, Left, Right };

const char* goalName(Goal goal) {
  return goal == Goal::Left ? "left" : goal == Goal::Right ? "right" : "none";
}

// The space a body can be in: the field plus the insides of the two goal frames, as the
// match's rules know it (canvas units). The shots below tie it to the shape file's boards.
bool insideEnclosure(b2Vec2 p) { return MatchPitch::insideBoards(p.x, p.y); }

struct BallShot {
  const char* name;
  b2Vec2 from;     // canvas
  b2Vec2 towards;  // canvas point aimed at
  float speed;     // m/s
  Goal crosses;    // the line the whole ball must end up beyond, if any
};

// Judges by the furthest x the ball reached during the run, not by where it rests, since it may
// bounce back out of the goal. The misses aim at posts, at boards and along the goal lines, where
// a gap or a tunnelling ball would show as a goal.
TEST(PitchPhysics, BallCrossesAGoalLineOnlyBetweenThePosts) {
  const BallShot shots[] = {
      {"middle of the left mouth", {400, 330}, {130, 330}, 20, Goal::Left},
      {"middle of the right mouth", {800, 330}, {1070, 330}, 20, Goal::Right},
      {"left mouth at full speed from the spot", kKickOffSpot, {130, 330}, kFullSpeed, Goal::Left},
      {"right mouth at an angle", {800, 150}, {1070, 390}, 25, Goal::Right},
      {"left post, straight", {400, 226}, {130, 226}, 25, Goal::None},
      {"right post, straight", {800, 434}, {1070, 434}, 25, Goal::None},
      {"left post from below at an angle", {300, 100}, {130, 230}, 25, Goal::None},
      {"right post from above at an angle", {900, 560}, {1070, 430}, kFullSpeed, Goal::None},
      {"left end board below the mouth", {400, 150}, {130, 150}, 25, Goal::None},
      {"left end board above the mouth", {400, 520}, {130, 520}, kFullSpeed, Goal::None},
      {"right end board below the mouth", {800, 100}, {1070, 100}, kFullSpeed, Goal::None},
      {"right end board above the mouth", {800, 480}, {1070, 480}, 25, Goal::None},
      {"up along the left goal line", {148, 100}, {148, 600}, 25, Goal::None},
      {"down along the right goal line", {1052, 560}, {1052, 40}, 25, Goal::None},
  };
  for (const BallShot& shot : shots) {
    SCOPED_TRACE(shot.name);
    // A new pitch for each shot, without discs, so nothing but the boards and posts can turn the
    // ball.
    PitchWorld pitch({}, shot.from);
    ASSERT_TRUE(pitch.ready());
    float r = PitchWorld::radiusOf(pitch.ball());
    PitchWorld::shoot(pitch.ball(), shot.towards, shot.speed);
    float minX = shot.from.x, maxX = shot.from.x;
    for (int i = 0; i < kTenSeconds; ++i) {
      pitch.step();
      b2Vec2 p = PitchWorld::canvasPosition(pitch.ball());
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
    // The whole ball must be past the line, so the centre has to be beyond it by more than the
    // radius. For a radius of 18 that means x below 112 or above 1088. Touching the line is not
    // enough.
    Goal crossed = minX < kLeftLine - r ? Goal::Left : maxX > kRightLine + r ? Goal::Right : Goal::None;
    EXPECT_STREQ(goalName(shot.crosses), goalName(crossed))
        << "ball centre went from x " << minX << " to x " << maxX << "; a goal needs x < "
        << kLeftLine - r << " or x > " << kRightLine + r;
    std::printf("  shot %-40s ball x %.1f .. %.1f\n", shot.name, minX, maxX);
  }
}

// Unlike a shot, this gives a direction in place of a target, so the full circle can be swept.
struct FastBody {
  const char* name;
  bool disc;       // a disc (bullet) instead of the ball
  b2Vec2 from;     // canvas
  float degrees;   // direction, 0 along +x, counter-clockwise
  float speed;     // m/s
};

// Twelve directions for the ball and twelve for a disc, plus three faster balls, make 27 runs.
// Speed is what is tested here: a body covering much ground in a step could pass through a wall
// between two steps.
TEST(PitchPhysics, FastBodiesNeverLeaveThePitch) {
  std::vector<FastBody> cases;
  for (int degrees = 0; degrees < 360; degrees += 30) {
    cases.push_back({"ball at full speed from the spot", false, kKickOffSpot, float(degrees), kFullSpeed});
    // The extra 15 degrees put the disc's directions between the ball's, at 15, 45 and so on up to
    // 345.
    cases.push_back({"disc at full speed", true, {400, 200}, float(degrees) + 15, kFullSpeed});
  }
  // About the fastest a square hit from a full-power disc can make the ball.
  cases.push_back({"ball as fast as a disc can hit it, into a corner", false, {300, 200}, 225, 66});
  cases.push_back({"ball as fast as a disc can hit it, into the post", false, {600, 230}, 180, 66});
  cases.push_back({"ball as fast as a disc can hit it, across", false, {900, 320}, 100, 66});
  for (const FastBody& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(c.degrees)) + " degrees");
    std::vector<b2Vec2> discs;
    if (c.disc) discs.push_back(c.from);
    // When the disc is the one being thrown, the ball still has to stand somewhere and takes the
    // kick-off spot.
    PitchWorld pitch(discs, c.disc ? kKickOffSpot : c.from);
    ASSERT_TRUE(pitch.ready());
    b2Body* body = c.disc ? pitch.disc(0) : pitch.ball();
    float a = c.degrees * b2_pi / 180.0f;
    // Sets the velocity outright, so the speed does not depend on mass. 225 degrees at 66 m/s
    // gives about -46.7 m/s on both axes.
    body->SetLinearVelocity(c.speed * b2Vec2(std::cos(a), std::sin(a)));
    for (int i = 0; i < kTenSeconds; ++i) {
      pitch.step();
      b2Vec2 p = PitchWorld::canvasPosition(body);
      // Checked after every step, so a body that slips out and returns is caught too. The first
      // escape ends the run, which keeps it to one failure for each case.
      if (!insideEnclosure(p)) {
        ADD_FAILURE() << "left the pitch after " << i + 1 << " steps, at (" << p.x << ", " << p.y << ")";
        break;
      }
    }
  }
}

// The board is measured along the axis, which makes it negative when the axis points to the left:
// the line at x 130 becomes -130. This lets one comparison serve all directions.
struct Flick {
  const char* name;
  b2Vec2 disc;   // canvas
  b2Vec2 ball;   // canvas
  b2Vec2 axis;   // unit direction of the shot
  float board;   // coordinate along the axis of the boards the ball should reach
};

// Here the disc is launched and has to pass its speed on to the ball, which stands 90 units ahead
// on the same line.
TEST(PitchPhysics, FullPowerFlickSendsTheBallTheLengthOfThePitchAndBack) {
  const Flick flicks[] = {
      {"towards the right end boards", {250, 200}, {340, 200}, {1, 0}, 1070},
      {"towards the left end boards", {950, 480}, {860, 480}, {-1, 0}, -130},
      {"across towards the top board", {700, 80}, {700, 170}, {0, 1}, 610},
  };
  for (const Flick& f : flicks) {
    SCOPED_TRACE(f.name);
    PitchWorld pitch({f.disc}, f.ball);
    ASSERT_TRUE(pitch.ready());
    float r = PitchWorld::radiusOf(pitch.ball());
    pitch.disc(0)->SetLinearVelocity(kFullSpeed * f.axis);
    // Positions are projected on the axis, so growing means getting closer to the boards. For the
    // second flick the start is -860 and the board -130, a way of 730 units less the ball's
    // radius.
    float start = b2Dot(f.ball, f.axis), reach = start, path = 0, topSpeed = 0;
    float rebound = 0;  // fastest speed back from the boards, m/s
    b2Vec2 last = f.ball;
    for (int i = 0; i < kTenSeconds; ++i) {
      pitch.step();
      b2Vec2 p = PitchWorld::canvasPosition(pitch.ball());
      reach = std::max(reach, b2Dot(p, f.axis));
      path += (p - last).Length();
      last = p;
      b2Vec2 v = pitch.ball()->GetLinearVelocity();
      topSpeed = std::max(topSpeed, v.Length());
      // The sign is turned so that only motion away from the boards counts. Starting from 0, it
      // stays there if the ball does not come back.
      rebound = std::max(rebound, -b2Dot(v, f.axis));
    }
    // The centre can get no closer than one radius, and two units of slack allow for the step at
    // which contact happens. With a radius of 18 the first flick has to reach 1050.
    EXPECT_GE(reach, f.board - r - 2) << "the ball should reach the boards " << f.board - start - r
                                       << " units away; it went " << reach - start;
    // The disc follows the ball and may meet it again, so the bounce shows in the speed back.
    EXPECT_GE(rebound, 10.0f) << "the ball should bounce back off the boards, not die on them";
    std::printf("  flick %-30s ball top speed %.1f m/s, reached %.0f units, bounced back at %.1f m/s,"
                " path %.0f, rests %.0f from the boards\n",
                f.name, topSpeed, reach - start, rebound, path, f.board - b2Dot(last, f.axis));
  }
}

// Bounds the distance from both sides, so neither too much nor too little friction passes. The
// ball at the kick-off spot is off both paths.
TEST(PitchPhysics, GentleFlickStopsWithinAFewDiscWidths) {
  struct Gentle { const char* name; b2Vec2 from; b2Vec2 direction; };
  const Gentle flicks[] = {{"along the pitch", {300, 480}, {1, 0}},
                           {"diagonally", {800, 450}, {1, -1}}};
  const float speed = 20.0f * 10.0f / 32.0f;  // a 20-unit drag: 6.25 m/s
  for (const Gentle& g : flicks) {
    SCOPED_TRACE(g.name);
    PitchWorld pitch({g.from}, kKickOffSpot);
    ASSERT_TRUE(pitch.ready());
    b2Body* disc = pitch.disc(0);
    float width = 2.0f * PitchWorld::radiusOf(disc);
    b2Vec2 direction = g.direction;
    // The diagonal has length 1.41; left as it is, that flick would start at about 8.8 m/s in
    // place of 6.25.
    direction.Normalize();
    disc->SetLinearVelocity(speed * direction);
    int steps = 0;
    // Ends at rest or at the step limit, whichever comes first. Reaching the limit is reported
    // below as still moving.
    while (steps < kTenSeconds && disc->GetLinearVelocity().Length() > 0.01f) {
      pitch.step();
      ++steps;
    }
    // The straight distance from start to rest in canvas units, the same unit as the width. A
    // rebound would make it shorter than the path.
    float travelled = (PitchWorld::canvasPosition(disc) - g.from).Length();
    EXPECT_LE(travelled, 4.0f * width) << "disc width " << width;
    EXPECT_GE(travelled, 0.5f * width) << "a gentle flick should still move the disc";
    EXPECT_LT(steps, kTenSeconds) << "still moving after 10 s";
    std::printf("  gentle %-20s travelled %.0f units (%.2f disc widths), at rest after %.2f s\n", g.name,
                travelled, travelled / width, static_cast<float>(steps) / 60.0f);
  }
}

}  // namespace
