/*
 * Builds the parts shared by the competition table screens and adds them to the layer the caller
 * passes in. The plain helpers keep no state: each one makes its nodes, places them in canvas
 * coordinates and, where the caller may need it later, returns the node. ChartSwitch does keep
 * state. It remembers the table's nodes and swaps their visibility with a chart that is made on
 * demand, so the table and its headings must exist before its create is called.
 */
#include "competition/CompetitionTable.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "framework/Util.h"
#include "stats/StatsLook.h"

#include <utility>

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
// One x for each heading, in the order of the texts; the loop in addStandingsHeadings runs to 6
// and must match this length.
constexpr float kHeadingX[] = {210.0f, 320.0f, 610.0f, 750.0f, 885.0f, 1020.0f};
// The chart's switch: at the bottom left of the panel, on the line of Continue.
const eng::Vec2 kChartSwitchAt(240.0f, 75.0f);

eng::Sprite* addPicture(eng::Node* layer, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite);
  return sprite;
}

}  // namespace

eng::Sprite* CompetitionTable::addPanel(eng::Node* layer, Img::Row logo, unsigned char opacity) {
  eng::Sprite* panel = addPicture(layer, Img::PremierBg, eng::Vec2(600, 360));
  panel->setOpacity(opacity);
  eng::Sprite* top = addPicture(layer, logo, eng::Vec2(600, 0));
  // The panel's centre is at y 360, so half its height above that is its top edge. A panel 600
  // high and a logo 100 high give 300 + 360 - 100 + 5 = 565.
  top->setPositionY(panel->getContentSize().height / 2 + 360 - top->getContentSize().height + 5);
  return top;
}

eng::Node* CompetitionTable::addStandingsHeadings(eng::Node* layer, float y) {
  eng::Node* headings = eng::Node::create();
  for (int i = 0; i < 6; ++i) {
    // The headings are read as six consecutive texts starting at Text::Pos, so those entries must
    // stay together and in column order.
    auto* heading = eng::Label::createWithTTF(Res::getString(Text::Pos + i), kBoldFont, 30);
    heading->setPosition(kHeadingX[i], y);
    headings->addChild(heading);
  }
  layer->addChild(headings);
  return headings;
}

void CompetitionTable::ChartSwitch::create(eng::Node* layer, std::initializer_list<eng::Node*> tableNodes,
                                           const std::string& title, float titleY,
                                           std::function<eng::Node*()> makeChart) {
  // Copied into a vector, because the initializer list's own array does not outlive the call.
  mTableNodes = tableNodes;
  mLayer = layer;
  mTitle = title;
  mTitleY = titleY;
  mMakeChart = std::move(makeChart);
  // An earlier chart belonged to the earlier layer; clearing the pointer makes show build a new
  // one on this layer.
  mChart = nullptr;
  // Both button callbacks capture this, so the ChartSwitch must live as long as its buttons can be
  // tapped.
  mToChart = eng::MenuItemImage::create(StatsLook::kChartPicture, StatsLook::kChartPressedPicture, [this](eng::Node*) {
    Util::playTouchSound();
    show(true);
  });
  mToTable = eng::MenuItemImage::create(StatsLook::kTablePicture, StatsLook::kTablePressedPicture, [this](eng::Node*) {
    Util::playTouchSound();
    show(false);
  });
  for (eng::MenuItemImage* button : {mToChart, mToTable}) {
    button->setPosition(kChartSwitchAt);
    Util::reScaleSprite(button);
  }
  eng::Menu* menu = eng::Menu::create({mToChart, mToTable});
  menu->setPosition(0, 0);
  layer->addChild(menu, 3);
  // mChartShown is not reset above, so a layer made again opens on the same view. This comes last
  // because show also sets which of the two buttons is visible.
  show(mChartShown);
}

// Called before create, this only remembers the choice: there are no nodes, layer or buttons yet,
// and the checks below skip them. create then applies it.
void CompetitionTable::ChartSwitch::show(bool chart) {
  mChartShown = chart;
  if (chart && !mChart && mLayer && mMakeChart) {
    mChart = eng::Node::create();
    StatsLook::addText(mChart, mTitle, eng::Vec2(600, mTitleY), StatsLook::kHeadingSize, true);
    mChart->addChild(mMakeChart());
    // Order 2 puts the chart below the buttons' menu, which is at 3.
    mLayer->addChild(mChart, 2);
  }
  for (eng::Node* node : mTableNodes) {
    if (node) node->setVisible(!chart);
  }
  if (mChart) mChart->setVisible(chart);
  if (mToChart) {
    // The two buttons stand on the same spot, so the one out of use is disabled as well as hidden
    // and only the other can take the tap.
    mToChart->setVisible(!chart);
    mToChart->setEnabled(!chart);
  }
  if (mToTable) {
    mToTable->setVisible(chart);
    mToTable->setEnabled(chart);
  }
}

eng::TableView* CompetitionTable::addTable(eng::Node* layer, eng::TableViewDataSource* source,
                                           eng::TableViewDelegate* delegate, const eng::Size& size,
                                           const eng::Vec2& at) {
  eng::TableView* table = eng::TableView::create(source, size);
  table->setAnchorPoint(eng::Vec2(0, 0));
  table->setPosition(at);
  table->setDirection(eng::ScrollView::Direction::Vertical);
  table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
  table->setDelegate(delegate);
  layer->addChild(table);
  // Loaded only after the size, fill order and delegate are set; the source must be able to supply
  // its rows by now.
  table->reloadData();
  return table;
}

void CompetitionTable::addBackAndContinue(eng::Node* layer, eng::MenuItemImage::Callback back,
                                          eng::MenuItemImage::Callback next, Img::Row nextPicture,
                                          Img::Row nextSelected) {
  auto* backButton = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick), std::move(back));
  // The button's own width serves as its x, so a picture 100 wide is placed at x 100 and a wider
  // one moves further in.
  backButton->setPosition(backButton->getContentSize().width, 670);
  auto* nextButton =
      eng::MenuItemImage::create(Res::getImg(nextPicture), Res::getImg(nextSelected), std::move(next));
  nextButton->setPosition(960, 75);
  nextButton->setDefaultFocus(true);
  Util::reScaleSprite(backButton);
  Util::reScaleSprite(nextButton);
  eng::Menu* menu = eng::Menu::create({backButton, nextButton});
  // With the menu at the origin, the buttons' positions are canvas positions.
  menu->setPosition(0, 0);
  layer->addChild(menu);
}
