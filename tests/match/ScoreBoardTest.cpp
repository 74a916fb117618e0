// The score board's names stay clear of the score box: nine of the sides' names ran into it, up
// to 414 pixels; a longer name is now shrunk to the room beside its badge, a short one kept as
// it is. Every side of every avatar table, as side 1 and as side 2.
#include <string>
#include <vector>

#include "common/GameTestFixture.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "match/MatchScoreBoard.h"
#include "resources/ResDefault.h"

namespace {

// The board picture (menu_score.png): 700 wide, its score box 120 wide in the middle.
constexpr float kBoxLeft = 700.0f / 2 - 60;
constexpr float kBoxRight = 700.0f / 2 + 60;

class ScoreBoardTest : public GameTestFixture {};

std::vector<std::string> everySide() {
  std::vector<std::string> sides;
  for (const char* path : ResDefault::R_ImgAvatar) sides.push_back(path);
  for (const char* path : ResDefault::R_ImgAvatarVN) sides.push_back(path);
  for (const char* path : ResDefault::R_ImgAvatarPre) sides.push_back(path);
  for (const char* path : ResDefault::R_ImgAvatarPreVN) sides.push_back(path);
  for (const char* path : ResDefault::R_ImgAvatarCham) sides.push_back(path);
  return sides;
}

TEST_F(ScoreBoardTest, EveryNameStaysClearOfTheScoreBox) {
  eng::Node* layer = eng::Node::create();
  layer->retain();
  int shrunk = 0;
  for (const std::string& side : everySide()) {
    const std::string name = Res::teamName(side);
    MatchScoreBoard board;
    board.create(layer, side, name, side, name);
    const eng::Label* left = board.nameLabel(1);
    const eng::Label* right = board.nameLabel(2);
    const float width = left->getContentSize().width * left->getScaleX();
    EXPECT_LE(left->getPositionX() + width, kBoxLeft - 9.9f) << name << " as side 1 reaches into the score box";
    EXPECT_GE(right->getPositionX() - right->getContentSize().width * right->getScaleX(), kBoxRight + 9.9f)
        << name << " as side 2 reaches into the score box";
    EXPECT_EQ(left->getScaleX(), left->getScaleY()) << name << " keeps its shape";
    if (left->getScaleX() < 1.0f) {
      ++shrunk;
      EXPECT_GT(left->getScaleX(), 0.7f) << name << " stays readable";
    }
    layer->removeAllChildren();
  }
  EXPECT_LE(1, shrunk) << "the long names are shrunk";
  layer->release();
  // Short names keep their size.
  MatchScoreBoard board;
  eng::Node* other = eng::Node::create();
  board.create(other, "W/Brazil.jpg", "Brazil", "L/Canada.jpg", "Canada");
  EXPECT_EQ(1.0f, board.nameLabel(1)->getScaleX());
  EXPECT_EQ(1.0f, board.nameLabel(2)->getScaleX());
}

}  // namespace
