/*
 * Finds what can have the focus by walking the running scene afresh for every move, step, press
 * and drawn frame, so no list can go stale between calls. The walk gathers menu buttons and table
 * cells with the modal node around them, and only those of the last modal node met are kept. The
 * focus itself is a retained place matched against that list; when no entry matches, a starting
 * target is chosen from where the focus last stood. Moves score the targets by distance and
 * alignment, and a held direction repeats through update(). Place has no destructor, so its
 * references must be let go with clear() before one is overwritten or dropped.
 */
#include "engine/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TableView.h"

namespace eng {

namespace {

constexpr float kFrameGap = 4.0f;        // canvas units between a target and its frame
constexpr float kFrameWidth = 5.0f;
constexpr float kShadowWidth = 2.0f;     // a dark line round the frame, for light backgrounds
// The time from brightest through dimmest and back to brightest.
constexpr float kPulsePeriod = 1.2f;     // s

// The upright box round the four mapped corners, taken one by one because a turned or mirrored
// transform can put any of them at an extreme.
Rect mapRect(const Transform& t, const Rect& r) {
  const Vec2 corners[4] = {t.apply(r.origin), t.apply({r.getMaxX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMaxY()}),
                           t.apply({r.getMinX(), r.getMaxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Strict comparisons: rectangles that only touch along an edge do not intersect, so a cell that
// starts exactly where the window ends is out of sight.
bool intersects(const Rect& a, const Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

// Rectangles that do not meet give a width or height of 0, never a negative one; draw() relies on
// that to leave the frame out.
Rect clipped(const Rect& r, const Rect& window) {
  const float x0 = std::max(r.getMinX(), window.getMinX()), x1 = std::min(r.getMaxX(), window.getMaxX());
  const float y0 = std::max(r.getMinY(), window.getMinY()), y1 = std::min(r.getMaxY(), window.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Vec2 centreOf(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

/// A target found on the walk, with the modal node it lies in (null: none).
struct Found {
  FocusNavigator::Target target;
  const Node* scope;
};

// Adds the menu's direct children that can be pressed now. A button switched off drops out of the
// next list this way, although the focus may still remember it.
void addMenu(Menu* menu, const Node* scope, std::vector<Found>& out) {
  if (!menu->isEnabled() || !menu->isRunning()) return;
  for (Node* child : menu->getChildren()) {
    auto* item = dynamic_cast<MenuItemImage*>(child);
    if (!item || !menu->canPress(item)) continue;
    FocusNavigator::Target t;
    t.menu = menu;
    t.item = item;
    t.rect = item->getNodeToWorldTransform().boundsOf(item->getContentSize());
    out.push_back({t, scope});
  }
}

// Adds every cell, even those scrolled away, so that a direction or the tab order can reach them;
// focus() then scrolls to the one chosen. inSight marks the cells that jumps from elsewhere may
// land on.
void addTable(TableView* table, const Node* scope, std::vector<Found>& out) {
  if (!table->isTouchEnabled() || !table->isRunning() || !table->getContainer()) return;
  const Rect window = table->getNodeToWorldTransform().boundsOf(table->getViewSize());
  const Transform toCanvas = table->getContainer()->getNodeToWorldTransform();
  const ssize_t count = table->numberOfCells();
  for (ssize_t i = 0; i < count; ++i) {
    FocusNavigator::Target t;
    t.table = table;
    t.cell = i;
    t.rect = mapRect(toCanvas, table->cellRect(i));
    t.inSight = intersects(t.rect, window);
    out.push_back({t, scope});
  }
}

/// Walks the visible scene in drawing order; `scopes` gets every modal node on the way.
void walk(Node* node, const Node* scope, std::vector<Found>& out, std::vector<const Node*>& scopes) {
  // A hidden node takes its whole subtree with it, so a hidden dialog neither offers targets nor
  // counts as a modal node.
  if (!node->isVisible()) return;
  if (node->isFocusScope()) {
    scope = node;
    // Pushed before the children are walked, so a modal node nested in another comes after it and
    // wins as the top one.
    scopes.push_back(node);
  }
  if (auto* menu = dynamic_cast<Menu*>(node)) {
    addMenu(menu, scope, out);
    return;
  }
  if (auto* table = dynamic_cast<TableView*>(node)) {
    addTable(table, scope, out);
    return;
  }
  // Sorted first, because both the tab order and the choice of the top modal node rest on the
  // order of this walk.
  node->sortChildren();
  for (Node* child : node->getChildren()) walk(child, scope, out, scopes);
}

void addBar(std::vector<Vec2>& points, float x0, float y0, float x1, float y1) {
  points.insert(points.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

/// The four sides of a frame `width` wide just outside `r`.
std::vector<Vec2> frameAround(const Rect& r, float width) {
  std::vector<Vec2> points;
  const float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
  // These two bars include the corners and the side bars stop at y0 and y1, so no spot is covered
  // twice; with a translucent colour an overlap would show as a darker patch.
  addBar(points, x0 - width, y0 - width, x1 + width, y0);
  addBar(points, x0 - width, y1, x1 + width, y1 + width);
  addBar(points, x0 - width, y0, x0, y1);
  addBar(points, x1, y0, x1 + width, y1);
  return points;
}

Rect inflated(const Rect& r, float by) { return Rect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by); }

}  // namespace

void FocusNavigator::Place::hold(const Target& target) {
  // Retained first: the old place may be what holds the new one's menu alive.
  if (target.item) target.item->retain();
  if (target.menu) target.menu->retain();
  if (target.table) target.table->retain();
  clear();
  item = target.item;
  menu = target.menu;
  table = target.table;
  cell = target.cell;
  rect = target.rect;
  known = true;
}

// Lets go of the references but leaves rect and known as they are: update() clears a place whose
// screen has gone, and where it stood can still be handed on.
void FocusNavigator::Place::clear() {
  if (item) item->release();
  if (menu) menu->release();
  if (table) table->release();
  item = nullptr;
  menu = nullptr;
  table = nullptr;
  cell = -1;
}

// Comparing bare pointers is enough because the place retains its object, so no new button can
// turn up at the same address meanwhile. A place that holds nothing matches nothing.
bool FocusNavigator::Place::matches(const Target& target) const {
  if (item) return target.item == item;
  return table && target.table == table && target.cell == cell;
}

FocusNavigator::~FocusNavigator() {
  mNow.clear();
  mScreen.clear();
}

std::vector<FocusNavigator::Target> FocusNavigator::targets(const Node** scope) const {
  std::vector<Found> found;
  std::vector<const Node*> scopes;
  if (Scene* scene = Director::getInstance()->getRunningScene()) walk(scene, nullptr, found, scopes);
  // The top-most modal node is the last one drawn.
  const Node* top = scopes.empty() ? nullptr : scopes.back();
  if (scope) *scope = top;
  std::vector<Target> list;
  for (const Found& f : found) {
    // Only the innermost modal node counts: targets of a dialog below the top one are left out as
    // well. If the top one has no targets the list is empty, whatever the screen behind it offers.
    if (f.scope == top) list.push_back(f.target);
  }
  return list;
}

int FocusNavigator::indexOfFocused(const std::vector<Target>& list) const {
  for (size_t i = 0; i < list.size(); ++i) {
    if (mNow.matches(list[i])) return static_cast<int>(i);
  }
  return -1;
}

// False also while the focus is meant to show but its button cannot be pressed or is hidden just
// now; mShown stays set, so the frame returns with the button.
bool FocusNavigator::focused(Target* target) const {
  if (!mShown) return false;
  const std::vector<Target> list = targets();
  const int i = indexOfFocused(list);
  if (i < 0) return false;
  if (target) *target = list[static_cast<size_t>(i)];
  return true;
}

void FocusNavigator::drop() {
  mNow.clear();
  mScreen.clear();
}

void FocusNavigator::focus(const Target& target, const Node* scope) {
  // Into a dialog from the screen: the screen's focus waits for the dialog to close.
  if (scope && !mScope && mNow.known) {
    // Reached only when going from the screen into a dialog. From one dialog to another mScope is
    // already set, so the screen's place survives a chain of dialogs.
    mScreen.clear();
    mScreen = Place();
    // mNow may hold nothing after update() cleared it; then only its position is carried over.
    // Otherwise hold() takes references of its own, as mNow gives its up just below.
    if (mNow.item || mNow.table) {
      Target held;
      held.item = mNow.item;
      held.menu = mNow.menu;
      held.table = mNow.table;
      held.cell = mNow.cell;
      held.rect = mNow.rect;
      mScreen.hold(held);
    } else {
      mScreen.rect = mNow.rect;
      mScreen.known = true;
    }
  }
  mNow.hold(target);
  // Set only after the test above, which needs the scope the focus is leaving.
  mScope = scope;
  mShown = true;
  if (mNow.table) mNow.table->scrollToCell(mNow.cell);
}

// Compares squared distances between centres, which order the same as the distances without a
// root. Equal ones go to the earlier target; -1 when none is in sight.
int FocusNavigator::nearestTo(const std::vector<Target>& list, const Rect& rect) {
  const Vec2 last = centreOf(rect);
  int best = -1;
  float bestDistance = 0.0f;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].inSight) continue;
    const Vec2 c = centreOf(list[i].rect);
    const float d = (c.x - last.x) * (c.x - last.x) + (c.y - last.y) * (c.y - last.y);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

int FocusNavigator::startingTarget(const std::vector<Target>& list, const Node* scope) const {
  if (list.empty()) return -1;
  // A place whose button has left the scene belonged to a screen that has gone: a new screen
  // starts on its own default.
  const bool screenKept = mScreen.item || mScreen.table;
  // Back on the screen from a dialog: the very button that had the focus, or the nearest one if
  // that cannot have it now.
  if (!scope && mScope && screenKept) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (mScreen.matches(list[i])) return static_cast<int>(i);
    }
    const int near = nearestTo(list, mScreen.rect);
    if (near >= 0) return near;
  }
  const bool nowKept = mNow.item || mNow.table;
  // Still in the same scope with the old button on the scene. If nothing is in sight the choice
  // falls through to the defaults below.
  if (scope == mScope && nowKept) {
    const int near = nearestTo(list, mNow.rect);
    if (near >= 0) return near;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].item && list[i].item->isDefaultFocus()) return static_cast<int>(i);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].inSight) return static_cast<int>(i);
  }
  // Only cells out of sight are left; focus() scrolls to the first.
  return 0;
}

// A target that already matches is focused again, which refreshes its rect and scope and turns the
// frame on.
void FocusNavigator::showIn(const std::vector<Target>& list, int current, const Node* scope) {
  const int at = current >= 0 ? current : startingTarget(list, scope);
  if (at >= 0) focus(list[static_cast<size_t>(at)], scope);
}

int FocusNavigator::bestToward(const std::vector<Target>& list, int from, Direction direction, bool sameTable) {
  const Target& origin = list[static_cast<size_t>(from)];
  const Vec2 o = centreOf(origin.rect);
  const bool horizontal = direction == Direction::Left || direction == Direction::Right;
  // The canvas has y upwards, so Up and Right both count as positive.
  const float sign = (direction == Direction::Right || direction == Direction::Up) ? 1.0f : -1.0f;
  int best = -1;
  float bestScore = 0.0f;
  for (size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const Target& t = list[i];
    if (sameTable && t.table != origin.table) continue;
    // Leaving a table, its own cells are out of the question, and so are cells of other tables
    // that are scrolled away; menu buttons always qualify.
    if (!sameTable && t.table && (!t.inSight || t.table == origin.table)) continue;
    const Vec2 c = centreOf(t.rect);
    const float along = sign * (horizontal ? c.x - o.x : c.y - o.y);
    // Targets behind, or level with the origin to within half a unit, do not lie that way.
    if (along <= 0.5f) continue;
    // The gap between the two across the way of the move (0 when they overlap), which counts
    // most, then how far their centres lie apart across it.
    const float lo = horizontal ? std::max(t.rect.getMinY(), origin.rect.getMinY()) : std::max(t.rect.getMinX(), origin.rect.getMinX());
    const float hi = horizontal ? std::min(t.rect.getMaxY(), origin.rect.getMaxY()) : std::min(t.rect.getMaxX(), origin.rect.getMaxX());
    const float gap = std::max(0.0f, lo - hi);
    const float offset = std::fabs(horizontal ? c.y - o.y : c.x - o.x);
    // The lowest score wins. Moving right from a 40 high button centred at (0, 0), one of the same
    // height at (200, 0) scores 200, while one at (120, 100) has a gap of 60 and an offset of 100
    // and scores 120 + 180 + 30 = 330: the aligned one wins although the other is closer.
    const float score = along + 3.0f * gap + 0.3f * offset;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

bool FocusNavigator::shownAmong(std::vector<Target>* list, const Node** scope, int* current) {
  *list = targets(scope);
  *current = indexOfFocused(*list);
  if (mShown && *current >= 0) return true;
  // The first key shows where the focus is; it acts with the next.
  if (!list->empty()) showIn(*list, *current, *scope);
  return false;
}

bool FocusNavigator::move(Direction direction) {
  std::vector<Target> list;
  const Node* scope = nullptr;
  int current = -1;
  // False here means the key was spent on showing the focus, which worked if there was a target at
  // all.
  if (!shownAmong(&list, &scope, &current)) return !list.empty();
  int next = -1;
  // Cells of the same table come first; only at the table's edge does the focus leave it.
  if (list[static_cast<size_t>(current)].table) next = bestToward(list, current, direction, true);
  if (next < 0) next = bestToward(list, current, direction, false);
  if (next >= 0) focus(list[static_cast<size_t>(next)], scope);
  return true;
}

bool FocusNavigator::step(int delta) {
  std::vector<Target> list;
  const Node* scope = nullptr;
  int current = -1;
  if (!shownAmong(&list, &scope, &current)) return !list.empty();
  const int n = static_cast<int>(list.size());
  // The remainder of a negative number is negative in C++, hence the second one: from index 0 of 5
  // with delta -1, -1 + 5 gives 4, the last target.
  focus(list[static_cast<size_t>(((current + delta) % n + n) % n)], scope);
  return true;
}

bool FocusNavigator::press() {
  std::vector<Target> list;
  const Node* scope = nullptr;
  int current = -1;
  if (!shownAmong(&list, &scope, &current)) return false;
  const Target t = list[static_cast<size_t>(current)];
  if (t.item && t.menu) {
    // What the press sets off may take the menu off the scene or move the focus, dropping the
    // references that kept both alive; these last until the call has returned.
    t.menu->retain();
    t.item->retain();
    const bool pressed = t.menu->press(t.item);
    t.item->release();
    t.menu->release();
    return pressed;
  }
  if (t.table) {
    t.table->retain();
    const bool pressed = t.table->pressCell(t.cell);
    t.table->release();
    return pressed;
  }
  return false;
}

void FocusNavigator::beginHold(Direction direction) {
  mHolding = true;
  mHeld = direction;
  mHoldTime = 0.0f;
  move(direction);
}

void FocusNavigator::endHold(Direction direction) {
  // Only the direction held last counts: letting go of an earlier one leaves the newer repeating.
  if (mHolding && mHeld == direction) mHolding = false;
}

void FocusNavigator::hide() {
  mShown = false;
  // Without this the next repeat would call move() and bring the frame straight back.
  mHolding = false;
}

void FocusNavigator::reset() {
  // Must come before the assignments below, which would overwrite the retained pointers without
  // releasing them.
  drop();
  mNow = Place();
  mScreen = Place();
  mScope = nullptr;
  mShown = false;
  mHolding = false;
  mClock = 0.0f;
}

void FocusNavigator::update(float dt) {
  mClock += dt;
  // A focus whose screen has gone holds nothing any more; where it was is kept.
  for (Place* place : {&mNow, &mScreen}) {
    if ((place->item && !place->item->isRunning()) || (place->table && !place->table->isRunning())) place->clear();
  }
  if (!mHolding) return;
  const float before = mHoldTime;
  mHoldTime += dt;
  // The first repeat sets the time to exactly 0.4, and each later one is due at 0.52 and takes
  // 0.12 off, keeping the remainder. With steps of 0.05 that runs 0.40, 0.45, 0.50, 0.55 (move,
  // back to 0.43), 0.48, 0.53 (move, 0.41). One update moves at most once, however long it took.
  if (before < kFirstRepeat && mHoldTime >= kFirstRepeat) {
    move(mHeld);
    mHoldTime = kFirstRepeat;
  } else if (mHoldTime >= kFirstRepeat + kRepeat) {
    move(mHeld);
    mHoldTime -= kRepeat;
  }
}

void FocusNavigator::draw(Renderer& renderer) {
  Target t;
  if (!focused(&t)) return;
  Rect r = t.rect;
  // A cell partly scrolled away is framed only where it shows, and one wholly outside its table's
  // window gets no frame.
  if (t.table) r = clipped(r, t.table->getNodeToWorldTransform().boundsOf(t.table->getViewSize()));
  if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
  // Runs from 1 at the start of a period to 0 halfway through (0.6 s), so alpha swings between 255
  // and 190.
  const float pulse = 0.5f + 0.5f * std::cos(mClock * 2.0f * 3.14159265f / kPulsePeriod);
  const auto alpha = static_cast<uint8_t>(190.0f + 65.0f * pulse);
  const Rect inner = inflated(r, kFrameGap);
  // The shadow starts where the frame ends: round a target 100 wide the frame spans 108 to 118 and
  // the shadow 118 to 122.
  renderer.drawTriangles(frameAround(inflated(inner, kFrameWidth), kShadowWidth), Transform(), Color4B(20, 20, 30, 170));
  renderer.drawTriangles(frameAround(inner, kFrameWidth), Transform(), Color4B(255, 214, 40, alpha));
}

}  // namespace eng
