// The player's career at a glance, from the main menu: matches, wins, the win rate, goals for
// and against, the longest run of wins, the side and the formation played most, the win rate of
// each mode and level, and a chart of the win rate over the last 50 matches. Export writes the
// career as a CSV file into the data folder and says where in a toast.
#pragma once

#include "framework/BaseScreen.h"
#include "stats/CareerSummary.h"

class StatisticsScreen : public BaseScreen {
 public:
  /// Auto-released; the caller hands it to switchScreenWithAni.
  static StatisticsScreen* create();
  ~StatisticsScreen() override;

  /// Reads the career (once per showing) and lays it out.
  BaseLayer* onCreateLayer() override;
  /// Controls on, menu music, ready.
  void onLayerCreated() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  void btBackClick();
  void btExportClick();

  /// What the screen shows (read when its layer was made).
  const CareerSummary& summary() const { return mSummary; }

 private:
  StatisticsScreen() = default;
  void addSummary(BaseLayer* layer);
  void addModes(BaseLayer* layer);
  void addChart(BaseLayer* layer);
  void addButtons(BaseLayer* layer);

  CareerSummary mSummary;
  bool mReadOnly = false;
  bool mReady = false;
};
