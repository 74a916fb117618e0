// The referee on the real match screen: goal lines, the kick-off foul, the length of a move,
// turns, restarts, discs left in a goal and the end of the match.
#include <cmath>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "framework/DialogEndGame.h"
#include "match/MatchFixture.h"
#include "match/MatchPitch.h"
#include "match/MatchProbe.h"

namespace {

class RulesTest : public MatchFixture {
 protected:
  /// Starts the match and plays the harmless kick-off, so the next move is an ordinary one.
  void startPastKickOff() {
    startMatch();
    playMove(scenario::kHarmlessKickOff);
    ASSERT_FALSE(probe(mMatch).mIsKickOff);
    ASSERT_EQ(1, mMatch->turn());
  }
  void expectLineUps() {
    for (int i = 0; i < 10; ++i) {
      eng::Vec2 at = bodyAt(probe(mMatch).mPlayerBodies[i]);
      eng::Vec2 start = scenario::startOf(i);
      EXPECT_NEAR(start.x, at.x, 1e-3) << "disc " << i << " x";
      EXPECT_NEAR(start.y, at.y, 1e-3) << "disc " << i << " y";
    }
    eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
    EXPECT_NEAR(600, ball.x, 1e-3);
    EXPECT_NEAR(320, ball.y, 1e-3);
  }
};

// One ball position and the verdict it must get. A null sound means the row makes no check on the
// log; it does not assert silence.
struct LineCase {
  float x;
  bool goal;
  int score1, score2;
  const char* sound;
};

TEST_F(RulesTest, OnlyABallWhollyOverTheLineIsAGoal) {
  // Ball radius 18: the whole ball is over the right line beyond x 1088, the left below 112.
  const LineCase cases[] = {
      {1080, false, 0, 0, nullptr},        {1087.5f, false, 0, 0, nullptr},
      {1088.6f, true, 1, 0, "goal1.mp3"},  {1095, true, 1, 0, "goal1.mp3"},
      {120, false, 0, 0, nullptr},         {112.5f, false, 0, 0, nullptr},
      {111.4f, true, 0, 1, "boo.mp3"},     {105, true, 0, 1, "boo.mp3"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ball at x " << c.x);
    TearDown();
    SetUp();
    startMatch();
    probe(mMatch).mIsKickOff = false;
    placeDisc(0, eng::Vec2(170, 540));  // both keepers out of the goal mouths
    placeDisc(5, eng::Vec2(1030, 540));
    clearLog();
    placeBall(eng::Vec2(c.x, 330));
    runFrames(4);
    EXPECT_EQ(c.goal, probe(mMatch).mIsBallInGoal);
    EXPECT_EQ(c.score1, mMatch->score1());
    EXPECT_EQ(c.score2, mMatch->score2());
    EXPECT_EQ(c.goal, probe(mMatch).mEffectGoal->isVisible()) << "goal banner";
    if (c.sound) {
      EXPECT_TRUE(waitForLog(c.sound)) << "expected a play of " << c.sound;
    }
    if (c.goal) {
      EXPECT_EQ(std::to_string(c.score1) + "|" + std::to_string(c.score2),
                probe(mMatch).mLabelScore1->getString() + "|" + probe(mMatch).mLabelScore2->getString());
    }
  }
}

TEST_F(RulesTest, KickOffShotIntoTheGoalIsAFoulAndTheSameSideKicksOffAgain) {
  startMatch();
  placeDisc(5, eng::Vec2(1030, 540));  // the keeper out of the way
  clearLog();
  flick(scenario::kKeeperDrive);
  runFrames(80);
  EXPECT_TRUE(probe(mMatch).mIsBallInGoal) << "the drive should reach the goal within a second";
  EXPECT_TRUE(probe(mMatch).mEffectFoul->isVisible());
  EXPECT_FALSE(probe(mMatch).mEffectGoal->isVisible());
  EXPECT_TRUE(waitForLog("sound/foul.mp3"));
  runFrames(kMoveFrames - 80);
  EXPECT_EQ(0, mMatch->score1());
  EXPECT_EQ(0, mMatch->score2());
  EXPECT_EQ(0, mMatch->turn()) << "side 1 kicks off again";
  EXPECT_TRUE(probe(mMatch).mIsKickOff);
  EXPECT_FALSE(probe(mMatch).mIsBallInGoal);
  expectLineUps();
  EXPECT_TRUE(controlsOn());
}

TEST_F(RulesTest, AMoveEndsOnTheHundredAndEightiethFrameAfterTheLaunch) {
  startMatch();
  flick(scenario::kHarmlessKickOff);
  ASSERT_FALSE(controlsOn());
  runFrames(kMoveFrames - 1);
  EXPECT_FALSE(controlsOn()) << "frame 179: the move is still on";
  EXPECT_TRUE(probe(mMatch).mIsKickOff);
  runFrames(1);
  EXPECT_TRUE(controlsOn()) << "frame 180: handleAfterDoMove gave the controls to side 2";
  EXPECT_FALSE(probe(mMatch).mIsKickOff);
}

TEST_F(RulesTest, TurnsAlternateBetweenTheSides) {
  startMatch();
  const scenario::Flick moves[] = {scenario::kHarmlessKickOff, {8, {0, 40}}, {2, {0, 40}}, {6, {40, 0}}};
  int expectedTurn = 0;
  for (const scenario::Flick& f : moves) {
    ASSERT_EQ(expectedTurn, mMatch->turn()) << "before the move of disc " << f.disc;
    playMove(f);
    expectedTurn = 1 - expectedTurn;
    EXPECT_EQ(expectedTurn, mMatch->turn()) << "after the move of disc " << f.disc;
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(expectedTurn == 0 ? i <= 4 : i >= 5, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
    }
  }
}

// One goal scored in side 2's move, with the score and the side that must restart.
struct RestartCase {
  const char* name;
  eng::Vec2 ball;  // where the ball is put during side 2's move
  int score1, score2;
  int kickOffTurn;
  const char* sound;
};

TEST_F(RulesTest, AfterAGoalTheConcedingSideKicksOffFromTheLineUps) {
  const RestartCase cases[] = {
      {"into the right goal: side 1 scores, side 2 kicks off", {1095, 330}, 1, 0, 1, "goal1.mp3"},
      {"into the left goal: side 2 scores, side 1 kicks off", {105, 330}, 0, 1, 0, "boo.mp3"},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startPastKickOff();
    flick(8, {0, 40});
    runFrames(30);
    placeBall(c.ball);
    runFrames(kMoveFrames - 30);
    EXPECT_EQ(c.score1, mMatch->score1());
    EXPECT_EQ(c.score2, mMatch->score2());
    EXPECT_EQ(c.kickOffTurn, mMatch->turn());
    EXPECT_TRUE(probe(mMatch).mIsKickOff);
    EXPECT_EQ(2, probe(mMatch).mLastGoal);
    expectLineUps();
    EXPECT_TRUE(waitForLog(c.sound));
    EXPECT_TRUE(waitForLog("whistle.mp3")) << "the restart whistle";
  }
}

// A disc, the place in a goal where it is left, and the x it must be given when the move ends.
struct PutBackCase {
  int disc;
  eng::Vec2 rest;
  float backX;
};

TEST_F(RulesTest, DiscsRestingInAGoalArePutBackOnThePitch) {
  const PutBackCase cases[] = {{5, {1088, 330}, 900}, {0, {112, 330}, 270}, {3, {115, 380}, 270}};
  for (const PutBackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "disc " << c.disc << " at x " << c.rest.x);
    TearDown();
    SetUp();
    startPastKickOff();
    flick(9, {0, 40});
    runFrames(kMoveFrames - 10);
    placeDisc(c.disc, c.rest);
    runFrames(4);  // a world step brings the sprite's place to the rule
    srand48(12345);
    const long r = lrand48();
    srand48(12345);
    runFrames(6);
    ASSERT_TRUE(controlsOn()) << "the move should be over";
    eng::Vec2 at = bodyAt(probe(mMatch).mPlayerBodies[c.disc]);
    EXPECT_NEAR(c.backX, at.x, 1e-3);
    EXPECT_NEAR(static_cast<float>(r % 300 + 200), at.y, 1e-3) << "y from the next lrand48";
    EXPECT_GE(at.y, 200);
    EXPECT_LE(at.y, 499);
  }
}

// Where everything rested at the end of a move of a demo match: disc 2 past the right goal
// line, disc 6 high on the right with the ball against the top board beside it. The draw that
// puts disc 2 back at height 499 would drop it onto disc 6 (kDrawnHeight).
const eng::Vec2 kCrowdedDiscs[10] = {{170, 320},      {241.47f, 470.66f}, {1086.83f, 384.92f}, {978.14f, 498.46f},
                                     {1031.41f, 441.01f}, {742.05f, 446.48f}, {913.45f, 537.77f}, {931.53f, 244.84f},
                                     {682.35f, 489.99f}, {1016.59f, 563.36f}};
const eng::Vec2 kCrowdedBall{935.37f, 589.46f};
constexpr long kDrawnHeight = 499;

/// A seed after which the C library's next number puts a disc back at `height`.
long seedDrawing(long height) {
  for (long seed = 1;; ++seed) {
    srand48(seed);
    if (lrand48() % 300 + 200 == height) return seed;
  }
}

bool insideTheBoards(eng::Vec2 p) { return MatchPitch::insideBoards(p.x, p.y); }

TEST_F(RulesTest, ADiscPutBackWhereAnotherStandsGoesToTheNearestFreeHeightAndTheBallStaysOnThePitch) {
  startPastKickOff();
  flick(9, {0, 40});
  runFrames(kMoveFrames - 10);
  for (int i = 0; i < 10; ++i) placeDisc(i, kCrowdedDiscs[i]);
  placeBall(kCrowdedBall);
  runFrames(4);
  srand48(seedDrawing(kDrawnHeight));
  runFrames(6);
  ASSERT_TRUE(controlsOn()) << "the move should be over";
  const eng::Vec2 back = bodyAt(probe(mMatch).mPlayerBodies[2]);
  EXPECT_NEAR(900, back.x, 1e-3);
  // Disc 6 stands 13 to the right of the column and 39 above the drawn height: the nearest
  // whole-number height where two discs of radius 36 at most touch is 467.
  EXPECT_NEAR(467, back.y, 1e-3) << "the nearest free height to the drawn one";
  for (int i = 0; i < 10; ++i) {
    if (i == 2) continue;
    const eng::Vec2 other = bodyAt(probe(mMatch).mPlayerBodies[i]);
    EXPECT_GE(std::hypot(other.x - back.x, other.y - back.y), 72.0f - 1e-3f) << "disc 2 on disc " << i;
  }
  // The demo's next shot: side 1's disc 4 at full speed into the discs by the top board. With
  // disc 2 dropped onto disc 6 it shot the ball out through the board, to y 1040.
  runFrames(60);
  mMatch->doMove(probe(mMatch).mPlayerBodies[4], b2Vec2(-25.4618931f, 39.3568001f));
  for (int frame = 0; frame < kMoveFrames; ++frame) {
    runFrames(1);
    const eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
    ASSERT_TRUE(insideTheBoards(ball)) << "frame " << frame << ": ball at " << ball.x << ", " << ball.y;
  }
}

struct BallOutCase {
  eng::Vec2 rest, back;
};

TEST_F(RulesTest, ABallThatEndsAMoveOutsideTheBoardsIsPutBackJustInsideThem) {
  const BallOutCase cases[] = {{{935, 1040}, {935, 591}}, {{400, -40}, {400, 49}}};
  for (const BallOutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ball at " << c.rest.x << ", " << c.rest.y);
    TearDown();
    SetUp();
    startPastKickOff();
    flick(9, {0, 40});
    runFrames(kMoveFrames - 10);
    placeBall(c.rest, b2Vec2(0, 5));
    runFrames(10);
    ASSERT_TRUE(controlsOn()) << "the move should be over";
    const eng::Vec2 at = bodyAt(probe(mMatch).mBallBody);
    EXPECT_NEAR(c.back.x, at.x, 1e-3) << "where it went through";
    EXPECT_NEAR(c.back.y, at.y, 1e-3) << "a unit clear of the board";
    EXPECT_EQ(0.0f, probe(mMatch).mBallBody->GetLinearVelocity().Length()) << "at rest";
    EXPECT_EQ(0, mMatch->score1() + mMatch->score2());
  }
}

TEST_F(RulesTest, TheThirdGoalEndsTheMatchAndTheDialogComesTwoSecondsLater) {
  startPastKickOff();
  probe(mMatch).mScore1 = 2;
  flick(8, {0, 40});
  runFrames(30);
  placeBall(eng::Vec2(1095, 330));
  runFrames(kMoveFrames - 31);
  waitForWorker();
  clearLog();
  runFrames(1);
  EXPECT_EQ(3, mMatch->score1());
  EXPECT_EQ(2, mMatch->state()) << "the match is over";
  EXPECT_TRUE(probe(mMatch).mEffectEndMatch->isVisible());
  EXPECT_FALSE(controlsOn());
  eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
  EXPECT_GT(ball.x, 1070) << "no restart: the ball stays in the goal";
  EXPECT_TRUE(application()->mDialogs.empty());

  runFrames(118);
  EXPECT_TRUE(application()->mDialogs.empty()) << "not before 2 s";
  runFrames(2);
  ASSERT_EQ(1u, application()->mDialogs.size());
  auto* dialog = dynamic_cast<DialogEndGame*>(application()->mDialogs.back());
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(2, dialog->mKind);
  waitForWorker();
  EXPECT_EQ(1u, linesWith("whistle.mp3").size()) << "only the end whistle";
  EXPECT_EQ(mMatch, BasePlayScreen::getIntance()) << "the dialog reads the match through it";
}

// The rule is chosen by who moved last and where the ball is, and the mover is the side that is
// not in turn. With turn 1 side 1 has moved, so a ball at x 200 lies before the mover's own goal.
struct SlowCase {
  const char* name;
  eng::Vec2 ball;
  int turn;       // the side to move next (the other one just moved)
  int moveCount;  // moves since the last goal
  std::vector<std::string> sounds;  // one of these plays (Vietnamese commentary rows)
};

TEST_F(RulesTest, SlowBallsInFrontOfAGoalStopAndTheCrowdReacts) {
  const SlowCase cases[] = {
      {"side 1 moved, ball before its own goal", {200, 440}, 1, 2, {"sound/swith_false.mp3"}},
      {"side 2 moved, ball before its own goal", {1000, 250}, 0, 2, {"sound/swith_false.mp3"}},
      {"side 2 moved, ball before side 1's goal", {200, 440}, 0, 2,
       {"sound/danger 2.mp3", "sound/not_goal.mp3", "sound/shot_sleazy3.mp3"}},
      {"side 1 moved, ball before side 2's goal", {1000, 250}, 1, 2,
       {"sound/not_goal.mp3", "sound/shot_sleazy2.mp3", "sound/shot_sleazy3.mp3"}},
      {"sixth move since the goal, midfield", {600, 500}, 1, 6,
       {"sound/not_succes.mp3", "sound/shot_many.mp3", "sound/mentality.mp3"}},
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Res::initRes(0);
    startPastKickOff();
    probe(mMatch).mTurn = c.turn;
    probe(mMatch).mCountMove = c.moveCount;
    waitForWorker();
    clearLog();
    placeBall(c.ball, b2Vec2(1.2f, 0));
    runFrames(2);
    EXPECT_FLOAT_EQ(0.0f, probe(mMatch).mBallBody->GetLinearVelocity().Length()) << "the ball stops at once";
    waitForWorker();
    const auto plays = linesWith("audio play");
    ASSERT_EQ(1u, plays.size()) << "one commentary";
    bool known = false;
    for (const std::string& sound : c.sounds) known = known || plays[0].find(sound) != std::string::npos;
    EXPECT_TRUE(known) << plays[0];
    Res::initRes(1);
  }
}

// A ball that is given its speed again and again, with the number of commentaries this may cause.
struct HeldBallCase {
  const char* name;
  eng::Vec2 ball;
  float speed;    // m/s, given back to the ball before every frame, as a disc holding it would
  int turn;       // the side to move next
  int moveCount;  // moves since the last goal
  size_t plays;   // commentary plays in the second it is held
};

TEST_F(RulesTest, ASlowBallRuleSoundsOncePerMoveAndNotForAResidueOfTheSolver) {
  const HeldBallCase cases[] = {
      {"residue of a ball lying against a disc, before the right goal", {1000, 250}, 2e-6f, 1, 2, 0},
      {"residue before the left goal", {200, 440}, 2e-6f, 0, 2, 0},
      {"residue in midfield on the sixth move", {600, 500}, 2e-6f, 1, 6, 0},
      {"a slow ball held before the right goal", {1000, 250}, 1.2f, 1, 2, 1},
      {"a slow ball held before the left goal", {200, 440}, 0.3f, 0, 2, 1},
      {"a slow ball held in midfield on the sixth move", {600, 500}, 1.2f, 1, 6, 1},
  };
  for (const HeldBallCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Res::initRes(0);  // the commentary rows exist only in the Vietnamese table
    startPastKickOff();
    probe(mMatch).mTurn = c.turn;
    probe(mMatch).mCountMove = c.moveCount;
    waitForWorker();
    clearLog();
    for (int frame = 0; frame < 60; ++frame) {
      placeBall(c.ball, b2Vec2(c.speed, 0));
      runFrames(1);
      waitForWorker();
    }
    EXPECT_EQ(c.plays, linesWith("audio play").size()) << "commentary plays in 30 world steps";
    if (c.plays > 0) {
      EXPECT_FLOAT_EQ(0.0f, probe(mMatch).mBallBody->GetLinearVelocity().Length()) << "the rule still stops the ball";
    }
    Res::initRes(1);
  }
}

// The limit of one commentary belongs to a move, so a second launch must allow another. Side 2's
// disc 8 moves first and side 1's disc 2 next, in the order of turns.
TEST_F(RulesTest, ASlowBallRuleSoundsAgainInTheNextMove) {
  Res::initRes(0);
  startPastKickOff();
  const eng::Vec2 beforeRightGoal(1000, 250);
  for (int move = 0; move < 2; ++move) {
    SCOPED_TRACE(testing::Message() << "move " << move);
    flick(move == 0 ? 8 : 2, {0, 40});
    // The launch has sounds of its own; they are played and cleared away here so that the count
    // below holds only the commentary.
    runFrames(2);
    waitForWorker();
    clearLog();
    for (int frame = 0; frame < 20; ++frame) {
      placeBall(beforeRightGoal, b2Vec2(1.2f, 0));
      runFrames(1);
      waitForWorker();
    }
    EXPECT_EQ(1u, linesWith("audio play").size());
    // A full move's length on top of the 22 frames already run, so the controls are back before
    // the next flick.
    runFrames(kMoveFrames);
  }
  Res::initRes(1);
}

// A disc's speed and spin at the start, and whether the spin has to survive.
struct SpinCase {
  const char* name;
  b2Vec2 velocity;  // m/s
  float spin;       // rad/s
  bool turning;     // still turning after a frame
};

TEST_F(RulesTest, ADiscThatStopsMovingStopsTurning) {
  const SpinCase cases[] = {
      {"spinning on the spot", {0, 0}, 8, false},
      {"slowing down while turning", {0.8f, 0}, -5, false},
      {"still running fast", {10, 0}, 5, true},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startMatch();
    placeDisc(3, eng::Vec2(600, 520));  // open pitch above the ball
    probe(mMatch).mPlayerBodies[3]->SetLinearVelocity(c.velocity);
    probe(mMatch).mPlayerBodies[3]->SetAngularVelocity(c.spin);
    runFrames(2);
    const float w = probe(mMatch).mPlayerBodies[3]->GetAngularVelocity();
    if (c.turning) {
      EXPECT_NEAR(c.spin, w, 1e-3) << "a moving disc keeps its spin";
    } else {
      EXPECT_EQ(0.0f, w);
      const float rotation = probe(mMatch).mPlayers[3]->getRotation();
      runFrames(30);
      EXPECT_EQ(rotation, probe(mMatch).mPlayers[3]->getRotation()) << "the picture stops turning too";
    }
  }
}

TEST_F(RulesTest, AfterARealMoveNoRestingDiscIsTurning) {
  startMatch();
  flick(0, {-150, 10});  // the keeper's drive through the middle knocks discs about
  runFrames(kMoveFrames);
  for (int i = 0; i < 10; ++i) {
    const b2Body* disc = probe(mMatch).mPlayerBodies[i];
    if (disc->GetLinearVelocity().Length() > 0.0f) continue;
    EXPECT_EQ(0.0f, disc->GetAngularVelocity()) << "disc " << i << " rests but turns";
  }
}

TEST_F(RulesTest, FullTimeKeepsItsTwoSecondsWhenTheThirdGoalComesLateInTheMove) {
  startPastKickOff();
  probe(mMatch).mScore1 = 2;
  flick(8, {0, 40});
  runFrames(150);
  placeBall(eng::Vec2(1095, 330));  // the goal 1 s before the end of the move
  runFrames(2);
  ASSERT_TRUE(probe(mMatch).mEffectGoal->isVisible());
  runFrames(kMoveFrames - 152);
  ASSERT_EQ(2, mMatch->state()) << "the move ended with the third goal";
  ASSERT_TRUE(probe(mMatch).mEffectEndMatch->isVisible());

  runFrames(70);  // the goal banner's 1.5 s are over
  EXPECT_FALSE(probe(mMatch).mEffectGoal->isVisible()) << "the goal banner keeps its own time";
  EXPECT_TRUE(probe(mMatch).mEffectEndMatch->isVisible()) << "FULL TIME taken down by the goal banner's end";
  EXPECT_NE(nullptr, application()->getChildByTag(ApplicationManager::kDimCoverTag)) << "FULL TIME's cover";
  runFrames(48);
  EXPECT_TRUE(probe(mMatch).mEffectEndMatch->isVisible()) << "just before its 2 s";
  runFrames(3);
  EXPECT_FALSE(probe(mMatch).mEffectEndMatch->isVisible()) << "after its 2 s";
  EXPECT_EQ(1u, application()->mDialogs.size()) << "the end-of-match dialog";
}

/// The goal line on windows of other shapes (the ball's picture is corrected for the
/// window's aspect) and with the ball showing a frame of its rolling animation.
struct GoalLineSetting {
  int width, height;
  bool rollingFrame;
};
void PrintTo(const GoalLineSetting& s, std::ostream* os) {
  *os << s.width << "x" << s.height << (s.rollingFrame ? " rolling frame" : " still picture");
}

class GoalLineTest : public RulesTest, public testing::WithParamInterface<GoalLineSetting> {
 protected:
  // The window size has to be set before the base SetUp runs. The loop's own SetUp calls also come
  // through this override, so each row gets the window of its parameter.
  void SetUp() override {
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    RulesTest::SetUp();
  }
};

// A ball position with its speed, and what may follow from it: a goal, or simply being left to
// roll.
struct GoalLineCase {
  const char* name;
  float x;
  float vx;          // m/s
  bool alreadyIn;    // the ball crossed a line earlier in the move
  bool goal;         // a goal is given
  bool keepsMoving;  // (in a goal) the ball is not stopped as deep inside
};

TEST_P(GoalLineTest, TheBallIsMeasuredByItsBody) {
  // Ball radius 18 (its circle in the shape file): wholly over the right line beyond x 1088,
  // the left below 112; deep inside the right goal once its centre is past 1134 - 36 = 1098.
  const GoalLineCase cases[] = {
      {"right, still touching the line", 1087.5f, 0, false, false, false},
      {"right, wholly over", 1088.6f, 0, false, true, false},
      {"left, still touching the line", 112.5f, 0, false, false, false},
      {"left, wholly over", 111.4f, 0, false, true, false},
      {"left, a slow ball the slow-ball rule stops over the line", 111.0f, -0.3f, false, true, false},
      {"in the right goal, short of deep inside after a step", 1094.0f, 2.0f, true, false, true},
  };
  for (const GoalLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startMatch();
    probe(mMatch).mIsKickOff = false;
    probe(mMatch).mIsBallInGoal = c.alreadyIn;
    placeDisc(0, eng::Vec2(170, 540));  // both keepers out of the goal mouths
    placeDisc(5, eng::Vec2(1030, 540));
    if (GetParam().rollingFrame) probe(mMatch).mBall->setSpriteFrame(probe(mMatch).mBallFrames[0]);  // as rolling leaves it
    placeBall(eng::Vec2(c.x, 330), b2Vec2(c.vx, 0));
    runFrames(c.keepsMoving ? 2 : 6);
    EXPECT_EQ(c.goal, mMatch->score1() + mMatch->score2() == 1) << "score " << mMatch->score1() << ":" << mMatch->score2();
    if (c.keepsMoving) {
      EXPECT_GT(probe(mMatch).mBallBody->GetLinearVelocity().Length(), 1.0f) << "stopped as deep inside";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, GoalLineTest,
                         testing::Values(GoalLineSetting{1200, 720, false}, GoalLineSetting{1200, 720, true},
                                         GoalLineSetting{2400, 720, false}, GoalLineSetting{2400, 720, true},
                                         GoalLineSetting{1200, 1440, false}),
                         [](const testing::TestParamInfo<GoalLineSetting>& setting) {
                           return std::to_string(setting.param.width) + "x" + std::to_string(setting.param.height) +
                                  (setting.param.rollingFrame ? "_rolling_frame" : "_still_picture");
                         });

}  // namespace
