// What the player sees while drawing a disc back: a translucent circle as large as the drag
// around the disc, and an arrow from the disc the way it will go, as long as the drag. The
// computer's aim is shown the same way. An aim of keys or a pad also has a ring round the disc
// that fills with the power.
#pragma once

#include <box2d/box2d.h>

namespace eng {
class DrawNode;
class NineSliceSprite;
class Node;
class Sprite;
}  // namespace eng

class MatchAimAids {
 public:
  static constexpr float kArrowThickness = 26.0f;  // canvas units
  /// The figure the arrow turns radians into degrees with (degrees = rad * 180 / 3.14):
  /// deliberately 3.14, not pi. Every aim the arrow shows, the computer's included, is turned by
  /// this rule, about 0.05% wide of the true angle; keep it.
  static constexpr double kArrowPi = 3.14;

  /// Builds the circle (z 10) and the arrow (z 11) on `layer`, hidden.
  void create(eng::Node* layer);
  /// Shows the aim of launch velocity `force` (m/s) around `disc`; `forceScale` is the launch
  /// speed per canvas unit of drag, which turns the force back into the drag's length.
  void show(const eng::Sprite* disc, b2Vec2 force, float forceScale);
  /// Hides the circle only (a finger back inside its disc leaves the arrow as it was).
  void hideCircle();
  /// The arrow alone, `length` canvas units long from `disc` along `angle` (radians from +x,
  /// counter-clockwise): the way a key's aim points before its power fills.
  void showPointer(const eng::Sprite* disc, float angle, float length);
  /// The power ring round `disc`, filled clockwise from the top to `power` (0..1); the part
  /// below `noShotPower`, where a release would not leave the disc, is drawn dimmer.
  void showRing(const eng::Sprite* disc, float power, float noShotPower);
  /// Hides the circle, the arrow and the ring.
  void hide();
  eng::DrawNode* powerDot() const { return mPowerDot; }
  eng::NineSliceSprite* arrow() const { return mArrow; }

 private:
  void showArrow(const eng::Sprite* disc, double angleFromUp, float length);

  eng::DrawNode* mPowerDot = nullptr;
  eng::NineSliceSprite* mArrow = nullptr;
  eng::DrawNode* mRing = nullptr;
};
