// One row (or grid cell) of a table view: a node that knows which index it shows, and
// can be handed back to the table for another index once it scrolls out of sight.
#pragma once

#include <sys/types.h>

#include "engine/Node.h"

namespace eng {

class TableViewCell : public Node {
 public:
  static TableViewCell* create();

  /// The index shown, or -1 while the cell waits in the table's queue.
  ssize_t getIdx() const { return mIdx; }
  void setIdx(ssize_t idx) { mIdx = idx; }
  /// Called by the table when it takes the cell back: the index becomes -1.
  virtual void reset() { mIdx = -1; }

 private:
  ssize_t mIdx = -1;
};

}  // namespace eng
