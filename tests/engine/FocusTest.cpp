// Keys and pads reach the buttons without a mouse: the focus moves to the nearest button in a
// direction, steps in drawing order, presses as a tap does, stays inside the top-most dialog,
// goes back where it was when the dialog closes, walks a table cell by cell (scrolling), and
// is drawn as a frame until a finger comes.
#include "EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FocusNavigator.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace {

using Direction = eng::FocusNavigator::Direction;

// Builds buttons that share one picture and turns whatever has the focus into a string, so the
// tests compare names instead of pointers. Clicks are collected in mClicked in the order they
// happen.
class FocusTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base SetUp must come first, as it makes the folder written to here. The 60 x 40 size is
    // what the frame test at the end reckons with.
    writeAsset("button.png", 60, 40, [](int, int) { return eng::Color4B(90, 90, 90, 255); });
  }

  eng::FocusNavigator* focus() { return eng::Director::getInstance()->getFocusNavigator(); }

  /// A button at `at` in a menu of its own under `parent` (the scene by default), whose clicks
  /// add its name to mClicked.
  eng::MenuItemImage* button(const std::string& name, eng::Vec2 at, eng::Node* parent = nullptr) {
    // The name is captured by value, because the callback runs long after this method has
    // returned.
    auto* item = eng::MenuItemImage::create("button.png", "", [this, name](eng::Node*) { mClicked.push_back(name); });
    item->setPosition(at);
    item->setName(name);
    eng::Menu* menu = eng::Menu::create({item});
    // With its menu at the origin, the button's `at` is measured from the parent's own origin.
    menu->setPosition(0, 0);
    (parent ? parent : scene())->addChild(menu);
    return item;
  }

  /// The name of the focused button ("" for none, "cell N" for a table's cell).
  std::string focused() {
    eng::FocusNavigator::Target t;
    if (!focus()->focused(&t)) return "";
    // A target with a table is a cell known by its index; the item is read only when there is no
    // table.
    if (t.table) return "cell " + std::to_string(t.cell);
    return t.item->getName();
  }

  std::vector<std::string> mClicked;
};

TEST_F(FocusTest, ADirectionGoesToTheNearestButtonThatWay) {
  // A cross round the middle, one button far up and right, one hidden and one switched off.
  button("middle", {600, 360});
  button("up", {600, 500});
  // "down" is 20 to the side and "left" 20 lower than the middle, so a target need not be exactly
  // in line.
  button("down", {620, 200});
  button("left", {400, 340});
  button("right", {800, 360});
  button("far", {1000, 640});
  // The decoys are nearer than the right answers: "hidden" is 100 to the right where "right" is
  // 200, and "off" is 60 up where "up" is 140. Picking by distance alone would fail the Up and
  // Right cases.
  button("hidden", {700, 360})->setVisible(false);
  eng::MenuItemImage* off = button("off", {600, 420});
  off->setEnabled(false);
  struct Case {
    Direction direction;
    const char* expected;
  };
  const Case cases[] = {{Direction::Up, "up"}, {Direction::Down, "down"}, {Direction::Left, "left"},
                        {Direction::Right, "right"}};
  for (const Case& c : cases) {
    // Each case starts with the focus hidden, so the first move only reveals "middle" and the
    // second one travels.
    focus()->reset();
    EXPECT_TRUE(focus()->move(Direction::Up));
    EXPECT_EQ("middle", focused()) << "the first key shows the first button without moving";
    EXPECT_TRUE(focus()->move(c.direction));
    EXPECT_EQ(c.expected, focused());
  }
  // The last case went right, so the moves below go on from there. "far" is 200 further right and
  // 280 higher.
  ASSERT_EQ("right", focused());
  focus()->move(Direction::Right);
  EXPECT_EQ("far", focused()) << "right of the right button: the only one, far up as it is";
  focus()->move(Direction::Right);
  EXPECT_EQ("far", focused()) << "nothing further right: the focus stays";
}

