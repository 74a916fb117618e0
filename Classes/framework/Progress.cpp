/*
 * Shows and removes a single modal waiting overlay with an animated spinner. show() creates it and
 * hands it to the application's dialog stack; hide() takes it off again. Two statics track it:
 * mInstance is the overlay to remove, and isShowing blocks a second one until onExit() clears it.
 * The spinner runs an endless action whose end-of-cycle callback turns it a quarter further.
 */
#include "framework/Progress.h"

#include <cmath>
#include <utility>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "framework/Application.h"
#include "resources/Res.h"

bool Progress::isShowing = false;
Progress* Progress::mInstance = nullptr;

namespace {

const char* const kSpinnerPicture = "loadding.png";
const eng::Vec2 kSpinnerPlace(600, 360);

}  // namespace

void Progress::show(bool cancelable) {
  if (isShowing) return;
  isShowing = true;
  mInstance = create();
  if (!mInstance) {
    eng::log("progress overlay could not be made");
    // Without this, one failed creation would block later overlays.
    isShowing = false;
    return;
  }
  app::Application::getInstance()->addDialog(mInstance);
}

void Progress::hide() {
  // A local copy, because onExit() sets mInstance to null when the overlay leaves the scene.
  Progress* overlay = mInstance;
  if (!overlay) return;
  if (overlay->mSpinner) overlay->mSpinner->stopAllActions();
  overlay->stopAllActions();
  app::Application::getInstance()->removeDialog(overlay);
  mInstance = nullptr;
}

Progress* Progress::create() {
  auto* overlay = new Progress();
  if (!overlay->init()) {
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  return overlay;
}

// Covers an overlay that did not reach onExit(); after onExit() the list is already empty.
Progress::~Progress() { releaseFrames(); }

void Progress::onExit() {
  BaseDialog::onExit();
  isShowing = false;
  mInstance = nullptr;
  releaseFrames();
}

void Progress::releaseFrames() {
  for (eng::SpriteFrame* frame : mFrames) frame->release();
  mFrames.clear();
}

bool Progress::init() {
  if (!BaseDialog::init()) return false;
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 120), 1200, 720));

  mSpinner = eng::Sprite::create(kSpinnerPicture, eng::Rect(0, 0, kFrameSize, kFrameSize));
  mSpinner->setPosition(kSpinnerPlace);
  // The canvas is stretched to the window; the axis the window stretches less is made up for.
  mSpinnerScaleX = mSpinnerScaleY = kSpinnerScale;
  const float* scale = app::Application::getInstance()->mScale;
  // With factors 1.0 and 1.5 the x scale becomes 1.5 times the y scale, so the spinner covers
  // equal lengths on both window axes.
  if (scale[0] < scale[1]) {
    mSpinnerScaleX = scale[1] / scale[0] * kSpinnerScale;
  } else {
    mSpinnerScaleY = scale[0] / scale[1] * kSpinnerScale;
  }
  mSpinner->setScale(mSpinnerScaleX, mSpinnerScaleY);
  addChild(mSpinner);

  auto* caption = eng::Label::createWithTTF(Res::getString(Text::StartNewSeason), "fonts/UTM HelveBold.ttf", 30);
  caption->setPosition(eng::Vec2(kSpinnerPlace.x, kSpinnerPlace.y - 70));
  addChild(caption);

  // The picture is a 3 x 3 sheet read row by row from its top-left corner.
  for (int i = 0; i < kFrameCount; ++i) {
    // Frame 5 is column 2, row 1, at (240, 120).
    eng::Rect region((i % 3) * kFrameSize, (i / 3) * kFrameSize, kFrameSize, kFrameSize);
    eng::SpriteFrame* frame = eng::SpriteFrame::create(kSpinnerPicture, region);
    // The vector holds plain pointers, so it needs a reference of its own, which releaseFrames()
    // gives back.
    frame->retain();
    mFrames.push_back(frame);
  }
  auto* cycle = eng::Animate::create(eng::Animation::create(mFrames, kFrameTime));
  mSpinner->runAction(eng::RepeatForever::create(
      eng::Sequence::create({cycle, eng::CallFunc::create([this]() { endAnimation(); })})));
  return true;
}

void Progress::endAnimation() {
  if (!mSpinner) return;
  const float r = mSpinner->getRotation();
  // Scales act along the sprite's own axes, and a quarter turn exchanges those on the screen.
  std::swap(mSpinnerScaleX, mSpinnerScaleY);
  mSpinner->setRotation(std::trunc(r) + 90.0f);
  mSpinner->setScale(mSpinnerScaleX, mSpinnerScaleY);
}
