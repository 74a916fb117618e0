// The statistics of a match over its end-of-match dialog: for each figure two bars from the
// middle, side 1's to the left and side 2's to the right, each as long as its share, with the
// numbers at their ends; beside them the match's pitch, small, with an arrow for every goal
// from where the disc of its scoring move was launched to where the ball crossed the line, and
// the goals of each disc. Close goes back to the result.
#pragma once

#include <string>

#include "framework/BaseDialog.h"
#include "match/MatchRecord.h"
#include "stats/MatchStats.h"

class DialogMatchStats : public BaseDialog {
 public:
  /// The figures of `record` (the match just played, or any recorded one), its sides shown
  /// under the names `name1` and `name2`.
  static DialogMatchStats* create(const MatchRecord& record, const std::string& name1, const std::string& name2);
  ~DialogMatchStats() override;
  bool init() override;
  void btCloseClick();

  const MatchStats& stats() const { return mStats; }

 private:
  void addHeading();
  void addBars();
  void addPitch();
  void addGoalsByDisc(float top);

  MatchRecord mRecord;
  MatchStats mStats;
  std::string mName1, mName2;
};