TEST_F(FocusTest, TabStepsInDrawingOrderAndWrapsAndADefaultStartsFirst) {
  button("a", {200, 200});
  eng::MenuItemImage* b = button("b", {400, 200});
  button("c", {600, 200});
  // The first step only shows "a"; two more reach "c", and the fourth wraps.
  focus()->step(1);
  EXPECT_EQ("a", focused());
  focus()->step(1);
  focus()->step(1);
  EXPECT_EQ("c", focused());
  focus()->step(1);
  EXPECT_EQ("a", focused()) << "past the last: the first";
  focus()->step(-1);
  EXPECT_EQ("c", focused());

  // Without the reset, Left from "c" would reach "b" simply by position and show nothing about the
  // default.
  focus()->reset();
  b->setDefaultFocus(true);
  focus()->move(Direction::Left);
  EXPECT_EQ("b", focused()) << "a screen starts on the button that asks to be first";
}

TEST_F(FocusTest, APressClicksAsATapAndAFocusSpotTakesNoTouch) {
  button("button", {300, 300});
  int spotPresses = 0;
  auto* spot = eng::MenuItemImage::createFocusSpot(eng::Size(100, 80), [&spotPresses](eng::Node*) { ++spotPresses; });
  spot->setPosition(700, 300);
  spot->setName("spot");
  eng::Menu* spots = eng::Menu::create({spot});
  spots->setPosition(0, 0);
  scene()->addChild(spots);

  EXPECT_FALSE(focus()->press()) << "a press while the focus is hidden only shows it";
  EXPECT_TRUE(mClicked.empty());
  EXPECT_TRUE(focus()->press());
  EXPECT_EQ(std::vector<std::string>{"button"}, mClicked);
  focus()->move(Direction::Right);
  ASSERT_EQ("spot", focused());
  focus()->press();
  EXPECT_EQ(1, spotPresses);

  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // The touch lands on the spot's own position, so an item that took touches would raise the count
  // to 2.
  dispatcher->touchBegan(0, {700, 300});
  dispatcher->touchEnded(0, {700, 300});
  EXPECT_EQ(1, spotPresses) << "a tap on a focus spot is the screen's, not the spot's";
  EXPECT_FALSE(focus()->isShown()) << "a touch hides the frame";
  // "button" lies to the left, so a key that travelled would end there; staying on "spot" shows
  // that it only reveals.
  focus()->move(Direction::Left);
  EXPECT_EQ("spot", focused()) << "the next key shows it where it was";
}

TEST_F(FocusTest, OnlyTheTopDialogsButtonsAndBackWhereItWasAfter) {
  button("screen left", {300, 300});
  button("screen right", {900, 300});
  // The first move shows "screen left", the second travels to "screen right".
  focus()->move(Direction::Right);
  focus()->move(Direction::Right);
  ASSERT_EQ("screen right", focused());

  auto* lower = eng::Layer::create();
  lower->setFocusScope(true);
  scene()->addChild(lower);
  button("lower dialog", {600, 500}, lower);
  // Added after `lower`, so this scope is the top-most while both are open.
  auto* upper = eng::Layer::create();
  upper->setFocusScope(true);
  scene()->addChild(upper);
  button("yes", {500, 360}, upper);
  button("no", {700, 360}, upper)->setDefaultFocus(true);

  // The key does not travel: the new scope starts on "no" although "yes" was added before it.
  focus()->move(Direction::Left);
  EXPECT_EQ("no", focused()) << "a dialog starts on its default";
  // The first Left goes from "no" to "yes". The rest find nothing in the dialog and stay, although
  // "lower dialog" is above and "screen left" is to the left and lower down.
  for (Direction d : {Direction::Left, Direction::Up, Direction::Left, Direction::Down}) focus()->move(d);
  EXPECT_EQ("yes", focused()) << "nothing outside the top dialog can have the focus";
  focus()->press();
  EXPECT_EQ(std::vector<std::string>{"yes"}, mClicked);

  // With both scopes gone the screen is on top again. No button lies above "screen right", so the
  // result is the same whether this key reveals or travels.
  upper->removeFromParent();
  lower->removeFromParent();
  focus()->move(Direction::Up);
  EXPECT_EQ("screen right", focused()) << "the dialogs gone, the screen's focus is where it was";
}

