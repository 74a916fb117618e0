/*
 * Passes opacity and input switches from a layer to its children. Each call reaches only the
 * children present at that moment, so one added later keeps its own state until the next call.
 */
#include "framework/BaseLayer.h"

#include "engine/Menu.h"
#include "engine/ScrollView.h"

BaseLayer* BaseLayer::create() {
  auto* layer = new BaseLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  layer->setAnchorPoint(eng::Vec2(0, 0));
  layer->setPosition(eng::Vec2(0, 0));
  return layer;
}

void BaseLayer::setOpacity(unsigned char opacity) {
  mOpacity = opacity;
  for (eng::Node* child : getChildren()) child->setOpacity(opacity);
}

void BaseLayer::enableControl() {
  for (eng::Node* child : getChildren()) {
    // Children that are neither a scroll view nor a menu are skipped, and so is a menu nested
    // inside another node.
    if (auto* scroll = dynamic_cast<eng::ScrollView*>(child)) {
      scroll->setTouchEnabled(true);
    } else if (auto* menu = dynamic_cast<eng::Menu*>(child)) {
      menu->setEnabled(true);
    }
  }
}

void BaseLayer::disableControl() {
  for (eng::Node* child : getChildren()) {
    if (auto* scroll = dynamic_cast<eng::ScrollView*>(child)) {
      scroll->setTouchEnabled(false);
    } else if (auto* menu = dynamic_cast<eng::Menu*>(child)) {
      menu->setEnabled(false);
    }
  }
}
