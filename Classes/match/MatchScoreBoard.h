// The score board at the top of the pitch: both sides' avatars and names, and the score
// between them, whose digits pulse when a side scores.
#pragma once

#include <string>

namespace eng {
class Label;
class Node;
}  // namespace eng

class MatchScoreBoard {
 public:
  /// Builds the board on `layer` (z 0) at 0 : 0 with the sides' avatar pictures and names, each
  /// name shrunk to fit between its badge and the score box when it is longer.
  void create(eng::Node* layer, const std::string& avatar1, const std::string& name1, const std::string& avatar2,
              const std::string& name2);
  /// Shows `goals` for `side` (1 or 2); with `pulse` the digits pulse as for a goal.
  void showGoals(int side, int goals, bool pulse);
  /// The score digits and the name of side 1 or 2 (null before create).
  eng::Label* scoreLabel(int side) const { return side == 1 ? mLabelScore1 : mLabelScore2; }
  eng::Label* nameLabel(int side) const { return side == 1 ? mLabelName1 : mLabelName2; }

 private:
  eng::Label* mLabelScore1 = nullptr;
  eng::Label* mLabelScore2 = nullptr;
  eng::Label* mLabelName1 = nullptr;
  eng::Label* mLabelName2 = nullptr;
};
