// Three wide buttons with their captions in the language of the game, and Back.
#include "network/NetworkMenuScreen.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/MenuScreen.h"
#include "menus/SelectTeamScreen.h"
#include "network/NetworkLobbyScreen.h"
#include "resources/NetTexts.h"
#include "resources/Res.h"

namespace {

// Builds a menu of three wide buttons and Back, which lead to team selection, to the lobby as host
// or as guest, or out of the screen. onCreateLayer makes the items, but their handlers return at
// once until onLayerCreated has set mReady. Past that check a button's handler plays the touch
// sound and disables control before it changes screen, while the Back key takes its own path
// through onKeyReleased.
constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr float kCaptionSize = 26.0f;  // the longest (Vietnamese) caption keeps a margin

eng::MenuItemImage* wideButton(const std::string& caption, float y, std::function<void()> action) {
  // The same picture serves for both states, so a press does not change the image.
  auto* button = eng::MenuItemImage::create(Res::getImg(Img::MenuPlayerSelect), Res::getImg(Img::MenuPlayerSelect),
                                            [action](eng::Node*) { action(); });
  button->setPosition(600, y);
  eng::Label* label = eng::Label::createWithTTF(caption, kBoldFont, kCaptionSize);
  // The caption is the button's child, so half the content size centres it there, wherever the
  // button stands.
  label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
  button->addChild(label);
  Util::reScaleSprite(button);
  return button;
}

}  // namespace

NetworkMenuScreen* NetworkMenuScreen::create() {
  auto* screen = new NetworkMenuScreen();
  screen->autorelease();
  return screen;
}

BaseLayer* NetworkMenuScreen::onCreateLayer() {
  BaseLayer* layer = BaseScreen::onCreateLayer();
  auto* background = eng::Sprite::create(Res::getImg(Img::BgGame));
  background->setPosition(600, 360);
  layer->addChild(background);
  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(50, 670);
  Util::reScaleSprite(back);
  eng::MenuItemImage* playHere = wideButton(netText(NetText::PlayHere), 480, [this] { btPlayHereClick(); });
  playHere->setDefaultFocus(true);  // keys and pads start on the match on this device
  eng::Menu* menu = eng::Menu::create({back, playHere,
                                       wideButton(netText(NetText::HostMatch), 360, [this] { btHostClick(); }),
                                       wideButton(netText(NetText::JoinMatch), 240, [this] { btJoinClick(); })});
  // With the menu at the origin, the items' positions read as layer coordinates: the wide buttons
  // stand at x 600, 120 apart.
  menu->setPosition(0, 0);
  layer->addChild(menu);
  return layer;
}

void NetworkMenuScreen::onLayerCreated() {
  BaseScreen::onLayerCreated();
  mReady = true;
  enableControl();
}

void NetworkMenuScreen::btPlayHereClick() {
  if (!mReady) return;
  Util::playTouchSound();
  disableControl();
  // Set before SelectTeamScreen is created, so the value is in place while that screen is built.
  MenuScreen::mGameType = 1;
  app::Application::getInstance()->switchScreenWithAni(SelectTeamScreen::create(Normal));
}

void NetworkMenuScreen::btHostClick() {
  if (!mReady) return;
  Util::playTouchSound();
  disableControl();
  app::Application::getInstance()->switchScreenWithAni(NetworkLobbyScreen::create(true));
}

void NetworkMenuScreen::btJoinClick() {
  if (!mReady) return;
  Util::playTouchSound();
  disableControl();
  app::Application::getInstance()->switchScreenWithAni(NetworkLobbyScreen::create(false));
}

void NetworkMenuScreen::btBackClick() {
  if (!mReady) return;
  Util::playTouchSound();
  disableControl();
  finish();
}

void NetworkMenuScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  // Back is ignored here while a dialog is open, so the key does not close the screen beneath it.
  if (!mReady || key != eng::KeyCode::Back || !app::Application::getInstance()->mDialogs.empty()) return;
  // Cleared first, so a second release of the key cannot call finish again.
  mReady = false;
  finish();
}
