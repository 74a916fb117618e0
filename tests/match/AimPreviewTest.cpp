// The aim preview against the shot itself: on positions from played matches, the first
// contact the preview shows for a drag (the body met, the disc's centre to the bit and the
// step) is the first contact the real launch of that drag makes on the pitch. The preview is
// off unless the player turns it on (a competition's match never shows it: CompetitionAidsTest).
// Runs long
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "computer/SearchScenarios.h"
#include "engine/Store.h"
#include "framework/GameOptions.h"
#include "match/MatchAimPreview.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"

namespace {

/// What the live world's first new contact of one disc was: it listens for the match and
/// passes every contact on to the match's own rules.
class ContactSpy : public b2ContactListener {
 public:
  ContactSpy(BasePlayScreen* match, b2World* world, b2Body* disc) : mMatch(match), mDisc(disc) {
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (size_t i = 0; i < bodies.size(); ++i) mOrder[bodies[i]] = static_cast<int>(bodies.size() - 1 - i);
    for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
      if (c->IsTouching()) mTouching.insert(pairOf(c));
    }
  }

  void BeginContact(b2Contact* contact) override {
    mMatch->BeginContact(contact);
    const b2Body* a = contact->GetFixtureA()->GetBody();
    const b2Body* b = contact->GetFixtureB()->GetBody();
    if ((a != mDisc && b != mDisc) || mTouching.count(pairOf(contact))) return;
    const int met = mOrder[a == mDisc ? b : a];
    const b2Vec2 at = mDisc->GetPosition();
    const long step = mMatch->bodyHash().steps() + 1;
    if (!found) {
      found = true;
      other = met;
      discAt = at;
      steps = step;
    } else if (step == steps && at.x == discAt.x && at.y == discAt.y && met < other) {
      other = met;  // two bodies met at once: the lower counts, as the preview counts it
    }
  }

  bool found = false;
  int other = -1;
  b2Vec2 discAt{0, 0};
  long steps = 0;

 private:
  std::pair<int, int> pairOf(const b2Contact* c) {
    const int a = mOrder[c->GetFixtureA()->GetBody()], b = mOrder[c->GetFixtureB()->GetBody()];
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
  }

  BasePlayScreen* mMatch;
  const b2Body* mDisc;
  std::unordered_map<const b2Body*, int> mOrder;
  std::set<std::pair<int, int>> mTouching;
};

class AimPreviewTest : public MatchFixture {
 protected:
  void turnPreviewOn() {
    eng::Store::getInstance()->setIntegerForKey(GameOptions::kAimPreviewKey, 1);
  }

  /// Every disc and the ball on the position, at rest, then a few frames for the pitch to settle.
  void place(const ComputerSearch::Pitch& pitch) {
    for (int i = 0; i < 10; ++i) placeDisc(i, eng::Vec2(pitch.discs[i].x, pitch.discs[i].y));
    placeBall(eng::Vec2(pitch.ball.x, pitch.ball.y));
    runFrames(4);
  }

