/*
 * Gives dialogs their shared behaviour: showing and dismissing through the application's dialog
 * stack, touch and key input, the pop-in, and helpers for a background and buttons. Entering the
 * scene registers the touch listener and leaving it removes the listener again. A dialog with yes
 * and no buttons needs its background added first, because the buttons are placed by the dialog's
 * size.
 */
#include "framework/BaseDialog.h"

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "resources/Res.h"

BaseDialog* BaseDialog::create() {
  auto* dialog = new BaseDialog();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

// Does nothing if onExit has already removed the listener, since unRegisterTouch clears the
// pointer.
BaseDialog::~BaseDialog() { unRegisterTouch(); }

void BaseDialog::onEnter() {
  BaseLayer::onEnter();
  // Keys and pads move the focus among this dialog's buttons only, as a finger can reach no other.
  setFocusScope(true);
  registerTouch();
  setKeyboardEnabled(true);
}

void BaseDialog::onExit() {
  BaseLayer::onExit();
  unRegisterTouch();
}

void BaseDialog::enableControl() {
  BaseLayer::enableControl();
  setKeyboardEnabled(true);
}

void BaseDialog::disableControl() {
  BaseLayer::disableControl();
  setKeyboardEnabled(false);
}

void BaseDialog::dismiss() { app::Application::getInstance()->removeDialog(this); }

void BaseDialog::show() { app::Application::getInstance()->addDialog(this); }

// The scale starts at 0.2 and ScaleBy multiplies it by 5, so the dialog ends at 0.2 x 5 = 1, its
// full size. The closing callback then switches the controls on.
void BaseDialog::showWithEnimation() {
  disableControl();
  setScale(0.2f);
  show();
  // Leaving the scene stops this sequence, so a dialog dismissed during its pop-in never
  // switches its buttons on.
  runAction(eng::Sequence::create({eng::ScaleBy::create(kPopInTime, 5.0f), eng::CallFunc::create([this]() {
                                     enableControl();
                                   })}));
}

void BaseDialog::registerTouch() {
  if (mTouchListener) return;
  // The listener does not swallow touches. What lies below stays quiet because the manager
  // switches its controls off.
  mTouchListener = eng::TouchListener::createFor(this, false);
  mTouchListener->retain();
  eng::Director::getInstance()->getEventDispatcher()->addTouchListener(mTouchListener, this);
}

void BaseDialog::unRegisterTouch() {
  if (!mTouchListener) return;
  eng::Director::getInstance()->getEventDispatcher()->removeTouchListener(mTouchListener);
  mTouchListener->release();
  mTouchListener = nullptr;
}

eng::Size BaseDialog::addBackground(const std::string& asset) {
  auto* background = eng::Sprite::create(asset);
  background->setAnchorPoint(eng::Vec2(0, 0));
  background->setPosition(eng::Vec2(0, 0));
  addChild(background);
  setContentSize(background->getContentSize());
  return background->getContentSize();
}

// In a popup 600 wide with buttons of 150 x 60, yes stands at (150, 90) and no at (600 - 150, 90)
// = (450, 90). Both callbacks must hold a function, as calling an empty std::function throws.
void BaseDialog::addYesNoButtons(std::function<void()> onYes, std::function<void()> onNo) {
  auto* yes = eng::MenuItemImage::create(Res::getImg(Img::BtYes), Res::getImg(Img::BtYesClick),
                                         [onYes](eng::Node*) { onYes(); });
  auto* no = eng::MenuItemImage::create(Res::getImg(Img::BtNo), Res::getImg(Img::BtNoClick),
                                        [onNo](eng::Node*) { onNo(); });
  const eng::Size button = yes->getContentSize();
  yes->setPosition(eng::Vec2(button.width, 1.5f * button.height));
  no->setPosition(eng::Vec2(getContentSize().width - yes->getPositionX(), yes->getPositionY()));
  Util::reScaleSprite(yes);
  Util::reScaleSprite(no);
  // Keys and pads start on no: a question is never answered yes by a key pressed once too often.
  no->setDefaultFocus(true);
  addButtons({yes, no});
}

// Each call pops one screen, and the second acts on the screen the first has uncovered. From a
// stack of A, B, C, kind 3 ends on A and kind 1 on B.
void BaseDialog::leaveMatch(int kind) {
  app::Application* manager = app::Application::getInstance();
  const bool competition = kind == 3 || kind == 4;  // a championship or a league match
  if (competition) manager->finishCurrentScreen();
  manager->finishCurrentScreen();
}

eng::Menu* BaseDialog::addButtons(std::initializer_list<eng::MenuItemImage*> buttons) {
  auto* menu = eng::Menu::create(buttons);
  // With the menu at the origin, the buttons' positions count directly from the dialog's corner.
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);
  return menu;
}
