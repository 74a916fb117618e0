// A scrolling list of cells asked from a data source: only the cells in sight exist, and a
// cell that scrolls out waits in a queue to be refilled for another index.
//
// Layout hooks. Where cells lie is decided by four virtual operations that a subclass (a
// grid, say) may replace. They work in "fill coordinates": distances from the start of the
// content in fill order, i.e. from the content's top for the top-down order and from its
// bottom for the bottom-up order (x always from the left). The table itself turns them
// into container coordinates:
//   - to find which cells are in sight it takes a container point, flips y for the
//     top-down order (y becomes content height - y), asks indexFromOffset and clamps the
//     answer into 0 .. number of cells - 1 (so -1 or anything past the end is fine);
//   - to place cell i it asks offsetFromIndex(i) and, for the top-down order, flips the
//     answer's y to content height - y - the height of cell i; the result is the cell's
//     bottom-left corner (cells are anchored at (0, 0)).
//   - reloadData calls updateCellPositions and then updateContentSize; create calls both
//     too, once the data source is set.
// The content height used by the flips is the container's content size, which
// updateContentSize sets (through setContentSize).
#pragma once

#include <deque>
#include <sys/types.h>
#include <vector>

#include "engine/ScrollView.h"

namespace eng {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TopDown, BottomUp };

  /// Makes the view (vertical, bottom-up), sets the data source (not owned) and works out
  /// the cell positions and the content size; the cells are made when the view enters
  /// the running scene (or on reloadData).
  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
  ~TableView() override;
  /// The scroll view's initialisation, then direction Vertical and fill order BottomUp.
  bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

  void setDataSource(TableViewDataSource* source) { mDataSource = source; }
  TableViewDataSource* getDataSource() const { return mDataSource; }
  /// Not owned.
  void setDelegate(TableViewDelegate* delegate) { mDelegate = delegate; }
  TableViewDelegate* getDelegate() const { return mDelegate; }
  /// TopDown puts cell 0 at the top of the content; BottomUp at the bottom. Changing it
  /// rebuilds the cells in sight.
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return mFillOrder; }

  /// Asks the data source again for everything: the cells in sight go to the reuse queue,
  /// positions and content size are recomputed, and the cells now in sight are asked for.
  /// The scroll offset is kept, moved into the allowed range.
  void reloadData();
  /// A cell waiting for reuse (its index is -1), or null when none waits. The caller
  /// refills it and returns it from tableCellAtIndex.
  TableViewCell* dequeueCell();
  /// The cell showing `idx`, or null when that cell is not in sight (or the table is not
  /// in the running scene yet: cells are made only there).
  TableViewCell* cellAtIndex(ssize_t idx) const;
  /// Asks the data source for cell `idx` again (when it is in sight).
  void updateCellAtIndex(ssize_t idx);
  /// The cells in sight, by index.
  const std::vector<TableViewCell*>& getCellsInSight() const { return mCellsUsed; }
  size_t getQueuedCellCount() const { return mCellsFreed.size(); }
  ssize_t numberOfCells();

  // --- keys and pads (FocusNavigator) --------------------------------------------------
  /// Where cell `index` lies (or would lie, out of sight) in the container's coordinates.
  Rect cellRect(ssize_t index);
  /// Scrolls the least that brings cell `index` whole into sight, as far as the content goes.
  void scrollToCell(ssize_t index);
  /// A press of cell `index` as a tap on it makes: scrolled into sight, then the delegate's
  /// tableCellTouched. False when there is no such cell or the table takes no touches now.
  bool pressCell(ssize_t index);

  // --- layout hooks (fill coordinates, see the top of this file) ---------------------
  /// The index of the cell at a point; -1 before the first cell, the count past the end.
  /// The default searches mCellsPositions along the scrolling axis.
  virtual ssize_t indexFromOffset(Vec2 offset);
  /// Where cell `index` starts: (0, mCellsPositions[index]) vertically,
  /// (mCellsPositions[index], 0) horizontally.
  virtual Vec2 offsetFromIndex(ssize_t index);
  /// Fills mCellsPositions: n + 1 entries, entry i where cell i starts along the scrolling
  /// axis (the sum of the sizes before it), entry n the total length.
  virtual void updateCellPositions();
  /// What updateCellPositions filled (for layouts and their tests to read).
  const std::vector<float>& getCellPositions() const { return mCellsPositions; }
  /// Sets the content size from mCellsPositions (view width x total length vertically,
  /// total length x view height horizontally) and, when the direction changed since the
  /// last call (the first call included), scrolls to the top (vertical) or left end.
  virtual void updateContentSize();

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onEnter() override;

 protected:
  /// Brings the cells in sight up to date: recycles those that left, asks for those that came.
  void onScrolled() override;

  std::vector<float> mCellsPositions;

 private:
  /// Container point to index: flips for top-down, asks the hook, clamps.
  ssize_t cellIndexAt(Vec2 containerPoint);
  /// Index to the cell's bottom-left corner in the container: asks the hook, flips.
  Vec2 cellOrigin(ssize_t index);
  void showCell(ssize_t index);
  void recycleCell(size_t usedIndex);
  void releaseTouchedCell();

  TableViewDataSource* mDataSource = nullptr;
  TableViewDelegate* mDelegate = nullptr;
  VerticalFillOrder mFillOrder = VerticalFillOrder::BottomUp;
  Direction mOldDirection = Direction::None;
  std::vector<TableViewCell*> mCellsUsed;  ///< in sight, sorted by index; each holds a reference
  std::deque<TableViewCell*> mCellsFreed;  ///< waiting for reuse; each holds a reference
  TableViewCell* mTouchedCell = nullptr;   ///< holds a reference while the finger is on it
};

}  // namespace eng
