// The scene-graph node: a transform (position, anchor, scale, rotation), opacity that
// cascades to children, visibility, drawing order, tag, children, actions and timers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;

  /// Called by create(); subclasses build their content here and return false on failure.
  virtual bool init() { return true; }

  // --- transform -----------------------------------------------------------------------
  /// Position of the anchor point in the parent's coordinates (design units, y up).
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return mPosition; }
  float getPositionX() const { return mPosition.x; }
  float getPositionY() const { return mPosition.y; }
  void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
  void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }

  /// Relative anchor: (0,0) bottom-left of the content, (1,1) top-right.
  void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return mAnchorPoint; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return mContentSize; }

  void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
  /// The horizontal scale (the x one when they differ).
  float getScale() const { return mScaleX; }
  float getScaleX() const { return mScaleX; }
  float getScaleY() const { return mScaleY; }

  /// When set (layers), the position is where the content's bottom-left corner goes, while
  /// scaling and rotation still happen about the anchor point.
  void setIgnoreAnchorPointForPosition(bool ignore) { mIgnoreAnchorPointForPosition = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

  /// Rotation in degrees, clockwise on screen.
  virtual void setRotation(float degrees);
  float getRotation() const { return mRotation; }
  /// Turn about the screen's axes in degrees; only x (about the horizontal axis, which
  /// foreshortens the height) and y (about the vertical axis) are drawn; z is the rotation.
  void setRotation3D(float x, float y, float z);
  float getRotation3DX() const { return mRotationX3D; }
  float getRotation3DY() const { return mRotationY3D; }

  /// Node to parent, parent to world (the root scene's space = the design canvas).
  Transform getNodeToParentTransform() const;
  Transform getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// The content rectangle in the parent's coordinates (axis-aligned bounds).
  Rect getBoundingBox() const;

  // --- appearance ----------------------------------------------------------------------
  virtual void setVisible(bool visible) { mVisible = visible; }
  bool isVisible() const { return mVisible; }
  /// Own opacity 0..255; what is drawn is multiplied by every ancestor's opacity.
  virtual void setOpacity(unsigned char opacity) { mOpacity = opacity; }
  virtual unsigned char getOpacity() const { return mOpacity; }
  /// Own opacity times the ancestors' (0..255), up to the first ancestor that does not
  /// pass its opacity on.
  unsigned char getDisplayedOpacity() const;
  /// Whether this node's opacity multiplies its children's (true for nodes, false for layers,
  /// whose fades are passed on child by child instead).
  void setCascadeOpacityEnabled(bool enabled) { mCascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }
  virtual void setColor(const Color3B& color) { mColor = color; }
  const Color3B& getColor() const { return mColor; }

  // --- tree ----------------------------------------------------------------------------
  /// Adds the child (it keeps a reference). It must be a node without a parent and not this
  /// node or one of its ancestors (asserts otherwise).
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  /// Takes the child off; with cleanup its actions and timers (and its subtree's) stop. It
  /// must be a child of this node (asserts otherwise); removeFromParent() needs no check.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return mChildren; }
  size_t getChildrenCount() const { return mChildren.size(); }
  Node* getParent() const { return mParent; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return mLocalZOrder; }
  void setTag(int tag) { mTag = tag; }
  int getTag() const { return mTag; }
  void setName(const std::string& name) { mName = name; }
  const std::string& getName() const { return mName; }
  /// A modal node (a dialog): while one is on screen, keys and pads move the focus only among
  /// the buttons inside the top-most one (FocusNavigator).
  void setFocusScope(bool scope) { mFocusScope = scope; }
  bool isFocusScope() const { return mFocusScope; }

  // --- life in the running scene -------------------------------------------------------
  /// Called when the node (or an ancestor) joins the running scene. Overrides call the base.
  virtual void onEnter();
  /// Called when the node (or an ancestor) leaves the running scene. Overrides call the base.
  virtual void onExit();
  bool isRunning() const { return mRunning; }
  void setOnEnterCallback(std::function<void()> callback) { mOnEnterCallback = std::move(callback); }
  void setOnExitCallback(std::function<void()> callback) { mOnExitCallback = std::move(callback); }
  /// Stops actions and timers of this node and its whole subtree.
  virtual void cleanup();

  // --- actions -------------------------------------------------------------------------
  /// Starts the action on this node; the node keeps it until it is done or stopped.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  size_t getNumberOfRunningActions() const;

  // --- timers --------------------------------------------------------------------------
  /// Calls update(dt) every frame while the node is running.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}
  /// Calls the callback every `interval` seconds (0: every frame) while the node is running,
  /// with the time elapsed since the previous call. The key names it for unschedule.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();

  // --- drawing -------------------------------------------------------------------------
  /// Draws this node and its children (children with negative order first).
  virtual void visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity);
  /// Draws this node's own content with its world transform and displayed opacity.
  virtual void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {}

  /// Children in drawing order (by order value, then by time of adding).
  void sortChildren();
  /// Increases each time a child is added anywhere: among equal orders the later child is above.
  unsigned long getOrderOfArrival() const { return mOrderOfArrival; }

 protected:
  Vec2 mPosition;
  Vec2 mAnchorPoint;
  Size mContentSize;
  float mScaleX = 1.0f;
  float mScaleY = 1.0f;
  float mRotation = 0.0f;
  float mRotationX3D = 0.0f;
  float mRotationY3D = 0.0f;
  bool mVisible = true;
  bool mIgnoreAnchorPointForPosition = false;
  bool mCascadeOpacity = true;
  unsigned char mOpacity = 255;
  Color3B mColor;
  int mLocalZOrder = 0;
  int mTag = -1;
  std::string mName;
  Node* mParent = nullptr;
  std::vector<Node*> mChildren;
  bool mChildrenDirty = false;
  bool mRunning = false;
  bool mFocusScope = false;
  unsigned long mOrderOfArrival = 0;
  std::function<void()> mOnEnterCallback;
  std::function<void()> mOnExitCallback;

 private:
  /// Whether the child may be added here; asserts with what to do when not.
  bool canAdopt(const Node* child) const;
  void insertChild(Node* child, int z, int tag);
  void detachChild(size_t index, bool cleanup);
};

}  // namespace eng
