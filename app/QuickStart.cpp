#include "QuickStart.h"

#include "engine/Log.h"

bool QuickStart::start(const std::string& kind, int level) {
  eng::log("quick start %s is not available yet", kind.c_str());
  return false;
}
