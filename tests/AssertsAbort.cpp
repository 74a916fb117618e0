// Linked into every test program: a broken engine rule aborts the test, even when the program
// is run by hand outside CTest.
#include "engine/Assert.h"

namespace {

const bool kAssertsAbort = [] {
  eng::setAssertMode(eng::AssertMode::Abort);
  return true;
}();

}  // namespace
