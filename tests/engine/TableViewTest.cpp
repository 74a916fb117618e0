// The table view makes cells only for what is in sight, hands scrolled-out cells back for
// reuse, places them by fill order, and tells its delegate about taps but not drags.
#include "EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace {

using TableViewTest = EngineTest;
using Order = eng::TableView::VerticalFillOrder;

// Acts as both data source and delegate. The tests set count, variable and width to shape the
// list, and read created, reused and touched to see what the table asked for and reported.
class ListSource : public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  ssize_t count = 100;
  bool variable = false;
  float width = 300;
  int created = 0, reused = 0;
  std::vector<ssize_t> touched;

  // Mixed heights repeat as 30, 50, 70 by row, so a position worked out from one fixed row height
  // would be wrong.
  float heightOf(ssize_t i) const { return variable ? 30.0f + static_cast<float>(i % 3) * 20.0f : 50.0f; }
  eng::Size cellSizeForTable(eng::TableView*) override { return {width, 50}; }
  eng::Size tableCellSizeForIndex(eng::TableView*, ssize_t i) override { return {width, heightOf(i)}; }
  // Asks the table for a used cell first and makes a new one only when there is none. The index is
  // not set here, although the checks read it from the cell later, so the table has to assign it.
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t i) override {
    eng::TableViewCell* cell = table->dequeueCell();
    if (cell) {
      ++reused;
      EXPECT_EQ(cell->getIdx(), -1) << "a queued cell should have been reset";
    } else {
      cell = eng::TableViewCell::create();
      ++created;
    }
    // A reused cell may come from a row of another height, so the size is set on both paths.
    cell->setContentSize({width, heightOf(i)});
    return cell;
  }
  ssize_t numberOfCellsInTableView(eng::TableView*) override { return count; }
  // Notes the index rather than the cell, since the same cell object can later stand for another
  // row.
  void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

/// Where cell i should sit in the container, worked out from the sizes alone.
float expectedBottom(const ListSource& source, Order order, ssize_t i) {
  float start = 0, total = 0;
  for (ssize_t k = 0; k < source.count; ++k) {
    if (k < i) start += source.heightOf(k);
    total += source.heightOf(k);
  }
  // The container's y grows upwards, so top-down order counts from the total height. With 100 rows
  // of 50, row 0 has its bottom at 5000 - 0 - 50 = 4950; bottom-up it is at 0.
  return order == Order::TopDown ? total - start - source.heightOf(i) : start;
}

/// Checks that the cells in sight are exactly those overlapping the view, each in place.
void expectCellsMatchTheView(eng::TableView* table, const ListSource& source, Order order) {
  // The offset is the container's position within the view, so its negative is the lowest
  // container y in sight. At offset -4800 a view 200 high shows 4800 to 5000.
  const float low = -table->getContentOffset().y, high = low + table->getViewSize().height;
  std::set<ssize_t> expected, actual;
  for (ssize_t i = 0; i < source.count; ++i) {
    const float bottom = expectedBottom(source, order, i);
    // Both comparisons are strict, so a row that only touches the view's edge does not count. At
    // offset -4800, row 3 (4800 to 4850) is in sight and row 4 (4750 to 4800) is not.
    if (bottom + source.heightOf(i) > low && bottom < high) expected.insert(i);
  }
  for (eng::TableViewCell* cell : table->getCellsInSight()) {
    actual.insert(cell->getIdx());
    EXPECT_EQ(cell->getPosition(), eng::Vec2(0, expectedBottom(source, order, cell->getIdx())))
        << "cell " << cell->getIdx() << " at (" << cell->getPositionX() << ", " << cell->getPositionY() << ")";
    EXPECT_EQ(cell->getParent(), table->getContainer());
  }
  auto show = [](const std::set<ssize_t>& s) {
    std::string text;
    for (ssize_t i : s) text += std::to_string(i) + " ";
    return text;
  };
  EXPECT_EQ(actual, expected) << "offset " << table->getContentOffset().y << ": expected " << show(expected)
                              << "got " << show(actual);
  // The set hides an index that occurs twice. Comparing its size with the container's children
  // catches duplicates, and also scrolled-out cells that were never taken off the container.
  EXPECT_EQ(table->getContainer()->getChildrenCount(), actual.size());
}

