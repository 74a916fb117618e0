// The main menu, the hub of the game: a staircase of five entries (one player, two players,
// the world championship, the league, sharing), each chosen with two taps, the difficulty
// buttons of the quick match (the three levels and the expert above them), the banner, the
// menu music and the exit question.
#pragma once

#include "engine/Geometry.h"
#include "framework/BaseScreen.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

class MenuScreen : public BaseScreen {
 public:
  static constexpr int kEntryCount = 5;
  static constexpr int kNoEntry = -1;
  static constexpr int kEntryOnePlayer = 0;
  static constexpr int kEntryTwoPlayers = 1;
  static constexpr int kEntryChampionship = 2;
  static constexpr int kEntryLeague = 3;
  static constexpr int kEntryShare = 4;
  static constexpr int kFlowerTag = 1;
  static constexpr float kFlipTime = 0.1f;      // s, each half of the card flip
  static constexpr float kPopInTime = 0.2f;     // s per difficulty button

  /// The screens the competition entries lead to.
  enum class Competition {
    SeasonSetUpChampionship,  ///< no championship stored: pick a side (ComputerType 1)
    ChampionshipGroups,
    ChampionshipKnockout,
    SeasonSetUpLeague,        ///< no league stored: pick a club (ComputerType 2)
    LeagueStandings,
  };

  static MenuScreen* create();
  ~MenuScreen() override;

  /// The championship entry by the stored "RoundTable": 1 groups, 2 or more knockout,
  /// 0 or less (absent) a new season.
  static Competition championshipScreenFor(int roundTable);
  /// The league entry by the stored "RoundTablePre": 1 or more standings, else a new season.
  static Competition leagueScreenFor(int roundTablePre);
  /// The screen the championship (2) or league (3) entry opens now, by the stored rounds
  /// ("RoundTable", "RoundTablePre"; an absent key reads as 0).
  static Competition competitionOfEntry(int entry);

  BaseLayer* onCreateLayer() override;
  /// Banner, controls on, selection cleared, ready for the back key.
  void onLayerCreated() override;
  /// The base behaviour, then the banner goes.
  void onDestroyLayer() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  /// The back key closes the dialogs open over the menu instead of asking to exit.
  bool keepsBackKeyUnderDialogs() const override { return true; }
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  /// Hover: shows the card under the finger; the selection does not change.
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  /// First tap on an entry selects it, a second tap on the selected entry carries it out.
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

  void btEasyClick();
  void btNormalClick();
  void btHardClick();
  /// The expert level, beyond the three: its button stands above Hard's.
  void btExpertClick();
  /// Asks "Exit game?", or closes every open dialog when there is one.
  void btBackClick();
  void btShareClick();
  /// Opens the options dialog (volumes, full screen, language).
  void btOptionsClick();
  /// The career's statistics screen, over the menu.
  void btStatisticsClick();
  /// Opens the practice pitch: side 1's first team alone with the ball, its first formation.
  void btPracticeClick();
  /// Builds the layer again in the current language (the options dialog switched it).
  void reloadTexts();
  void setSelectButton(bool selected);
  /// Sets the visibility of each node given; null ones are skipped.
  void setVisibleForSprite(eng::Node* menu, eng::Node* sprite1, eng::Node* sprite2, eng::Node* sprite3,
                           eng::Node* sprite4, eng::Node* sprite5, bool visible);
  /// The card flips into view about its horizontal axis.
  void onCreateEniForSprite(eng::Sprite* sprite);
  /// The difficulty buttons pop in one after the other, the controls off meanwhile.
  void onCreateEniForButtonEasy();
  void nextAniForButtonNormal();
  /// Hard's pop-in, and the expert's beside it, so the controls are off no longer than before.
  void nextAniForButtonHard();

  /// The entry whose box takes a touch ending at `point`: entries 0 to 3 exclude their
  /// right and top edges, entry 4 includes every edge; kNoEntry when none does.
  int entryAtTouchEnd(const eng::Vec2& point) const;
  /// The entry under a moving finger (every edge included), or kNoEntry.
  int entryUnderFinger(const eng::Vec2& point) const;
  /// Carries out the championship or league entry's choice of screen.
  void openCompetition(Competition competition);

  eng::MenuItemImage* mBtEasy = nullptr;
  eng::MenuItemImage* mBtNormal = nullptr;
  eng::MenuItemImage* mBtHard = nullptr;
  eng::MenuItemImage* mBtExpert = nullptr;
  eng::Sprite* mEntryCards[kEntryCount] = {};
  eng::Label* mEntryLabels[kEntryCount - 1] = {};
  eng::Label* mListCaptions[kEntryCount] = {};  ///< every entry's caption in the list, the share's too
  eng::Menu* mDifficultyMenu = nullptr;
  bool mEntrySelected[kEntryCount] = {};
  bool mReady = false;

  /// 0: against the computer (also before a competition), 1: two players.
  static int mGameType;

 private:
  /// Keeps each list caption hidden while its card is shown over it.
  void onUpdate(float dt) override;
  /// A shown card covers its own list caption; during the layer's fade the card is see-through,
  /// so the caption under it is hidden rather than showing through ("1 Pla1 Player").
  void hideCaptionsUnderCards();
  void buildDifficultyButtons(BaseLayer* layer);
  void buildEntries(BaseLayer* layer);
  /// Keys and pads reach the entries through a focus spot over each card; pressing one is a
  /// tap on it.
  void buildEntryFocus(BaseLayer* layer);
  /// A tap ending on entry `entry` (or on none, kNoEntry).
  void tapEntry(int entry);
  /// The practice pitch's button, at the bottom left, clear of the entries and the banner.
  void buildPracticeButton(BaseLayer* layer);
  void startMenuMusic();
  void onEntryFirstTap(int entry);
  void onEntrySecondTap(int entry);
  void startQuickMatch(int level);
  void hideEverySprite();
  /// One of the difficulty pop-in steps: show the button, grow it and go on with `next` (if any).
  void popIn(eng::MenuItemImage* button, void (MenuScreen::*next)());
  /// The box of entry `entry` (centred on its card, card 0's size) contains `point`.
  bool entryContains(int entry, const eng::Vec2& point, bool inclusive) const;

  eng::Vec2 mCardPositions[kEntryCount];
  eng::Size mCardSize;
};
