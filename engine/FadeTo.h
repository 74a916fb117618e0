// Changes a node's opacity from its value at start to a target over a duration.
// Each step goes through the node's virtual setOpacity, so a layer can pass it on.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, unsigned char opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  unsigned char mTo = 255;
  unsigned char mFrom = 255;
};

}  // namespace eng
