// The world championship's scenes: its screens opened straight away at a given stored state
// (the set-up, the groups, a knockout stage and the final, the line-up and a match over them,
// the user out after the groups), registered by name for `--scene` in ChampionshipScenes.cpp
// and callable by anything else that wants a championship screen without playing up to it.
// Each `prepare` writes the state into the open store before anything reads it; each `open`
// slides its screen in over the main menu (its controls off first), with the screens a player
// would have below it, so that leaving it lands where a player would land.
#pragma once

class ChampionshipScenes {
 public:
  /// A championship at `stage` (1..5) with `countMatch` of the user's matches started in it,
  /// reached by the user's side (France) winning every match.
  static bool prepareChampionship(int stage, int countMatch);
  /// The six group matches played and lost: Continue then puts the user out.
  static bool prepareGroupsLost();
  /// No championship stored (the menu's entry then offers the set-up).
  static bool prepareNoChampionship();

  /// The set-up of a new championship (the grid of 32 sides).
  static bool openSetUp();
  /// The group stage or the knockout stage of the stored championship, by its stage.
  static bool openStage();
  /// The line-up before the user's next match, over the stage's screen.
  static bool openLineUp();
  /// The user's next match, over the line-up and the stage's screen: the match is counted and
  /// its matchday stored, as Play would.
  static bool openMatch();
  /// The groups after six matches lost, and Continue: the end-of-competition dialog, kind 1.
  static bool openOut();
};
