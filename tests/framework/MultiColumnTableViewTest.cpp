// The grid's arithmetic: column bands, rows, the top-down flip, the end margin, and a column
// count that never falls to zero.
#include "common/GameTestFixture.h"
#include "engine/Scene.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "framework/MultiColumnTableView.h"

#include <set>

namespace {

class GridSource : public eng::TableViewDataSource {
 public:
  GridSource(ssize_t count, eng::Size cell) : count(count), cell(cell) {}
  eng::Size cellSizeForTable(eng::TableView*) override { return cell; }
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t) override {
    eng::TableViewCell* c = table->dequeueCell();
    if (!c) c = eng::TableViewCell::create();
    c->setContentSize(cell);
    return c;
  }
  ssize_t numberOfCellsInTableView(eng::TableView*) override { return count; }
  ssize_t count;
  eng::Size cell;
};

/// A grid as the season set-up makes it: vertical, cell 0 at the top left, four columns asked for.
MultiColumnTableView* setUpGrid(GridSource& source, eng::Size view) {
  MultiColumnTableView* grid = MultiColumnTableView::create(&source, view);
  grid->setDirection(eng::ScrollView::Direction::Vertical);
  grid->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
  grid->setColCount(4);
  grid->reloadData();
  return grid;
}

using MultiColumnTableViewTest = GameTestFixture;

TEST_F(MultiColumnTableViewTest, TheClubListExample) {
  GridSource source(17, eng::Size(200, 140));
  MultiColumnTableView* grid = setUpGrid(source, eng::Size(940, 410));
  EXPECT_EQ(4u, grid->getColCount());
  // Band 940 / 4 = 235: cell 5 is row 1, column 1, centred in its band.
  const eng::Vec2 cell5 = grid->offsetFromIndex(5);
  EXPECT_FLOAT_EQ(235 + 17.5f, cell5.x);
  EXPECT_FLOAT_EQ(140, cell5.y);
  EXPECT_EQ(5, grid->indexFromOffset(cell5 + eng::Vec2(100, 70)));
  // Five rows of 140 (the last one partly filled), and a smallest offset for 700 + 30.
  EXPECT_FLOAT_EQ(700, grid->getContentSize().height - MultiColumnTableView::kEndMargin);
  EXPECT_FLOAT_EQ(410 - 730, grid->minContentOffset().y);
}

struct PositionsCase {
  const char* name;
  ssize_t cells;
  std::vector<float> positions;  // row starts: entry i for cell i, then the total
};
void PrintTo(const PositionsCase& c, std::ostream* os) { *os << c.name; }

class GridPositionsTest : public GameTestFixture, public ::testing::WithParamInterface<PositionsCase> {};

TEST_P(GridPositionsTest, RowsAdvanceOncePerRowOfFour) {
  const PositionsCase& c = GetParam();
  GridSource source(c.cells, eng::Size(200, 140));
  MultiColumnTableView* grid = setUpGrid(source, eng::Size(940, 410));
  EXPECT_EQ(c.positions, grid->getCellPositions()) << c.name;
  const float rows = static_cast<float>((c.cells + 3) / 4);
  EXPECT_FLOAT_EQ(rows * 140 + (c.cells > 0 ? MultiColumnTableView::kEndMargin : 0), grid->getContentSize().height);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GridPositionsTest,
    ::testing::Values(PositionsCase{"no_cells", 0, {0}},
                      PositionsCase{"one_row_partly_filled", 3, {0, 0, 0, 140}},
                      PositionsCase{"last_row_partly_filled", 6, {0, 0, 0, 0, 140, 140, 280}},
                      PositionsCase{"full_rows", 8, {0, 0, 0, 0, 140, 140, 140, 140, 280}}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return info.param.name; });

TEST_F(MultiColumnTableViewTest, APointLeftOfTheFirstCellStillFindsColumnZero) {
  GridSource source(20, eng::Size(200, 140));
  MultiColumnTableView* grid = setUpGrid(source, eng::Size(940, 410));
  EXPECT_EQ(0, grid->indexFromOffset(eng::Vec2(17.0f, 10)));   // just left of (235 - 200) / 2
  EXPECT_EQ(4, grid->indexFromOffset(eng::Vec2(17.0f, 150)));  // the next row
  EXPECT_EQ(3, grid->indexFromOffset(eng::Vec2(939.0f, 10)));  // the right edge of the last band
}

struct NarrowCase {
  const char* name;
  eng::Size view;
  eng::Size cell;
  unsigned int asked;
};
void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class GridNarrowTest : public GameTestFixture, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(GridNarrowTest, KeepsAtLeastOneColumn) {
  const NarrowCase& c = GetParam();
  GridSource source(5, c.cell);
  MultiColumnTableView* grid = MultiColumnTableView::create(&source, c.view);
  grid->setDirection(eng::ScrollView::Direction::Vertical);
  grid->setColCount(c.asked);
  grid->reloadData();
  EXPECT_EQ(1u, grid->getColCount()) << c.name;
  // Every index still maps to a place and back without dividing by zero.
  for (ssize_t i = 0; i < 5; ++i) {
    const eng::Vec2 at = grid->offsetFromIndex(i);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.name << " cell " << i;
    if (c.cell.height > 0) {
      EXPECT_EQ(i, grid->indexFromOffset(at + eng::Vec2(1, 1))) << c.name << " cell " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GridNarrowTest,
    ::testing::Values(NarrowCase{"view_narrower_than_a_cell", eng::Size(150, 410), eng::Size(200, 140), 4},
                      NarrowCase{"count_of_zero_asked", eng::Size(150, 410), eng::Size(200, 140), 0},
                      NarrowCase{"cells_of_no_size", eng::Size(940, 410), eng::Size(0, 0), 4}),
    [](const ::testing::TestParamInfo<NarrowCase>& info) { return info.param.name; });

TEST_F(MultiColumnTableViewTest, OnScreenEveryCellInSightSitsInItsBandTopDown) {
  GridSource source(20, eng::Size(200, 140));
  MultiColumnTableView* grid = setUpGrid(source, eng::Size(940, 410));
  director()->getRunningScene()->addChild(grid);
  runFrames(1);
  const float top = grid->getContentSize().height;
  std::set<ssize_t> shown;
  for (eng::TableViewCell* cell : grid->getCellsInSight()) {
    const ssize_t i = cell->getIdx();
    shown.insert(i);
    EXPECT_FLOAT_EQ((i % 4) * 235.0f + 17.5f, cell->getPositionX()) << "cell " << i;
    EXPECT_FLOAT_EQ(top - (i / 4) * 140.0f - 140.0f, cell->getPositionY()) << "cell " << i;
  }
  // The view shows the first rows: 410 units hold rows 0 to 2.
  for (ssize_t i = 0; i < 12; ++i) EXPECT_TRUE(shown.count(i)) << "cell " << i << " should be in sight";
  EXPECT_FALSE(shown.count(16));
  // It opened on the first rows, at the smallest offset; scrolled to the other end (offset 0),
  // the last row stands the margin above the bottom of the content.
  EXPECT_FLOAT_EQ(grid->minContentOffset().y, grid->getContentOffset().y);
  grid->setContentOffset(eng::Vec2(0, 0));
  eng::TableViewCell* last = grid->cellAtIndex(19);
  ASSERT_NE(nullptr, last);
  EXPECT_FLOAT_EQ(MultiColumnTableView::kEndMargin, last->getPositionY());
  grid->removeFromParent();
}

}  // namespace
