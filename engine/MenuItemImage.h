// A button made of a normal and a pressed picture, calling back when clicked.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {

class Sprite;

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;
  static MenuItemImage* create(const std::string& normalAsset, const std::string& pressedAsset, Callback callback);
  bool init() override;

  void setCallback(Callback callback) { mCallback = std::move(callback); }
  void setEnabled(bool enabled) { mEnabled = enabled; }
  bool isEnabled() const { return mEnabled; }
  bool isSelected() const { return mSelected; }
  /// The finger is on the item: the pressed picture shows.
  void selected();
  void unselected();
  /// The click: calls the callback (if the item is enabled).
  void activate();
  /// The item's rectangle in its parent's coordinates.
  Rect rect() const { return getBoundingBox(); }
  Sprite* getNormalImage() const { return mNormal; }

 private:
  Sprite* mNormal = nullptr;
  Sprite* mPressed = nullptr;
  Callback mCallback;
  bool mEnabled = true;
  bool mSelected = false;
};

}  // namespace eng
