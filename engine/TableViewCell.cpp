/*
 * Makes auto-released cells that start at index -1, or returns null when init fails.
 */
#include "engine/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create() {
  auto* cell = new TableViewCell();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

}  // namespace eng
