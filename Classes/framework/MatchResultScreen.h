// What the end-of-match dialog asks of the screen below it: the two sides as the match ended
// and what Continue does. The match screens of every mode answer it, so the dialog shows any
// match and leaves it the way its mode leaves, without knowing the modes.
#pragma once

#include <string>

class MatchResultScreen {
 public:
  /// One side as the dialog shows it: its picture ("W/Brazil.jpg"; empty for none), its name
  /// and its goals.
  struct Side {
    std::string avatar;
    std::string name;
    int goals = 0;
  };

  virtual ~MatchResultScreen() = default;

  /// Side 1 (the left) or side 2 (the right) at the end of the match.
  virtual Side resultSide(int side) const = 0;
  /// Continue on the end-of-match dialog (called once, the dialog still open above): leaves
  /// the match for where its mode goes next, finishing this screen (and the screens before it
  /// that the player should not see again) or opening what the end of a competition shows.
  /// This screen may be gone when it returns: nothing of it may be used after the last finish.
  virtual void continueAfterResult() = 0;
  /// Whether the match can show its statistics: the dialog offers its Stats button then.
  virtual bool hasResultStats() const { return false; }
  /// Opens the match's statistics over the end-of-match dialog (called by its Stats button).
  virtual void showResultStats() {}
};
