// The usual ways a registered scene gets where it is going: the main menu as a player finds
// it, a screen slid in over it, a step once a screen has arrived or reached some state, and the
// player's own input (a tap, the back key). Each works as the game's own handlers do, so what a
// scene shows is what a player would see, and leaving it lands where a player would be.
#pragma once

#include <functional>

#include "engine/Geometry.h"

class BaseScreen;
class MenuScreen;
enum class ComputerType : int;

namespace eng {
class Node;
}

class SceneSteps {
 public:
  /// The main menu at the bottom of the screen stack: a splash still showing is closed as its
  /// timer would close it; an empty stack (a test that started no splash) gets a fresh menu.
  static MenuScreen* menu();
  /// `open` for a scene that is the main menu itself.
  static bool menuOnly();
  /// The main menu as `menu()` gives it, its controls off first, as its own handlers switch
  /// them off before they push a screen: a scene that passes screens over the menu starts here.
  /// Null when there is no menu.
  static MenuScreen* menuControlsOff();
  /// `screen` slides in over the main menu. The menu's controls go off first, as its own
  /// handlers do before they push a screen, so no touch or key reaches the menu while the new
  /// screen slides in. False (and nothing pushed) for a null screen.
  static bool overTheMenu(BaseScreen* screen);
  /// `screen` slides in over the current screen, as a button that pushes it would. False (and
  /// nothing pushed) for a null screen.
  static bool slideIn(BaseScreen* screen);
  /// An `open` that makes a screen with `make` and slides it in over the main menu.
  static std::function<bool()> overTheMenu(std::function<BaseScreen*()> make);
  /// `screen` pushed at once, without the slide: a screen a player would have passed on the
  /// way. Returns `screen` (nothing pushed for a null one).
  template <typename T>
  static T* passed(T* screen) {
    pushAtOnce(screen);
    return screen;
  }
  static void pushAtOnce(BaseScreen* screen);
  /// The line-up of a competition's next match passed at once and its Play pressed, as a player
  /// would: false when it cannot be made or has no match to play.
  static bool playFromLineUp(ComputerType competition);
  /// Runs `step` on the first frame, from the next one on, at which `ready()` holds, if
  /// `screen` is then still the current screen; it is dropped once `screen` is not (the player
  /// left it). Checked once a frame.
  static void when(BaseScreen* screen, std::function<bool()> ready, std::function<void()> step);
  /// `step` once `screen` has arrived: its entry slide is over and its layer is created.
  static void onArrival(BaseScreen* screen, std::function<void()> step);
  /// The back key pressed and released, as the player's key would be.
  static void pressBack();
  /// A finger down and up at once on a canvas point.
  static void tap(const eng::Vec2& point);
  /// A tap on the centre of a node (its position, taken to canvas coordinates).
  static void tapOn(const eng::Node* node);
};
