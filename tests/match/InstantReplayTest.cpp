// The instant replay of a goal: offered during the goal banner only, started by its button or
// the R key, skipped by a tap, and leaving the match exactly as a match without it.
#include <box2d/box2d.h>

#include <cstring>
#include <string>

#include "engine/Label.h"
#include "framework/BaseLayer.h"
#include "engine/Random.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"

namespace {

const eng::Vec2 kButton(InstantReplay::kButtonX, InstantReplay::kButtonY);

/// Where the match stands: every body, the score, whose turn, the hash of every step so far.
struct MatchState {
  std::vector<b2Vec2> bodies;
  int score1 = 0, score2 = 0, turn = 0;
  long frame = 0;
  uint64_t hash = 0;
  long steps = 0;
};

class InstantReplayTest : public MatchFixture {
 protected:
  /// Side 1's kick-off, side 2's keeper, then side 1's drive: returns in the frame the goal
  /// banner came up.
  void playToTheFirstGoal() {
    eng::Random::seed(3);
    startMatch();
    playMove(scenario::kHarmlessKickOff);
    playMove(scenario::kKeeperStepsUp);
    flick(scenario::kKeeperDrive);
    for (int i = 0; i < 120 && !probe(mMatch).mEffectGoal->isVisible(); ++i) runFrames(1);
    ASSERT_TRUE(probe(mMatch).mEffectGoal->isVisible()) << "the drive should score";
  }
  /// Runs frames until the replay is over; how many it took.
  int runReplay() {
    int frames = 0;
    while (mMatch->instantReplay().isPlaying() && frames < 1000) {
      runFrames(1);
      ++frames;
    }
    return frames;
  }
  /// After the goal: the rest of the drive's move, side 2's kick-off and its whole move.
  MatchState playOnAndRead() {
    for (int i = 0; i < 400 && !controlsOn(); ++i) runFrames(1);
    EXPECT_TRUE(controlsOn()) << "the drive's move should end";
    EXPECT_EQ(1, mMatch->turn()) << "side 2 kicks off after conceding";
    playMove(scenario::kKeeperStepsUp);
    EXPECT_EQ(0, mMatch->turn()) << "side 2's kick-off was made";
    MatchState s;
    for (b2Body* b = mMatch->world()->GetBodyList(); b; b = b->GetNext()) s.bodies.push_back(b->GetPosition());
    s.score1 = mMatch->score1();
    s.score2 = mMatch->score2();
    s.turn = mMatch->turn();
    s.frame = mMatch->matchFrame();
    s.hash = mMatch->bodyHash().value();
    s.steps = mMatch->bodyHash().steps();
    return s;
  }
  void tap(eng::Vec2 p) {
    down(p, 3);
    up(p, 3);
  }
  /// Whether every piece's picture stands where its body is.
  bool picturesOnBodies() {
    for (int i = 0; i < 10; ++i) {
      const eng::Vec2 at = bodyAt(probe(mMatch).mPlayerBodies[i]);
      const eng::Vec2 shown = probe(mMatch).mPlayers[i]->getPosition();
      if (std::abs(at.x - shown.x) > 1e-3f || std::abs(at.y - shown.y) > 1e-3f) return false;
    }
    const eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
    return std::abs(ball.x - probe(mMatch).mBall->getPositionX()) < 1e-3f &&
           std::abs(ball.y - probe(mMatch).mBall->getPositionY()) < 1e-3f;
  }
  bool markShown() {
    for (eng::Node* child : mMatch->getLayer()->getChildren()) {
      auto* label = dynamic_cast<eng::Label*>(child);
      if (label && label->getString() == "REPLAY" && label->isVisible()) return true;
    }
    return false;
  }
};

TEST_F(InstantReplayTest, TheMatchGoesOnExactlyAsWithoutIt) {
  playToTheFirstGoal();
  runFrames(10);
  const MatchState without = playOnAndRead();
  // The same match again, watching the goal again during its banner.
  TearDown();
  SetUp();
  playToTheFirstGoal();
  runFrames(10);
  const float ballNow = probe(mMatch).mBall->getPositionX();
  tap(kButton);
  ASSERT_TRUE(mMatch->instantReplay().isPlaying());
  runFrames(2);
  EXPECT_TRUE(markShown()) << "the REPLAY mark";
  EXPECT_FALSE(probe(mMatch).mEffectGoal->isVisible()) << "the banner steps aside";
  EXPECT_GT(ballNow, 1070.0f) << "the ball is in the goal";
  EXPECT_LT(probe(mMatch).mBall->getPositionX(), 900.0f) << "the replay shows the ball on its way again";
  const int frames = runReplay();
  EXPECT_GT(frames, 30) << "the move plays at normal speed";
  EXPECT_TRUE(picturesOnBodies());
  EXPECT_TRUE(probe(mMatch).mEffectGoal->isVisible()) << "the banner comes back for the rest of its time";
  EXPECT_FALSE(markShown());
  const MatchState with = playOnAndRead();
  EXPECT_EQ(without.score1, with.score1);
  EXPECT_EQ(without.score2, with.score2);
  EXPECT_EQ(without.turn, with.turn);
  EXPECT_EQ(without.frame, with.frame) << "the replay's frames are not the match's";
  EXPECT_EQ(without.steps, with.steps);
  EXPECT_EQ(without.hash, with.hash) << "every body at every step";
  ASSERT_EQ(without.bodies.size(), with.bodies.size());
  for (size_t i = 0; i < with.bodies.size(); ++i) {
    EXPECT_TRUE(std::memcmp(&without.bodies[i], &with.bodies[i], sizeof(b2Vec2)) == 0) << "body " << i;
  }
}

struct StartCase {
  const char* name;
  bool byKey;
};

TEST_F(InstantReplayTest, StartsByButtonOrKeyAndATapSkipsIt) {
  for (const StartCase& c : {StartCase{"button", false}, StartCase{"R key", true}}) {
    SCOPED_TRACE(c.name);
    if (mMatch) {
      TearDown();
      SetUp();
    }
    playToTheFirstGoal();
    tap(eng::Vec2(600, 320));
    EXPECT_FALSE(mMatch->instantReplay().isPlaying()) << "a tap beside the button starts nothing";
    if (c.byKey) {
      director()->getEventDispatcher()->keyReleased(eng::KeyCode::R);
    } else {
      tap(kButton);
    }
    ASSERT_TRUE(mMatch->instantReplay().isPlaying());
    EXPECT_FALSE(director()->isAnimating()) << "the game's clock stands still";
    runFrames(5);
    tap(eng::Vec2(300, 200));
    EXPECT_FALSE(mMatch->instantReplay().isPlaying()) << "a tap skips";
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(picturesOnBodies());
    EXPECT_FALSE(markShown());
    EXPECT_FALSE(mMatch->instantReplay().isOffered()) << "once watched, the button goes";
  }
}

TEST_F(InstantReplayTest, IsOfferedOnlyWhileTheGoalBannerShows) {
  startMatch();
  EXPECT_FALSE(mMatch->instantReplay().isOffered()) << "no goal yet";
  tap(kButton);
  EXPECT_FALSE(mMatch->instantReplay().isPlaying());
  TearDown();
  SetUp();
  playToTheFirstGoal();
  EXPECT_TRUE(mMatch->instantReplay().isOffered());
  runFrames(100);  // the banner's 1.5 s
  EXPECT_FALSE(probe(mMatch).mEffectGoal->isVisible());
  EXPECT_FALSE(mMatch->instantReplay().isOffered());
  tap(kButton);
  EXPECT_FALSE(mMatch->instantReplay().isPlaying());
}

}  // namespace