// Scrolls a long list from its top to near its bottom in small steps, checking the cells at each
// stop and keeping the largest number seen at once as the limit for cells created.
TEST_F(TableViewTest, OnlyCellsInSightExistAndScrolledOutOnesAreReused) {
  struct Case {
    const char* name;
    Order order;
    bool variable;
  };
  const Case cases[] = {{"top-down", Order::TopDown, false},
                        {"bottom-up", Order::BottomUp, false},
                        {"top-down, mixed heights", Order::TopDown, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSource source;
    source.variable = c.variable;
    eng::TableView* table = eng::TableView::create(&source, {300, 200});
    table->setVerticalFillOrder(c.order);
    table->setPosition(100, 100);
    scene()->addChild(table);
    EXPECT_EQ(table->getContentOffset().y, table->minContainerOffset().y) << "a new list shows its top";
    expectCellsMatchTheView(table, source, c.order);

    size_t most = table->getCellsInSight().size();
    const float top = table->minContainerOffset().y;
    // Steps of 37 do not line up with the row heights, so the view's edges cut rows at many
    // different places.
    for (float y = top; y <= 0.0f; y += 37.0f) {
      table->setContentOffset({0, y});
      expectCellsMatchTheView(table, source, c.order);
      most = std::max(most, table->getCellsInSight().size());
    }
    // This also fixes an order: when one step moves a row out and another in, the outgoing cell
    // must be queued before the incoming one is asked for, or an extra cell would be made.
    EXPECT_LE(source.created, static_cast<int>(most)) << "cells should be reused, not made anew";
    EXPECT_GT(source.reused, 50);
    EXPECT_LE(table->getQueuedCellCount(), 16u);
    // The table works from the local source, so it leaves the scene before the source goes out of
    // scope.
    scene()->removeAllChildren();
    frames(1);
  }
}

TEST_F(TableViewTest, ReloadAsksAgainAndCopesWithAShorterList) {
  ListSource source;
  eng::TableView* table = eng::TableView::create(&source, {300, 200});
  table->setVerticalFillOrder(Order::TopDown);
  scene()->addChild(table);
  // Scrolled well away from both ends of the long list, so the reload has to replace an offset
  // that the short list cannot have.
  table->setContentOffset({0, -1000});
  source.count = 3;  // 150 units: shorter than the view
  table->reloadData();
  EXPECT_EQ(table->getContentSize().height, 150.0f);
  // The offset is the view height less the content height, 200 - 150 = 50. It is positive, unlike
  // any offset in range for a list taller than the view.
  EXPECT_EQ(table->getContentOffset().y, 50.0f) << "a short list sits at the top of the view";
  expectCellsMatchTheView(table, source, Order::TopDown);
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  // Cell 0 has its bottom at 100 in the container; adding its height of 50 and the offset of 50
  // gives 200, the view's height.
  EXPECT_EQ(table->cellAtIndex(0)->getPositionY() + 50.0f + table->getContentOffset().y, 200.0f)
      << "cell 0 touches the view's top";
  // An empty list must also clear away the cells that the previous reload put in sight.
  source.count = 0;
  table->reloadData();
  EXPECT_TRUE(table->getCellsInSight().empty());
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

// Each case feeds its touches straight to the dispatcher with no frame in between, so the offset
// is compared before any movement after the release can run.
TEST_F(TableViewTest, TapOnACellTellsTheDelegateButADragDoesNot) {
  // The view is 300 x 200 at (100, 100), top-down, at its top: row k spans canvas y
  // 300 - 50 (k + 1) .. 300 - 50 k.
  struct Step {
    enum Kind { Began, Moved, Ended } kind;
    eng::Vec2 at;
  };
  struct Case {
    const char* name;
    bool enabled;
    std::vector<Step> steps;
    std::vector<ssize_t> touched;
    float scrolledBy;  // offset change right after the last step
  };
  // Height 225 lies in row 1 (200 to 250) and 110 in row 3 (100 to 150). The wobble strays 5
  // units, 3 across and 4 up, and is still a tap. The drag goes from 225 to 285 and must scroll by
  // the full 60, with nothing lost to telling it from a tap.
  const Case cases[] = {
      {"tap on row 1", true, {{Step::Began, {250, 225}}, {Step::Ended, {252, 227}}}, {1}, 0},
      {"tap on row 3", true, {{Step::Began, {120, 110}}, {Step::Ended, {120, 110}}}, {3}, 0},
      {"small wobble is still a tap", true,
       {{Step::Began, {250, 225}}, {Step::Moved, {253, 229}}, {Step::Ended, {250, 225}}}, {1}, 0},
      {"drag up", true,
       {{Step::Began, {250, 225}}, {Step::Moved, {250, 245}}, {Step::Moved, {250, 285}}, {Step::Ended, {250, 285}}},
       {}, 60},
      {"outside the view", true, {{Step::Began, {50, 225}}, {Step::Ended, {50, 225}}}, {}, 0},
      {"touch disabled", false,
       {{Step::Began, {250, 225}}, {Step::Moved, {250, 285}}, {Step::Ended, {250, 225}}}, {}, 0},
  };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSource source;
    eng::TableView* table = eng::TableView::create(&source, {300, 200});
    table->setVerticalFillOrder(Order::TopDown);
    // The table is created with a data source only; without this call no tap would be reported to
    // the source.
    table->setDelegate(&source);
    table->setPosition(100, 100);
    table->setTouchEnabled(c.enabled);
    scene()->addChild(table);
    // Read after the fill order is set, so that only the touches can account for a difference.
    const float before = table->getContentOffset().y;
    for (const Step& s : c.steps) {
      if (s.kind == Step::Began) dispatcher->touchBegan(0, s.at);
      if (s.kind == Step::Moved) dispatcher->touchMoved(0, s.at);
      if (s.kind == Step::Ended) dispatcher->touchEnded(0, s.at);
    }
    EXPECT_EQ(source.touched, c.touched);
    EXPECT_FLOAT_EQ(table->getContentOffset().y - before, c.scrolledBy);
    scene()->removeAllChildren();
    frames(1);
  }
}

// Drags the list by a given distance, lets go, and runs frames until it rests. The offset range is
// -4800 to 0, because 100 rows of 50 are 4800 higher than the view.
TEST_F(TableViewTest, PulledPastAnEndItSpringsBackIntoRange) {
  struct Case {
    const char* name;
    float startOffset;  // -4800 is the top of 100 rows of 50 in a 200-high view
    float pull;         // finger travel, canvas units (up is positive)
    bool pastEnd;       // whether the release finds the content out of range
    float settles;      // where it comes to rest, when it was past an end
  };
  const Case cases[] = {{"past the top", -4800, -100, true, -4800},
                        {"past the bottom", 0, 120, true, 0},
                        {"fling inside the list", -2400, 60, false, 0}};
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSource source;
    eng::TableView* table = eng::TableView::create(&source, {300, 200});
    table->setVerticalFillOrder(Order::TopDown);
    table->setPosition(100, 100);
    scene()->addChild(table);
    table->setContentOffset({0, c.startOffset});
    dispatcher->touchBegan(0, {250, 200});
    // The pull is spread over ten frames so that the finger has a speed when it lets go: a pull of
    // 60 moves 6 units a frame, or 360 a second.
    for (int step = 1; step <= 10; ++step) {
      dispatcher->touchMoved(0, {250, 200 + c.pull * static_cast<float>(step) / 10.0f});
      frames(1);
    }
    dispatcher->touchEnded(0, {250, 200 + c.pull});
    // Taken before another frame runs, so it is the offset at the release itself, without any
    // spring or glide.
    const float released = table->getContentOffset().y;
    EXPECT_EQ(released < -4800.0f || released > 0.0f, c.pastEnd) << "released at " << released;
    // 120 frames are two seconds, within which the movement must have ended, as the isScrolling
    // check below requires.
    frames(120);
    const float settled = table->getContentOffset().y;
    EXPECT_GE(settled, -4800.0f);
    EXPECT_LE(settled, 0.0f);
    if (c.pastEnd) {
      EXPECT_FLOAT_EQ(settled, c.settles);
    } else {
      // Only a difference is asked for, since how far the list glides is not fixed by this test.
      EXPECT_NE(settled, released) << "a fast release should carry on a little";
    }
    EXPECT_FALSE(table->isScrolling());
    expectCellsMatchTheView(table, source, Order::TopDown);
    scene()->removeAllChildren();
    frames(1);
  }
}

