/*
 * Scales nodes against the window's current stretch or a width limit, and plays the touch click.
 */
#include "framework/Util.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "resources/Res.h"

void Util::reScaleSprite(eng::Node* node) {
  if (!node) return;
  eng::Director* director = eng::Director::getInstance();
  const float sx = director->getScaleX();
  const float sy = director->getScaleY();
  if (sx <= 0 || sy <= 0) return;
  // Only the more stretched axis shrinks: factors 1 and 2 turn a vertical scale of 1 into 0.5.
  if (sx < sy) {
    node->setScaleY(node->getScaleY() * sx / sy);
  } else if (sy < sx) {
    node->setScaleX(node->getScaleX() * sy / sx);
  }
}

void Util::fitWidth(eng::Node* node, float width) {
  if (!node) return;
  const float natural = node->getContentSize().width;
  // This overwrites both scales, so reScaleSprite must come after it; 300 wide into 150 gives 0.5.
  node->setScale(natural > width && width > 0 ? width / natural : 1.0f);
}

int Util::playTouchSound() {
  return eng::Audio::play(Res::getSound(Snd::Touch), false, 1.0f);
}
