/*
 * Replaces the table view's one-cell-per-line layout with grid arithmetic. The column count comes
 * first, from the visible size or from setColCount(); the line count, content size, row positions
 * and the index/offset mappings all derive from it. updateContentSize() is therefore the centre of
 * the class: it works out the count, rebuilds the row positions when the count changed, and lets
 * minContentOffset() add the end margin. The cell size is asked of the data source each time, not
 * cached.
 */
#include "framework/MultiColumnTableView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/TableViewDataSource.h"

namespace {

/// Whole cells of `cell` units in `length` units: at least one, even for a view narrower than a
/// cell or a cell of no size.
unsigned int cellsAcross(float length, float cell) {
  // The tests are negated so that a NaN length also gives one cell; 960 units with cells of 230
  // give 4.
  if (!(cell > 0.0f) || !(length > 0.0f)) return 1;
  return std::max(1u, static_cast<unsigned int>(length / cell));
}

/// Truncation towards zero, kept within 0..limit-1.
long bandIndex(float value, long limit) {
  const long index = static_cast<long>(value);
  // With limit 4, a value of 4.2 gives 3 and -1.5 gives 0, so a point outside the bands falls in
  // the nearest one.
  return std::min(std::max(0L, index), std::max(0L, limit - 1));
}

}  // namespace

MultiColumnTableView* MultiColumnTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize) {
  return create(dataSource, viewSize, nullptr);
}

MultiColumnTableView* MultiColumnTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                                   eng::Node* container) {
  auto* view = new (std::nothrow) MultiColumnTableView();
  if (!view) return nullptr;
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  view->setDataSource(dataSource);
  // Needs the data source set above. These positions assume one column; updateContentSize()
  // rebuilds them if it finds another count.
  view->updateCellPositions();
  view->updateContentSize();
  return view;
}

MultiColumnTableView::~MultiColumnTableView() = default;

void MultiColumnTableView::setColCount(unsigned int count) {
  // Held at one or more because lineCount() and both index mappings divide by it.
  mColCount = std::max(1u, count);
  if (mDirection == Direction::Both) updateContentSize();
}

eng::Size MultiColumnTableView::cellSize() {
  return getDataSource() ? getDataSource()->cellSizeForTable(this) : eng::Size();
}

eng::Size MultiColumnTableView::visibleSize() const {
  // A zero scale is read as 1, which avoids a division by zero.
  const float sx = mContainer && mContainer->getScaleX() != 0.0f ? mContainer->getScaleX() : 1.0f;
  const float sy = mContainer && mContainer->getScaleY() != 0.0f ? mContainer->getScaleY() : 1.0f;
  return eng::Size(mViewSize.width / sx, mViewSize.height / sy);
}

long MultiColumnTableView::lineCount() {
  const long n = std::max<long>(0, numberOfCells());
  // Rounds up: 10 cells in 4 columns give (10 + 3) / 4 = 3 lines.
  return (n + static_cast<long>(mColCount) - 1) / static_cast<long>(mColCount);
}

void MultiColumnTableView::updateContentSize() {
  const unsigned int oldCount = mColCount;
  const eng::Size cell = cellSize();
  const eng::Size visible = visibleSize();
  if (mDirection == Direction::Horizontal) {
    // The count has to be set before lineCount() is called, as that divides by it.
    mColCount = cellsAcross(visible.height, cell.height);
    const float width = std::max(static_cast<float>(lineCount()) * cell.width, visible.width);
    setContentSize(eng::Size(width, static_cast<float>(mColCount) * cell.height));
  } else {
    if (mDirection == Direction::Vertical) mColCount = cellsAcross(visible.width, cell.width);
    const float width = std::max(static_cast<float>(mColCount) * cell.width, visible.width);
    setContentSize(eng::Size(width, static_cast<float>(lineCount()) * cell.height));
  }
  // The row positions depend on the count: keep them in step with it.
  if (mColCount != oldCount) updateCellPositions();
  // Called for its side effect too: outside the horizontal direction it sets the content size
  // again, with the end margin.
  const eng::Vec2 smallest = minContentOffset();
  if (mLaidOutDirection != mDirection) {
    setContentOffset(mDirection == Direction::Horizontal ? eng::Vec2(0, 0) : eng::Vec2(0, smallest.y));
    mLaidOutDirection = mDirection;
  }
}

