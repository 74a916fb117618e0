// The aim a person makes with the keyboard or a game pad instead of a finger: choose one of the
// side's discs, turn the aim (it starts pointing at the ball), hold to fill the power and let
// go to shoot. Whatever it shows and makes is a drag: its direction and length end at a point
// of the canvas, and the match takes that point exactly as the release of a drag there, so a
// key's shot is the same launch as a drag of the same direction and length.
#pragma once

#include "engine/Geometry.h"

class MatchKeyAim {
 public:
  /// Who aims: the keyboard, or a pad by its number (1, 2, ...).
  static constexpr int kKeyboard = 0;

  // Turning (the disc's direction, counter-clockwise positive): a press turns one step at once;
  // held longer than kHoldDelay it turns on at the rate.
  static constexpr float kDegree = 3.14159265f / 180.0f;
  static constexpr float kTurnStep = 1.0f * kDegree;      // rad per press
  static constexpr float kTurnRate = 90.0f * kDegree;     // rad/s while held
  static constexpr float kFineStep = 0.2f * kDegree;
  static constexpr float kFineRate = 10.0f * kDegree;
  static constexpr float kHoldDelay = 0.25f;              // s
  /// Seconds of holding that fill the power from nothing to the capped drag.
  static constexpr float kFillTime = 1.2f;
  /// A stick leaning further than this points the aim its way.
  static constexpr float kStickLean = 0.5f;
  /// The drag length of full power: the drag where the launch speed caps (canvas units).
  static constexpr float kFullDrag = 150.0f;

  enum class Control { NextDisc, PreviousDisc, TurnLeft, TurnRight, FineLeft, FineRight, Power, Count };

  /// The match the aim is made in.
  class Host {
   public:
    virtual ~Host() = default;
    /// The discs `device` may aim with now, first..last-1; false when it may not aim now.
    virtual bool aimableDiscs(int device, int* first, int* last) const = 0;
    /// A disc's centre and the ball's, on the canvas.
    virtual eng::Vec2 discCentre(int disc) const = 0;
    virtual eng::Vec2 ballCentre() const = 0;
    /// The disc is chosen (the touch that picks it).
    virtual void aimDiscChosen(int disc) = 0;
    /// The aim now: a drag from the disc's centre to `dragPoint`; `charging` while the power fills.
    virtual void aimShown(int disc, const eng::Vec2& dragPoint, float power, bool charging) = 0;
    /// The release of that drag at `dragPoint`; true when it launched the disc.
    virtual bool aimReleased(int disc, const eng::Vec2& dragPoint) = 0;
  };

  explicit MatchKeyAim(Host* host) : mHost(host) {}

  /// A control pressed or let go by `device`. The first press of a device with no aim chooses
  /// the disc nearest the ball (a disc press: the next or previous from there) and points at
  /// the ball; while one device aims, the others are not heard. False when nothing was done.
  bool press(Control control, int device);
  bool release(Control control, int device);
  /// A pad's stick: leaning past kStickLean points the aim along (x, y) (y upwards).
  bool stick(int device, float x, float y);
  /// Held controls turn and the power fills; the aim is shown again when it changed.
  void update(float dt);
  /// Forgets the aim and every held control (the turn is over, a finger took over).
  void drop();

  bool isActive() const { return mDisc >= 0; }
  int device() const { return mDevice; }
  int disc() const { return mDisc; }
  /// The direction the disc would go, radians from the canvas's +x, counter-clockwise.
  float angle() const { return mAngle; }
  /// 0..1 of the capped drag.
  float power() const { return mPower; }
  bool isCharging() const { return mCharging; }
  /// The drag's end for the aim now: the disc's centre less the drag along the direction.
  eng::Vec2 dragPoint() const;
  /// The drag's end of the last release, where the match took it as a drag let go.
  eng::Vec2 lastRelease() const { return mLastRelease; }
  /// The drag's end that a disc at `centre` aimed at `angle` with a drag `length` long makes.
  static eng::Vec2 dragPointFor(const eng::Vec2& centre, float angle, float length);
  /// The drag length `power` (0..1) stands for: power x kFullDrag.
  static float dragLengthOf(float power);
  /// The direction from the disc at `from` to the ball at `ball`.
  static float angleToward(const eng::Vec2& from, const eng::Vec2& ball);

 private:
  bool begin(int device);
  void chooseDisc(int disc);
  void cycleDisc(int step);
  void turn(Control control, float dt, bool atPress);
  void show();
  void shoot();

  Host* mHost;
  int mDevice = kKeyboard;
  int mDisc = -1;
  float mAngle = 0.0f;
  float mPower = 0.0f;
  bool mCharging = false;
  eng::Vec2 mLastRelease;
  bool mHeld[static_cast<int>(Control::Count)] = {};
  float mHeldFor[static_cast<int>(Control::Count)] = {};
};
