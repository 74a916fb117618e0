/*
 * Scrolls a container node inside a clipped view. Touches change the container's position through
 * moveContainerTo, which also calls onScrolled, so subclasses hear of each move. When the finger
 * lifts, endDrag either starts a fling or calls startRelocate, which glides the content back into
 * range if it lies outside. update then advances the glide or the fling frame by frame, a glide
 * taking precedence. The listener and the frame updates are attached in onEnter.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace eng {

namespace {

constexpr float kMoveThreshold = 8.0f;       // design units a finger must travel to scroll
constexpr double kFlingWindow = 0.1;         // seconds of the drag that set the fling speed
constexpr float kMaxFlingSpeed = 4000.0f;    // units / s
constexpr float kFlingDecay = 4.0f;          // per second: speed halves in about 0.17 s
constexpr float kOutsideDecay = 25.0f;       // much faster once past an end
constexpr float kStopSpeed = 15.0f;          // units / s under which a fling ends
constexpr float kBounceSeconds = 0.2f;
constexpr float kAnimatedSetSeconds = 0.15f;

// An inverted range (lo above hi) counts as not outside, so callers first widen it with min or max
// where content is smaller than the view.
bool outside(float value, float lo, float hi) { return lo <= hi && (value < lo || value > hi); }

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

ScrollView::~ScrollView() {
  // The listener's callbacks hold a bare pointer to this view, so it must leave the dispatcher
  // before the view is gone.
  if (mListener) {
    Director::getInstance()->getEventDispatcher()->removeTouchListener(mListener);
    mListener->release();
  }
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  // Not Layer::init: a scroll view is as big as its view, not the canvas.
  setViewSize(viewSize);
  setContainer(container ? container : Node::create());
  mDirection = Direction::Both;
  // A repeated initialisation keeps the existing listener instead of creating and retaining a
  // second one.
  if (!mListener) {
    mListener = TouchListener::create();
    mListener->retain();
    mListener->setSwallowTouches(true);
    mListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    mListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    mListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    mListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  }
  return true;
}

void ScrollView::setViewSize(const Size& size) {
  mViewSize = size;
  // Called on Node explicitly, because this class's own setContentSize resizes the container.
  Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == mContainer) return;
  if (mContainer) removeChild(mContainer, true);
  mContainer = container;
  mContainer->setAnchorPoint(Vec2(0, 0));
  mContainer->setPosition(Vec2(0, 0));
  addChild(mContainer);
}

void ScrollView::setContentSize(const Size& size) {
  if (mContainer) mContainer->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return mContainer ? mContainer->getContentSize() : mContentSize; }

Vec2 ScrollView::getContentOffset() const { return mContainer ? mContainer->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
  if (!mContainer) return Vec2();
  const Size& content = mContainer->getContentSize();
  // A view 200 wide over content 500 wide gives -300, or -800 when the container's scale is 2.
  return Vec2(mViewSize.width - content.width * mContainer->getScaleX(),
              mViewSize.height - content.height * mContainer->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  Vec2 result = offset;
  // Smaller content inverts the range: view 200 and content 120 give lo 80 and hi 0. x then takes
  // hi (0, left edge) and y takes lo (80, so the content's top meets the view's top).
  result.x = lo.x > hi.x ? hi.x : std::min(std::max(offset.x, lo.x), hi.x);
  result.y = lo.y > hi.y ? lo.y : std::min(std::max(offset.y, lo.y), hi.y);
  return result;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedSetSeconds);
    return;
  }
  mAnimating = false;
  mDecelerating = false;
  moveContainerTo(mBounceable ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
  mDecelerating = false;
  // A zero or negative duration jumps at once, which also keeps update from dividing by zero.
  if (seconds <= 0.0f) {
    mAnimating = false;
    moveContainerTo(offset);
    return;
  }
  mAnimating = true;
  mAnimationFrom = getContentOffset();
  mAnimationTo = offset;
  mAnimationTime = 0.0f;
  mAnimationDuration = seconds;
}

void ScrollView::moveContainerTo(const Vec2& offset) {
  if (!mContainer) return;
  mContainer->setPosition(offset);
  onScrolled();
}

void ScrollView::setTouchEnabled(bool enabled) {
  if (mTouchEnabled == enabled) return;
  mTouchEnabled = enabled;
  // Switching touch off ends the drag without a fling, though content pulled past an end still
  // glides back.
  if (!enabled && mDragging) endDrag(false);
}

bool ScrollView::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // One finger is tracked at a time: a second touch during a drag is refused.
  if (!mTouchEnabled || mDragging || !mContainer || !isShownOnScreen()) return false;
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  if (!Rect(0, 0, mViewSize.width, mViewSize.height).containsPoint(local)) return false;
  mTouchId = touch->getId();
  mDragging = true;
  mTouchMoved = false;
  mAnimating = false;
  mDecelerating = false;
  // Kept in the view's own coordinates, so moving the container does not shift the finger's
  // measured position.
  mTouchStart = local;
  mTouchLast = local;
  mSamples.clear();
  mSamples.push_back({Director::getInstance()->getTotalTime(), getContentOffset()});
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  if (!mDragging || touch->getId() != mTouchId) return;
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  // mTouchLast still holds the start point here, so the first scroll covers the whole distance. A
  // finger seen at 5 and then at 9 units moves the content by 9.
  if (!mTouchMoved && local.distance(mTouchStart) < kMoveThreshold) return;
  mTouchMoved = true;
  Vec2 delta = local - mTouchLast;
  mTouchLast = local;
  if (mDirection == Direction::Horizontal) delta.y = 0;
  if (mDirection == Direction::Vertical) delta.x = 0;
  Vec2 offset = getContentOffset() + delta;
  if (mBounceable) {
    // Past an end the content follows the finger at half speed, so the edge feels elastic.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 current = getContentOffset();
    // From x = -2 a delta of 10 would reach 8, past the end at 0, so the content moves by 5 to 3.
    // The min makes the range 0 to 0 for narrow content, matching clampOffset.
    if (outside(offset.x, std::min(lo.x, hi.x), hi.x)) offset.x = current.x + delta.x * 0.5f;
    if (outside(offset.y, lo.y, std::max(lo.y, hi.y))) offset.y = current.y + delta.y * 0.5f;
  } else {
    offset = clampOffset(offset);
  }
  moveContainerTo(offset);
  const double now = Director::getInstance()->getTotalTime();
  mSamples.push_back({now, offset});
  // Only the last moments of the drag matter for the fling.
  while (mSamples.size() > 2 && mSamples[1].time < now - kFlingWindow) mSamples.erase(mSamples.begin());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  if (!mDragging || touch->getId() != mTouchId) return;
  endDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  if (!mDragging || touch->getId() != mTouchId) return;
  endDrag(false);
}

Vec2 ScrollView::flingVelocity() const {
  const double now = Director::getInstance()->getTotalTime();
  const Sample* reference = nullptr;
  // Finds the oldest sample still inside the window. A finger that rested longer than the window
  // before lifting leaves none, so the content is not flung.
  for (const Sample& s : mSamples) {
    if (s.time >= now - kFlingWindow) {
      reference = &s;
      break;
    }
  }
  if (!reference) return Vec2();
  // At least one frame's length, so a very short drag neither divides by zero nor yields a huge
  // speed. 50 units in 0.1 s give 500 units / s.
  const double span = std::max(now - reference->time, Director::getInstance()->getAnimationInterval());
  Vec2 velocity = (getContentOffset() - reference->offset) / static_cast<float>(span);
  const float speed = velocity.length();
  // Scaling both components keeps the direction: (3000, 4000) has length 5000 and becomes (2400,
  // 3200).
  if (speed > kMaxFlingSpeed) velocity = velocity * (kMaxFlingSpeed / speed);
  return velocity;
}

void ScrollView::endDrag(bool fling) {
  // mTouchMoved is not reset until the next touch begins, so isTouchMoved still answers for the
  // drag that just ended.
  const bool moved = mTouchMoved;
  mDragging = false;
  mTouchId = -1;
  // Must come before the samples are cleared, since the speed is computed from them.
  mVelocity = fling && moved ? flingVelocity() : Vec2();
  mSamples.clear();
  if (mVelocity.length() > kStopSpeed) {
    mDecelerating = true;
  } else {
    startRelocate();
  }
}

void ScrollView::startRelocate() {
  mDecelerating = false;
  const Vec2 target = clampOffset(getContentOffset());
  // Content already in range stays put and no glide is started.
  if (target != getContentOffset()) setContentOffsetInDuration(target, kBounceSeconds);
}

void ScrollView::onEnter() {
  Layer::onEnter();
  if (mListener) Director::getInstance()->getEventDispatcher()->addTouchListener(mListener, this);
  scheduleUpdate();
}

void ScrollView::onExit() {
  if (mListener) Director::getInstance()->getEventDispatcher()->removeTouchListener(mListener);
  // The drag is dropped directly rather than through endDrag, so leaving the scene starts neither
  // a fling nor a glide.
  if (mDragging) {
    mDragging = false;
    mTouchId = -1;
    mSamples.clear();
  }
  Layer::onExit();
}

void ScrollView::update(float dt) {
  if (mAnimating) {
    mAnimationTime += dt;
    const float t = std::min(1.0f, mAnimationTime / mAnimationDuration);
    // Ease-out: halfway through the time (t = 0.5) the content has covered 0.75 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Cleared before the move, so onScrolled sees the glide as finished and may start another. The
    // last step uses the exact target, free of interpolation rounding.
    if (t >= 1.0f) mAnimating = false;
    moveContainerTo(t >= 1.0f ? mAnimationTo : mAnimationFrom + (mAnimationTo - mAnimationFrom) * eased);
    return;
  }
  if (!mDecelerating) return;
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  Vec2 offset = getContentOffset() + mVelocity * dt;
  if (mDirection == Direction::Horizontal) offset.y = getContentOffset().y;
  if (mDirection == Direction::Vertical) offset.x = getContentOffset().x;
  const bool outX = outside(offset.x, std::min(lo.x, hi.x), hi.x);
  const bool outY = outside(offset.y, lo.y, std::max(lo.y, hi.y));
  if (!mBounceable) offset = clampOffset(offset);
  // The exponential makes the slowdown independent of frame rate: two steps of 0.05 s equal one of
  // 0.1 s, which leaves about 0.67 of the speed inside the range.
  mVelocity.x *= std::exp(-(outX ? kOutsideDecay : kFlingDecay) * dt);
  mVelocity.y *= std::exp(-(outY ? kOutsideDecay : kFlingDecay) * dt);
  moveContainerTo(offset);
  // A fling that has slowed down ends here, and the content glides back if it stopped past an end.
  if (mVelocity.length() < kStopSpeed) startRelocate();
}

Rect ScrollView::viewRectOnCanvas(const Transform& t) const {
  return t.boundsOf(mViewSize);
}

void ScrollView::visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) {
  if (!mVisible) return;
  // Each push needs its pop after the children are drawn. The clip is the bounding rectangle, so a
  // rotated view clips to its bounds, not its slanted edges.
  renderer.pushClip(viewRectOnCanvas(parentTransform * getNodeToParentTransform()));
  Layer::visit(renderer, parentTransform, parentOpacity);
  renderer.popClip();
}

}  // namespace eng
