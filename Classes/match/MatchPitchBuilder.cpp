// The building of a match's pitch (see MatchPitchBuilder.h).
#include "match/MatchPitchBuilder.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "match/BasePlayScreen.h"
#include "match/SidePictures.h"
#include "resources/Res.h"

namespace {

constexpr float kPtm = MatchPhysics::kPtm;  // canvas units per metre
const eng::Vec2 kKickOffSpot(MatchPitch::kKickOffX, MatchPitch::kKickOffY);

}  // namespace

// Both stadium bodies pass a null sprite, so discBodyFor ignores the index 0 and leaves
// mPlayerBodies[0] alone. The goals carry their sprites, so createBackground must have run first
// or their bodies would carry null.
void MatchPitchBuilder::addStaticBodies() {
  // The stadium's two bodies stand where the ball kicks off, at the centre of the pitch.
  discBodyFor(nullptr, 0, kKickOffSpot, b2_staticBody, "stadium");
  discBodyFor(nullptr, 0, kKickOffSpot, b2_staticBody, "stadium2");
  bodyFor(mMatch.mGoalLeft, eng::Vec2(MatchPitch::kGoalLineLeft, MatchPitch::kGoalY), b2_staticBody, "goal_l");
  bodyFor(mMatch.mGoalRight, eng::Vec2(MatchPitch::kGoalLineRight, MatchPitch::kGoalY), b2_staticBody, "goal_r");
}

void MatchPitchBuilder::rebuildWorld(const bool keepDisc[MatchPitch::kDiscCount]) {
  // Without a ball the old world stays as it is, since mBall's position is read further down.
  if (!mMatch.mBall) return;
  // Deleting a b2World frees its bodies too, so the pointers in mBallBody and mPlayerBodies dangle
  // from here on. Each is reset to null before a new body can take its place.
  delete mMatch.mWorld;
  mMatch.mWorld = new b2World(b2Vec2(0.0f, 0.0f));
  // A new world has no listener; without this line its contacts would no longer reach the match.
  mMatch.mWorld->SetContactListener(&mMatch);
  mMatch.mBallBody = nullptr;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    mMatch.mPlayerBodies[i] = nullptr;
    // A disc that is not kept leaves null in its slot, and the others keep their own index.
    if (mMatch.mPlayers[i] && keepDisc[i]) {
      discBodyFor(mMatch.mPlayers[i], i, mMatch.mPlayers[i]->getPosition(), b2_dynamicBody, "player");
    }
  }
  bodyFor(mMatch.mBall, mMatch.mBall->getPosition(), b2_dynamicBody, "ball");
  addStaticBodies();
}

void MatchPitchBuilder::createStadium(BaseLayer* layer) {
  // The remainder lies between 0 and Stadium::Count - 1. The draw advances the generator that
  // other lrand48 callers share, so moving this call would change the numbers they get from the
  // same seed.
  mMatch.mRecorder.record().pitch = static_cast<int>(lrand48() % Stadium::Count);
  auto* pitch = eng::Sprite::create(Res::getImgStadium(mMatch.mRecorder.record().pitch));
  pitch->setPosition(600, 360);
  layer->addChild(pitch, 0);
}

void MatchPitchBuilder::createBackground(BaseLayer* layer) {
  mMatch.mScoreBoard.create(layer, mMatch.mAvatar1, mMatch.mName1, mMatch.mAvatar2, mMatch.mName2);
  mMatch.mGoalLeft = eng::Sprite::create(Res::getImg(Img::GoalL));
  // With the anchor at its right edge the left goal's picture ends at the goal line and reaches
  // outwards; the right goal mirrors this with an anchor at x 0.
  mMatch.mGoalLeft->setAnchorPoint(eng::Vec2(1, 0.5f));
  mMatch.mGoalLeft->setPosition(MatchPitch::kGoalLineLeft, MatchPitch::kGoalY);
  layer->addChild(mMatch.mGoalLeft, 200, MatchPhysics::kTagGoalLeft);
  mMatch.mGoalRight = eng::Sprite::create(Res::getImg(Img::GoalR));
  mMatch.mGoalRight->setAnchorPoint(eng::Vec2(0, 0.5f));
  mMatch.mGoalRight->setPosition(MatchPitch::kGoalLineRight, MatchPitch::kGoalRightPictureY);
  layer->addChild(mMatch.mGoalRight, 200, MatchPhysics::kTagGoalRight);
}

