// The demo match: the computer against the computer to the end (--scene demo --level A,B).
#include "app/MatchDrivers.h"
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "match/BasePlayScreen.h"

namespace {

const bool kRegistered = SceneRegistry::add(
    {"demo", "the computer against the computer to the end (--level A,B: side 1 at A, side 2 at B)",
     "MenuScreen DemoScreen", SceneSteps::overTheMenu([] { return static_cast<BaseScreen*>(DemoRunner::makeMatch()); }),
     1.0f});

}  // namespace
