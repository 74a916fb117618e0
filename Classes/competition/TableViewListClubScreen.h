// The start of a new competition: every side offered as a four-column grid of pictures and
// names, one picked by a tap, and on accept the sides shuffled and the new season written into
// the season store by a worker thread behind the "Start new season." overlay; then the
// competition's first screen replaces this one.
#pragma once

#include <atomic>
#include <vector>

#include "competition/Club.h"
#include "competition/ComputerType.h"
#include "competition/SeasonWorker.h"
#include "engine/RefVector.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "framework/BaseScreen.h"

namespace eng {
class TableViewCell;
}
class MultiColumnTableView;

class TableViewListClubScreen : public BaseScreen, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kCellWidth = 200.0f;
  static constexpr float kCellHeight = 140.0f;
  static constexpr int kColumns = 4;
  static constexpr int kPictureTag = 0;
  static constexpr int kNameTag = 1;
  static constexpr int kFrameTag = 2;
  static constexpr float kLeaveDelay = 0.5f;  // s from the stored season to the next screen

  /// The set-up of a championship (32 sides) or a league (20 clubs). Auto-released; the caller
  /// hands it to switchScreenWithAni. The screen made last is also getIntance().
  static TableViewListClubScreen* create(ComputerType type);
  static TableViewListClubScreen* getIntance() { return intance; }
  ~TableViewListClubScreen() override;

  /// The sides a competition offers, in table order, id = row (counters 0).
  static std::vector<ClubRecord> offeredClubs(ComputerType type);

  /// Main thread, every tick: once the worker's flag is seen, the worker is joined and, if the
  /// season was stored, the next screen follows 0.5 s later.
  void onUpdate(float dt) override;
  BaseLayer* onCreateLayer() override;
  /// Menu music, controls on, ready.
  void onLayerCreated() override;
  /// Joins a worker still writing (the screen never goes while it runs, but a teardown might).
  void onDestroy() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  eng::Size cellSizeForTable(eng::TableView* table) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  /// Picks the touched side and moves the selection frame to its cell.
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

  void btBackClick();
  /// With a side picked: controls off, the overlay up and the worker writing the season.
  void btAcceptClick();
  /// Every side offered, as clubs, into mAllClubs.
  void initClub();
  /// Finishes this screen and shows the competition's first screen.
  void nextScreen();
  void createEffectSelectPackage(eng::TableViewCell* cell);
  eng::TableViewCell* createTableViewCell(ssize_t index);
  void reUseCell(eng::TableViewCell* cell, ssize_t index);

  ComputerType getType() const { return mType; }
  /// Whether the last season written by the worker reached the store.
  bool wasSessionStored() const { return mSessionStored; }

  MultiColumnTableView* mTableView = nullptr;
  bool mReady = false;
  eng::RefVector<Club> mAllClubs;
  eng::RefVector<Club> mSelected;
  int mSelectedIndex = -1;
  ComputerType mType = ComputerType::League;
  /// Set by the worker (release) after its last write; read on the main thread (acquire).
  std::atomic<bool> mSessionReady{false};

 private:
  explicit TableViewListClubScreen(ComputerType type);
  /// The worker's work: shuffles its own copy of the sides and stores the season in one
  /// transaction. Touches nothing but its arguments and mSessionStored.
  void onCreateSesion(std::vector<ClubRecord> clubs, int myId, uint32_t seed);
  void showSide(eng::TableViewCell* cell, ssize_t index);
  /// The picture a side is shown with: a league club's own flag (LeagueRules::pictureShown).
  std::string pictureOf(const ClubRecord& side) const;

  static TableViewListClubScreen* intance;

  bool mSessionStored = false;  ///< written by the worker before mSessionReady
  SeasonWorker mWorker;         ///< last member: joined before the others go
};
