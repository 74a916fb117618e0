// A window onto content larger than itself: the content lives in a container node that a
// finger drags about (with a fling, and a bounce back when pulled past an end), and only
// the part inside the view's rectangle is drawn.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace eng {

class TouchListener;

class ScrollView : public Layer {
 public:
  /// None is never a scrolling direction; it marks "no direction yet" for subclasses.
  enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

  /// `container` (kept; a plain node when null) holds what is scrolled; the view shows the
  /// rectangle (0, 0, view width, view height) of its own coordinates.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ~ScrollView() override;
  /// A 200 x 200 view with a plain container.
  bool init() override;
  /// Sets the view size, takes the container and makes the direction Both. Subclasses'
  /// own initialisations call it first.
  virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

  // --- geometry ------------------------------------------------------------------------
  /// The visible rectangle's size, in the view's own units. It is also the view's own
  /// node size, so the view is placed by its anchor point like any node (bottom-left by
  /// default) and passes its opacity on to the content.
  void setViewSize(const Size& size);
  const Size& getViewSize() const { return mViewSize; }
  /// The node that is moved about; its position is the content offset.
  Node* getContainer() const { return mContainer; }
  /// Replaces the container (the old one leaves; the offset goes back to (0, 0)).
  void setContainer(Node* container);
  /// The size of the scrolled content, i.e. the container's content size. (Through a
  /// plain Node pointer getContentSize gives the view size, the node's own size.)
  void setContentSize(const Size& size) override;
  const Size& getContentSize() const;

  void setDirection(Direction direction) { mDirection = direction; }
  Direction getDirection() const { return mDirection; }
  /// Bounceable (the default): a drag can pull the content past its ends and it springs
  /// back on release, and setContentOffset takes any offset. Not bounceable: offsets are
  /// always kept within the allowed range.
  void setBounceable(bool bounceable) { mBounceable = bounceable; }
  bool isBounceable() const { return mBounceable; }

  // --- offset --------------------------------------------------------------------------
  /// The container's position in the view: (0, 0) puts the content's bottom-left corner at
  /// the view's bottom-left corner; moving content up makes the y offset larger.
  /// Animated, it glides there in 0.15 s. Stops any fling or glide in progress.
  void setContentOffset(const Vec2& offset, bool animated = false);
  /// Glides to the offset in `seconds` (ease-out), on the frame clock.
  void setContentOffsetInDuration(const Vec2& offset, float seconds);
  Vec2 getContentOffset() const;
  /// The smallest allowed offset: (view width - content width x container x scale, view
  /// height - content height x container y scale), which shows the content's right / top end.
  virtual Vec2 minContainerOffset() const;
  /// The largest allowed offset, (0, 0), which shows the content's left / bottom end.
  virtual Vec2 maxContainerOffset() const;
  /// The offset moved into the allowed range. Along an axis where the content is smaller
  /// than the view there is one allowed offset: content at the left, at the top.
  Vec2 clampOffset(const Vec2& offset) const;

  // --- touch ---------------------------------------------------------------------------
  /// Off: touches pass through as if the view were not there (a drag in progress ends).
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return mTouchEnabled; }
  /// A finger is on the view.
  bool isDragging() const { return mDragging; }
  /// The finger has moved far enough to scroll (a tap that did not scroll stays false).
  bool isTouchMoved() const { return mTouchMoved; }
  /// Flinging or gliding to an offset.
  bool isScrolling() const { return mDecelerating || mAnimating; }

  /// Takes a touch that starts inside the view while touch is enabled and the view is shown.
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void onEnter() override;
  void onExit() override;
  /// Flings and glides, one frame at a time.
  void update(float dt) override;
  /// Draws the content clipped to the view's rectangle.
  void visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) override;

 protected:
  /// Called after every change of the offset (drag, fling, glide or set).
  virtual void onScrolled() {}
  /// The view's rectangle on the canvas (axis-aligned bounds) under a world transform.
  Rect viewRectOnCanvas(const Transform& transform) const;

  Size mViewSize;
  Node* mContainer = nullptr;
  Direction mDirection = Direction::Both;

 private:
  void moveContainerTo(const Vec2& offset);
  void endDrag(bool fling);
  void startRelocate();
  bool isShownOnScreen() const;
  Vec2 flingVelocity() const;

  bool mBounceable = true;
  bool mTouchEnabled = true;
  TouchListener* mListener = nullptr;
  int mTouchId = -1;
  bool mDragging = false;
  bool mTouchMoved = false;
  Vec2 mTouchStart;  ///< view's own coordinates
  Vec2 mTouchLast;
  struct Sample {
    double time;
    Vec2 offset;
  };
  std::vector<Sample> mSamples;  ///< recent offsets of this drag, for the fling speed
  bool mDecelerating = false;
  Vec2 mVelocity;  ///< units / s
  bool mAnimating = false;
  Vec2 mAnimationFrom, mAnimationTo;
  float mAnimationTime = 0.0f, mAnimationDuration = 0.0f;
};

}  // namespace eng