/// Two columns through the layout hooks, the way a grid subclass replaces them.
class TwoColumnTable : public eng::TableView {
 public:
  // Repeats the set-up by hand so that the object is a TwoColumnTable. The source comes before
  // updateContentSize, which works from the number of cells.
  static TwoColumnTable* create(eng::TableViewDataSource* source, const eng::Size& viewSize) {
    auto* table = new TwoColumnTable();
    table->initWithViewSize(viewSize);
    table->autorelease();
    table->setDataSource(source);
    table->updateContentSize();
    return table;
  }
  ssize_t indexFromOffset(eng::Vec2 offset) override {
    // Offsets here count from the first row, before any fill-order flip: (200, 160) gives row 3,
    // column 1, so index 7. The result can lie past the last cell, and a point in the gap between
    // columns still gets a column, so callers have to check both.
    return static_cast<ssize_t>(offset.y / 50.0f) * 2 + static_cast<ssize_t>(offset.x / 150.0f);
  }
  eng::Vec2 offsetFromIndex(ssize_t index) override {
    // The reverse of indexFromOffset, also unflipped: index 7 gives (155, 150). The 5 centres a
    // cell 140 wide in its column of 150.
    return eng::Vec2(static_cast<float>(index % 2) * 150.0f + 5.0f, static_cast<float>(index / 2) * 50.0f);
  }
  // Empty because the two functions above work out each place from the index alone, with no stored
  // row positions.
  void updateCellPositions() override {}
  void updateContentSize() override {
    // Rounds up so that an odd last cell gets a row of its own: 9 cells make 5 rows.
    const ssize_t rows = (numberOfCells() + 1) / 2;
    setContentSize(eng::Size(300, static_cast<float>(rows) * 50.0f));
    // Only the first call scrolls to the top; later ones keep the user's place. The content size
    // must be set before this, as the lowest offset depends on it: 120 - 250 = -130 for the grid
    // in the test below.
    if (!mStarted) setContentOffset(clampOffset(eng::Vec2(0, minContainerOffset().y)));
    mStarted = true;
  }

