#include "match/InstantReplay.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr int kButtonOrder = 150;  // above the banners (100)
constexpr int kMarkOrder = 160;
const eng::Vec2 kMarkPosition(600, 560);
constexpr float kMarkRise = 50.0f;  // canvas units above its place the plate slides in from
// The plate: the toast's dark rounded box laid twice (about 95 % opaque, so white on it reads
// at better than 15 : 1 over any colour under it), a red dot and the word in white.
const eng::Rect kPlateCentre(5, 5, 2, 2);
constexpr float kPlateHeight = 62.0f, kPlatePadding = 22.0f, kDotGap = 12.0f, kMarkFontSize = 38.0f;
const eng::Color4B kDotColour(235, 45, 45, 255);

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

/// Slow, quick, slow: for the pieces' glides and the banner's fade.
float easeInOut(float f) { return 0.5f - 0.5f * std::cos(3.14159265f * std::min(std::max(f, 0.0f), 1.0f)); }
/// Quick, then settling: for the plate coming in.
float easeOut(float f) {
  const float g = 1.0f - std::min(std::max(f, 0.0f), 1.0f);
  return 1.0f - g * g * g;
}

/// The "REPLAY" plate, centred on its node's origin.
eng::Node* makeMark() {
  auto* mark = eng::Node::create();
  auto* dot = eng::Label::createWithTTF("\u25CF", "fonts/UTM HelveBold.ttf", kMarkFontSize * 0.6f);
  dot->setTextColor(kDotColour);
  auto* word = eng::Label::createWithTTF(Res::replayMark(), "fonts/UTM HelveBold.ttf", kMarkFontSize);
  word->setTextColor(eng::Color4B(255, 255, 255, 255));
  const float dotWidth = dot->getContentSize().width, wordWidth = word->getContentSize().width;
  const float width = kPlatePadding * 2 + dotWidth + kDotGap + wordWidth;
  // Twice over: the box alone lets a white line under it show through.
  for (int layer = 0; layer < 2; ++layer) {
    auto* plate = eng::NineSliceSprite::create(Res::getImg(Img::BgBlackRound), kPlateCentre);
    plate->setContentSize(eng::Size(width, kPlateHeight));
    plate->setPosition(0, 0);
    mark->addChild(plate);
  }
  const float left = -width / 2 + kPlatePadding;
  // Capitals sit above a label's middle (it keeps room for descenders): a little lower.
  const float middle = -kMarkFontSize * 0.06f;
  dot->setPosition(left + dotWidth / 2, middle);
  word->setPosition(left + dotWidth + kDotGap + wordWidth / 2, middle);
  mark->addChild(dot);
  mark->addChild(word);
  Util::reScaleSprite(mark);
  return mark;
}

}  // namespace

InstantReplay::~InstantReplay() {
  stop();
  removeButton();
}

void InstantReplay::setPieces(eng::Sprite* const pieces[kPieces], eng::Sprite* shadow) {
  for (int i = 0; i < kPieces; ++i) mPieces[i] = pieces[i];
  mShadow = shadow;
}

void InstantReplay::setRings(eng::Sprite* const rings[MatchPitch::kDiscCount]) {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) mRings[i] = rings[i];
}

void InstantReplay::clear() {
  withdraw();
  mSteps.clear();
}

void InstantReplay::addStep(float dt) {
  if (isPlaying() || mSteps.size() >= kMaxSteps) return;
  Step step = shownNow();
  step.dt = dt;
  mSteps.push_back(step);
}

InstantReplay::Step InstantReplay::shownNow() const {
  Step step{};
  for (int i = 0; i < kPieces; ++i) {
    if (!mPieces[i]) continue;
    step.position[i] = mPieces[i]->getPosition();
    step.rotation[i] = mPieces[i]->getRotation();
  }
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mRings[i] && mRings[i]->isVisible() && mRings[i]->getOpacity() > 0) step.rings |= static_cast<uint16_t>(1u << i);
  }
  return step;
}

void InstantReplay::offer(eng::Node* layer) {
  if (!layer || mSteps.empty() || mButton || isPlaying()) return;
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
    if (isPlaying()) return true;  // a tap skips
    return onButton(touch->getLocation());
  };
  mTouches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
    if (isPlaying()) {
      skip();
    } else {
      start();
    }
  };
  dispatcher()->addTouchListener(mTouches, mButton);
  mKeys = eng::KeyListener::create();
  mKeys->retain();
  mKeys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
    if (key == eng::KeyCode::R) {
      if (isPlaying()) {
        skip();
      } else {
        start();
      }
    } else if (key == eng::KeyCode::Back && isPlaying()) {
      // The back key closes what is on top, the replay: the match only sees the next one.
      skip();
      if (event) event->stopPropagation();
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
  if (mLayer && !isPlaying()) {
    mLayer->release();
    mLayer = nullptr;
  }
}

void InstantReplay::withdraw() {
  if (isPlaying()) return;  // the replay takes the button away itself when it ends
  removeButton();
}

