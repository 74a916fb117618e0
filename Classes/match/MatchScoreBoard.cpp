/*
 * Builds the score board at the top of the match screen and updates its goals. create() hangs both
 * scores, badges and names on one board picture, so their positions are relative to that picture
 * and not to the layer. It keeps the score labels, which showGoals() later rewrites and can make
 * pulse.
 */
#include "match/MatchScoreBoard.h"

#include "engine/Label.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr float kDigitSize = 38;
constexpr float kNameSize = 26;
constexpr float kAvatarScale = 0.6f;
// The score box in the middle of the board picture, and the gap a name keeps from it.
constexpr float kScoreBoxHalfWidth = 60;
constexpr float kNameGap = 10;

}  // namespace

void MatchScoreBoard::create(eng::Node* layer, const std::string& avatar1, const std::string& name1,
                             const std::string& avatar2, const std::string& name2) {
  auto* board = eng::Sprite::create(Res::getImg(Img::MenuScore));
  const float w = board->getContentSize().width;
  const float h = board->getContentSize().height;
  // Leaves 10 units between the board's top edge and y = 720: a board 100 high is centred at 660
  // and ends at 710.
  board->setPosition(600, 720 - h / 2 - 10);
  layer->addChild(board, 0);

  const float scoreY = h / 2 + 7;
  mLabelScore1 = eng::Label::createWithTTF("0", kBoldFont, kDigitSize);
  mLabelScore1->setPosition(w / 2 - 20, scoreY);
  board->addChild(mLabelScore1);
  mLabelScore2 = eng::Label::createWithTTF("0", kBoldFont, kDigitSize);
  mLabelScore2->setPosition(w / 2 + 20, scoreY);
  board->addChild(mLabelScore2);

  auto* picture1 = eng::Sprite::create(avatar1);
  picture1->setPosition(picture1->getContentSize().width / 2, h / 2);
  picture1->setScale(kAvatarScale);
  board->addChild(picture1);
  auto* picture2 = eng::Sprite::create(avatar2);
  picture2->setPosition(w - picture2->getContentSize().width / 2, h / 2);
  picture2->setScale(kAvatarScale);
  board->addChild(picture2);

  // The badge's centre is at half its width, so this comes to its unscaled width less 10: 70 for a
  // picture 80 wide.
  const float nameX = picture1->getPositionX() + picture1->getContentSize().width / 2 - 10;
  mLabelName1 = eng::Label::createWithTTF(name1, kBoldFont, kNameSize);
  mLabelName1->setAnchorPoint(eng::Vec2(0, 0.5f));
  mLabelName1->setPosition(nameX, scoreY);
  board->addChild(mLabelName1);
  mLabelName2 = eng::Label::createWithTTF(name2, kBoldFont, kNameSize);
  // Anchored at its right edge and mirrored from nameX, so a longer name grows towards the score
  // box, as the left one does.
  mLabelName2->setAnchorPoint(eng::Vec2(1, 0.5f));
  mLabelName2->setPosition(w - nameX, scoreY);
  board->addChild(mLabelName2);
  // A long name ("Netherlands", "Cotedivoire") is shrunk to the room between its badge and the
  // score box, as the knockout table fits its names.
  const float nameRoom = w / 2 - kScoreBoxHalfWidth - kNameGap - nameX;
  // On a board 500 wide with nameX 70 the room is 250 - 60 - 10 - 70 = 110.
  Util::fitWidth(mLabelName1, nameRoom);
  Util::fitWidth(mLabelName2, nameRoom);
  auto* colon = eng::Label::createWithTTF(":", kFont, kDigitSize);
  colon->setPosition(w / 2, scoreY);
  board->addChild(colon);

  Util::reScaleSprite(picture1);
  Util::reScaleSprite(picture2);
}

void MatchScoreBoard::showGoals(int side, int goals, bool pulse) {
  eng::Label* label = scoreLabel(side);
  // A side that has no label is ignored.
  if (!label) return;
  label->setString(std::to_string(goals));
  if (!pulse) return;
  // Each scaling is followed by its reverse, so the digit ends at the size it started from, after
  // four steps of 0.2 s.
  eng::ScaleBy* shrink = eng::ScaleBy::create(0.2f, 0.3f);
  eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.7f);
  label->runAction(eng::Sequence::create({shrink, shrink->reverse(), grow, grow->reverse()}));
}
