// Scenes of the match: each kind of match as --match starts it (over the main menu, default
// sides and line-ups), its end with the result dialog, and its give-up question.
#include "app/DesktopHost.h"
#include "app/QuickStart.h"
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "engine/Label.h"
#include "match/BasePlayScreen.h"

namespace {

constexpr float kMatchSettle = 1.0f;          // s: the slide and the ready banner's arrival
constexpr float kKickOff = 0.25f + 3.0f;      // s: the slide, then the ready banner
// Full time lasts 2 s, then the dialog pops in under the advertisement it asks for, which the
// desktop closes by itself.
constexpr float kEndOfMatchSettle = kKickOff + 2.0f + DesktopHost::kAdTime + 0.5f;
constexpr float kPauseSettle = kKickOff + 0.5f + 0.5f;               // dialog pop-in, margin

BaseScreen* computer(Level level) { return QuickStart::computerMatch(level); }

bool kickedOff(BasePlayScreen* match) { return match->state() == 1; }

/// The match slides in; once it has kicked off it ends 3 : 1 as a third goal would end it:
/// the final whistle, the end-of-match banner, and 2 s later the result dialog.
bool endedThreeOne(BaseScreen* screen) {
  auto* match = dynamic_cast<BasePlayScreen*>(screen);
  if (!SceneSteps::overTheMenu(match)) return false;
  SceneSteps::when(match, [match]() { return kickedOff(match); }, [match]() {
    match->setScore(3, 1);
    match->onFinishGame();
  });
  return true;
}

/// The match slides in; once it has kicked off, the back key asks whether to give up.
bool askedToGiveUp(BaseScreen* screen) {
  auto* match = dynamic_cast<BasePlayScreen*>(screen);
  if (!SceneSteps::overTheMenu(match)) return false;
  SceneSteps::when(match, [match]() { return kickedOff(match); }, SceneSteps::pressBack);
  return true;
}

const bool kRegistered = SceneRegistry::addAll({
    {"two-player", "a match for two players on one device, default sides (as --match two-player)",
     "MenuScreen PlayWithPlayerScreen", SceneSteps::overTheMenu(QuickStart::twoPlayerMatch), kMatchSettle},
    {"computer-easy", "a quick match against the computer at easy (as --match computer --level easy)",
     "MenuScreen PlayWithComScreen", SceneSteps::overTheMenu([] { return computer(Easy); }), kMatchSettle},
    {"computer-normal", "a quick match against the computer at normal (as --match computer)",
     "MenuScreen PlayWithComScreen", SceneSteps::overTheMenu([] { return computer(Normal); }),
     kMatchSettle},
    {"computer-hard", "a quick match against the computer at hard (as --match computer --level hard)",
     "MenuScreen PlayWithComScreen", SceneSteps::overTheMenu([] { return computer(Hard); }), kMatchSettle},
    {"computer-expert", "a quick match against the computer at expert (as --match computer --level expert)",
     "MenuScreen PlayWithComScreen", SceneSteps::overTheMenu([] { return computer(Expert); }), kMatchSettle},
    {"end-of-match-computer", "a quick match against the computer won 3 : 1, with its result dialog",
     "MenuScreen PlayWithComScreen DialogEndGame", [] { return endedThreeOne(computer(Normal)); },
     kEndOfMatchSettle},
    {"end-of-match-two-player", "a two-player match won 3 : 1 by side 1, with its result dialog",
     "MenuScreen PlayWithPlayerScreen DialogEndGame", [] { return endedThreeOne(QuickStart::twoPlayerMatch()); },
     kEndOfMatchSettle},
    {"dialog-pause-computer", "the back key during a quick match against the computer: \"Play again?\"",
     "MenuScreen PlayWithComScreen DialogPauseGame", [] { return askedToGiveUp(computer(Normal)); },
     kPauseSettle},
    {"dialog-pause-two-player", "the back key during a two-player match: \"Play again?\"",
     "MenuScreen PlayWithPlayerScreen DialogPauseGame", [] { return askedToGiveUp(QuickStart::twoPlayerMatch()); },
     kPauseSettle},
});

}  // namespace
