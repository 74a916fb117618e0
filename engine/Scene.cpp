/*
 * Creates an autoreleased root node sized to the director's design size, or returns null when init
 * fails.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getDesignSize());
  return true;
}

}  // namespace eng
