/*
 * Empty defaults for the optional notices, so a delegate has to implement only tableCellTouched,
 * the one pure virtual method.
 */
#include "engine/TableViewDelegate.h"

namespace eng {

TableViewDelegate::~TableViewDelegate() = default;

void TableViewDelegate::tableCellHighlight(TableView* table, TableViewCell* cell) {}

void TableViewDelegate::tableCellUnhighlight(TableView* table, TableViewCell* cell) {}

void TableViewDelegate::tableCellWillRecycle(TableView* table, TableViewCell* cell) {}

}  // namespace eng
