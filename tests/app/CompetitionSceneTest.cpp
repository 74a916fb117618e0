// The league's and the championship's scenes, each opened by name in the real binary over the
// stored competition it writes (the test itself is SceneTest's). They also run under
// ThreadSanitizer: the store's writer works while their screens open.
// Labels: threaded
#include "app/SceneCheck.h"

namespace {

INSTANTIATE_TEST_SUITE_P(Competitions, SceneTest, ::testing::ValuesIn(sceneRuns(true)), sceneRunName);

}  // namespace
