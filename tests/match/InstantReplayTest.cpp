// The instant replay of a goal: offered during the goal banner only, started by its button or
// the R key, skipped by a tap, R or the back key (which the match does not see meanwhile),
// gliding in and out without a cut, its rings on the replayed discs, its plate readable over any
// colour, and leaving the match exactly as a match without it.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "common/Pictures.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "framework/BaseLayer.h"
#include "engine/Random.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"

namespace {

const eng::Vec2 kButton(InstantReplay::kButtonX, InstantReplay::kButtonY);
/// Frames the glides in and home take, and one more.
const int kEnterFrames = static_cast<int>(std::ceil(InstantReplay::kEnterSeconds * 60)) + 1;
const int kLeaveFrames = static_cast<int>(std::ceil(InstantReplay::kLeaveSeconds * 60)) + 1;

/// The label showing `text` among `node`'s descendants, or null.
eng::Label* findLabel(eng::Node* node, const std::string& text) {
  for (eng::Node* child : node->getChildren()) {
    auto* label = dynamic_cast<eng::Label*>(child);
    if (label && label->getString() == text) return label;
    if (eng::Label* found = findLabel(child, text)) return found;
  }
  return nullptr;
}

/// Relative luminance of an sRGB colour (0 black .. 1 white), as contrast ratios use it.
double luminance(const pictures::Pixel& p) {
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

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
  /// `duringTheDrive` runs just after the drive's launch.
  void playToTheFirstGoal(const std::function<void()>& duringTheDrive = nullptr) {
    eng::Random::seed(3);
    startMatch();
    playMove(scenario::kHarmlessKickOff);
    playMove(scenario::kKeeperStepsUp);
    flick(scenario::kKeeperDrive);
    if (duringTheDrive) duringTheDrive();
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
  bool markShown(const std::string& text = "REPLAY") {
    eng::Label* label = findLabel(mMatch->getLayer(), text);
    return label && label->isVisible() && label->getParent()->isVisible() && label->getParent()->getOpacity() == 255;
  }
  eng::Node* mark() {
    eng::Label* label = findLabel(mMatch->getLayer(), "REPLAY");
    return label ? label->getParent() : nullptr;
  }
  eng::Sprite* ring(int disc) { return probe(mMatch).mSelectMarkers[disc]; }
  void backKey() { director()->getEventDispatcher()->keyReleased(eng::KeyCode::Back); }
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
  runFrames(kEnterFrames);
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
    runFrames(kEnterFrames + 5);
    tap(eng::Vec2(300, 200));
    runFrames(kLeaveFrames);
    EXPECT_FALSE(mMatch->instantReplay().isPlaying()) << "a tap skips (after the glide home)";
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

TEST_F(InstantReplayTest, TheRingsAreShownOnTheReplayedDiscsAsInTheMove) {
  // As the computer's ring stays up in its own move: disc 0's ring shows, following the drive.
  playToTheFirstGoal([this]() { ring(0)->setVisible(true); });
  runFrames(10);
  // As the side's rings do when the move ended under the banner: disc 7's ring shows now.
  ring(7)->setVisible(true);
  const eng::Vec2 live0 = ring(0)->getPosition();
  tap(kButton);
  runFrames(kEnterFrames + 3);
  ASSERT_TRUE(mMatch->instantReplay().isPlaying());
  const eng::Vec2 shown0 = probe(mMatch).mPlayers[0]->getPosition();
  EXPECT_GT(live0.distance(shown0), 50.0f) << "the replay shows disc 0 where it was, not where it is";
  EXPECT_TRUE(ring(0)->isVisible()) << "disc 0's ring was up in the move";
  EXPECT_LT(ring(0)->getPosition().distance(shown0), 1e-3f) << "and goes with the replayed disc";
  EXPECT_FALSE(ring(7)->isVisible()) << "disc 7's ring was not up in the move: no ring on empty grass";
  runReplay();
  EXPECT_TRUE(ring(0)->isVisible());
  EXPECT_LT(ring(0)->getPosition().distance(live0), 1e-3f) << "back where the match has it";
  EXPECT_TRUE(ring(7)->isVisible()) << "the match's own rings come back";
  EXPECT_EQ(255, ring(7)->getOpacity());
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(255, ring(i)->getOpacity()) << "ring " << i << " keeps its opacity for the next time it shows";
  }
}

struct BackKeyCase {
  const char* name;
  int controlsOn;                ///< 0 off (as in a move), 1 on before the goal, 2 on after it
  size_t dialogsAfterSecondKey;  ///< what the back key does in the match afterwards
};

TEST_F(InstantReplayTest, TheBackKeyEndsTheReplayAndTheMatchSeesOnlyTheNextOne) {
  const BackKeyCase cases[] = {
      {"controls off, as during a move", 0, 0},
      {"controls on before the goal (its key listener first)", 1, 1},
      {"controls on after the goal (the replay's listener first)", 2, 1},
  };
  for (const BackKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (mMatch) {
      TearDown();
      SetUp();
    }
    // The match's controls come back when a move ends under the goal banner.
    playToTheFirstGoal([this, &c]() {
      if (c.controlsOn == 1) mMatch->enableControl();
    });
    if (c.controlsOn == 2) mMatch->enableControl();
    tap(kButton);
    runFrames(kEnterFrames + 5);
    ASSERT_TRUE(mMatch->instantReplay().isPlaying());
    backKey();
    EXPECT_TRUE(application()->mDialogs.empty()) << "the key is the replay's, not the match's";
    runFrames(kLeaveFrames);
    EXPECT_FALSE(mMatch->instantReplay().isPlaying()) << "the back key ended the replay";
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(picturesOnBodies());
    EXPECT_TRUE(application()->mDialogs.empty());
    backKey();
    EXPECT_EQ(c.dialogsAfterSecondKey, application()->mDialogs.size()) << "the next one acts as in the match";
  }
}

TEST_F(InstantReplayTest, ThePiecesGlideInAndHomeWithoutACut) {
  playToTheFirstGoal();
  runFrames(10);
  const float live = probe(mMatch).mBall->getPositionX();
  const unsigned char banner = probe(mMatch).mEffectGoal->getOpacity();
  tap(kButton);
  ASSERT_NE(mark(), nullptr);
  std::vector<float> xs{live};
  bool bannerHalfWay = false, plateHalfWay = false;
  for (int i = 0; i < kEnterFrames; ++i) {
    runFrames(1);
    xs.push_back(probe(mMatch).mBall->getPositionX());
    const int seen = probe(mMatch).mEffectGoal->isVisible() ? probe(mMatch).mEffectGoal->getOpacity() : 0;
    bannerHalfWay = bannerHalfWay || (seen > 30 && seen < banner - 30);
    plateHalfWay = plateHalfWay || (mark()->getOpacity() > 30 && mark()->getOpacity() < 225);
  }
  const float distance = live - xs.back();
  ASSERT_GT(distance, 300.0f) << "the ball goes back from the goal to its launch";
  EXPECT_LT(live - xs[1], distance * 0.1f) << "the glide starts slowly";
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_LT(std::fabs(xs[i] - xs[i - 1]), distance * 0.25f) << "frame " << i;
  EXPECT_TRUE(bannerHalfWay) << "the banner fades out";
  EXPECT_TRUE(plateHalfWay) << "the plate fades in";
  EXPECT_TRUE(markShown());
  EXPECT_FALSE(probe(mMatch).mEffectGoal->isVisible());
  // Skipped early, the ball glides home from where the replay has it.
  runFrames(5);
  const float from = probe(mMatch).mBall->getPositionX();
  tap(eng::Vec2(300, 200));
  int frames = 0;
  float last = from;
  while (mMatch->instantReplay().isPlaying() && frames < 100) {
    runFrames(1);
    ++frames;
    EXPECT_LT(std::fabs(probe(mMatch).mBall->getPositionX() - last), (live - from) * 0.25f) << "frame " << frames;
    last = probe(mMatch).mBall->getPositionX();
  }
  EXPECT_GE(frames, kLeaveFrames - 2) << "the glide home takes its time";
  EXPECT_LE(frames, kLeaveFrames);
  EXPECT_TRUE(picturesOnBodies());
  EXPECT_EQ(banner, probe(mMatch).mEffectGoal->getOpacity()) << "the banner as it was";
}

struct PlateCase {
  const char* name;
  int english;
  const char* word;
  eng::Color4B under;
};

TEST_F(InstantReplayTest, ThePlateIsReadableOverAnyColour) {
  const PlateCase cases[] = {
      {"over a red disc", 1, "REPLAY", eng::Color4B(200, 30, 35, 255)},
      {"over white", 1, "REPLAY", eng::Color4B(255, 255, 255, 255)},
      {"over a yellow flag", 1, "REPLAY", eng::Color4B(250, 220, 40, 255)},
      {"over the pitch", 1, "REPLAY", eng::Color4B(60, 150, 60, 255)},
      {"in Vietnamese, over a red disc", 0, "PHÁT LẠI", eng::Color4B(200, 30, 35, 255)},
  };
  for (const PlateCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (mMatch) {
      TearDown();
      SetUp();
    }
    Res::initRes(c.english);
    playToTheFirstGoal();
    tap(kButton);
    runFrames(kEnterFrames + 2);
    eng::Label* word = findLabel(mMatch->getLayer(), c.word);
    ASSERT_NE(word, nullptr) << "the mark reads " << c.word;
    // A colour all over the pitch, just under the plate.
    auto* under = eng::LayerColor::create(c.under);
    mMatch->getLayer()->addChild(under, word->getParent()->getLocalZOrder() - 1);
    const std::string path = mDataDir + "/plate.png";
    ASSERT_TRUE(capture(path));
    under->removeFromParent();
    Res::initRes(1);
    const pictures::Picture shot(path);
    ASSERT_TRUE(shot.loaded());
    // Within the word's box: the plate is its darkest colour, the letters its brightest.
    const eng::Rect box = word->getNodeToWorldTransform().boundsOf(word->getContentSize());
    double darkest = 1, brightest = 0;
    for (int y = static_cast<int>(720 - box.getMaxY()); y < static_cast<int>(720 - box.getMinY()); ++y) {
      for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
        const double l = luminance(shot.at(x, y));
        darkest = std::min(darkest, l);
        brightest = std::max(brightest, l);
      }
    }
    const double background = luminance(shot.at(static_cast<int>(box.getMinX()) + 1, static_cast<int>(720 - box.getMinY()) - 2));
    EXPECT_LT(background - darkest, 0.01) << "the word's corner shows the plate";
    EXPECT_GE((brightest + 0.05) / (background + 0.05), 7.0) << "contrast of the letters on the plate";
  }
}

}  // namespace