bool InstantReplay::start() {
  if (!mButton || isPlaying() || mSteps.empty()) return false;
  eng::Director* director = eng::Director::getInstance();
  if (!director->isAnimating()) return false;  // the game is paused (a minimised window)
  mNow = shownNow();
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) mRingOpacity[i] = mRings[i] ? mRings[i]->getOpacity() : 0;
  mHidden.clear();
  mWasVisible.clear();
  mWasOpacity.clear();
  for (eng::Node* node : mHiddenNow ? mHiddenNow() : std::vector<eng::Node*>{}) {
    if (!node) continue;
    node->retain();
    mHidden.push_back(node);
    mWasVisible.push_back(node->isVisible());
    mWasOpacity.push_back(node->getOpacity());
  }
  mPhase = Phase::Entering;
  mPhaseClock = 0.0f;
  mButton->setVisible(false);
  mMark = makeMark();
  mMark->retain();
  mLayer->addChild(mMark, kMarkOrder);
  placeMark(0.0f);
  // No action, timer or world step runs until the replay ends: the match waits where it was.
  director->stopAnimation();
  eng::log("instant replay: %zu steps", mSteps.size());
  return true;
}

void InstantReplay::onFrame(float frameSeconds) {
  if (!isPlaying()) return;
  // Something else started the clock again (the window came back from being minimised).
  if (eng::Director::getInstance()->isAnimating()) {
    stop();
    return;
  }
  if (mPhase == Phase::Playing) {
    playSteps(frameSeconds);
    return;
  }
  mPhaseClock += frameSeconds;
  const float length = mPhase == Phase::Entering ? kEnterSeconds : kLeaveSeconds;
  const float f = std::min(1.0f, mPhaseClock / length), eased = easeInOut(f);
  if (mPhase == Phase::Entering) {
    showBetween(mNow, mSteps[0], eased);
    fadeAside(1.0f - eased);
    placeMark(easeOut(f));
    if (f >= 1.0f) beginPlaying();
  } else {
    showBetween(mFrom, mNow, eased);
    fadeAside(mAsideFrom + (1.0f - mAsideFrom) * eased);
    placeMark(mMarkFrom * (1.0f - eased));
    if (f >= 1.0f) stop();
  }
}

void InstantReplay::beginPlaying() {
  mPhase = Phase::Playing;
  mNext = 0;
  mClock = 0.0f;
  mShownUntil = 0.0f;
  show(mSteps[0]);
  fadeAside(0.0f);
  placeMark(1.0f);
}

void InstantReplay::playSteps(float frameSeconds) {
  mClock += frameSeconds;
  while (mNext < mSteps.size() && mShownUntil < mClock) {
    mShownUntil += mSteps[mNext].dt;
    show(mSteps[mNext]);
    ++mNext;
  }
  if (mNext >= mSteps.size() && mShownUntil <= mClock) beginLeaving();
}

void InstantReplay::beginLeaving() {
  // From wherever the replay is, the plate and the banner half faded included.
  mFrom = shownNow();
  mAsideFrom = mAside;
  mMarkFrom = mMarkIn;
  mPhase = Phase::Leaving;
  mPhaseClock = 0.0f;
}

void InstantReplay::skip() {
  if (mPhase == Phase::Entering || mPhase == Phase::Playing) {
    beginLeaving();
  } else {
    stop();
  }
}

void InstantReplay::showBetween(const Step& from, const Step& to, float eased) {
  for (int i = 0; i < kPieces; ++i) {
    if (!mPieces[i]) continue;
    mPieces[i]->setPosition(from.position[i] + (to.position[i] - from.position[i]) * eased);
    // The short way round: a disc that turned three times in the move does not spin back.
    mPieces[i]->setRotation(from.rotation[i] + std::remainder(to.rotation[i] - from.rotation[i], 360.0f) * eased);
  }
  if (mShadow && mPieces[kPieces - 1]) mShadow->setPosition(mPieces[kPieces - 1]->getPosition());
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mRings[i] || !mPieces[i]) continue;
    const bool was = (from.rings >> i) & 1u, will = (to.rings >> i) & 1u;
    const float shown = was && will ? 1.0f : was ? 1.0f - eased : will ? eased : 0.0f;
    mRings[i]->setPosition(mPieces[i]->getPosition());
    // A ring not shown keeps its own opacity, for when the match shows it again.
    mRings[i]->setOpacity(static_cast<unsigned char>(std::lround(mRingOpacity[i] * (shown > 0.0f ? shown : 1.0f))));
    mRings[i]->setVisible(shown > 0.0f);
  }
}

void InstantReplay::fadeAside(float shown) {
  mAside = shown;
  for (size_t i = 0; i < mHidden.size(); ++i) {
    if (!mWasVisible[i]) continue;
    mHidden[i]->setVisible(shown > 0.0f);
    mHidden[i]->setOpacity(static_cast<unsigned char>(std::lround(mWasOpacity[i] * shown)));
  }
}

void InstantReplay::placeMark(float in) {
  mMarkIn = in;
  if (!mMark) return;
  mMark->setPosition(kMarkPosition + eng::Vec2(0, kMarkRise * (1.0f - in)));
  mMark->setOpacity(static_cast<unsigned char>(std::lround(255.0f * in)));
}

void InstantReplay::stop() {
  if (!isPlaying()) return;
  show(mNow);
  for (size_t i = 0; i < mHidden.size(); ++i) {
    mHidden[i]->setVisible(mWasVisible[i]);
    mHidden[i]->setOpacity(mWasOpacity[i]);
    mHidden[i]->release();
  }
  mHidden.clear();
  mPhase = Phase::Off;
  removeMark();
  removeButton();
  eng::Director::getInstance()->startAnimation();
  eng::log("instant replay: over");
}

void InstantReplay::removeMark() {
  if (!mMark) return;
  mMark->removeFromParent();
  mMark->release();
  mMark = nullptr;
}