void MatchPitchBuilder::createDiscs(BaseLayer* layer) {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    const bool side1 = MatchPitch::isSide1Disc(i);
    auto* disc = eng::Sprite::create(SidePictures::disc(side1 ? 1 : 2, mMatch.mSafeSides));
    mMatch.mPlayers[i] = disc;
    const std::vector<eng::Vec2>& line = side1 ? mMatch.mPositions1 : mMatch.mPositions2;
    const size_t slot = static_cast<size_t>(MatchPitch::slotOfDisc(i));
    if (slot < line.size()) {
      disc->setPosition(line[slot]);
    } else {
      eng::log("match: line-up of side %d has no point %d", side1 ? 1 : 2, static_cast<int>(slot));
      // A line-up with too few points still gives a full side: the disc goes to a spare column at
      // x 300 or 900, so slot 0 stands at y 100 and slot 4 at y 500.
      disc->setPosition(side1 ? 300 : 900, 100 + 100 * static_cast<float>(slot));
    }
    auto* avatar = eng::Sprite::create(side1 ? mMatch.mAvatar1 : mMatch.mAvatar2);
    // No correction of its own: the disc it sits on carries the one for the canvas stretch,
    // and a second would squeeze the round badge into an ellipse.
    avatar->setScale(SidePictures::badgeScale(mMatch.mSafeSides));
    avatar->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2 + 7);
    disc->addChild(avatar);
    mMatch.mPlayerAvatars[i] = avatar;
    disc->setTag(MatchPhysics::kTagDisc);
    Util::reScaleSprite(disc);
    layer->addChild(disc, 12);
    // The body starts where the sprite stands, so the disc's position must be set before this
    // call.
    discBodyFor(disc, i, disc->getPosition(), b2_dynamicBody, "player");
  }
}

void MatchPitchBuilder::createBall(BaseLayer* layer) {
  // mBall must be set before bodyFor runs, which knows the ball only by comparing the sprite with
  // it.
  mMatch.mBall = eng::Sprite::create(Res::getImg(Img::Ball));
  mMatch.mBall->setPosition(kKickOffSpot);
  layer->addChild(mMatch.mBall, 12, MatchPhysics::kTagBall);
  bodyFor(mMatch.mBall, mMatch.mBall->getPosition(), b2_dynamicBody, "ball");
  mMatch.mBallLook.create(layer, mMatch.mBall);
  Util::reScaleSprite(mMatch.mBall);
}

b2Body* MatchPitchBuilder::bodyFor(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type,
                                   const std::string& shapeName) {
  b2Body* body = MatchPhysics::createBody(*mMatch.mWorld, type, b2Vec2(position.x, position.y),
                                          reinterpret_cast<uintptr_t>(sprite));
  if (sprite != nullptr && sprite == mMatch.mBall) {
    mMatch.mBallBody = body;
    MatchPhysics::prepareBall(body);
    mMatch.mShapes.cache().addFixturesToBody(body, shapeName);
    const float metres = MatchPhysics::outerRadius(body);
    // A negative result from outerRadius is taken as no radius, and half the picture's width
    // stands in for it.
    mMatch.mBallRadius = metres >= 0.0f ? metres * kPtm : sprite->getContentSize().width / 2;
    b2Vec2 anchor = mMatch.mShapes.cache().anchorPointForShape(shapeName);
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mMatch.mShapes.cache().addFixturesToBody(body, shapeName);
  }
  return body;
}

b2Body* MatchPitchBuilder::discBodyFor(eng::Sprite* sprite, int index, const eng::Vec2& position,
                                       b2BodyType type, const std::string& shapeName) {
  b2Body* body = MatchPhysics::createBody(*mMatch.mWorld, type, b2Vec2(position.x, position.y),
                                          reinterpret_cast<uintptr_t>(sprite));
  // Only a sprite with a valid index is entered in mPlayerBodies and prepared as a disc; any other
  // body just gets its fixtures.
  if (sprite != nullptr && index >= 0 && index < MatchPitch::kDiscCount) {
    mMatch.mPlayerBodies[index] = body;
    MatchPhysics::prepareDisc(body);
    mMatch.mShapes.cache().addFixturesToBody(body, shapeName);
    b2Vec2 anchor = mMatch.mShapes.cache().anchorPointForShape(shapeName);
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mMatch.mShapes.cache().addFixturesToBody(body, shapeName);
  }
  return body;
}
