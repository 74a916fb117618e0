#include "framework/DialogEndGame.h"

#include <cstdio>

#include "competition/ChampionsLeagueScreen.h"
#include "competition/ChampionshipRules.h"
#include "competition/PremierLeagueScreen.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "match/BasePlayScreen.h"
#include "resources/Res.h"

namespace {

constexpr float kAvatarY = 350.0f;
constexpr float kAvatarX1 = 350.0f;
constexpr float kAvatarX2 = 1200.0f - 350.0f;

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
  BasePlayScreen* match = BasePlayScreen::getIntance();
  int goals1 = match ? match->score1() : 0;
  int goals2 = match ? match->score2() : 0;
  if (match) {
    addSide(this, kAvatarX1, match->avatar1(), match->name1());
    addSide(this, kAvatarX2, match->avatar2(), match->name2());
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
  auto* menu = eng::Menu::create({next});
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);

  app::Application::getInstance()->startMenuMusic();
  return true;
}

void DialogEndGame::btContinueClick() {
  disableControl();
  Util::playTouchSound();
  app::Application* manager = app::Application::getInstance();
  switch (mKind) {
    case 3: {
      // Championship: after the final the finish dialog (kind 2 won, 3 lost) is told over the
      // line-up screen; any other match leaves the line-up too.
      ChampionsLeagueScreen* championship = ChampionsLeagueScreen::getInstance();
      if (championship && championship->mRound == ChampionshipRules::kFinal) {
        championship->showFinishOfFinal();
      } else {
        manager->finishCurrentScreen();
      }
      break;
    }
    case 4: {
      // League: after the 38th match the season's end is told over the line-up screen.
      PremierLeagueScreen* league = PremierLeagueScreen::getInstance();
      if (league && league->mMatchCount > 37) {
        league->checkEndGame();
      } else {
        manager->finishCurrentScreen();
      }
      break;
    }
    default:
      break;
  }
  // Back to where the match was started from (a competition also leaves its line-up screen).
  manager->finishCurrentScreen();
  dismiss();
}
