// The headless game for the competition screens' tests: the way into a competition from the
// menu, and a competition match played from its table screen and ended at a chosen score.
#pragma once

#include <string>

#include "competition/CompetitionMatchScreen.h"
#include "engine/Store.h"
#include "framework/Toast.h"
#include "match/MatchProbe.h"
#include "menus/FormationScreen.h"
#include "menus/MenuFixture.h"

class CompetitionFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Toast::clearQueue();  // a toast of an earlier case may still wait for its turn
  }
  void TearDown() override {
    Toast::clearQueue();
    MenuFixture::TearDown();
  }

  eng::Store* store() { return eng::Store::getInstance(); }

  /// The text of the toast on screen, else of the first one waiting; "" when there is none.
  std::string toastShown() {
    if (auto* shown = dynamic_cast<Toast*>(application()->getChildByTag(Toast::kTag))) return shown->mText;
    return Toast::mListWait4Show.empty() ? "" : Toast::mListWait4Show.front()->mText;
  }

  /// Menu, then the competition's entry (MenuScreen::kEntry...) tapped twice, until the next
  /// screen is in.
  void openFromMenu(int entry) {
    pushMenu();
    runSeconds(0.1);
    tapEntry(entry);
    runSeconds(0.3);
    tapEntry(entry);
    runSeconds(0.6);
  }

  /// From the competition's table screen: Continue, then Play on the line-up; the match is in
  /// and its matchday stored (the headless frame waits for the worker).
  template <class Match>
  Match* playFromTable() {
    tap(eng::Vec2(960, 75));  // Continue
    runSeconds(0.6);
    EXPECT_NE(nullptr, top<FormationScreen>()) << stack();
    tap(eng::Vec2(600, 60));  // Play
    runSeconds(0.6);
    auto* match = top<Match>();
    EXPECT_NE(nullptr, match) << stack();
    if (match) {
      EXPECT_TRUE(match->isReady()) << "the matchday is stored within a frame headless";
    }
    return match;
  }

  /// The match ends `goals1` : `goals2`; then the end-of-match dialog is shown.
  void endMatch(CompetitionMatchScreen* match, int goals1, int goals2) {
    probe(match).mScore1 = goals1;
    probe(match).mScore2 = goals2;
    match->onFinishGame();
    runSeconds(2.0 + 0.6);  // the banner, then the dialog's pop-in
  }
};
