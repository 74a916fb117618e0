/*
 * Turns a scroll offset into the few cells that need to exist and moves them between a used list
 * and a reuse queue. Sizes from the data source become running start positions, which give the
 * content size and, by binary search, the first and last index in sight. Each scroll recycles
 * cells outside that range and asks the data source for those missing from it. Either list holds
 * one reference per cell, and a touched cell carries another until it is let go. Positions must be
 * worked out before the content size, and the content size before cells are placed, because each
 * step reads the one before.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "engine/Touch.h"

namespace eng {

namespace {
// Keeps the edge of the view from counting a cell that only touches it.
constexpr float kEdge = 0.01f;
// A data source that never reuses cells would otherwise fill the queue for ever.
constexpr size_t kMinQueuedCells = 16;
}  // namespace

// The positions come before the content size, which is read from their last entry. The table is
// returned autoreleased, so a caller that keeps it must retain it or add it to a parent.
TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
  auto* table = new TableView();
  if (!table->initWithViewSize(viewSize, container)) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(dataSource);
  table->updateCellPositions();
  table->updateContentSize();
  return table;
}

// If a finger still rests on a cell, the delegate gets its unhighlight call from here, so a
// delegate that is still set must be alive at this point.
TableView::~TableView() {
  releaseTouchedCell();
  for (TableViewCell* cell : mCellsUsed) cell->release();
  for (TableViewCell* cell : mCellsFreed) cell->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  mDirection = Direction::Vertical;
  mFillOrder = VerticalFillOrder::BottomUp;
  return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == mFillOrder) return;
  mFillOrder = order;
  // Stored positions are distances in fill order, so they hold for both orders; only the placing
  // of existing cells changes. With no cells made yet there is nothing to rebuild.
  if (!mCellsUsed.empty()) reloadData();
}

// A missing data source or a negative count gives 0. Loops up to this count may therefore use
// mDataSource without a check, and casting it to size_t cannot wrap.
ssize_t TableView::numberOfCells() { return mDataSource ? std::max<ssize_t>(0, mDataSource->numberOfCellsInTableView(this)) : 0; }

// All cells go to the queue before the data source is asked again, so it can refill them. The
// queue's limit shrinks with the used list: after a reload from 30 cells in use, at most 16 are
// left waiting.
void TableView::reloadData() {
  releaseTouchedCell();
  while (!mCellsUsed.empty()) recycleCell(mCellsUsed.size() - 1);
  updateCellPositions();
  updateContentSize();
  // The content may have become shorter, leaving the old offset out of range. During a drag the
  // offset is left alone.
  if (mContainer && !isDragging()) mContainer->setPosition(clampOffset(getContentOffset()));
  onScrolled();
}

TableViewCell* TableView::dequeueCell() {
  if (mCellsFreed.empty()) return nullptr;
  // The longest waiting cell goes first. Once taken, it is kept alive only by the autorelease
  // until showCell retains it.
  TableViewCell* cell = mCellsFreed.front();
  mCellsFreed.pop_front();
  cell->autorelease();  // the queue's reference goes to the caller until it is shown again
  return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  // The search relies on mCellsUsed being sorted by getIdx, so changing the index of a cell in use
  // from outside would break the lookup.
  auto it = std::lower_bound(mCellsUsed.begin(), mCellsUsed.end(), idx,
                             [](const TableViewCell* c, ssize_t i) { return c->getIdx() < i; });
  return it != mCellsUsed.end() && (*it)->getIdx() == idx ? *it : nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx) {
  if (idx < 0 || idx >= numberOfCells()) return;
  for (size_t i = 0; i < mCellsUsed.size(); ++i) {
    if (mCellsUsed[i]->getIdx() == idx) {
      recycleCell(i);
      break;
    }
  }
  showCell(idx);
}

// With cells of 40 and 60 the positions are 0, 40, 100: a search for 39 gives 0, 40 gives 1, and
// 100 or more gives 2, the count. Fewer than two entries means there are no cells.
ssize_t TableView::indexFromOffset(Vec2 offset) {
  if (mCellsPositions.size() < 2) return -1;
  const float search = mDirection == Direction::Horizontal ? offset.x : offset.y;
  if (search < mCellsPositions.front()) return -1;
  const auto last = static_cast<ssize_t>(mCellsPositions.size()) - 1;
  if (search >= mCellsPositions.back()) return last;
  // The last start not after the point.
  auto it = std::upper_bound(mCellsPositions.begin(), mCellsPositions.end(), search);
  return static_cast<ssize_t>(it - mCellsPositions.begin()) - 1;
}

Vec2 TableView::offsetFromIndex(ssize_t index) {
  // The index equal to the count is accepted too and gives the end of the content.
  if (index < 0 || index >= static_cast<ssize_t>(mCellsPositions.size())) return Vec2();
  const float at = mCellsPositions[static_cast<size_t>(index)];
  return mDirection == Direction::Horizontal ? Vec2(at, 0) : Vec2(0, at);
}

void TableView::updateCellPositions() {
  const ssize_t count = numberOfCells();
  // One entry more than there are cells, so an empty table still has a total length of 0. Sizes 40
  // and 60 give 0, 40, 100.
  mCellsPositions.assign(static_cast<size_t>(count) + 1, 0.0f);
  float at = 0.0f;
  for (ssize_t i = 0; i < count; ++i) {
    mCellsPositions[static_cast<size_t>(i)] = at;
    const Size size = mDataSource->tableCellSizeForIndex(this, i);
    at += mDirection == Direction::Horizontal ? size.width : size.height;
  }
  mCellsPositions[static_cast<size_t>(count)] = at;
}

void TableView::updateContentSize() {
  const float length = mCellsPositions.empty() ? 0.0f : mCellsPositions.back();
  if (mDirection == Direction::Horizontal) {
    setContentSize(Size(length, mViewSize.height));
  } else {
    setContentSize(Size(mViewSize.width, length));
  }
  // mOldDirection starts as None, so the first call sets the starting offset; later calls keep the
  // user's scroll position unless the direction changed.
  if (mOldDirection != mDirection) {
    const Vec2 start = mDirection == Direction::Horizontal ? Vec2(0, 0) : Vec2(0, minContainerOffset().y);
    setContentOffset(clampOffset(start));
    mOldDirection = mDirection;
  }
}

ssize_t TableView::cellIndexAt(Vec2 point) {
  const ssize_t count = numberOfCells();
  if (count == 0 || !mContainer) return -1;
  // With a content height of 100 and top-down cells of 40 and 60, container y 70 becomes 30, which
  // lies in cell 0.
  if (mFillOrder == VerticalFillOrder::TopDown) point.y = mContainer->getContentSize().height - point.y;
  return std::min(std::max<ssize_t>(0, indexFromOffset(point)), count - 1);
}

Vec2 TableView::cellOrigin(ssize_t index) {
  Vec2 origin = offsetFromIndex(index);
  if (mFillOrder == VerticalFillOrder::TopDown && mContainer && mDataSource) {
    // The hook gives the cell's top edge measured downwards, while a node is placed by its bottom.
    // At content height 100, a first cell 40 high lands at 100 - 0 - 40 = 60.
    origin.y = mContainer->getContentSize().height - origin.y - mDataSource->tableCellSizeForIndex(this, index).height;
  }
  return origin;
}

Rect TableView::cellRect(ssize_t index) {
  const Vec2 origin = cellOrigin(index);
  const Size size = mDataSource ? mDataSource->tableCellSizeForIndex(this, index) : Size();
  return Rect(origin.x, origin.y, size.width, size.height);
}

void TableView::scrollToCell(ssize_t index) {
  if (!mContainer || index < 0 || index >= numberOfCells()) return;
  const Rect cell = cellRect(index);
  const float sx = mContainer->getScaleX() != 0.0f ? mContainer->getScaleX() : 1.0f;
  const float sy = mContainer->getScaleY() != 0.0f ? mContainer->getScaleY() : 1.0f;
  Vec2 offset = getContentOffset();
  // The offset puts container point p at p * scale + offset in the view.
  if (mDirection != Direction::Horizontal) {
    // With scale 1, offset -50 and a cell from 20 to 60, bottom is -30 and top is 10; subtracting
    // -30 makes the offset -20 and puts the cell's bottom on the view's edge.
    const float bottom = cell.origin.y * sy + offset.y;
    const float top = (cell.origin.y + cell.size.height) * sy + offset.y;
    if (top > mViewSize.height) offset.y -= top - mViewSize.height;
    if (bottom < 0.0f) offset.y -= bottom;
  }
  if (mDirection != Direction::Vertical) {
    const float left = cell.origin.x * sx + offset.x;
    const float right = (cell.origin.x + cell.size.width) * sx + offset.x;
    if (right > mViewSize.width) offset.x -= right - mViewSize.width;
    if (left < 0.0f) offset.x -= left;
  }
  const Vec2 clamped = clampOffset(offset);
  if (clamped.x != getContentOffset().x || clamped.y != getContentOffset().y) setContentOffset(clamped);
}

bool TableView::pressCell(ssize_t index) {
  if (index < 0 || index >= numberOfCells() || !isTouchEnabled() || !isRunning() || isDragging()) return false;
  // The scroll comes before the lookup because a cell out of sight does not exist yet. If there is
  // still no cell, or no delegate is set, the press fails although the table may have scrolled.
  scrollToCell(index);
  TableViewCell* cell = cellAtIndex(index);
  if (!cell || !mDelegate) return false;
  retain();  // the delegate may take the table off the screen
  cell->retain();
  mDelegate->tableCellTouched(this, cell);
  cell->release();
  release();
  return true;
}

void TableView::onScrolled() {
  // Cells are made only for a table on the screen: the offset set up before that would
  // only make cells that are at once thrown away.
  if (!isRunning()) return;
  const ssize_t count = numberOfCells();
  if (count == 0 || !mContainer) {
    while (!mCellsUsed.empty()) recycleCell(mCellsUsed.size() - 1);
    return;
  }
  // The content's part in sight, in container units.
  const float sx = mContainer->getScaleX() != 0.0f ? mContainer->getScaleX() : 1.0f;
  const float sy = mContainer->getScaleY() != 0.0f ? mContainer->getScaleY() : 1.0f;
  const Vec2 offset = getContentOffset();
  // This inverts p * scale + offset. With offset -300, scale 2 and a view 200 high, the part in
  // sight runs from 150 to 250, less kEdge. A scale of 0 was replaced by 1 above, so the division
  // is defined.
  const Vec2 low(-offset.x / sx, -offset.y / sy);
  const Vec2 high(low.x + mViewSize.width / sx - kEdge, low.y + mViewSize.height / sy - kEdge);
  // The first cell in fill order is at the view's top for top-down, its bottom otherwise.
  const bool topDown = mFillOrder == VerticalFillOrder::TopDown;
  // For top-down, kEdge has to move to the other end. With content 1000 high, cells of 50 and 150
  // to 250 in sight, the flipped values are 750 and 849.99, giving cells 15 and 16 but not 17.
  ssize_t first = cellIndexAt(Vec2(low.x, topDown ? high.y + kEdge : low.y));
  ssize_t last = cellIndexAt(Vec2(high.x, topDown ? low.y + kEdge : high.y));
  // A replaced indexFromOffset may number the two corners in descending order.
  if (first > last) std::swap(first, last);

  // Cells that left are recycled first, so the loop below can refill them. Going backwards keeps
  // the erasing from shifting entries not yet visited.
  for (size_t i = mCellsUsed.size(); i-- > 0;) {
    const ssize_t idx = mCellsUsed[i]->getIdx();
    if (idx < first || idx > last) recycleCell(i);
  }
  for (ssize_t idx = first; idx <= last; ++idx) {
    if (!cellAtIndex(idx)) showCell(idx);
  }
}

void TableView::showCell(ssize_t index) {
  if (!mDataSource || !mContainer) return;
  TableViewCell* cell = mDataSource->tableCellAtIndex(this, index);
  // Without a cell the place stays empty, and the data source is asked again at the next scroll
  // update that has this index in range.
  if (!cell) return;
  // Taken before the queue's reference is dropped and before the cell leaves another parent, so
  // neither can destroy it.
  cell->retain();
  // A data source may hand back a queued cell without dequeuing it.
  auto queued = std::find(mCellsFreed.begin(), mCellsFreed.end(), cell);
  if (queued != mCellsFreed.end()) {
    mCellsFreed.erase(queued);
    cell->release();
  }
  cell->setIdx(index);
  cell->setAnchorPoint(Vec2(0, 0));
  cell->setPosition(cellOrigin(index));
  if (cell->getParent() != mContainer) {
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    mContainer->addChild(cell);
  }
  auto at = std::lower_bound(mCellsUsed.begin(), mCellsUsed.end(), index,
                             [](const TableViewCell* c, ssize_t i) { return c->getIdx() < i; });
  mCellsUsed.insert(at, cell);
}

void TableView::recycleCell(size_t usedIndex) {
  TableViewCell* cell = mCellsUsed[usedIndex];
  mCellsUsed.erase(mCellsUsed.begin() + static_cast<long>(usedIndex));
  // Called before reset, so the delegate can still read the old index from the cell, though
  // cellAtIndex no longer finds it.
  if (mDelegate) mDelegate->tableCellWillRecycle(this, cell);
  // Otherwise lifting the finger could report a tap on a cell that has been queued or refilled for
  // another index.
  if (cell == mTouchedCell) releaseTouchedCell();
  // The used list's reference moves to the queue.
  mCellsFreed.push_back(cell);
  if (cell->getParent() == mContainer) mContainer->removeChild(cell, true);
  cell->reset();
  // The oldest cells are dropped first, and with a limit of at least 16 the cell just queued
  // stays.
  const size_t limit = std::max(kMinQueuedCells, 2 * mCellsUsed.size());
  while (mCellsFreed.size() > limit) {
    mCellsFreed.front()->release();
    mCellsFreed.pop_front();
  }
}

void TableView::releaseTouchedCell() {
  if (!mTouchedCell) return;
  TableViewCell* cell = mTouchedCell;
  // Cleared before the delegate is called, so if the delegate causes another release, by reloading
  // for instance, that call returns at once and the reference is dropped only once.
  mTouchedCell = nullptr;
  if (mDelegate) mDelegate->tableCellUnhighlight(this, cell);
  cell->release();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  releaseTouchedCell();
  // The touch is still claimed, so an empty table keeps receiving its moves and end.
  if (!mContainer || numberOfCells() == 0) return true;
  const Vec2 point = mContainer->convertToNodeSpace(touch->getLocation());
  // cellIndexAt clamps, so a point beyond the content still yields the first or last cell; the box
  // test below rejects it.
  TableViewCell* cell = cellAtIndex(cellIndexAt(point));
  // A grid leaves gaps between cells: the point must be on the cell itself.
  if (cell && cell->getBoundingBox().containsPoint(point)) {
    mTouchedCell = cell;
    cell->retain();
    if (mDelegate) mDelegate->tableCellHighlight(this, cell);
  }
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  // Once the finger counts as scrolling the cell is forgotten, so the end of this touch cannot
  // become a tap.
  if (mTouchedCell && isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (mTouchedCell && !isTouchMoved()) {
    TableViewCell* cell = mTouchedCell;
    // The field's reference passes to the local pointer, so a reload inside the delegate cannot
    // release the cell early.
    mTouchedCell = nullptr;
    retain();  // the delegate may take the table off the screen
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (mDelegate) {
      mDelegate->tableCellUnhighlight(this, cell);
      // A cell may stick out past the view's edge, so a finger lifted outside the view makes no
      // tap even if it is over the cell.
      if (Rect(0, 0, mViewSize.width, mViewSize.height).containsPoint(local)) mDelegate->tableCellTouched(this, cell);
    }
    cell->release();
    ScrollView::onTouchEnded(touch, event);
    release();
    return;
  }
  releaseTouchedCell();
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  releaseTouchedCell();
  ScrollView::onTouchCancelled(touch, event);
}

void TableView::onEnter() {
  ScrollView::onEnter();
  // Offsets set before the table was running made no cells, so the first ones are asked for here.
  onScrolled();
}

}  // namespace eng
