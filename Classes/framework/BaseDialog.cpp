#include "framework/BaseDialog.h"

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/TouchListener.h"
#include "framework/Application.h"

BaseDialog* BaseDialog::create() {
  auto* dialog = new BaseDialog();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

BaseDialog::~BaseDialog() { unRegisterTouch(); }

void BaseDialog::onEnter() {
  BaseLayer::onEnter();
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
  mTouchListener = eng::TouchListener::create();
  mTouchListener->retain();
  mTouchListener->setSwallowTouches(false);
  mTouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  mTouchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  mTouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  mTouchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
  eng::Director::getInstance()->getEventDispatcher()->addTouchListener(mTouchListener, this);
}

void BaseDialog::unRegisterTouch() {
  if (!mTouchListener) return;
  eng::Director::getInstance()->getEventDispatcher()->removeTouchListener(mTouchListener);
  mTouchListener->release();
  mTouchListener = nullptr;
}
