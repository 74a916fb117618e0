// What a table view asks of the game: how many cells, how big, and the cell for an index.
// The table does not own its data source.
#pragma once

#include <sys/types.h>

#include "engine/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource();

  /// The size of every cell when all are alike (default 0 x 0).
  virtual Size cellSizeForTable(TableView* table);
  /// The size of one cell; by default the common size above.
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx);
  /// The cell to show at `idx`: one from table->dequeueCell() refilled, or a new one.
  /// Called only for cells that come into sight (and on reloadData).
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace eng
