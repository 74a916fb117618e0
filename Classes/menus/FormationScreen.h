// The line-up before a competition match: the running season is read from the store, the
// user's club and the opponent of the next match are found and shown face to face, the user
// picks a formation for their own side, and Play starts the league or championship match with
// both line-ups and both club records. The sides cannot be changed here.
#pragma once

#include "competition/championship/ChampionshipStore.h"
#include "competition/Club.h"
#include "competition/ComputerType.h"
#include "engine/RefVector.h"
#include "menus/BaseFormationScreen.h"

class FormationScreen : public BaseFormationScreen {
 public:
  /// Auto-released; the standings (league) or the group and knockout screens (championship)
  /// hand it to switchScreenWithAni.
  static FormationScreen* create(ComputerType competition);
  ~FormationScreen() override;

  /// The base's layout with the arrows switched off, the season read and paired, and, when
  /// there is a match to play, both clubs' pictures and names. With no match left (the season's
  /// 38 or the final played) Play is hidden, and the two clubs of the match just played from
  /// here stay shown: the finished state under the end-of-competition dialog.
  BaseLayer* onCreateLayer() override;
  /// The base's (controls, tables, music), then ready.
  void onLayerCreated() override;
  void onDestroyLayer() override;
  /// Both line-ups and the clubs emptied.
  void onDestroy() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override {}
  /// A touch ending on side 1's diagram steps the user's formation; side 2's stays.
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  /// Only the user's own side's formation changes here.
  bool formationSteppable(int side) const override { return side == 1; }
  /// Starts the match, once, when both clubs were found; with no match left (the season's
  /// 38 are played) it does nothing and Back still works.
  void btPlayClick() override;

  /// Championship: the active slots of the stage into mClubs, the user's found by "MyId".
  void loadDataForMatch();
  /// Championship: the user's opponent in its group or its knockout pair; none (-1) when the
  /// stage has no match left for the user.
  void findMyClub();
  /// League: the twenty slots into mClubs, the user's found by "MyIdPre".
  void loadDataForMatchPre();
  /// League: the opponent of the next match from the matches started; none after the 38th.
  void finMyClubPre();

  /// Whether both indexes point into mClubs (a match can be started).
  bool hasMatch() const;
  Club* myClub() const { return mClubs.at(static_cast<size_t>(mMyClubIndex)); }
  Club* opponent() const { return mClubs.at(static_cast<size_t>(mOpponentIndex)); }

  eng::RefVector<Club> mClubs;
  int mMyClubIndex = -1;
  int mOpponentIndex = 0;
  ComputerType mCompetition = ComputerType::League;

 private:
  ChampionshipStore::Championship mChampionship;  ///< championship: the stage as loaded
  int mPlayedOpponentId = -1;  ///< the id of the opponent of the match Play started last
  explicit FormationScreen(ComputerType competition);
  void showClubs(BaseLayer* layer, Club* opponent);
  /// Position in mClubs of the opponent last played from this screen, -1 for none.
  int playedOpponentIndex() const;
  /// The picture a club is shown with: a league club's own flag (LeagueRules::pictureShown).
  std::string pictureOf(const ClubRecord& club) const;
  /// The match screen of the competition for the two clubs, or null.
  BaseScreen* createMatch();
};
