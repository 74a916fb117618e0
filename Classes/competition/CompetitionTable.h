// What the competition's table screens (the league's standings, the championship's groups and
// its knockout ties) build alike: the panel under the competition's logo, the standings'
// headings, a vertical table of rows, and the Back and Continue buttons.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/MenuItemImage.h"
#include "resources/Res.h"

namespace eng {
class Node;
class Sprite;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace eng

class CompetitionTable {
 public:
  /// The panel (at `opacity`) in the middle of the canvas and the competition's `logo` on its
  /// top edge, both added to `layer`; returns the logo, which the headings go under.
  static eng::Sprite* addPanel(eng::Node* layer, Img::Row logo, unsigned char opacity = 255);
  /// The standings' six headings (Pos, Club, Points, Win, Draw, Lost) at height `y`, in a node
  /// of their own added to `layer` (returned, so they can step aside for a chart).
  static eng::Node* addStandingsHeadings(eng::Node* layer, float y);
  /// A vertical table of `size` at `at` (its lower left corner), top row first, its rows from
  /// `source` and its touches to `delegate`; added to `layer` and loaded.
  static eng::TableView* addTable(eng::Node* layer, eng::TableViewDataSource* source,
                                  eng::TableViewDelegate* delegate, const eng::Size& size, const eng::Vec2& at);
  /// The Back button at the top left and the Continue button (or another forward button, with
  /// its pictures `nextPicture` and `nextSelected`) at the bottom right, in a menu added to
  /// `layer`.
  /// The screen's chart in place of its table: a CHART button at the bottom left while the
  /// table shows, a TABLE button while the chart does. `nodes` are the table's (the table view,
  /// its headings), `chart` the chart's; `shown` says which shows first.
  class ChartSwitch {
   public:
    /// Adds the two buttons to `layer` in a menu of their own; a tap switches. The chart, made
    /// by `makeChart` when it is first shown (a table shown alone costs nothing more), goes on
    /// `layer` under its `title` at height `titleY`, where the headings stand. The chart shows
    /// when it did before the layer was made again.
    void create(eng::Node* layer, std::initializer_list<eng::Node*> tableNodes, const std::string& title, float titleY,
                std::function<eng::Node*()> makeChart);
    /// Shows the chart (true) or the table (false).
    void show(bool chart);
    bool chartShown() const { return mChartShown; }

   private:
    std::vector<eng::Node*> mTableNodes;
    eng::Node* mLayer = nullptr;
    std::string mTitle;
    float mTitleY = 0.0f;
    std::function<eng::Node*()> mMakeChart;
    eng::Node* mChart = nullptr;  ///< made at its first showing on this layer
    eng::MenuItemImage* mToChart = nullptr;
    eng::MenuItemImage* mToTable = nullptr;
    bool mChartShown = false;
  };

  static void addBackAndContinue(eng::Node* layer, eng::MenuItemImage::Callback back,
                                 eng::MenuItemImage::Callback next, Img::Row nextPicture = Img::BtContinue,
                                 Img::Row nextSelected = Img::BtContinueSelect);
};
