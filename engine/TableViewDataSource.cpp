/*
 * Default cell sizes: the per-index size defers to cellSizeForTable, so overriding that one alone
 * sizes every cell.
 */
#include "engine/TableViewDataSource.h"

namespace eng {

TableViewDataSource::~TableViewDataSource() = default;

Size TableViewDataSource::cellSizeForTable(TableView* table) { return Size(); }

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }

}  // namespace eng
