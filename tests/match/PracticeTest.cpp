// The practice pitch: side 1 alone with the ball; Undo puts every body back bit for bit as it
// was at the shot (the hash of every body, its speed and damping too), in the middle of the
// shot's roll as after it; the pitch after an Undo is the same whatever shot was taken back;
// Reset gives the line-up again; a practice keeps no record and is no match of the career.
#include <dirent.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "match/BodyHash.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"
#include "match/PracticeScreen.h"
#include "stats/CareerStore.h"

namespace {

class PracticeTest : public MatchFixture {
 protected:
  void TearDown() override {
    if (mPractice) mPractice->release();
    mPractice = nullptr;
    MatchFixture::TearDown();
  }

  PracticeScreen* startPractice() {
    mPractice = PracticeScreen::create(scenario::kLineUp1, scenario::kAvatar1);
    mPractice->retain();
    application()->switchScreenWithAni(mPractice);
    runFrames(kArrivalFrames + kKickOffFrames + 2);
    EXPECT_EQ(1, mPractice->state());
    return mPractice;
  }

  /// The hash of where every body of the practice's world is now.
  uint64_t bodies() {
    BodyHash hash;
    hash.addStep(mPractice->world());
    return hash.value();
  }

  /// Everything of every body the next steps depend on, to the bit.
  std::vector<float> motion() {
    std::vector<float> all;
    for (const b2Body* b = mPractice->world()->GetBodyList(); b; b = b->GetNext()) {
      all.insert(all.end(), {b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                             b->GetLinearVelocity().y, b->GetAngularVelocity(), b->GetLinearDamping(),
                             b->GetAngularDamping()});
    }
    return all;
  }

  void shoot(int disc, eng::Vec2 drag) {
    const eng::Vec2 from = probe(mPractice).mPlayers[disc]->getPosition();
    auto* d = director()->getEventDispatcher();
    d->touchBegan(0, from);
    d->touchMoved(0, eng::Vec2(from.x + drag.x, from.y + drag.y));
    d->touchEnded(0, eng::Vec2(from.x + drag.x, from.y + drag.y));
  }
  void key(eng::KeyCode k) {
    director()->getEventDispatcher()->keyPressed(k);
    director()->getEventDispatcher()->keyReleased(k);
  }

  PracticeScreen* mPractice = nullptr;
};

TEST_F(PracticeTest, OneSideAloneAndItShootsAgainAfterEveryShot) {
  startPractice();
  int bodiesInWorld = 0;
  for (const b2Body* b = mPractice->world()->GetBodyList(); b; b = b->GetNext()) ++bodiesInWorld;
  EXPECT_EQ(5 + 1 + 4, bodiesInWorld) << "side 1's five discs, the ball, the stadium and the goals";
  for (int i = 5; i < 10; ++i) EXPECT_FALSE(probe(mPractice).mPlayers[i]->isVisible()) << "disc " << i;
  shoot(3, eng::Vec2(-80, 0));
  EXPECT_EQ(1u, mPractice->undoDepth());
  runFrames(kMoveFrames);
  EXPECT_EQ(0, mPractice->turn()) << "no other side's turn";
  EXPECT_NE(nullptr, mPractice->getTouchListener()) << "side 1 shoots again";
}

TEST_F(PracticeTest, UndoRestoresTheHashOfEveryBody) {
  struct Case {
    const char* name;
    int framesAfterShot;  ///< Undo this long after the shot
  };
  const Case cases[] = {{"at once (a step)", 2}, {"mid-roll", 40}, {"after the move", kMoveFrames + 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startPractice();
    // A first shot, so the pitch the second starts from has turned, damped and moved bodies.
    shoot(3, eng::Vec2(-120, 30));
    runFrames(kMoveFrames);
    const uint64_t before = bodies();
    const std::vector<float> stateBefore = motion();
    const int goals = mPractice->score1();
    shoot(4, eng::Vec2(-150, -20));
    runFrames(c.framesAfterShot);
    ASSERT_NE(before, bodies()) << "the shot moved something";
    ASSERT_TRUE(mPractice->btUndoClick());
    EXPECT_EQ(before, bodies()) << "every body back where it was at the shot";
    EXPECT_EQ(stateBefore, motion()) << "and moving as it was, with its damping";
    EXPECT_EQ(goals, mPractice->score1());
    EXPECT_EQ(1u, mPractice->undoDepth());
    EXPECT_NE(nullptr, mPractice->getTouchListener()) << "ready to shoot again";
  }
}

TEST_F(PracticeTest, ThePitchAfterUndoIsTheSameWhicheverShotWasTakenBack) {
  std::vector<uint64_t> retried;
  for (eng::Vec2 undone : {eng::Vec2(-150, 0), eng::Vec2(60, -90)}) {
    TearDown();
    SetUp();
    startPractice();
    shoot(2, undone);
    runFrames(50);
    key(eng::KeyCode::U);  // the key of Undo
    shoot(1, eng::Vec2(-130, 40));
    runFrames(kMoveFrames);
    retried.push_back(bodies());
  }
  EXPECT_EQ(retried[0], retried[1]) << "a retried shot plays out the same after any shot taken back";
}

TEST_F(PracticeTest, ResetPutsTheLineUpBackAndNoRecordIsKept) {
  startPractice();
  const uint64_t lineUp = bodies();
  shoot(3, eng::Vec2(-150, 0));
  runFrames(kMoveFrames);
  shoot(0, eng::Vec2(-100, 10));
  runFrames(30);
  key(eng::KeyCode::Home);  // the key of Reset, mid-roll
  EXPECT_EQ(lineUp, bodies());
  EXPECT_EQ(0u, mPractice->undoDepth());
  EXPECT_FALSE(mPractice->btUndoClick()) << "nothing to take back after a reset";
  EXPECT_EQ(0, mPractice->score1());

  backKey();
  runFrames(30);
  EXPECT_EQ(nullptr, dynamic_cast<PracticeScreen*>(application()->getCurrentScreen())) << "Back leaves at once";
  DIR* replays = opendir((mDataDir + "/replays").c_str());
  int records = 0;
  if (replays) {
    while (dirent* e = readdir(replays)) records += std::string(e->d_name).rfind("match-", 0) == 0;
    closedir(replays);
  }
  EXPECT_EQ(0, records) << "a practice keeps no match record";
  CareerStore::prepare(mDataDir + "/replays");
  EXPECT_TRUE(CareerStore::readAll().empty()) << "nor is it a match of the career";
}

}  // namespace
