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
  /// An item without pictures of `size`, centred where it is placed, that takes no touch: what
  /// a screen draws and touches in its own way (a card, a diagram) made reachable by keys and
  /// pads, which focus and press it like any button.
  static MenuItemImage* createFocusSpot(const Size& size, Callback callback);
  bool init() override;

  void setCallback(Callback callback) { mCallback = std::move(callback); }
  void setEnabled(bool enabled) { mEnabled = enabled; }
  bool isEnabled() const { return mEnabled; }
  /// Whether a touch on the item presses it (a focus spot's does not).
  bool isTouchable() const { return mTouchable; }
  /// The item keys and pads focus first on its screen (FocusNavigator).
  void setDefaultFocus(bool first) { mDefaultFocus = first; }
  bool isDefaultFocus() const { return mDefaultFocus; }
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
  bool mTouchable = true;
  bool mDefaultFocus = false;
};

}  // namespace eng
