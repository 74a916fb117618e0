// The match's keys and pads, and its answers to the aim they make (see MatchKeyControls.h).
#include "match/MatchKeyControls.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "match/BasePlayScreen.h"
#include "match/MatchPitch.h"

namespace {

using Control = MatchKeyAim::Control;

// Leaves *control unset for a key outside the table, so a caller may read it only after true.
// Presses and releases both go through here, so a key let go reaches the same control as its
// press.
bool controlOfKey(eng::KeyCode key, Control* control) {
  switch (key) {
    case eng::KeyCode::Tab: *control = Control::NextDisc; return true;
    case eng::KeyCode::BackTab: *control = Control::PreviousDisc; return true;
    case eng::KeyCode::Left: *control = Control::TurnLeft; return true;
    case eng::KeyCode::Right: *control = Control::TurnRight; return true;
    case eng::KeyCode::Up: *control = Control::FineLeft; return true;
    case eng::KeyCode::Down: *control = Control::FineRight; return true;
    case eng::KeyCode::Space: *control = Control::Power; return true;
    default: return false;
  }
}

// The pad's counterpart of controlOfKey, with the same rule for a false result. Start is not in
// the table: the button handlers deal with it themselves.
bool controlOfButton(eng::PadButton button, Control* control) {
  switch (button) {
    case eng::PadButton::RightShoulder: *control = Control::NextDisc; return true;
    case eng::PadButton::LeftShoulder: *control = Control::PreviousDisc; return true;
    case eng::PadButton::DpadLeft: *control = Control::TurnLeft; return true;
    case eng::PadButton::DpadRight: *control = Control::TurnRight; return true;
    case eng::PadButton::DpadUp: *control = Control::FineLeft; return true;
    case eng::PadButton::DpadDown: *control = Control::FineRight; return true;
    case eng::PadButton::A: *control = Control::Power; return true;
    default: return false;
  }
}

// The gap between the two thresholds keeps a trigger hovering near one value from pressing and
// letting go over and over: 0.55 presses, 0.4 changes nothing, 0.29 lets go.
constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerLetGo = 0.3f;
constexpr float kPointerDrag = 70.0f;  // canvas units: the arrow's length before the power fills

}  // namespace

void MatchKeyControls::onKeyPressed(eng::KeyCode key, eng::Event* event) {
  // In another state no control is pressed and the event is left to travel on.
  if (mMatch.mState != 1) return;
  Control control;
  if (controlOfKey(key, &control)) {
    mAim.press(control, MatchKeyAim::kKeyboard);
    event->stopPropagation();
  } else if (key == eng::KeyCode::Enter) {
    event->stopPropagation();  // not a press of the back button by the focus
  }
}

// Not tied to mState as the press is: a key pressed in state 1 may come up after the state has
// changed, and the aim must still hear that it is no longer held.
void MatchKeyControls::releaseKey(eng::KeyCode key) {
  Control control;
  if (controlOfKey(key, &control)) mAim.release(control, MatchKeyAim::kKeyboard);
}

void MatchKeyControls::onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event) {
  if (mMatch.mState != 1) return;
  Control control;
  if (controlOfButton(button, &control)) {
    mAim.press(control, pad);
    event->stopPropagation();
  } else if (button == eng::PadButton::Start) {
    // The press is only swallowed; Start acts when it comes up, in onPadButtonReleased.
    event->stopPropagation();
  }
}

void MatchKeyControls::onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event) {
  Control control;
  if (controlOfButton(button, &control)) {
    mAim.release(control, pad);
    event->stopPropagation();
  } else if (button == eng::PadButton::Start) {
    event->stopPropagation();
    mMatch.onKeyReleased(eng::KeyCode::Back, event);
  }
}

void MatchKeyControls::onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event) {
  // Keeps the index inside the per-pad arrays; slot 0 stays unused because 0 is the keyboard's
  // device number.
  if (pad <= 0 || pad >= kPadSlots) return;
  if (axis == eng::PadAxis::TriggerRight) {
    onTrigger(pad, value);
  } else if (axis == eng::PadAxis::LeftX || axis == eng::PadAxis::LeftY) {
    (axis == eng::PadAxis::LeftX ? mStickX : mStickY)[pad] = value;
    // An event carries one axis, so the other comes from what was stored: LeftX 0.6 and then LeftY
    // 0.8 gives stick(pad, 0.6, 0.8). Storing goes on outside state 1, so the pair is current when
    // aiming starts.
    if (mMatch.mState == 1) mAim.stick(pad, mStickX[pad], mStickY[pad]);
  } else {
    return;
  }
  event->stopPropagation();
}

// mTriggerHeld follows the trigger in every state, so one pulled before state 1 presses nothing
// until it is let go and pulled again.
void MatchKeyControls::onTrigger(int pad, float value) {
  if (!mTriggerHeld[pad] && value > kTriggerPressed) {
    mTriggerHeld[pad] = true;
    if (mMatch.mState == 1) mAim.press(Control::Power, pad);
  } else if (mTriggerHeld[pad] && value < kTriggerLetGo) {
    mTriggerHeld[pad] = false;
    mAim.release(Control::Power, pad);
  }
}

void MatchKeyControls::onPadConnection(int pad, bool connected) {
  if (connected || pad <= 0) return;
  if (mAim.isActive() && mAim.device() == pad) mMatch.dropAim();
  // Its side is free for another pad.
  for (int& owner : mPadOfSide) {
    if (owner == pad) owner = 0;
  }
  // Button presses are taken from pads of any number, so a pad beyond the slots can own a side;
  // the loop above therefore runs before this check.
  if (pad < kPadSlots) {
    // A trigger held when the pad went would otherwise still count as held for the next pad with
    // that number.
    mTriggerHeld[pad] = false;
    mStickX[pad] = mStickY[pad] = 0.0f;
  }
}

