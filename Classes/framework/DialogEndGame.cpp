#include "framework/DialogEndGame.h"

#include <cstdio>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseScreen.h"
#include "framework/MatchResultScreen.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr float kAvatarY = 350.0f;
constexpr float kAvatarX1 = 350.0f;
constexpr float kAvatarX2 = 1200.0f - 350.0f;
// The Stats button: the statistics' own picture (its words in each language), beside Continue.
constexpr const char* kStatsPicture = "bt_stats.png";
constexpr const char* kStatsPressedPicture = "bt_stats_click.png";
constexpr float kStatsGap = 30.0f;

/// One side under the score: its picture (when the match named one) and its name below.
void addSide(eng::Node* dialog, float x, const std::string& avatar, const std::string& name) {
  if (!avatar.empty()) {
    auto* picture = eng::Sprite::create(avatar);
    picture->setPosition(eng::Vec2(x, kAvatarY));
    picture->setScale(1.5f);
    Util::reScaleSprite(picture);
    dialog->addChild(picture);
  }
  auto* label = eng::Label::createWithTTF(name, "fonts/UTM HelveBold.ttf", 30);
  label->setPosition(eng::Vec2(x, kAvatarY - 120));
  Util::reScaleSprite(label);
  dialog->addChild(label);
}

/// The match the dialog tells of: the screen below it, when that screen can say.
MatchResultScreen* matchBelow() {
  return dynamic_cast<MatchResultScreen*>(app::Application::getInstance()->getCurrentScreen());
}

}  // namespace

DialogEndGame* DialogEndGame::create(int kind) {
  auto* dialog = new DialogEndGame();
  dialog->mKind = kind;
  return finishCreate(dialog);
}

DialogEndGame::~DialogEndGame() = default;

bool DialogEndGame::init() {
  if (!BaseDialog::init()) return false;
  addBackground(Res::getImg(Img::BgGame));

  auto* panel = eng::Sprite::create(Res::getImg(Img::BgEndgame));
  panel->setPosition(eng::Vec2(600, panel->getContentSize().height / 2 + 20));
  panel->setOpacity(220);
  addChild(panel);

  auto* logo = eng::Sprite::create(Res::getImg(Img::BrimzelLogo));
  logo->setPosition(eng::Vec2(600, 720 - logo->getContentSize().height));
  addChild(logo);

  // The match screen is still the current screen under the dialog; without one (nothing
  // has been played) the result reads 0 : 0 with no sides shown.
  int goals1 = 0;
  int goals2 = 0;
  if (const MatchResultScreen* match = matchBelow()) {
    const MatchResultScreen::Side side1 = match->resultSide(1);
    const MatchResultScreen::Side side2 = match->resultSide(2);
    goals1 = side1.goals;
    goals2 = side2.goals;
    addSide(this, kAvatarX1, side1.avatar, side1.name);
    addSide(this, kAvatarX2, side2.avatar, side2.name);
  }
  char score[64];
  std::snprintf(score, sizeof score, "%d     :     %d", goals1, goals2);
  auto* result = eng::Label::createWithTTF(score, "fonts/UTM Helve.ttf", 42);
  result->setPosition(eng::Vec2(600, kAvatarY));
  Util::reScaleSprite(result);
  addChild(result);

  auto* next = eng::MenuItemImage::create(Res::getImg(Img::BtContinue), Res::getImg(Img::BtContinueSelect),
                                          [this](eng::Node*) { btContinueClick(); });
  next->setPosition(eng::Vec2(600, 1.5f * next->getContentSize().height));
  Util::reScaleSprite(next);
  std::vector<eng::MenuItemImage*> buttons = {next};
  const MatchResultScreen* match = matchBelow();
  if (match && match->hasResultStats()) {
    // Beside Continue, to its right, on the same line.
    auto* stats = eng::MenuItemImage::create(kStatsPicture, kStatsPressedPicture, [this](eng::Node*) { btStatsClick(); });
    stats->setPosition(eng::Vec2(600 + next->getContentSize().width / 2 + kStatsGap + stats->getContentSize().width / 2,
                                 next->getPositionY()));
    Util::reScaleSprite(stats);
    buttons.push_back(stats);
    mStatsButton = stats;
  }
  auto* menu = eng::Menu::create();
  for (eng::MenuItemImage* button : buttons) menu->addItem(button);
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);

  app::Application::getInstance()->startMenuMusic();
  return true;
}

void DialogEndGame::btStatsClick() {
  Util::playTouchSound();
  if (MatchResultScreen* match = matchBelow()) match->showResultStats();
}

void DialogEndGame::btContinueClick() {
  disableControl();
  Util::playTouchSound();
  if (MatchResultScreen* match = matchBelow()) {
    match->continueAfterResult();
  } else {
    // No match below to ask: back past the screens a match of this kind stands on.
    leaveMatch(mKind);
  }
  dismiss();
}
