// The match's keys and pads: the keyboard's keys, a pad's buttons, stick and trigger mapped onto
// the aim of MatchKeyAim, which pad plays which side, and the match's answers to that aim (the
// disc chosen, the ring, the arrow and the preview, the release as a drag's). A part of the
// match screen: it reads and sets the screen's aim as a finger's touch would.
#pragma once

#include "engine/Geometry.h"
#include "engine/KeyListener.h"
#include "engine/PadListener.h"
#include "match/MatchKeyAim.h"

namespace eng {
class Event;
}
class BasePlayScreen;

class MatchKeyControls : private MatchKeyAim::Host {
 public:
  explicit MatchKeyControls(BasePlayScreen& match) : mMatch(match) {}

  /// The screen's key and pad events while it takes input (see BasePlayScreen's own).
  void onKeyPressed(eng::KeyCode key, eng::Event* event);
  /// A key of the aim let go.
  void releaseKey(eng::KeyCode key);
  void onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event);
  /// Start let go is the back key's release, which the screen's onKeyReleased handles.
  void onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event);
  void onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event);
  /// A pad unplugged mid-aim drops the aim; its side is free for another pad.
  void onPadConnection(int pad, bool connected);
  /// Every frame the match is on screen: held keys turn the aim and fill the power.
  void onFrame(float dt) { mAim.update(dt); }

  /// The aim a person is making with keys or a pad.
  MatchKeyAim& aim() { return mAim; }
  const MatchKeyAim& aim() const { return mAim; }
  /// The pad that plays side 1 (0) or 2 (1), or 0 while none has shot for it.
  int padOfSide(int side) const { return mPadOfSide[side == 0 ? 0 : 1]; }

 private:
  // --- MatchKeyAim::Host -----------------------------------------------------------------
  bool aimableDiscs(int device, int* first, int* last) const override;
  eng::Vec2 discCentre(int disc) const override;
  eng::Vec2 ballCentre() const override;
  void aimDiscChosen(int disc) override;
  void aimShown(int disc, const eng::Vec2& dragPoint, float power, bool charging) override;
  bool aimReleased(int disc, const eng::Vec2& dragPoint) override;

  /// The power a pad's trigger fills: pressed past half, let go under a third.
  void onTrigger(int pad, float value);

  BasePlayScreen& mMatch;
  MatchKeyAim mAim{this};
  int mPadOfSide[2] = {0, 0};
  static constexpr int kPadSlots = 8;  ///< pads 1..7 keep their stick and trigger here
  bool mTriggerHeld[kPadSlots] = {};   ///< the right trigger counts as held
  float mStickX[kPadSlots] = {}, mStickY[kPadSlots] = {};
};
