// The quick match against the computer, in the real game headless: the computer's turn on
// the live pitch, its kick-off, its fallback push, and the turn flow around it.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/GameTestFixture.h"
#include "common/Waiting.h"
#include "computer/HeadlessMatch.h"
#include "computer/SearchScenarios.h"
#include "engine/HostBridge.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/BaseLayer.h"
#include "match/MatchProbe.h"
#include "match/PlayWithComScreen.h"

namespace {

using Pitch = ComputerSearch::Pitch;

// Shared steps for the tests of a quick match in the running game. A test starts a match, sets the
// bodies and turn flags through the probe, then lets the computer search with simmulateBegin and
// either launches by hand with shootNow or lets the clock run to the shot. Results are read from
// the match's fields, from the bodies and from counted log lines.
class QuickMatchTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // The end-of-match test counts the "host call" lines that this switch adds to the log.
    eng::HostBridge::setLogCalls(true);
  }
  void TearDown() override {
    eng::HostBridge::setLogCalls(false);
    GameTestFixture::TearDown();
  }

  /// A quick match at `level`, played on to its kick-off (side 1 to move).
  /// `seed`: the match's own (its record's), when given.
  PlayWithComScreen* startMatch(Level level, int seed = -1) {
    // Discs 0 to 4 of the kick-off position are side 1's line and 5 to 9 the computer's, the same
    // numbering the body and sprite arrays use.
    const Pitch kickOff = scenarios::kickOff();
    std::vector<eng::Vec2> line1, line2;
    for (int i = 0; i < 5; ++i) line1.emplace_back(kickOff.discs[i].x, kickOff.discs[i].y);
    for (int i = 5; i < 10; ++i) line2.emplace_back(kickOff.discs[i].x, kickOff.discs[i].y);
    auto* match = PlayWithComScreen::create(line1, line2, Res::getImgAvatar(Team::Side1Start),
                                            Res::getImgAvatar(Team::Side2Start), level);
    // A negative seed leaves the match with its own. A given one goes in before the match is
    // shown, just as firstDraw sets it before begin.
    if (seed >= 0) match->setMatchSeed(static_cast<uint32_t>(seed));
    application()->switchScreenWithAni(match);
    runSeconds(3.6);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so can't stand
    // in a function that returns the match.
    EXPECT_EQ(1, match->state()) << "the match did not kick off";
    return match;
  }

  /// The computer to move from `pitch` after an ordinary move (no kick-off).
  static void computerToMoveFrom(PlayWithComScreen* match, const Pitch& pitch) {
    headless::placePitch(match, pitch);
    // Turn 1 is the computer's, 0 is side 1's. With the kick-off flag still set, the search would
    // follow the kick-off rules instead of choosing an ordinary move.
    probe(match).mTurn = 1;
    probe(match).mIsKickOff = false;
  }

  /// The choice shown and launched at once, without the 1 s of showing it.
  static void shootNow(PlayWithComScreen* match) {
    // Dropping the layer's actions first keeps the delayed launch from following the one made by
    // hand here.
    match->getLayer()->stopAllActions();
    match->onCreateEffectForCom();
    match->computerMove();
  }

  // Disc numbers in rising order whose bodies have some speed. Read straight after shootNow,
  // before the world steps, this gives the launched disc alone, since no collision has passed its
  // speed on yet.
  static std::vector<int> movingDiscs(PlayWithComScreen* match) {
    std::vector<int> moving;
    for (int i = 0; i < 10; ++i) {
      if (probe(match).mPlayerBodies[i]->GetLinearVelocity().Length() > 0.0f) moving.push_back(i);
    }
    return moving;
  }

  static bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

}  // namespace

