/*
 * Keeps a tree of nodes, places them and draws them. A parent holds one reference on each child,
 * while mParent is a plain back pointer that is cleared when the two part. visit() goes down the
 * tree and hands on the combined transform and opacity; the world transform and displayed opacity
 * queries climb mParent instead. Entering and leaving the running scene also goes down the tree,
 * with mRunning telling which nodes still need the call. Actions, timers and listeners live in the
 * Director's managers, which are addressed with the node as key.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace eng {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Shared by all nodes, so a later addition gets a higher number whichever parent it goes to;
// sortChildren() breaks ties with it.
unsigned long gNextOrderOfArrival = 1;
}  // namespace

Node* Node::create() {
  auto* node = new Node();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

Node::Node() = default;

Node::~Node() {
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeListenersForNode(this);
  for (Node* child : mChildren) {
    // A child that someone else still holds outlives its parent, so its back pointer must not
    // dangle.
    child->mParent = nullptr;
    child->release();
  }
}

void Node::setPosition(const Vec2& position) { mPosition = position; }
void Node::setAnchorPoint(const Vec2& anchor) { mAnchorPoint = anchor; }
void Node::setContentSize(const Size& size) { mContentSize = size; }
void Node::setScaleX(float scale) { mScaleX = scale; }
void Node::setScaleY(float scale) { mScaleY = scale; }
void Node::setRotation(float degrees) { mRotation = degrees; }

void Node::setRotation3D(float x, float y, float z) {
  mRotationX3D = x;
  mRotationY3D = y;
  setRotation(z);
}

Transform Node::getNodeToParentTransform() const {
  // Scale (and the foreshortening of a turn about the x / y axis), then rotate clockwise
  // about the anchor, then move the anchor to the position.
  float sx = mScaleX * std::cos(mRotationY3D * kDegreesToRadians);
  float sy = mScaleY * std::cos(mRotationX3D * kDegreesToRadians);
  // Positive degrees turn clockwise, while cos and sin with y up turn counter-clockwise, hence the
  // minus.
  float radians = -mRotation * kDegreesToRadians;
  float cs = std::cos(radians), sn = std::sin(radians);
  Vec2 anchor(mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height);
  Transform t;
  t.a = cs * sx;
  t.b = sn * sx;
  t.c = -sn * sy;
  t.d = cs * sy;
  Vec2 origin = mPosition;
  if (mIgnoreAnchorPointForPosition) origin += anchor;
  // Picks the translation that lands the anchor on origin. For a 100 x 50 node anchored at its
  // middle, placed at (200, 100) with scale 2 and no rotation, tx = 200 - 2 * 50 = 100 and ty =
  // 100 - 2 * 25 = 50.
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

Transform Node::getNodeToWorldTransform() const {
  Transform t = getNodeToParentTransform();
  // Ancestors are multiplied on the left, so a point goes through the node's own transform first
  // and the root's last.
  for (Node* p = mParent; p; p = p->mParent) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().boundsOf(mContentSize);
}

unsigned char Node::getDisplayedOpacity() const {
  float opacity = getOpacity() / 255.0f;
  for (Node* p = mParent; p && p->mCascadeOpacity; p = p->mParent) opacity *= p->getOpacity() / 255.0f;
  return static_cast<unsigned char>(opacity * 255.0f + 0.5f);
}

// Keeps the order and tag the child already has, and lets a null child through so that canAdopt()
// can report it.
void Node::addChild(Node* child) { addChild(child, child ? child->mLocalZOrder : 0, child ? child->mTag : -1); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->mTag : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!canAdopt(child)) return;
  insertChild(child, localZOrder, tag);
}

// The order of the checks matters: null comes first because the others read the child, and the
// same-parent case precedes the any-parent one so that its message fits.
bool Node::canAdopt(const Node* child) const {
  if (!ENG_ASSERT(child != nullptr, "addChild(nullptr): the child's create() failed or it was never made")) {
    return false;
  }
  if (!ENG_ASSERT(child->mParent != this, "addChild: the node is already a child of this one: setLocalZOrder() "
                                          "changes its order")) {
    return false;
  }
  if (!ENG_ASSERT(child->mParent == nullptr, "addChild: the child already has a parent: call removeFromParent() "
                                             "on it first (retain() it if its parent holds the only reference)")) {
    return false;
  }
  if (!ENG_ASSERT(child != this, "addChild: a node cannot be its own child")) return false;
  for (const Node* p = mParent; p; p = p->mParent) {
    if (!ENG_ASSERT(p != child, "addChild: the child is an ancestor of this node, which would make a loop: add "
                                "this node to it instead")) {
      return false;
    }
  }
  return true;
}

void Node::insertChild(Node* child, int z, int tag) {
  child->retain();
  child->mParent = this;
  child->mLocalZOrder = z;
  child->mTag = tag;
  child->mOrderOfArrival = gNextOrderOfArrival++;
  mChildren.push_back(child);
  // Sorting is left to sortChildren(), which visit() calls, so a run of additions costs one sort.
  mChildrenDirty = true;
  // Comes last, when parent, order and list are set, because onEnter() may run callbacks that look
  // at the tree.
  if (mRunning) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(mChildren.begin(), mChildren.end(), child);
  if (!ENG_ASSERT(it != mChildren.end(), "removeChild: the node is not a child of this one: call "
                                         "removeFromParent() on the node itself")) {
    return;
  }
  detachChild(static_cast<size_t>(it - mChildren.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = mChildren[index];
  // Exit and cleanup run while mParent is still set and the parent's reference still held; that
  // reference is given up last.
  if (child->mRunning) child->onExit();
  if (cleanup) child->cleanup();
  // The exit callbacks may have changed the list: find the child again.
  auto it = std::find(mChildren.begin(), mChildren.end(), child);
  if (it != mChildren.end()) mChildren.erase(it);
  child->mParent = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Takes children from the back, where erasing shifts no others, and looks at the list afresh each
// time in case a callback changed it.
void Node::removeAllChildren(bool cleanup) {
  while (!mChildren.empty()) detachChild(mChildren.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (mParent) mParent->removeChild(this, cleanup);
}

// Searches direct children only and returns the first match in the list's present order, which
// sorting can change.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : mChildren) {
    if (child->mTag == tag) return child;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  mLocalZOrder = z;
  if (mParent) mParent->mChildrenDirty = true;
}

void Node::sortChildren() {
  if (!mChildrenDirty) return;
  // Orders 1, 0, 1 with arrivals 5, 6, 7 end up as arrivals 6, 5, 7.
  std::stable_sort(mChildren.begin(), mChildren.end(), [](const Node* a, const Node* b) {
    if (a->mLocalZOrder != b->mLocalZOrder) return a->mLocalZOrder < b->mLocalZOrder;
    return a->mOrderOfArrival < b->mOrderOfArrival;
  });
  mChildrenDirty = false;
}

void Node::onEnter() {
  // Set before the walk: a child added by a callback from here on is entered by insertChild(), and
  // the walk then skips it as already running.
  mRunning = true;
  // Callbacks may add or remove siblings: hold every child of the copy until the walk ends.
  std::vector<Node*> children = mChildren;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (!child->mRunning && child->mParent == this) child->onEnter();
  }
  for (Node* child : children) child->release();
  if (mOnEnterCallback) {
    // Calls a copy, so a callback that replaces mOnEnterCallback does not destroy the function
    // while it runs.
    auto callback = mOnEnterCallback;
    callback();
  }
}

void Node::onExit() {
  // An exit callback may make others drop this node, and the lines below still use its members.
  retain();
  if (mOnExitCallback) {
    auto callback = mOnExitCallback;
    callback();
  }
  // The reverse of onEnter(): the node's own callback runs before the children leave, and still
  // sees the node as running.
  mRunning = false;
  std::vector<Node*> children = mChildren;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->mRunning) child->onExit();
  }
  for (Node* child : children) child->release();
  release();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<Node*> children = mChildren;
  for (Node* child : children) child->retain();
  for (Node* child : children) child->cleanup();
  for (Node* child : children) child->release();
}

Action* Node::runAction(Action* action) {
  Director::getInstance()->getActionManager()->addAction(action, this);
  return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
  return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) {
  if (!mVisible) return;
  sortChildren();
  Transform transform = parentTransform * getNodeToParentTransform();
  // Whole-number arithmetic that rounds down: 255 leaves the other value unchanged, and 128 under
  // 128 gives 16384 / 255 = 64.
  auto opacity = static_cast<unsigned char>(getOpacity() * parentOpacity / 255);
  // A node that does not pass its opacity on gives its children what it was given.
  const unsigned char childOpacity = mCascadeOpacity ? opacity : parentOpacity;
  // The index carries over from the first loop to the second. Sorting put negative orders in
  // front, so with orders -1, 0 and 2 one child is drawn below the node's own content and two
  // above it.
  size_t i = 0;
  for (; i < mChildren.size() && mChildren[i]->mLocalZOrder < 0; ++i) {
    mChildren[i]->visit(renderer, transform, childOpacity);
  }
  draw(renderer, transform, opacity);
  for (; i < mChildren.size(); ++i) mChildren[i]->visit(renderer, transform, childOpacity);
}

}  // namespace eng
