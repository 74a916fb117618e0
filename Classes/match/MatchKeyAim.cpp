/*
 * Aims a shot from keys or a stick by keeping a disc, an angle and a power, from which dragPoint
 * works out the point a finger would have dragged to. A press or a lean of the stick begins the
 * aim through begin, and until drop only that device is heard. update turns and charges with the
 * time it is given while keys are held, and letting Power go ends in shoot. The host says which
 * discs may be aimed, is shown the aim and decides whether a release was a shot.
 */
#include "match/MatchKeyAim.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kControls = static_cast<int>(MatchKeyAim::Control::Count);

bool isTurn(MatchKeyAim::Control c) {
  using C = MatchKeyAim::Control;
  return c == C::TurnLeft || c == C::TurnRight || c == C::FineLeft || c == C::FineRight;
}

}  // namespace

// The drag goes opposite to the shot: for a centre of (100, 100), angle 0 and length 50 the point
// is (50, 100), and the shot goes towards larger x.
eng::Vec2 MatchKeyAim::dragPointFor(const eng::Vec2& centre, float angle, float length) {
  return eng::Vec2(centre.x - length * std::cos(angle), centre.y - length * std::sin(angle));
}

float MatchKeyAim::dragLengthOf(float power) { return std::clamp(power, 0.0f, 1.0f) * kFullDrag; }

float MatchKeyAim::angleToward(const eng::Vec2& from, const eng::Vec2& ball) {
  return std::atan2(ball.y - from.y, ball.x - from.x);
}

eng::Vec2 MatchKeyAim::dragPoint() const {
  if (mDisc < 0) return eng::Vec2();
  return dragPointFor(mHost->discCentre(mDisc), mAngle, dragLengthOf(mPower));
}

bool MatchKeyAim::begin(int device) {
  int first = 0, last = 0;
  if (!mHost->aimableDiscs(device, &first, &last) || first >= last) return false;
  // The disc nearest the ball, the lowest on a tie: the shot a player most often wants.
  const eng::Vec2 ball = mHost->ballCentre();
  int nearest = first;
  // A negative best means no disc measured yet; squared distances are enough to compare, and the
  // strict less-than keeps the lower disc on a tie.
  float best = -1.0f;
  for (int i = first; i < last; ++i) {
    const eng::Vec2 p = mHost->discCentre(i);
    const float d = (p.x - ball.x) * (p.x - ball.x) + (p.y - ball.y) * (p.y - ball.y);
    if (best < 0.0f || d < best) {
      best = d;
      nearest = i;
    }
  }
  mDevice = device;
  chooseDisc(nearest);
  return true;
}

void MatchKeyAim::chooseDisc(int disc) {
  mDisc = disc;
  mAngle = angleToward(mHost->discCentre(disc), mHost->ballCentre());
  mPower = 0.0f;
  mCharging = false;
  // Forgets a Power key still down, so letting it go after a change of disc does not shoot with
  // the new one.
  mHeld[static_cast<int>(Control::Power)] = false;
  mHost->aimDiscChosen(disc);
}

void MatchKeyAim::cycleDisc(int step) {
  int first = 0, last = 0;
  if (!mHost->aimableDiscs(mDevice, &first, &last) || first >= last) return;
  const int count = last - first;
  const int at = std::clamp(mDisc, first, last - 1) - first;
  // Adding count before the second remainder keeps a step back in range: with first 5, count 5 and
  // at 0, a step of -1 gives 4, so disc 9.
  chooseDisc(first + ((at + step) % count + count) % count);
}

void MatchKeyAim::turn(Control control, float seconds, bool atPress) {
  const bool fine = control == Control::FineLeft || control == Control::FineRight;
  const float sign = (control == Control::TurnLeft || control == Control::FineLeft) ? 1.0f : -1.0f;
  const float amount = atPress ? (fine ? kFineStep : kTurnStep) : seconds * (fine ? kFineRate : kTurnRate);
  mAngle += sign * amount;
}

bool MatchKeyAim::press(Control control, int device) {
  if (isActive() && device != mDevice) return false;
  int first = 0, last = 0;
  if (!mHost->aimableDiscs(device, &first, &last)) return false;
  const bool wasActive = isActive();
  if (!wasActive && !begin(device)) return false;
  const int c = static_cast<int>(control);
  if (control == Control::NextDisc || control == Control::PreviousDisc) {
    // The first press has chosen a disc already.
    if (wasActive) cycleDisc(control == Control::NextDisc ? +1 : -1);
  } else if (isTurn(control)) {
    mHeld[c] = true;
    mHeldFor[c] = 0.0f;
    // The press turns by a fixed step at once; update adds more only after the key has been held
    // past the delay.
    turn(control, 0.0f, true);
  } else if (control == Control::Power) {
    mHeld[c] = true;
    mCharging = true;
    mPower = 0.0f;
  }
  show();
  return true;
}

bool MatchKeyAim::release(Control control, int device) {
  if (!isActive() || device != mDevice) return false;
  const int c = static_cast<int>(control);
  // Read before it is cleared: only a key that was still held can shoot or be reported as handled.
  const bool held = mHeld[c];
  mHeld[c] = false;
  if (control == Control::Power && held && mCharging) shoot();
  return held;
}

bool MatchKeyAim::stick(int device, float x, float y) {
  if (std::sqrt(x * x + y * y) < kStickLean) return false;
  if (isActive() && device != mDevice) return false;
  if (!isActive() && !begin(device)) return false;
  mAngle = std::atan2(y, x);
  show();
  return true;
}

void MatchKeyAim::update(float dt) {
  if (!isActive() || dt <= 0.0f) return;
  bool changed = false;
  for (int c = 0; c < kControls; ++c) {
    const auto control = static_cast<Control>(c);
    if (!mHeld[c] || !isTurn(control)) continue;
    // If the delay were 0.3 s, a frame taking the hold from 0.25 to 0.35 s would turn for 0.05 s;
    // a frame wholly within the delay gives zero or less and turns nothing.
    const float before = mHeldFor[c];
    mHeldFor[c] += dt;
    // Past the delay, only the time beyond it turns.
    const float turning = mHeldFor[c] - std::max(before, kHoldDelay);
    if (turning > 0.0f) {
      turn(control, turning, false);
      changed = true;
    }
  }
  // A full charge stays at 1 until the key is let go.
  if (mCharging && mPower < 1.0f) {
    mPower = std::min(1.0f, mPower + dt / kFillTime);
    changed = true;
  }
  if (changed) show();
}

void MatchKeyAim::drop() {
  mDisc = -1;
  mPower = 0.0f;
  mCharging = false;
  for (int c = 0; c < kControls; ++c) {
    mHeld[c] = false;
    mHeldFor[c] = 0.0f;
  }
}

void MatchKeyAim::show() {
  if (isActive()) mHost->aimShown(mDisc, dragPoint(), mPower, mCharging);
}

void MatchKeyAim::shoot() {
  // Disc and point are copied before the host is called, since the host may drop the aim during
  // aimReleased.
  const int disc = mDisc;
  const eng::Vec2 point = dragPoint();
  mLastRelease = point;
  mCharging = false;
  // The release may end the turn (the launch switches the controls off, which drops the aim).
  if (mHost->aimReleased(disc, point)) {
    drop();
    return;
  }
  // The host may have dropped the aim even though it took no shot; then there is nothing left to
  // show.
  if (!isActive()) return;
  // Too short a drag to leave the disc: no shot, as for a finger let go on it; aim again.
  mPower = 0.0f;
  show();
}