// Serves as both data source and delegate: twenty rows of 50 make 1000 of height, four times what
// the table shows, and taps are recorded by row index.
class Cells : public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  std::vector<ssize_t> touched;
  eng::Size cellSizeForTable(eng::TableView*) override { return {300, 50}; }
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t) override {
    // A cell no longer in use is taken again if there is one; a new one is made only when the
    // table has none to give. The index is not set here.
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    cell->setContentSize({300, 50});
    return cell;
  }
  ssize_t numberOfCellsInTableView(eng::TableView*) override { return 20; }
  void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

TEST_F(FocusTest, ATableIsWalkedCellByCellAndScrollsToShowTheFocus) {
  button("next", {800, 100});
  Cells cells;
  eng::TableView* table = eng::TableView::create(&cells, eng::Size(300, 250));  // five rows in sight
  table->setDelegate(&cells);
  table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
  table->setPosition(100, 200);
  scene()->addChild(table);
  table->reloadData();
  frames(1);

  focus()->move(Direction::Left);
  ASSERT_EQ("next", focused());
  // Rows 0 to 4 are in sight from the top down, and "next" is lower than the table, so the bottom
  // row, 4, is the nearest.
  focus()->move(Direction::Left);
  EXPECT_EQ("cell 4", focused()) << "into the table from the right: its nearest cell in sight";
  const float before = table->getContentOffset().y;
  focus()->move(Direction::Down);
  EXPECT_EQ("cell 5", focused()) << "down within the table, past what is in sight";
  EXPECT_GT(table->getContentOffset().y, before) << "the table scrolled to show it";
  // From cell 5, fourteen moves reach 19, the last of the twenty rows.
  for (int i = 0; i < 14; ++i) focus()->move(Direction::Down);
  EXPECT_EQ("cell 19", focused()) << "down stays in the table to its end";
  focus()->press();
  EXPECT_EQ(std::vector<ssize_t>{19}, cells.touched) << "a press is a tap on the cell";
  focus()->move(Direction::Down);
  EXPECT_EQ("next", focused()) << "past the table's end, to the button below it";
  table->setTouchEnabled(false);
  // The same key went into the table earlier; now nothing to the left of "next" can take the
  // focus.
  focus()->move(Direction::Left);
  EXPECT_EQ("next", focused()) << "a table that takes no touches takes no focus";
}

TEST_F(FocusTest, HeldArrowsRepeatAndTheFrameIsDrawnRoundTheButton) {
  // The buttons stand in one row at x = 100, 250, 400 and so on, so each repeat to the right moves
  // on by one.
  for (int i = 0; i < 6; ++i) button("b" + std::to_string(i), {100.0f + 150.0f * static_cast<float>(i), 300});
  focus()->beginHold(Direction::Right);  // shows b0
  // Seconds become frames at 60 a second; the cast cuts off a fraction, and the extra frame takes
  // the time past the wait. A wait of 0.5 s would give 31 frames.
  frames(static_cast<int>(eng::FocusNavigator::kFirstRepeat * 60) + 1);
  EXPECT_EQ("b1", focused()) << "one repeat once the first wait is over";
  frames(static_cast<int>(eng::FocusNavigator::kRepeat * 60) + 1);
  EXPECT_EQ("b2", focused());
  focus()->endHold(Direction::Right);
  frames(60);
  EXPECT_EQ("b2", focused()) << "let go, it stays";

  // The frame lies just outside the button: b2 is 60 x 40 at (400, 300), drawn y-down.
  frames(1);
  // Window and canvas are the same size, so only y is turned: 720 - 300 = 420 is the button's
  // centre, less 20 its top edge at 400, less 6 a point just above it at 394.
  const eng::Color4B edge = pixelAt(400, 720 - 300 - 20 - 6);
  EXPECT_GT(edge.r, 150) << "a yellow frame: " << describe(edge);
  EXPECT_GT(edge.g, 110) << "a yellow frame: " << describe(edge);
  EXPECT_LT(edge.b, 100) << "a yellow frame: " << describe(edge);
  // The same height above b1, so the focus is the only difference between the two points.
  const eng::Color4B unfocused = pixelAt(250, 720 - 300 - 20 - 6);
  EXPECT_LT(unfocused.r, 60) << "b1's edge has no frame: " << describe(unfocused);
}

}  // namespace
