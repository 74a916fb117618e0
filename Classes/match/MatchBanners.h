// The four banners of a match (ready, goal, end of match, foul): each comes down from the top
// of the pitch to its centre behind a dim cover and goes again after its time. The banners own
// only the covers they put up; a dialog's cover is the dialog's.
#pragma once

#include <functional>
#include <utility>

class MatchClock;

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class MatchBanners {
 public:
  // The banners by index.
  static constexpr int kReady = 0;
  static constexpr int kGoal = 1;
  static constexpr int kEndMatch = 2;
  static constexpr int kFoul = 3;
  static constexpr int kCount = 4;

  /// Builds the four banners on `layer`, hidden at their home (600, 600) at scale 2.
  void create(eng::Node* layer);
  /// `hidden(index)` runs whenever banner `index` is taken down (the goal banner's end takes the
  /// instant replay's offer with it).
  void setOnHidden(std::function<void(int)> hidden) { mOnHidden = std::move(hidden); }
  /// Shows banner `index` with its dim cover and takes it down `seconds` later, the timer running
  /// on the match's `clock` (no timer without one). A banner shown again while up keeps its one
  /// cover, and only the last showing's timer takes it down.
  void show(int index, float seconds, MatchClock* clock);
  /// Hides banner `index`, puts it back at its home and scale and takes its cover down.
  void hide(int index);
  void hideAll();
  /// Takes down every cover the banners have up (the screen leaves); the banners stay as they are.
  void dropCovers();
  /// The banner's picture, or null before create.
  eng::Sprite* sprite(int index) const { return index >= 0 && index < kCount ? mSprites[index] : nullptr; }

 private:
  eng::Sprite* mSprites[kCount] = {};
  std::function<void(int)> mOnHidden;
  int mCoversUp = 0;                 ///< dim covers the banners have up
  bool mUp[kCount] = {};             ///< the banner is shown and holds one of mCoversUp
  int mShowings[kCount] = {};        ///< counts showings: an older showing's end is void
};
