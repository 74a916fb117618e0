// Aiming and shooting on the real match screen: launch velocities, the aiming aids, which
// discs a touch may pick, and one finger at a time.
#include <cmath>

#include "engine/DrawNode.h"
#include "engine/NineSliceSprite.h"
#include "framework/DialogPauseGame.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"

namespace {

// Plays touches on a running match and checks what the aiming state, the discs' bodies and the
// turn make of them. Within a test, startMatch comes first; then down picks a disc, move drags the
// aim and up launches it or drops it, while probe(mMatch) reads the screen's inner state after
// each step. Discs 0 to 4 belong to side 1, which moves while turn() is 0, and discs 5 to 9 to
// side 2, which moves at 1. The expected speeds follow one rule: 10/32 m/s per pixel of drag,
// against the drag's direction, with the length held at 150 pixels.
struct LaunchCase {
  const char* name;
  int disc;
  eng::Vec2 drag;   // release point minus the disc's centre
  b2Vec2 velocity;  // m/s the disc must be given
};

class ShootingTest : public MatchFixture {};

TEST_F(ShootingTest, ReleaseGivesTheDiscTheLaunchVelocity) {
  // A drag of 300 would give 93.75 m/s and is cut to 46.875, so each component is about 212.1
  // pixels going in and 33.1 m/s coming out. The cap shortens the vector and keeps its direction.
  const double diagonal = 300.0 / std::sqrt(2.0);
  const double capComponent = 46.875 / std::sqrt(2.0);
  const LaunchCase cases[] = {
      {"drag 80 left from disc 2", 2, {-80, 0}, {25.0f, 0.0f}},
      {"drag 300 at 45 degrees", 2, {static_cast<float>(diagonal), static_cast<float>(diagonal)},
       {static_cast<float>(-capComponent), static_cast<float>(-capComponent)}},
      {"drag 150 down: exactly the cap", 3, {0, -150}, {0.0f, 46.875f}},
      {"drag 40 up and right", 4, {30, 40}, {-9.375f, -12.5f}},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All the cases share one test body, so the fixture is taken down and built again by hand;
    // otherwise the second case would start on side 2's turn with discs still rolling.
    TearDown();
    SetUp();
    startMatch();
    // Looked up after startMatch, since each case has a new match and a body from the case before
    // would belong to the old one.
    b2Body* body = probe(mMatch).mPlayerBodies[c.disc];
    flick(c.disc, c.drag);
    b2Vec2 v = body->GetLinearVelocity();
    EXPECT_NEAR(c.velocity.x, v.x, 1e-3) << "expected vx " << c.velocity.x << ", got " << v.x;
    EXPECT_NEAR(c.velocity.y, v.y, 1e-3) << "expected vy " << c.velocity.y << ", got " << v.y;
    EXPECT_EQ(1, mMatch->turn()) << "the launch hands the turn over at once";
    EXPECT_FALSE(controlsOn()) << "controls are off while the discs roll";
  }
}

TEST_F(ShootingTest, CappedSpeedIsTheSameInEveryDirection) {
  startMatch();
  // The start point is set by hand because no finger goes down here: handleForce is called
  // directly and measures the drag from mStartPos.
  probe(mMatch).mStartPos = eng::Vec2(600, 300);
  for (float degrees : {0.0f, 45.0f, 100.0f, 200.0f, 333.0f}) {
    const float a = degrees * 3.14159265f / 180.0f;
    // Each drag is 300 pixels long, twice what the cap allows, so the length must come out at
    // 46.875 whatever the angle. Capping x and y separately would let the 45 degree drag through
    // at about 66.3.
    b2Vec2 force = mMatch->handleForce(eng::Vec2(600 + 300 * std::cos(a), 300 + 300 * std::sin(a)));
    EXPECT_NEAR(46.875, force.Length(), 1e-3) << "drag of 300 at " << degrees << " degrees";
  }
}

TEST_F(ShootingTest, AimingShowsCircleAndArrowAndAFingerBackInsideHidesOnlyTheCircle) {
  startMatch();
  const eng::Vec2 centre = scenario::startOf(4);
  down(centre);
  ASSERT_EQ(4, probe(mMatch).mSelectedIndex);
  move(eng::Vec2(centre.x - 90, centre.y + 20));  // drag (-90, 20): a shot to the right, a bit down

  // The drag is about 92.2 pixels long, which gives a circle scale of about 2.43 and an arrow
  // about 92.2 wide.
  const float drag = std::sqrt(90.0f * 90.0f + 20.0f * 20.0f);
  EXPECT_TRUE(probe(mMatch).mPowerDot->isVisible());
  EXPECT_NEAR(drag / 38.0f, probe(mMatch).mPowerDot->getScaleX(), 1e-3) << "circle scale = drag / half disc width";
  EXPECT_TRUE(probe(mMatch).mArrow->isVisible());
  EXPECT_NEAR(drag, probe(mMatch).mArrow->getContentSize().width, 1e-2) << "the arrow stretches to the drag";
  EXPECT_FLOAT_EQ(26.0f, probe(mMatch).mArrow->getContentSize().height);
  // The arguments are the launch's x and then its y, so the angle is measured from the upward
  // axis, clockwise. Here that is about 102.53 degrees; turning it into degrees with 3.14 and
  // taking off 90 gives about 12.58. With an exact pi it would be 12.53, well outside the
  // tolerance of 1e-3, so the rounded constant is part of what is checked.
  const double a = std::atan2(90.0 * 10 / 32, -20.0 * 10 / 32);
  EXPECT_NEAR(a * 180.0 / 3.14 - 90.0, probe(mMatch).mArrow->getRotation(), 1e-3) << "the arrow's angle uses 3.14";
  EXPECT_EQ(centre.x, probe(mMatch).mArrow->getPositionX());

  const float before = probe(mMatch).mArrow->getRotation();
  move(eng::Vec2(centre.x + 10, centre.y + 10));  // back inside the picture
  EXPECT_FALSE(probe(mMatch).mPowerDot->isVisible());
  EXPECT_TRUE(probe(mMatch).mArrow->isVisible()) << "the arrow keeps its last direction";
  EXPECT_EQ(before, probe(mMatch).mArrow->getRotation());
}

TEST_F(ShootingTest, ReleaseInsideTheDiscMakesNoMoveAndBringsTheMarkersBack) {
  startMatch();
  const eng::Vec2 centre = scenario::startOf(3);
  down(centre);
  // While disc 3 is held, its marker alone stays lit among side 1's five.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(i == 3, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
  move(eng::Vec2(centre.x - 100, centre.y));
  // The finger first goes 100 pixels out, so there is a real aim to drop, and then lifts 20 right
  // and 20 below the centre, still inside the disc's picture.
  up(eng::Vec2(centre.x + 20, centre.y - 20));
  EXPECT_EQ(0, mMatch->turn());
  EXPECT_FLOAT_EQ(0.0f, probe(mMatch).mPlayerBodies[3]->GetLinearVelocity().Length());
  // With the move not made it is still side 1's turn, so markers 0 to 4 are lit again and side 2's
  // stay dark.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(i <= 4, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
  EXPECT_FALSE(probe(mMatch).mPowerDot->isVisible());
  EXPECT_FALSE(probe(mMatch).mArrow->isVisible());
}

TEST_F(ShootingTest, OnlyTheSideToMoveCanPickAndTheLowerIndexWins) {
  startMatch();
  down(scenario::startOf(7));
  EXPECT_EQ(-1, probe(mMatch).mSelectedIndex) << "side 2's disc during side 1's turn";
  up(scenario::startOf(7));

  // Disc 1 goes 30 pixels to the right of disc 0, so the touch at 15 lies equally far from both
  // centres and distance cannot decide between them.
  placeDisc(1, eng::Vec2(scenario::startOf(0).x + 30, scenario::startOf(0).y));  // overlapping discs 0 and 1
  down(eng::Vec2(scenario::startOf(0).x + 15, scenario::startOf(0).y));
  EXPECT_EQ(0, probe(mMatch).mSelectedIndex) << "both contain the point: the lower index";
  up(eng::Vec2(scenario::startOf(0).x + 15, scenario::startOf(0).y));
  // Disc 1 goes back to its place so that the kick-off below runs from the normal line-up.
  placeDisc(1, scenario::startOf(1));

  playMove(scenario::kHarmlessKickOff);
  ASSERT_EQ(1, mMatch->turn());
  down(scenario::startOf(2));
  EXPECT_EQ(-1, probe(mMatch).mSelectedIndex) << "side 1's disc during side 2's turn";
  up(scenario::startOf(2));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(i >= 5, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
  down(scenario::startOf(8));
  EXPECT_EQ(8, probe(mMatch).mSelectedIndex);
}

TEST_F(ShootingTest, ASecondFingerWhileAimingIsIgnored) {
  startMatch();
  const eng::Vec2 disc0 = scenario::startOf(0);
  const eng::Vec2 disc3 = scenario::startOf(3);
  // The last argument is the finger's id: 0 aims throughout, while 1 tries to pick and shoot
  // another disc of the same side.
  down(disc0, 0);
  move(eng::Vec2(disc0.x - 80, disc0.y), 0);
  down(disc3, 1);
  EXPECT_EQ(0, probe(mMatch).mSelectedIndex) << "the second finger must not take the selection";
  move(eng::Vec2(disc3.x - 150, disc3.y + 40), 1);
  up(eng::Vec2(disc3.x - 150, disc3.y + 40), 1);
  EXPECT_EQ(0, mMatch->turn()) << "the second finger's release made a move";
  EXPECT_FLOAT_EQ(0.0f, probe(mMatch).mPlayerBodies[3]->GetLinearVelocity().Length());
  EXPECT_TRUE(probe(mMatch).mPowerDot->isVisible()) << "the aim of the first finger is still shown";

  // The first finger's drag of 80 to the left must come through untouched: 80 * 10/32 = 25 m/s to
  // the right.
  up(eng::Vec2(disc0.x - 80, disc0.y), 0);
  EXPECT_EQ(1, mMatch->turn());
  EXPECT_NEAR(25.0f, probe(mMatch).mPlayerBodies[0]->GetLinearVelocity().x, 1e-3);

  // Once the first finger is up, a new finger aims again (after the move).
  runFrames(kMoveFrames);
  down(scenario::startOf(5), 3);
  EXPECT_EQ(5, probe(mMatch).mSelectedIndex);
}

struct AimUnderDialogCase {
  const char* name;
  int side;                  // 0: side 1 aims, 1: side 2 aims (two players on one device)
  bool byBackButton;         // a second finger taps the back button; else the back key
};

TEST_F(ShootingTest, ADialogOpenedMidAimTakesTheAimingAidsAwayAndGivesTheMarkersBack) {
  const AimUnderDialogCase cases[] = {
      {"side 1, back key", 0, false},
      {"side 1, back button", 0, true},
      {"side 2, back key", 1, false},
  };
  for (const AimUnderDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startMatch();
    if (c.side == 1) playMove(scenario::kHarmlessKickOff);
    const int disc = c.side == 0 ? 3 : 8;
    // Read from the disc itself and not from startOf, because in the side 2 case a move has
    // already been played and may have shifted it.
    const eng::Vec2 centre = probe(mMatch).mPlayers[disc]->getPosition();
    const eng::Vec2 aim(centre.x - 100, centre.y + 30);
    down(centre);
    move(aim);
    ASSERT_TRUE(probe(mMatch).mArrow->isVisible());
    if (c.byBackButton) {
      // Finger 0 is still down on its aim, so the back button has to answer to finger 1 although a
      // second finger cannot pick a disc.
      down(eng::Vec2(50, 670), 1);
      up(eng::Vec2(50, 670), 1);
    } else {
      backKey();
    }
    ASSERT_EQ(1u, application()->mDialogs.size()) << "the pause dialog";
    EXPECT_FALSE(probe(mMatch).mPowerDot->isVisible());
    EXPECT_FALSE(probe(mMatch).mArrow->isVisible());
    // With the selection back at -1, the aiming finger's later release has no disc to launch.
    EXPECT_EQ(-1, probe(mMatch).mSelectedIndex);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(c.side == 0 ? i <= 4 : i >= 5, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
    }

    runFrames(40);  // the dialog's pop-in
    auto* dialog = dynamic_cast<DialogPauseGame*>(application()->mDialogs.back());
    ASSERT_NE(nullptr, dialog);
    dialog->btNoClick();
    // This release lies more than 100 pixels from the disc and would be a full shot if the aim had
    // outlived the dialog.
    up(aim);  // the finger that was aiming lifts after the dialog has gone
    EXPECT_EQ(c.side, mMatch->turn()) << "the dropped aim made no move";
    EXPECT_FLOAT_EQ(0.0f, probe(mMatch).mPlayerBodies[disc]->GetLinearVelocity().Length());
    EXPECT_FALSE(probe(mMatch).mArrow->isVisible());
    down(centre, 2);
    EXPECT_EQ(disc, probe(mMatch).mSelectedIndex) << "a new touch aims again";
  }
}

}  // namespace
