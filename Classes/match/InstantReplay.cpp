/*
 * Records where the pieces stand after each step and plays that back by moving the same sprites
 * while the director's animation is stopped. Steps collect through addStep, offer puts up the
 * button with its listeners, and a tap or the R key calls start. onFrame then advances the
 * playback on its own clock, so its caller must keep running while the director stands still. stop
 * puts the sprites back as start found them, takes the button away and lets the director go on.
 */
#include "match/InstantReplay.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace {

constexpr int kButtonOrder = 150;  // above the banners (100)
constexpr int kMarkOrder = 160;
const eng::Vec2 kMarkPosition(600, 560);

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

bool onButton(const eng::Vec2& p) {
  const float dx = p.x - InstantReplay::kButtonX;
  const float dy = p.y - InstantReplay::kButtonY;
  return dx * dx + dy * dy <= InstantReplay::kButtonRadius * InstantReplay::kButtonRadius;
}

eng::Node* makeButton() {
  auto* button = eng::DrawNode::create();
  button->drawSolidCircle(eng::Vec2(0, 0), InstantReplay::kButtonRadius, eng::Color4F(0.1f, 0.1f, 0.1f, 0.75f));
  button->drawSolidCircle(eng::Vec2(0, 0), InstantReplay::kButtonRadius - 4, eng::Color4F(1, 1, 1, 0.9f));
  // A "play again" sign: a triangle pointing right.
  button->drawSolidPolygon({eng::Vec2(-10, -14), eng::Vec2(16, 0), eng::Vec2(-10, 14)},
                           eng::Color4F(0.85f, 0.1f, 0.1f, 1));
  button->setPosition(InstantReplay::kButtonX, InstantReplay::kButtonY);
  return button;
}

}  // namespace

// stop has to come first: removeButton keeps the layer while mPlaying is set, and the director
// would stay halted.
InstantReplay::~InstantReplay() {
  if (mPlaying) stop();
  removeButton();
}

void InstantReplay::setPieces(eng::Sprite* const pieces[kPieces], eng::Sprite* shadow) {
  for (int i = 0; i < kPieces; ++i) mPieces[i] = pieces[i];
  mShadow = shadow;
}

void InstantReplay::clear() {
  withdraw();
  mSteps.clear();
}

void InstantReplay::addStep(float dt) {
  // Once kMaxSteps is reached later steps are dropped, so a long move keeps its beginning.
  if (mPlaying || mSteps.size() >= kMaxSteps) return;
  Step step{};
  for (int i = 0; i < kPieces; ++i) {
    if (!mPieces[i]) continue;
    step.position[i] = mPieces[i]->getPosition();
    step.rotation[i] = mPieces[i]->getRotation();
  }
  step.dt = dt;
  mSteps.push_back(step);
}

// Layer, button and both listeners are retained here and released in removeButton. A second offer
// while the button is up does nothing, which keeps those retains paired.
void InstantReplay::offer(eng::Node* layer) {
  if (!layer || mSteps.empty() || mButton || mPlaying) return;
  mLayer = layer;
  mLayer->retain();
  mButton = makeButton();
  mButton->retain();
  mLayer->addChild(mButton, kButtonOrder);
  // Its own listeners: the match's controls are off while a move runs.
  mTouches = eng::TouchListener::create();
  mTouches->retain();
  mTouches->setSwallowTouches(true);
  mTouches->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    if (mPlaying) return true;  // a tap skips
    return onButton(touch->getLocation());
  };
  mTouches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
    if (mPlaying) {
      stop();
    } else {
      start();
    }
  };
  dispatcher()->addTouchListener(mTouches, mButton);
  mKeys = eng::KeyListener::create();
  mKeys->retain();
  mKeys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::R) return;
    if (mPlaying) {
      stop();
    } else {
      start();
    }
  };
  dispatcher()->addKeyListener(mKeys, mButton);
}

