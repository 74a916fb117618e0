// What a table view tells the game about touches on its cells. Not owned by the table.
#pragma once

namespace eng {

class TableView;
class TableViewCell;

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate();

  /// A tap on a cell: the finger went down and up on it without scrolling.
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  /// The finger went down on the cell (a tap may follow).
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell);
  /// The finger left the cell or started scrolling, or the tap ended.
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell);
  /// The cell scrolled out of sight and goes to the queue of reusable cells.
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell);
};

}  // namespace eng
