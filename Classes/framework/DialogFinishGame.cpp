#include "framework/DialogFinishGame.h"

#include <algorithm>
#include <memory>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/Toast.h"
#include "framework/Util.h"
#include "platform/GameUtil.h"
#include "resources/Res.h"

namespace {

// Table rows rather than loaded resources; init looks the images and the text up through Res.
struct FinishLook {
  Img::Row background;
  Img::Row trophy;
  Text::Row text;
};

FinishLook lookOf(int kind) {
  switch (kind) {
    case 2: return {Img::BgLost, Img::ChampionshipCup, Text::YouAreChampion};
    case 3: return {Img::BgLost, Img::ChampionCopper, Text::GoodBye};
    case 5: return {Img::BgLost, Img::LeagueCup, Text::YouAreChampion};
    case 1: return {Img::BgLost, Img::ChampionLose, Text::GoodBye};
    // An unexpected kind, such as 4, gets the same look as kind 1, so init always has a complete
    // set to draw.
    default:
      eng::log("finish dialog: unknown kind %d, shown as knocked out", kind);
      return {Img::BgLost, Img::ChampionLose, Text::GoodBye};
  }
}

// The stage the text stands on, as "bg_lost.jpg" draws it: an ellipse centred at (600, 120)
// with half-axes 360 and 79 and a gold rim; the text keeps inside it, clear of the rim.
const eng::Vec2 kStageCentre(600, 120);
constexpr float kStageHalfWidth = 350.0f;   // the rim's inner edge, less a margin
constexpr float kStageHalfHeight = 75.0f;
constexpr float kTextOverButtons = 5.0f;    // gap between the text and the buttons' tops
constexpr float kTextScaleStep = 0.02f;

/// Whether a box of `size` centred at `centre` has its top corners inside the stage.
bool insideStage(const eng::Size& size, const eng::Vec2& centre) {
  const float x = size.width / 2 / kStageHalfWidth;
  const float y = (centre.y + size.height / 2 - kStageCentre.y) / kStageHalfHeight;
  return x * x + y * y <= 1.0f;
}

/// The text stands on the stage just above the buttons, as large as fits inside the rim (a long
/// sentence, the Vietnamese goodbye, is made smaller rather than drawn across the rim).
void placeOnStage(eng::Label* text, float buttonsTop) {
  const eng::Size size = text->getContentSize();
  float scale = 1.0f;
  auto centreAt = [&](float s) { return eng::Vec2(kStageCentre.x, buttonsTop + kTextOverButtons + size.height * s / 2); };
  while (scale > kTextScaleStep &&
         !insideStage(eng::Size(size.width * scale, size.height * scale), centreAt(scale))) {
    scale -= kTextScaleStep;
  }
  text->setScale(scale);
  text->setPosition(centreAt(scale));
}

// Compares addresses only and does not touch the dialog itself.
bool isOnDialogStack(BaseDialog* dialog) {
  const auto& dialogs = app::Application::getInstance()->mDialogs;
  return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
}

}  // namespace

DialogFinishGame* DialogFinishGame::create(int kind) {
  auto* dialog = new DialogFinishGame();
  // Stored before finishCreate because init reads it to choose the look and the particles.
  dialog->mKind = kind;
  return finishCreate(dialog);
}

DialogFinishGame::~DialogFinishGame() = default;

bool DialogFinishGame::init() {
  if (!BaseDialog::init()) return false;
  const FinishLook look = lookOf(mKind);
  addBackground(Res::getImg(look.background));

  if (mKind == 2 || mKind == 5) {
    auto* fireworks = eng::ParticleSystem::createFireworks();
    fireworks->setPosition(eng::Vec2(600, 360));
    addChild(fireworks);
  } else if (mKind == 3) {
    auto* explosion = eng::ParticleSystem::createExplosion();
    explosion->setPosition(eng::Vec2(600, 450));
    addChild(explosion);
  }

  auto* light = eng::Sprite::create(Res::getImg(Img::BgLight));
  light->setPosition(eng::Vec2(600, 360));
  light->setScale(0.1f);
  Util::reScaleSprite(light);
  addChild(light);
  light->runAction(eng::ScaleBy::create(1.5f, 10.0f));
  light->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0f, 360.0f)));

  auto* trophy = eng::Sprite::create(Res::getImg(look.trophy));
  trophy->setPosition(eng::Vec2(600, 360));
  Util::reScaleSprite(trophy);
  addChild(trophy);

  auto* next = eng::MenuItemImage::create(Res::getImg(Img::BtContinue), Res::getImg(Img::BtContinueSelect),
                                          [this](eng::Node*) { btContinueClick(); });
  const eng::Size nextSize = next->getContentSize();
  next->setPosition(eng::Vec2(500, 1.5f * nextSize.height));
  Util::reScaleSprite(next);

  auto* share = eng::MenuItemImage::create(Res::getImg(Img::BtShare), Res::getImg(Img::BtShareSl),
                                           [this](eng::Node*) { btShareClick(); });
  share->setPosition(eng::Vec2(700, next->getPositionY() - 5));
  Util::reScaleSprite(share);
  const eng::Size shareSize = share->getContentSize();
  auto* caption = eng::Label::createWithTTF(Res::getString(Text::Share), "fonts/UTM HelveBold.ttf", 26);
  caption->setPosition(eng::Vec2(2 * shareSize.width / 3, shareSize.height / 2 + 12));
  share->addChild(caption);

  auto* menu = eng::Menu::create({next, share});
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);

  auto* text = eng::Label::createWithTTF(Res::getString(look.text), "fonts/UTM Helve.ttf", 30, 0,
                                         eng::TextAlignment::Center);
  placeOnStage(text, next->getPositionY() + nextSize.height / 2);
  addChild(text);

  eng::Audio::stopAll();
  app::Application::getInstance()->mMenuMusicState = -1;
  eng::Audio::play(Res::getSound(Snd::FinishCup), true, 1.0f);
  return true;
}

void DialogFinishGame::btContinueClick() {
  disableControl();
  // Stopped before the click sound, since stopping afterwards would cut the click off.
  eng::Audio::stopAll();
  Util::playTouchSound();
  dismiss();
}

void DialogFinishGame::btShareClick() {
  disableControl();
  eng::Audio::stopAll();
  // The capture reports back a frame later; the dialog may have been closed meanwhile (the
  // menu dismisses every dialog), so the callback keeps it alive and checks it is still open.
  retain();
  // The deleter gives back the reference taken by retain instead of deleting the dialog. It runs
  // once, when the last copy of the callback is gone, whether or not the callback was called.
  std::shared_ptr<DialogFinishGame> keep(this, [](DialogFinishGame* dialog) { dialog->release(); });
  eng::Director::getInstance()->captureScreen(
      [keep](bool succeeded, const std::string& path) {
        // A dialog that has left the stack shares nothing and shows no toast.
        if (!isOnDialogStack(keep.get())) {
          eng::log("share: the finish dialog closed before the screen capture ended");
          return;
        }
        keep->shareImage(succeeded, path);
      },
      eng::Files::writablePath(kScreenshotFile));
}

void DialogFinishGame::shareImage(bool succeeded, const std::string& path) {
  if (succeeded) {
    GameUtil::shareScore(path);
  } else {
    Toast::show(app::Application::getInstance(), Res::getString(Text::ShareFail), 2.0f);
  }
  enableControl();
}