  /// Drags `disc` from its centre `length` units the other way of `angle`, reads the preview,
  /// lets go and compares the preview's first contact with the shot's. False when the disc
  /// could not be picked (another disc lies over its centre).
  bool aimAndCompare(int disc, float angle, float length, int* contacts) {
    const eng::Vec2 centre = probe(mMatch).mPlayers[disc]->getPosition();
    const eng::Vec2 drag = MatchKeyAim::dragPointFor(centre, angle, length);
    down(centre);
    if (probe(mMatch).mSelectedIndex != disc) {
      up(centre);
      return false;
    }
    move(drag);
    runFrames(1);  // the preview is worked out at the frame's end
    const MatchAimPreview::Path path = mMatch->aimPreviewPath();
    EXPECT_FALSE(path.points.empty()) << "a drag outside the disc shows a path";

    ContactSpy spy(mMatch, mMatch->world(), probe(mMatch).mPlayerBodies[disc]);
    mMatch->world()->SetContactListener(&spy);
    const long launchedAt = mMatch->bodyHash().steps();
    const size_t launches = mMatch->matchRecord().launches.size();
    up(drag);
    EXPECT_EQ(launches + 1, mMatch->matchRecord().launches.size());
    // The frame of the first contact runs whole: a second body met in the same step counts too.
    for (int f = 0; f < kMoveFrames && !spy.found; ++f) runFrames(1);
    mMatch->world()->SetContactListener(mMatch);
    if (path.contact.found) {
      ++*contacts;
      EXPECT_TRUE(spy.found) << "the preview met body " << path.contact.other << "; the shot met nothing";
      EXPECT_EQ(path.contact.other, spy.other);
      EXPECT_EQ(path.contact.discAt.x, spy.discAt.x) << "the disc's centre at the contact, to the bit";
      EXPECT_EQ(path.contact.discAt.y, spy.discAt.y) << "the disc's centre at the contact, to the bit";
      EXPECT_EQ(path.contact.steps, spy.steps - launchedAt) << "world steps from the launch to the contact";
    } else {
      EXPECT_TRUE(path.contact.stopped) << "a path without a contact ends where the disc stops";
      if (spy.found) {
        EXPECT_GT(spy.steps - launchedAt, path.contact.steps) << "the shot met body " << spy.other << " before it stopped";
      }
    }
    return true;
  }
};

TEST_F(AimPreviewTest, ItsFirstContactIsTheShotsOnPlayedPositions) {
  const std::vector<ComputerSearch::Pitch> played = scenarios::readPositions(scenarios::playedPositionsFile());
  ASSERT_GE(played.size(), 100u) << "the played positions file: " << scenarios::playedPositionsFile();
  int compared = 0, contacts = 0, replies = 0;
  for (size_t p = 0; p < played.size(); p += 20) {
    for (int disc = 0; disc < 5; ++disc) {
      for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE("position " + std::to_string(p) + ", disc " + std::to_string(disc) + ", shot " +
                     std::to_string(shot));
        TearDown();
        SetUp();
        turnPreviewOn();
        startMatch();
        ASSERT_TRUE(mMatch->isAimPreviewOn());
        place(played[p]);
        // A full-power shot at the ball, and one of a middling length some other way.
        const eng::Vec2 centre = probe(mMatch).mPlayers[disc]->getPosition();
        const b2Vec2 ball = played[p].ball;
        float angle = std::atan2(ball.y - centre.y, ball.x - centre.x);
        float length = 150.0f;
        if (shot == 1) {
          angle = static_cast<float>((static_cast<int>(p) * 53 + disc * 37) % 360) * 3.14159265f / 180.0f;
          length = 60.0f + static_cast<float>((static_cast<int>(p) * 17 + disc * 29) % 90);
        }
        if (!aimAndCompare(disc, angle, length, &contacts)) continue;
        ++compared;
        // Then side 2 from what the shot left: bodies turned, damped, some still sliding.
        runFrames(kMoveFrames);
        if (mMatch->turn() != 1 || probe(mMatch).mBallBody->GetLinearVelocity().Length() != 0.0f) continue;
        const int reply = 5 + (disc + shot) % 5;
        const eng::Vec2 from = probe(mMatch).mPlayers[reply]->getPosition();
        const b2Vec2 now = probe(mMatch).mBallBody->GetPosition();
        if (aimAndCompare(reply, std::atan2(now.y * 32 - from.y, now.x * 32 - from.x), 140.0f, &contacts)) ++replies;
      }
    }
  }
  EXPECT_GE(compared, 100) << "enough shots compared";
  EXPECT_GE(contacts, 50) << "most shots meet something";
  EXPECT_GE(replies, 20) << "enough shots compared from a pitch a shot left";
}

TEST_F(AimPreviewTest, OffByDefault) {
  startMatch();
  EXPECT_FALSE(mMatch->isAimPreviewOn()) << "off unless the player turns it on";
  down(scenario::startOf(3));
  move(eng::Vec2(scenario::startOf(3).x - 100, scenario::startOf(3).y));
  runFrames(1);
  EXPECT_TRUE(mMatch->aimPreviewPath().points.empty());
}

}  // namespace
