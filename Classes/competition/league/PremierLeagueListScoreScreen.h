// The league standings: the twenty clubs of the stored season sorted by points, with their
// wins, draws and losses and the user's club in red; Continue plays the next match, New starts
// a new season. The layer is rebuilt from the store every time the screen is shown again, so it
// shows the match just played.
#pragma once

#include "competition/Club.h"
#include "competition/CompetitionTable.h"
#include "engine/RefVector.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "framework/BaseScreen.h"

namespace eng {
class MenuItemImage;
class TableView;
class TableViewCell;
}  // namespace eng

class PremierLeagueListScoreScreen : public BaseScreen,
                                     public eng::TableViewDataSource,
                                     public eng::TableViewDelegate {
 public:
  static constexpr float kRowWidth = 930.0f;
  static constexpr float kRowHeight = 74.0f;
  enum RowTag { kBadgeTag = 10, kPlaceTag, kNameTag, kPictureTag, kScoreTag, kWinTag, kDrawTag, kLostTag };

  /// Auto-released; the caller hands it to switchScreenWithAni.
  static PremierLeagueListScoreScreen* create();
  ~PremierLeagueListScoreScreen() override;

  /// Loads and sorts the season, then builds the table and the buttons.
  BaseLayer* onCreateLayer() override;
  /// Controls on; Continue hidden once all 38 matches have started; menu music; ready.
  void onLayerCreated() override;
  void onDestroy() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  eng::Size cellSizeForTable(eng::TableView* table) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  /// Rows do nothing when touched.
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override {}

  /// mClubs from the twenty league slots, mMyId from "MyIdPre", then sorted.
  void loadDataForClubs();
  /// Exchange sort on points, highest first, over positions first..end-1 (ties stay as the
  /// exchanges leave them).
  void sortListClub(int first, int end);
  /// "New": no season any more ("RoundTablePre" 0); the slots stay until the next set-up.
  void resetData();
  eng::TableViewCell* createTableViewCell(ssize_t index);
  void reUseCell(eng::TableViewCell* cell, ssize_t index);

  void btBackClick();
  void btNewClick();
  void btContinueClick();
  /// The chart of points by matchday in place of the table (true), or the table again.
  void showChart(bool chart);
  bool isChartShown() const { return mChartSwitch.chartShown(); }

  eng::TableView* mTableView = nullptr;
  bool mReady = false;
  eng::RefVector<Club> mClubs;
  int mMyId = 0;
  eng::MenuItemImage* mBtContinue = nullptr;
  CompetitionTable::ChartSwitch mChartSwitch;  ///< the chart stays shown when the layer is made again

 private:
  PremierLeagueListScoreScreen() = default;
};
