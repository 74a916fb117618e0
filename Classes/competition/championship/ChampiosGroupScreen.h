// The group stage of the stored world championship: eight groups of four national sides, each
// sorted by points, the user's side in red and its group scrolled to the top. Continue plays
// the user's next group match; after the sixth it decides the user's group: out (the
// end-of-competition dialog) or the round of sixteen drawn and stored, and the knockout screen
// replaces this one. The layer is rebuilt from the store every time the screen is shown again.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "competition/CompetitionTable.h"
#include "engine/RefVector.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "framework/BaseScreen.h"

namespace eng {
class TableView;
class TableViewCell;
}  // namespace eng

class ChampiosGroupScreen : public BaseScreen, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kRowWidth = 930.0f;
  static constexpr float kRowHeight = 74.0f;
  static constexpr int kRowsPerGroup = 5;  // a heading and four sides

  /// Auto-released; the caller hands it to switchScreenWithAni.
  static ChampiosGroupScreen* create();
  ~ChampiosGroupScreen() override;

  /// Loads, groups and sorts the championship, then builds the table (scrolled to the user's
  /// group) and the buttons.
  BaseLayer* onCreateLayer() override;
  /// Controls on, menu music, ready; a championship that has ended meanwhile finishes the screen.
  void onLayerCreated() override;
  void onDestroy() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  eng::Size cellSizeForTable(eng::TableView* table) override;
  /// Every row is built anew: the heading of a group or one of its sides.
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override {}

  /// mClubs from the 32 slots, mMyGroup the user's block of four; the user's slot index (-1
  /// when the user's side is in no slot).
  int loadDataForClubs();
  /// Groups A..H from the slots (4g .. 4g + 3).
  void onCreateListGroup();
  /// Every group by points (the exchange sort of the standings).
  void sortList();
  /// mClubs becomes the sorted groups one after another.
  void resumListClup();
  /// After the sixth match: out, or the round of sixteen.
  void checkScoreOfMyClub();
  /// The user is out: the championship ends and the finish dialog of kind 1 opens.
  void handleGameLost();
  /// The round of sixteen is stored and the knockout screen replaces this one.
  void handleGameWin();
  /// "RoundTable" 0: no championship any more.
  void resetData();
  eng::TableViewCell* createTableViewCell(ssize_t index);

  void btBackClick();
  void btContinueClick();

  /// The content offset that puts group `group` at the top of the view (never above 0).
  static float offsetForGroup(int group);

  eng::TableView* mTableView = nullptr;
  bool mReady = false;
  eng::RefVector<Club> mClubs;
  eng::RefVector<Club> mMyGroup;
  int mMyGroupIndex = -1;
  std::vector<eng::RefVector<Club>> mGroups;
  int mMyId = 0;
  int mCountMatch = 0;  ///< "CountMatch" as loaded
  int mRound = 0;       ///< "RoundTable" as loaded

 private:
  ChampiosGroupScreen();
  eng::TableViewCell* createHeadingCell(int group);
  eng::TableViewCell* createSideCell(int group, int place);

 public:
  /// The user's path through the championship in place of the table (true), or the table again.
  void showChart(bool chart) { mChartSwitch.show(chart); }
  bool isChartShown() const { return mChartSwitch.chartShown(); }

 private:
  CompetitionTable::ChartSwitch mChartSwitch;  ///< the path stays shown when the layer is made again
};
