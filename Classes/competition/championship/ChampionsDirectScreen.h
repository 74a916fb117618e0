// A knockout stage of the stored world championship: one row per tie with the goals of both
// legs (the final: one match), the user's tie in red. Continue plays the user's next leg; after
// both legs it decides the user's tie by aggregate: out (the end-of-competition dialog) or the
// next stage drawn from the winners and shown on a fresh screen; after the final it ends the
// championship and opens the set-up of a new one. The layer is rebuilt from the store every
// time the screen is shown again.
#pragma once

#include <string>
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

class ChampionsDirectScreen : public BaseScreen, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kRowWidth = 940.0f;
  static constexpr float kRowHeight = 80.0f;
  enum RowTag { kBadgeTag = 10, kTieTag, kName1Tag, kPicture1Tag, kName2Tag, kPicture2Tag, kLeg1Tag, kLeg2Tag };

  /// Auto-released; the caller hands it to switchScreenWithAni.
  static ChampionsDirectScreen* create();
  ~ChampionsDirectScreen() override;

  /// Loads the stage; with sides loaded, the stage badge, the headings, the ties and the buttons.
  BaseLayer* onCreateLayer() override;
  /// Controls on, menu music, ready; a championship that has ended meanwhile finishes the screen.
  void onLayerCreated() override;
  void onDestroy() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  eng::Size cellSizeForTable(eng::TableView* table) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override {}

  /// mRound from "RoundTable", the stage's slots into mClubs, the user's tie into mMyGroup.
  void loadDataForClubs();
  /// Tie t of the stage: the sides at 2t and 2t + 1.
  void onCreateListGroup();
  /// "RoundTable" 0: no championship any more.
  void resetData();
  /// The user is out: the finish dialog of kind 1.
  void handleGameLost();
  /// The next stage is stored; a fresh knockout screen replaces this one.
  void handleGameWin();
  eng::TableViewCell* createTableViewCell(ssize_t index);
  void reUseCell(eng::TableViewCell* cell, ssize_t index);

  void btBackClick();
  void btContinueClick();

  /// The stage's name on the badge: "1/16", "1/8", "1/4", or "final" in the language's table.
  static std::string stageName(int stage);
  /// The content offset that puts tie `tie` of `ties` at the top of the view (never past the
  /// last row), so the user's tie is in sight when the stage opens.
  static float offsetForTie(size_t tie, size_t ties);
  /// A leg's score as the rows show it: "%d  :  %d".
  static std::string legScore(int first, int second);

  eng::TableView* mTableView = nullptr;
  bool mReady = false;
  int mMySlot = -1;
  int mMyIndex = 0;
  int mOpponentIndex = 1;
  int mRound = 0;
  eng::RefVector<Club> mClubs;
  eng::RefVector<Club> mMyGroup;
  std::vector<eng::RefVector<Club>> mGroups;
  int mMyId = 0;

 private:
  ChampionsDirectScreen();
  void buildStage(BaseLayer* layer);

 public:
  /// The user's path through the championship in place of the table (true), or the table again.
  void showChart(bool chart) { mChartSwitch.show(chart); }
  bool isChartShown() const { return mChartSwitch.chartShown(); }

 private:
  CompetitionTable::ChartSwitch mChartSwitch;  ///< the path stays shown when the layer is made again
};
