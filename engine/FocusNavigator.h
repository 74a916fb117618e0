// Keys and pads reach the buttons of the screen on top without a mouse. One button has the
// focus, shown by a frame drawn over everything; a direction moves it to the nearest button
// that way, the tab order steps through them, and a press clicks the button as a tap would.
// Table views are reached cell by cell (a press is a tap on the cell). While a modal node (a
// dialog, Node::setFocusScope) is on screen, only what lies inside the top-most one can have
// the focus. What the keys and buttons mean is the game's to say: it calls the operations here.
#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Menu;
class MenuItemImage;
class Node;
class Renderer;
class TableView;

class FocusNavigator {
 public:
  enum class Direction { Up, Down, Left, Right };

  /// Something that can have the focus: a menu's button, or a table view's cell.
  struct Target {
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    TableView* table = nullptr;
    ssize_t cell = -1;
    Rect rect;             ///< on the canvas (a cell out of sight lies beyond its view)
    bool inSight = true;   ///< a cell: it lies in its view's window
  };

  static constexpr float kFirstRepeat = 0.4f;  // s a direction is held before it repeats
  static constexpr float kRepeat = 0.12f;      // s between repeats

  FocusNavigator() = default;
  ~FocusNavigator();
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  /// While the focus is hidden, shows it (where it was, else on the screen's default button)
  /// without moving; otherwise moves it to the nearest target that way (within a table first).
  /// Returns whether something has the focus afterwards.
  bool move(Direction direction);
  /// The tab order (the order the targets are drawn in), `delta` steps on, wrapping; while the
  /// focus is hidden, only shows it.
  bool step(int delta);
  /// Clicks what has the focus; false (nothing done but showing the focus) when it is hidden
  /// or nothing can have it.
  bool press();
  /// A direction held: moves at once, then again every kRepeat s after kFirstRepeat s.
  void beginHold(Direction direction);
  void endHold(Direction direction);
  /// The frame goes (a touch came); where the focus was is kept for the next key.
  void hide();
  bool isShown() const { return mShown; }
  /// Forgets everything (the engine is reset).
  void reset();

  /// Repeats of a held direction, and the frame's pulse.
  void update(float dt);
  /// The frame over what has the focus, in canvas units, after the scene.
  void draw(Renderer& renderer);

  /// Every target on the screen now, in tab order; `scope` (if given) gets the modal node they
  /// lie in (null: the screen itself).
  std::vector<Target> targets(const Node** scope = nullptr) const;
  /// What has the focus and is shown now; false when nothing.
  bool focused(Target* target) const;

 private:
  /// Where the focus is (or was): what it holds retained, and where it stood.
  struct Place {
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    TableView* table = nullptr;
    ssize_t cell = -1;
    Rect rect;
    bool known = false;  ///< the focus has stood here (rect holds where)
    void hold(const Target& target);
    void clear();
    bool matches(const Target& target) const;
  };

  int indexOfFocused(const std::vector<Target>& list) const;
  void focus(const Target& target, const Node* scope);
  void drop();
  /// The target the focus goes to when it has none in `scope`: back in the screen after a
  /// dialog, where it was before the dialog; in the scope it stood in, while its button is still
  /// on the scene (switched off for a moment), the target nearest it; on a new screen or in a
  /// new dialog, the first that asks to be (MenuItemImage::setDefaultFocus), else the first.
  int startingTarget(const std::vector<Target>& list, const Node* scope) const;
  /// Shows the focus where it is, or on the starting target.
  void showIn(const std::vector<Target>& list, int current, const Node* scope);
  /// The targets now, their modal node and the focused one's index: true when the focus is
  /// shown on one of them; otherwise it is shown now (the key only shows it) and false.
  bool shownAmong(std::vector<Target>* list, const Node** scope, int* current);
  static int nearestTo(const std::vector<Target>& list, const Rect& rect);
  static int bestToward(const std::vector<Target>& list, int from, Direction direction, bool sameTable);

  Place mNow;                      ///< the focus
  Place mScreen;                   ///< the screen's focus while a dialog has it
  const Node* mScope = nullptr;    ///< the modal node mNow lies in (compared, never used)
  bool mShown = false;
  bool mHolding = false;
  Direction mHeld = Direction::Up;
  float mHoldTime = 0.0f;
  float mClock = 0.0f;
};

}  // namespace eng
