// The league's scenes: its screens opened straight away at a given stored state (the set-up,
// the standings, the line-up and a league match), registered by name for `--scene` in
// LeagueScenes.cpp and callable by anything else that wants a league screen without playing
// up to it. Each `prepare` writes the state into the open store before anything reads it; each
// `open` slides its screen in over the main menu (its controls off first), with the screens a
// player would have below it, so that leaving it lands where a player would land.
#pragma once

class LeagueScenes {
 public:
  /// A season with `matchdays` (0..38) played, the user's club 0 winning every match.
  static bool prepareSeason(int matchdays);
  /// No season stored (what the menu's league entry then offers is the set-up).
  static bool prepareNoSeason();

  /// The set-up of a new league season (the club grid).
  static bool openSetUp();
  /// The standings of the stored season.
  static bool openStandings();
  /// The line-up before the next match, over the standings.
  static bool openLineUp();
  /// The next league match, over the line-up and the standings: the match is counted and its
  /// matchday stored, as Play would.
  static bool openMatch();
};