 private:
  bool mStarted = false;
};

TEST_F(TableViewTest, LayoutHooksPlaceAGridWithTheFillOrderFlip) {
  ListSource source;
  source.count = 9;  // five rows of two, the last one half full
  // Cells 140 wide cover x 5 to 145 and 155 to 295, which leaves a gap of 10 between the columns.
  source.width = 140;
  TwoColumnTable* table = TwoColumnTable::create(&source, {300, 120});
  table->setVerticalFillOrder(Order::TopDown);
  table->setDelegate(&source);
  table->setPosition(100, 100);
  scene()->addChild(table);
  // Content 250 high; at its top the view (120 high) shows rows 0 to 2.
  std::set<ssize_t> inSight;
  for (eng::TableViewCell* cell : table->getCellsInSight()) {
    inSight.insert(cell->getIdx());
    const ssize_t row = cell->getIdx() / 2, column = cell->getIdx() % 2;
    EXPECT_EQ(cell->getPosition(),
              eng::Vec2(static_cast<float>(column) * 150.0f + 5.0f, 250.0f - static_cast<float>(row) * 50.0f - 50.0f))
        << "cell " << cell->getIdx();
  }
  // At offset -130 the view shows container y 130 to 250. Row 2 spans 100 to 150, so it is partly
  // in sight and its cells 4 and 5 belong to the set.
  EXPECT_EQ(inSight, (std::set<ssize_t>{0, 1, 2, 3, 4, 5}));
  table->setContentOffset({0, 0});  // the bottom: rows 2 to 4, asked past the last cell
  inSight.clear();
  for (eng::TableViewCell* cell : table->getCellsInSight()) inSight.insert(cell->getIdx());
  // Row 4 would also hold index 9, but there are only 9 cells, so the set ends at 8.
  EXPECT_EQ(inSight, (std::set<ssize_t>{4, 5, 6, 7, 8}));
  // A tap in the gap between the columns is on no cell, nor one where row 4 has no second
  // cell; one on the right column of row 3 is on cell 7.
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // The table stands at (100, 100) and its offset is 0, so the second number in each sum is the
  // position in the container. Here that is x 147, in the gap, at the height of row 4.
  dispatcher->touchBegan(0, {100 + 147, 100 + 25});
  dispatcher->touchEnded(0, {100 + 147, 100 + 25});
  // Row 4, column 1 works out as index 9, which has no cell.
  dispatcher->touchBegan(0, {100 + 200, 100 + 25});
  dispatcher->touchEnded(0, {100 + 200, 100 + 25});
  dispatcher->touchBegan(0, {100 + 147, 100 + 75});
  dispatcher->touchEnded(0, {100 + 147, 100 + 75});
  // Height 75 is 175 below the content's top of 250, so row 3; x 200 is in column 1, which gives 3
  // * 2 + 1 = 7.
  dispatcher->touchBegan(0, {100 + 200, 100 + 75});
  dispatcher->touchEnded(0, {100 + 200, 100 + 75});
  EXPECT_EQ(source.touched, (std::vector<ssize_t>{7}));
}

}  // namespace