// Zero threads runs the trials on the match's own bodies, which must then be put back; eight runs
// them on replicas. Either way the player must see and hear nothing of them.
TEST_F(QuickMatchTest, AfterTheSearchEveryBodyIsOnItsSpriteAtRestAndNothingWasHeard) {
  for (int threads : {0, 8}) {
    SCOPED_TRACE(threads == 0 ? "trials in the live world" : "trials on replicas");
    PlayWithComScreen* match = startMatch(Hard);
    match->computerSearch().setThreads(threads);
    computerToMoveFrom(match, scenarios::midfield());
    runFrames(1);
    // Sounds are played by a worker, so one asked for earlier could still reach the log after
    // clearLog and be taken for a trial's. The wait before the final count is there for the
    // opposite case, a trial's sound that arrives late.
    ASSERT_TRUE(testwait::soundWorkerIdle(match)) << "the sound worker catches up";
    const int soundsBefore = countLog("audio play");
    clearLog();
    match->simmulateBegin();
    EXPECT_EQ(1, countLog("Bat dau may tu danh"));
    // The flag stays up while the aim is shown and drops at the launch.
    EXPECT_TRUE(match->mIsSimulating);
    for (int i = 0; i < 10; ++i) {
      const b2Body* body = probe(match).mPlayerBodies[i];
      // Exact equality is meant: placePitch made the body's position with this same division by
      // 32, so a body put back even slightly off its sprite fails.
      EXPECT_EQ(probe(match).mPlayers[i]->getPositionX() / 32.0f, body->GetPosition().x) << "disc " << i;
      EXPECT_EQ(probe(match).mPlayers[i]->getPositionY() / 32.0f, body->GetPosition().y) << "disc " << i;
      EXPECT_EQ(0.0f, body->GetLinearVelocity().Length()) << "disc " << i;
      EXPECT_EQ(0.0f, body->GetAngularVelocity()) << "disc " << i;
      // Discs at rest carry damping 1 and the ball 1.5. A trial that left another value behind
      // would change how far the real shot rolls.
      EXPECT_EQ(1.0f, body->GetLinearDamping()) << "disc " << i;
    }
    EXPECT_EQ(probe(match).mBall->getPositionX() / 32.0f, probe(match).mBallBody->GetPosition().x);
    EXPECT_EQ(probe(match).mBall->getPositionY() / 32.0f, probe(match).mBallBody->GetPosition().y);
    EXPECT_EQ(0.0f, probe(match).mBallBody->GetLinearVelocity().Length());
    EXPECT_EQ(1.5f, probe(match).mBallBody->GetLinearDamping());
    EXPECT_EQ(1, probe(match).mBallDamping);
    EXPECT_EQ(1, probe(match).mPlayerDamping);
    EXPECT_EQ(0u, probe(match).mBall->getNumberOfRunningActions()) << "a trial started the rolling ball";
    ASSERT_TRUE(testwait::soundWorkerIdle(match)) << "a sound the trials asked for would be played now";
    EXPECT_EQ(0, countLog("audio play")) << "the trials were heard (" << soundsBefore << " sounds before)";
    // The match is closed and the screen below given half a second to return before the next round
    // starts a match of its own.
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

TEST_F(QuickMatchTest, AGoalFoundByATrialIsTheShotAndGoesIn) {
  PlayWithComScreen* match = startMatch(Hard);
  computerToMoveFrom(match, scenarios::ballNearLeftGoal());
  runFrames(1);
  match->simmulateBegin();
  // An index of 0 means no launch of that kind was found. It can't be confused with a disc, as the
  // computer's are 5 to 9.
  ASSERT_GT(match->mIndexScore, 0) << "no trial scored from the position";
  // Copied now for the failure message, which is written about four seconds later, after the match
  // has played on.
  const int disc = match->mIndexScore;
  const b2Vec2 force = match->mForceScore;
  runSeconds(1.1);  // the aim is shown for 1 s, then the shot
  EXPECT_FALSE(match->mIsSimulating);
  // The turn passes to side 1 at the launch, while the disc is still moving.
  EXPECT_EQ(0, match->turn());
  runSeconds(3.0);
  EXPECT_EQ(1, match->score2()) << "disc " << disc << " shot with (" << force.x << ", " << force.y << ")";
}

// The launched velocity must equal the filed one exactly. That holds because no world step comes
// between shootNow and the reading, so damping and contacts have not touched it.
TEST_F(QuickMatchTest, TheChosenShotIsTheFirstKindFoundWithItsVelocity) {
  PlayWithComScreen* match = startMatch(Hard);
  computerToMoveFrom(match, scenarios::ballNearLeftGoal());
  runFrames(1);
  match->simmulateBegin();
  ASSERT_GT(match->mIndexScore, 0);
  shootNow(match);
  const b2Vec2 v = probe(match).mPlayerBodies[match->mIndexScore]->GetLinearVelocity();
  EXPECT_EQ(match->mForceScore.x, v.x);
  EXPECT_EQ(match->mForceScore.y, v.y);
  EXPECT_EQ(std::vector<int>{match->mIndexScore}, movingDiscs(match));
}

// The same position lets Hard score, so a missing goal here comes from the draw and not from the
// position.
TEST_F(QuickMatchTest, NormalLooksForGoalsOnlyWhenTheDrawIsFiveOrMore) {
  // The draw a (0..9) is the match's own, from its record's seed; find seeds for both halves.
  auto firstDraw = [](int seed) {
    // A separate recorder begun with the same seed repeats the match's first draw of 0 to 9, which
    // tells in advance which half a seed falls in.
    MatchRecorder recorder;
    recorder.setSeed(static_cast<uint32_t>(seed));
    recorder.begin("", "", {}, {});
    return recorder.drawOwn(10);
  };
  int seedBelow = -1, seedAbove = -1;
  // Takes the lowest seed for each half and stops once both are found; -1 marks a half still open.
  for (int seed = 1; seed < 200 && (seedBelow < 0 || seedAbove < 0); ++seed) {
    const int a = firstDraw(seed);
    if (a < 5 && seedBelow < 0) seedBelow = seed;
    if (a >= 5 && seedAbove < 0) seedAbove = seed;
  }
  struct Case {
    const char* what;
    int seed;
    bool expectGoal;
  };
  for (const Case& c : {Case{"a < 5", seedBelow, false}, Case{"a >= 5", seedAbove, true}}) {
    PlayWithComScreen* match = startMatch(Normal, c.seed);
    computerToMoveFrom(match, scenarios::ballNearLeftGoal());
    runFrames(1);
    ASSERT_TRUE(testwait::soundWorkerIdle(match));
    // Nothing else draws from the match's numbers: not the sounds, not the menu's effects.
    eng::Random::seed(static_cast<uint32_t>(c.seed + 1000));
    match->simmulateBegin();
    EXPECT_EQ(c.expectGoal, match->mIndexScore > 0) << c.what << ": score disc " << match->mIndexScore;
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

TEST_F(QuickMatchTest, WithNoKindFoundARandomDiscIsPushedSlowlyTowardsSideOne) {
  PlayWithComScreen* match = startMatch(Normal);
  Pitch pitch = scenarios::midfield();
  pitch.ball = b2Vec2(95.0f, 330.0f);  // deep in side 1's goal, where no trial gets it out
  computerToMoveFrom(match, pitch);
  runFrames(1);
  match->simmulateForComputerNormal(true);
  // Each index is 0 or a disc number, so a sum of 0 shows that all four kinds are empty and the
  // fallback has to act.
  ASSERT_EQ(0, match->mIndexScore + match->mIndexNear + match->mIndexMiddle + match->mIndexFar);
  shootNow(match);
  const std::vector<int> moving = movingDiscs(match);
  ASSERT_EQ(1u, moving.size());
  EXPECT_GE(moving[0], 5);
  const b2Vec2 v = probe(match).mPlayerBodies[moving[0]]->GetLinearVelocity();
  // Side 1's goal lies at low x, so the push is negative. Two world units a second are 64 pixels a
  // second at 32 pixels a unit.
  EXPECT_EQ(-2.0f, v.x);
  EXPECT_EQ(0.0f, v.y);
  EXPECT_FALSE(match->mIsSimulating);
}

TEST_F(QuickMatchTest, TheComputersKickOffIsAFullSpeedShotFromDiscSixToNine) {
  PlayWithComScreen* match = startMatch(Easy);
  for (long seed = 1; seed <= 12; ++seed) {
    srand48(seed);
    // Seeds 1 to 12 give level values 1, 2, 0 in turn, four seeds to each level.
    match->mLevel = static_cast<Level>(seed % 3);
    // One match serves all the rounds, so position, turn and kick-off flag are set again each
    // time: the previous launch left a disc moving and passed the turn.
    headless::placePitch(match, scenarios::kickOff());
    probe(match).mTurn = 1;
    probe(match).mIsKickOff = true;
    match->simmulateBegin();
    shootNow(match);
    const std::vector<int> moving = movingDiscs(match);
    ASSERT_EQ(1u, moving.size()) << "seed " << seed;
    EXPECT_GE(moving[0], 6) << "seed " << seed;
    EXPECT_LE(moving[0], 9) << "seed " << seed;
    // The length is a square root over the two components, so it is compared with a few float
    // steps of tolerance.
    EXPECT_FLOAT_EQ(ComputerSearch::kLaunchSpeed, probe(match).mPlayerBodies[moving[0]]->GetLinearVelocity().Length())
        << "seed " << seed;
    match->getLayer()->stopAllActions();
  }
}

// With disc 7 exactly on the ball, the direction from disc to ball has no length, and normalising
// it would divide by zero. One NaN velocity would spread to positions at the next step, so the
// filed velocities are checked as well as the bodies.
TEST_F(QuickMatchTest, ADiscStandingOnTheBallGivesNoBrokenShot) {
  for (Level level : {Easy, Normal, Hard}) {
    PlayWithComScreen* match = startMatch(level);
    Pitch pitch = scenarios::midfield();
    pitch.discs[7] = pitch.ball;
    computerToMoveFrom(match, pitch);
    runFrames(1);
    match->simmulateBegin();
    for (b2Vec2 f : {match->mForceScore, match->mForceNear, match->mForceMiddle, match->mForceFar}) {
      EXPECT_TRUE(finite(f)) << "level " << level;
    }
    shootNow(match);
    for (int i = 0; i < 10; ++i) {
      EXPECT_TRUE(finite(probe(match).mPlayerBodies[i]->GetLinearVelocity())) << "level " << level << ", disc " << i;
      EXPECT_TRUE(finite(probe(match).mPlayerBodies[i]->GetPosition())) << "level " << level << ", disc " << i;
    }
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

TEST_F(QuickMatchTest, AfterItsOwnKickOffFoulTheComputerKicksOffAgainWithTheControlsOff) {
  struct Case {
    const char* who;
    int turnAfterLaunch;  // the launch flipped the turn away from the side that kicked off
    int kicksOffAgain;
    bool controls;
  };
  // In the first row the turn reads 0 because the computer has just launched; the foul must hand
  // it back, to 1. The second row is the mirror image, from 1 to 0.
  for (const Case& c : {Case{"the computer's foul", 0, 1, false}, Case{"side 1's foul", 1, 0, true}}) {
    PlayWithComScreen* match = startMatch(Normal);
    // Controls start off in both rows, so finding them on for side 1 shows that handleAfterDoMove
    // switched them on.
    match->disableControl();
    probe(match).mTurn = c.turnAfterLaunch;
    probe(match).mIsKickOff = true;
    // A ball in the goal while the kick-off flag is up is what makes the move a foul instead of a
    // goal.
    probe(match).mIsBallInGoal = true;
    clearLog();
    match->handleAfterDoMove();
    EXPECT_EQ(c.kicksOffAgain, match->turn()) << c.who;
    EXPECT_TRUE(probe(match).mIsKickOff) << c.who;
    EXPECT_EQ(c.controls, match->getTouchListener() != nullptr) << c.who;
    EXPECT_EQ(c.controls, match->isKeyPadEnabled()) << c.who;
    backKey();
    EXPECT_EQ(c.controls, !application()->mDialogs.empty()) << c.who << ": the back key";
    application()->dismissAllDialogs();
    // Long enough for the computer's new turn to begin and log its search line; on side 1's turn
    // no such line may appear.
    runSeconds(1.1);
    EXPECT_EQ(c.controls ? 0 : 1, countLog("Bat dau may tu danh")) << c.who;
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

TEST_F(QuickMatchTest, TheMatchEndsWhenASideHasReachedTheTarget) {
  struct Case {
    int score1, score2, lastGoal;
    bool ends;
  };
  // Three goals end the match and 2 : 1 does not. The rows with 4 show that a score past the
  // target ends it too.
  const Case cases[] = {{3, 0, 1, true}, {1, 3, 0, true}, {4, 2, 1, true}, {2, 4, 0, true}, {2, 1, 1, false}};
  for (const Case& c : cases) {
    PlayWithComScreen* match = startMatch(Easy);
    probe(match).mScore1 = c.score1;
    probe(match).mScore2 = c.score2;
    probe(match).mLastGoal = c.lastGoal;
    probe(match).mIsKickOff = false;
    probe(match).mIsBallInGoal = true;
    clearLog();
    match->handleAfterDoMove();
    EXPECT_EQ(c.ends ? 2 : 1, match->state()) << c.score1 << " : " << c.score2;
    // The ad call and the closing dialog come some time after the state changes, so both are
    // checked after this wait.
    runSeconds(2.1);
    EXPECT_EQ(c.ends ? 1 : 0, countLog("host call com.zador.brimzel.BrimzelActivity.showAd"))
        << c.score1 << " : " << c.score2;
    EXPECT_EQ(c.ends, !application()->mDialogs.empty()) << c.score1 << " : " << c.score2;
    application()->dismissAllDialogs();
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

// The same tap is made on both turns. Its selecting disc 0 on side 1's turn proves that the first
// tap was on the disc and was refused, not a miss.
TEST_F(QuickMatchTest, TouchesOnTheComputersTurnSelectNothing) {
  PlayWithComScreen* match = startMatch(Normal);
  probe(match).mTurn = 1;
  tap(170, 320);  // disc 0
  EXPECT_EQ(-1, probe(match).mSelectedIndex);
  probe(match).mTurn = 0;
  tap(170, 320);
  EXPECT_EQ(0, probe(match).mSelectedIndex);
}

TEST_F(QuickMatchTest, TheLiveWorldAndTheReplicasChooseTheSameShot) {
  // Trials in the live world inherit the broad phase's history, so a trial can end a few
  // float bits apart from its replica; on these positions that changes no choice.
  std::vector<Pitch> pitches;
  for (const auto& s : scenarios::typical()) pitches.push_back(s.pitch);
  for (uint32_t seed = 1; seed <= 12; ++seed) pitches.push_back(scenarios::randomPitch(seed));
  PlayWithComScreen* match = startMatch(Hard);
  runFrames(1);
  for (Level level : {Easy, Normal, Hard}) {
    const auto rules = ComputerSearch::Rules::quickMatch(level, false);
    for (size_t p = 0; p < pitches.size(); ++p) {
      // Placed anew before each of the two searches, because live trials move these very bodies
      // and the second search must start from the same position.
      headless::placePitch(match, pitches[p]);
      match->computerSearch().setThreads(0);
      // Reseeded with the same number before both searches, so that random picks such as Easy's
      // fallback fall alike and a difference can come only from the trials.
      srand48(3);
      const auto live = match->computerSearch().search(rules, pitches[p], match->mDeltaTime, match);
      headless::placePitch(match, pitches[p]);
      match->computerSearch().setThreads(4);
      srand48(3);
      const auto replica = match->computerSearch().search(rules, pitches[p], match->mDeltaTime, match);
      EXPECT_TRUE(scenarios::sameChoice(live, replica))
          << "level " << level << ", position " << p << "\n live:    " << scenarios::describe(live)
          << "\n replica: " << scenarios::describe(replica);
    }
  }
  headless::placePitch(match, scenarios::kickOff());
}
