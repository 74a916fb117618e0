// A set of buttons sharing one touch listener: a press on a visible, enabled item shows its
// pressed picture, and a release on that same item clicks it. The menu swallows the touches
// it takes, so a button press never also reaches what lies below.
#pragma once

#include <initializer_list>

#include "engine/Node.h"

namespace eng {

class Event;
class MenuItemImage;
class Touch;
class TouchListener;

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItemImage*> items);
  ~Menu() override;
  bool init() override;

  void addItem(MenuItemImage* item);
  /// A disabled menu takes no touches.
  void setEnabled(bool enabled);
  bool isEnabled() const { return mEnabled; }
  void onEnter() override;
  void onExit() override;
  /// Whether the menu and every ancestor are visible.
  bool isShownOnScreen() const;
  /// Whether `item` is one of this menu's items that can be used now (visible and enabled).
  bool canPress(const MenuItemImage* item) const;
  /// A press by a key or a pad: clicks `item` as a finger's release on it would. False (and
  /// nothing done) when it cannot be used now.
  bool press(MenuItemImage* item);

 private:
  bool touchBegan(Touch* touch, Event* event);
  void touchMoved(Touch* touch, Event* event);
  void touchEnded(Touch* touch, Event* event);
  void touchCancelled(Touch* touch, Event* event);
  MenuItemImage* itemAt(const Vec2& canvasPoint) const;

  bool mEnabled = true;
  bool mTracking = false;
  MenuItemImage* mSelected = nullptr;
  TouchListener* mListener = nullptr;
};

}  // namespace eng
