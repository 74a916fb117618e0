// A scrolling grid: the engine's table view with its layout hooks replaced by grid arithmetic,
// so cells are laid out several to a row (the season set-up shows the clubs four to a row).
#pragma once

#include "engine/TableView.h"

/// All cells have the data source's cell size for the table, W x H.
///
/// Vertical (the game's use): the column count c is the number of whole cells the visible width
/// holds (at least 1, whatever the sizes); each column owns an equal band of the content width and
/// its cells are centred in it; rows follow each other at the cell height; a partly filled last row
/// counts as a full row. The content is rows x H tall plus a 30-unit margin below the last row, so
/// the list scrolled to its end does not stop flush on the last row.
///
/// Horizontal: the same with the axes exchanged (c cells stacked in each line, lines side by side).
/// Both: laid out as vertical with the column count given by setColCount.
class MultiColumnTableView : public eng::TableView {
 public:
  static constexpr float kEndMargin = 30.0f;  // canvas units after the last row

  /// Makes the view (vertical, bottom-up fill, one column until the content size is worked out),
  /// sets the data source (not owned) and works out the layout. Auto-released; null on failure.
  static MultiColumnTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize);
  static MultiColumnTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                      eng::Node* container);
  ~MultiColumnTableView() override;

  /// The column count (at least 1). In the vertical and horizontal directions the next
  /// updateContentSize works it out again from the visible size; in both directions it is kept
  /// and the content size is updated at once.
  void setColCount(unsigned int count);
  unsigned int getColCount() const { return mColCount; }

  /// The cell at a point of the content (fill coordinates): its column band, then its row.
  ssize_t indexFromOffset(eng::Vec2 offset) override;
  /// Where a cell lies in the content (fill coordinates): centred in its column band, row x H down.
  eng::Vec2 offsetFromIndex(ssize_t index) override;
  /// Row start positions: n + 1 entries; the position grows by a cell's height once per row.
  void updateCellPositions() override;
  /// Column count (with the row positions when it changed) and content size; when the direction
  /// changed since the last call, the view scrolls to the first row.
  void updateContentSize() override;
  /// The smallest scroll offset of the content with the 30-unit end margin (vertical), which
  /// also sizes the container to include the margin.
  virtual eng::Vec2 minContentOffset();

 private:
  MultiColumnTableView() = default;
  eng::Size cellSize();
  eng::Size visibleSize() const;
  /// Rows (lines, horizontally) of `count` cells at the current column count.
  long lineCount();

  unsigned int mColCount = 1;
  Direction mLaidOutDirection = Direction::None;
};
