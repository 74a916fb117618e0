// The root of a running tree of nodes; the director draws it and routes input into it.
#pragma once

#include "engine/Node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace eng