void InstantReplay::removeButton() {
  if (mTouches) {
    dispatcher()->removeTouchListener(mTouches);
    mTouches->release();
    mTouches = nullptr;
  }
  if (mKeys) {
    dispatcher()->removeKeyListener(mKeys);
    mKeys->release();
    mKeys = nullptr;
  }
  if (mButton) {
    mButton->removeFromParent();
    mButton->release();
    mButton = nullptr;
  }
  // During playback the layer is kept, since start and stop use it for the mark.
  if (mLayer && !mPlaying) {
    mLayer->release();
    mLayer = nullptr;
  }
}

void InstantReplay::withdraw() {
  if (mPlaying) return;  // the replay takes the button away itself when it ends
  removeButton();
}

bool InstantReplay::start() {
  if (!mButton || mPlaying || mSteps.empty()) return false;
  eng::Director* director = eng::Director::getInstance();
  if (!director->isAnimating()) return false;  // the game is paused (a minimised window)
  // The present position is saved apart from the steps, because playback overwrites the sprites
  // the match goes on from.
  for (int i = 0; i < kPieces; ++i) {
    if (!mPieces[i]) continue;
    mNow.position[i] = mPieces[i]->getPosition();
    mNow.rotation[i] = mPieces[i]->getRotation();
  }
  mPlaying = true;
  mNext = 0;
  mClock = 0.0f;
  mShownUntil = 0.0f;
  // Hidden rather than removed, since removing it would also drop the listeners that let a tap or
  // R end the replay.
  mButton->setVisible(false);
  mWasVisible.clear();
  for (eng::Node* node : mHidden) {
    // A null node still gets an entry, so that both lists keep the same indices for stop.
    mWasVisible.push_back(node && node->isVisible());
    if (node) node->setVisible(false);
  }
  mMark = eng::Label::createWithTTF("REPLAY", "fonts/UTM HelveBold.ttf", 44);
  mMark->retain();
  mMark->setColor(eng::Color3B(255, 60, 60));
  mMark->setPosition(kMarkPosition);
  mLayer->addChild(mMark, kMarkOrder);
  show(mSteps[0]);
  // No action, timer or world step runs until the replay ends: the match waits where it was.
  director->stopAnimation();
  eng::log("instant replay: %zu steps", mSteps.size());
  return true;
}

void InstantReplay::onFrame(float frameSeconds) {
  if (!mPlaying) return;
  // Something else started the clock again (the window came back from being minimised).
  if (eng::Director::getInstance()->isAnimating()) {
    stop();
    return;
  }
  mClock += frameSeconds;
  // Shows as many steps as the elapsed time covers: with steps of 0.02 s, a first frame of 0.05 s
  // shows three and leaves mShownUntil at 0.06. The surplus carries over, so playback keeps its
  // pace at any frame rate, and a short frame may show none.
  while (mNext < mSteps.size() && mShownUntil < mClock) {
    mShownUntil += mSteps[mNext].dt;
    show(mSteps[mNext]);
    ++mNext;
  }
  // The last step stays up for its own dt before the replay ends.
  if (mNext >= mSteps.size() && mShownUntil <= mClock) stop();
}

void InstantReplay::show(const Step& step) {
  for (int i = 0; i < kPieces; ++i) {
    if (!mPieces[i]) continue;
    mPieces[i]->setPosition(step.position[i]);
    mPieces[i]->setRotation(step.rotation[i]);
  }
  // The shadow is not recorded; it takes the place of the last piece, also when stop restores
  // mNow.
  if (mShadow && mPieces[kPieces - 1]) mShadow->setPosition(mPieces[kPieces - 1]->getPosition());
}

void InstantReplay::stop() {
  if (!mPlaying) return;
  show(mNow);
  // Cleared before removeButton, which releases the layer only when nothing is playing.
  mPlaying = false;
  // Bounded by both lists, so a change in the length of mHidden since start cannot run past
  // either.
  for (size_t i = 0; i < mHidden.size() && i < mWasVisible.size(); ++i) {
    if (mHidden[i]) mHidden[i]->setVisible(mWasVisible[i]);
  }
  if (mMark) {
    mMark->removeFromParent();
    mMark->release();
    mMark = nullptr;
  }
  removeButton();
  // Comes after the sprites are back in place, so the match resumes from the position it was
  // halted in.
  eng::Director::getInstance()->startAnimation();
  eng::log("instant replay: over");
}