eng::Vec2 MultiColumnTableView::minContentOffset() {
  if (mDirection == Direction::Horizontal || !mContainer) return minContainerOffset();
  const long rows = lineCount();
  const float width = std::max(static_cast<float>(mColCount) * cellSize().width, visibleSize().width);
  // An empty table gets no margin. Three rows of 200 give 630, so a view 500 high at scale 1 has a
  // smallest y of -130.
  const float height = static_cast<float>(rows) * cellSize().height + (rows > 0 ? kEndMargin : 0.0f);
  setContentSize(eng::Size(width, height));
  return eng::Vec2(mViewSize.width - width * mContainer->getScaleX(), mViewSize.height - height * mContainer->getScaleY());
}

eng::Vec2 MultiColumnTableView::offsetFromIndex(ssize_t index) {
  const eng::Size cell = cellSize();
  const long c = static_cast<long>(mColCount);
  const long line = static_cast<long>(index) / c;
  const long place = static_cast<long>(index) % c;
  if (mDirection == Direction::Horizontal) {
    const float band = getContentSize().height / static_cast<float>(c);
    return eng::Vec2(static_cast<float>(line) * cell.width,
                     static_cast<float>(place) * band + (band - cell.height) * 0.5f);
  }
  const float band = getContentSize().width / static_cast<float>(c);
  return eng::Vec2(static_cast<float>(place) * band + (band - cell.width) * 0.5f,
                   static_cast<float>(line) * cell.height);
}

// Reverses offsetFromIndex(), taking off the same centring gap first: x = 525 gives 500 / 250 =
// place 2. The place is clamped to the columns, but the line is not clamped to the number of
// cells.
ssize_t MultiColumnTableView::indexFromOffset(eng::Vec2 offset) {
  const eng::Size cell = cellSize();
  const long c = static_cast<long>(mColCount);
  const bool horizontal = mDirection == Direction::Horizontal;
  const float across = horizontal ? getContentSize().height : getContentSize().width;
  const float band = across / static_cast<float>(c);
  const float inBand = horizontal ? offset.y - (band - cell.height) * 0.5f : offset.x - (band - cell.width) * 0.5f;
  const long place = band > 0.0f ? bandIndex(inBand / band, c) : 0;
  const float along = horizontal ? offset.x : offset.y;
  const float step = horizontal ? cell.width : cell.height;
  const long line = step > 0.0f ? static_cast<long>(along / step) : 0;
  return static_cast<ssize_t>(line * c + place);
}

void MultiColumnTableView::updateCellPositions() {
  const ssize_t n = numberOfCells();
  mCellsPositions.assign(static_cast<size_t>(n) + 1, 0.0f);
  if (n == 0) return;
  const ssize_t c = static_cast<ssize_t>(mColCount);
  const bool horizontal = mDirection == Direction::Horizontal;
  float p = 0.0f;
  for (ssize_t i = 0; i < n; ++i) {
    mCellsPositions[static_cast<size_t>(i)] = p;
    // The position moves on after the last cell of a row or of the table. Five cells 100 high in 4
    // columns give 0, 0, 0, 0, 100 and the end value 200.
    if ((i + 1) % c == 0 || i == n - 1) {
      const eng::Size size = getDataSource()->tableCellSizeForIndex(this, i);
      p += horizontal ? size.width : size.height;
    }
  }
  mCellsPositions[static_cast<size_t>(n)] = p;
}
