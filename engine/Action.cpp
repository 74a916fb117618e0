/*
 * Binding only stores or clears the target pointer; it takes no reference.
 */
#include "engine/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) { mTarget = target; }

void Action::stop() { mTarget = nullptr; }

}  // namespace eng