// Writes *first and *last only when the result is true.
bool MatchKeyControls::aimableDiscs(int device, int* first, int* last) const {
  if (mMatch.mState != 1 || mMatch.mTornDown || !mMatch.getTouchListener()) return false;
  // A finger already aiming keeps the aim.
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  if (mMatch.mAimTouchId >= 0 && dispatcher->isTouchActive(mMatch.mAimTouchId)) return false;
  const int side = mMatch.mTurn == 0 ? 0 : 1;
  if (!mMatch.personPlaysSide(side)) return false;
  // A side belongs to the pad that launched for it, and a pad plays one side only: with mPadOfSide
  // {1, 0}, pad 1 is refused on side 2's turn, while pad 2 or the keyboard may aim. The keyboard
  // is bound to no side.
  if (device != MatchKeyAim::kKeyboard) {
    if (mPadOfSide[side] != 0 && mPadOfSide[side] != device) return false;
    if (mPadOfSide[1 - side] == device) return false;
  }
  *first = side == 0 ? 0 : MatchPitch::kDiscsPerSide;
  *last = side == 0 ? MatchPitch::kDiscsPerSide : MatchPitch::kDiscCount;
  return true;
}

eng::Vec2 MatchKeyControls::discCentre(int disc) const {
  eng::Sprite* const* discs = mMatch.mPlayers;
  return disc >= 0 && disc < MatchPitch::kDiscCount && discs[disc] ? discs[disc]->getPosition() : eng::Vec2();
}

// With no ball sprite the kick-off spot stands in, so an aim still has something to point at.
eng::Vec2 MatchKeyControls::ballCentre() const {
  return mMatch.mBall ? mMatch.mBall->getPosition() : eng::Vec2(MatchPitch::kKickOffX, MatchPitch::kKickOffY);
}

void MatchKeyControls::aimDiscChosen(int disc) {
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mMatch.mPlayers[disc]) return;
  // What a finger's touch on the disc does.
  mMatch.mStartPos = mMatch.mPlayers[disc]->getPosition();
  mMatch.mSelectedPlayer = mMatch.mPlayers[disc];
  mMatch.mSelectedIndex = disc;
  // The range is the chosen disc's own side: disc 7 gives 5 to 10, with the disc itself passed
  // last.
  const int first = MatchPitch::isSide1Disc(disc) ? 0 : MatchPitch::kDiscsPerSide;
  mMatch.setVisibleEffectOfPlayer(first, first + MatchPitch::kDiscsPerSide, false, disc);
}

void MatchKeyControls::aimShown(int disc, const eng::Vec2& dragPoint, float power, bool charging) {
  if (disc != mMatch.mSelectedIndex) aimDiscChosen(disc);
  if (!mMatch.mSelectedPlayer) return;
  // A drag from the disc's centre as it is now (a disc still sliding moves its start).
  mMatch.mStartPos = mMatch.mSelectedPlayer->getPosition();
  const float angle = mAim.angle();
  const eng::Size size = mMatch.mSelectedPlayer->getContentSize();
  // Below this power the drag's end is still on the disc: no shot, as for a finger let go on it.
  const float edge = (size.width / 2) / std::max(std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
  // edge is the way from the centre to the side of a square as wide as the disc, along the aim:
  // for a width of 60 it is 30 at 0 degrees and about 42.4 at 45. The larger of |cos| and |sin| is
  // at least about 0.707, so the division never meets zero. Dividing by the drag cap turns the
  // distance into a power.
  mMatch.mAimAids.showRing(mMatch.mSelectedPlayer, power, edge / BasePlayScreen::kDragCap);
  const float cap = BasePlayScreen::kLaunchSpeedCap;
  const b2Vec2 fullSpeed(cap * std::cos(angle), cap * std::sin(angle));
  if (charging && !BasePlayScreen::isInsideDisc(dragPoint, mMatch.mStartPos, size, true)) {
    mMatch.aimAt(dragPoint);
    return;
  }
  // Before the power fills, the arrow points the way and the preview shows a full-power shot.
  mMatch.mAimAids.hideCircle();
  mMatch.mAimAids.showPointer(mMatch.mSelectedPlayer, angle, kPointerDrag);
  mMatch.wantPreview(true, fullSpeed);
}

bool MatchKeyControls::aimReleased(int disc, const eng::Vec2& dragPoint) {
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mMatch.mPlayers[disc]) return false;
  if (disc != mMatch.mSelectedIndex) aimDiscChosen(disc);
  mMatch.mStartPos = mMatch.mPlayers[disc]->getPosition();
  const eng::Size size = mMatch.mPlayers[disc]->getContentSize();
  // Checked before the drop, so a release that ends on the disc launches nothing and leaves mAim
  // as it is.
  if (BasePlayScreen::isInsideDisc(dragPoint, mMatch.mStartPos, size, false)) return false;
  // Side and device are read first, so that neither the drop nor the launch below can change which
  // pad is credited with which side.
  const int side = mMatch.mTurn == 0 ? 0 : 1;
  const int device = mAim.device();
  // The aim ends here: the launch switches the controls off, which must not give the side's
  // markers back during the move.
  mAim.drop();
  if (!mMatch.releaseAimAt(dragPoint)) return false;
  // A pad claims its side only once a launch went through; aimableDiscs then turns other pads away
  // from that side until onPadConnection frees it.
  if (device != MatchKeyAim::kKeyboard) mPadOfSide[side] = device;
  return true;
}

