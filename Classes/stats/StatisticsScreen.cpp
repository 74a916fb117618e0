/*
 * Shows the career as a page of figures, a table of modes and a chart of the win rate.
 * onCreateLayer reads the rows once and boils them down to mSummary, from which the helpers draw;
 * with no matches it shows a single message and leaves out the export button. The buttons and the
 * back key work only while mReady is set, which onLayerCreated does and leaving the screen undoes.
 * An export goes back to CareerStore for its rows instead of using the summary.
 */
#include "stats/StatisticsScreen.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/LineChart.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Toast.h"
#include "framework/Util.h"
#include "resources/Res.h"
#include "stats/StatsLook.h"
#include "stats/StatsWords.h"

namespace {

constexpr float kToastTime = 4.0f;  // s: long enough to read a path
// The summary on the left, the modes on the right, the chart below both.
constexpr float kSummaryLeft = 150.0f, kSummaryRight = 560.0f;
// The name column is given by its left edge and the three number columns by their right edges, so
// the digits line up whatever their length.
constexpr float kModesLeft = 630.0f, kModesMatches = 890.0f, kModesWins = 970.0f, kModesRate = 1060.0f;
// The column heads stand at 582 - 26 = 556 and the ninth mode at 556 - 9 * 26 = 322, just above
// the chart, whose top is at 92 + 214 = 306.
constexpr float kTopLine = 582.0f, kLineGap = 36.0f, kModeGap = 26.0f;
constexpr int kMostModes = 9;  // rows of modes the room holds above the chart (every level of the quick match, the competitions, two players)
const eng::Vec2 kChartAt(130.0f, 92.0f);
const eng::Size kChartSize(950.0f, 214.0f);
constexpr float kFormationScale = 0.2f;

std::string percent(float share) {
  char text[16];
  // The half added before the cast rounds to the nearest whole percent: 2 wins in 3 matches show
  // as 67.
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(share * 100.0f + 0.5f));
  return text;
}

// `format` has to take exactly one int. A text longer than 159 characters is cut to fit.
std::string formatted(const char* format, int value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string modeName(const CareerSummary::Mode& mode) {
  const StatsWords& w = StatsWords::current();
  // Returns before the level is looked up, since the second player is a person and has no computer
  // level to name.
  if (mode.kind == "two-player") return w.twoPlayers;
  const std::string level = StatsWords::levelName(mode.level);
  if (mode.kind == "computer") return std::string(w.quickMatch) + " - " + level;
  if (mode.kind == "league") return std::string(w.league) + " - " + level;
  return std::string(w.championship) + " - " + level;
}

/// A line of the summary: its name on the left, its value on the right.
void summaryLine(BaseLayer* layer, float y, const std::string& name, const std::string& value) {
  StatsLook::addText(layer, name, eng::Vec2(kSummaryLeft, y), StatsLook::kTextSize, false, eng::Vec2(0, 0.5f),
                     StatsLook::kWhite, 250.0f);
  // An empty value draws the name alone, for the lines whose value is a picture added by the
  // caller.
  if (!value.empty()) {
    StatsLook::addText(layer, value, eng::Vec2(kSummaryRight, y), StatsLook::kTextSize, true, eng::Vec2(1, 0.5f),
                       StatsLook::kSide1, 150.0f);
  }
}

}  // namespace

StatisticsScreen* StatisticsScreen::create() {
  auto* screen = new (std::nothrow) StatisticsScreen();
  if (!screen) return nullptr;
  screen->autorelease();
  return screen;
}

StatisticsScreen::~StatisticsScreen() = default;

BaseLayer* StatisticsScreen::onCreateLayer() {
  // The rows are needed just for the summary and go when this method ends. mSummary and mReadOnly
  // are set before anything is drawn, because the layout below and the helpers depend on them.
  const std::vector<CareerMatch> career = CareerStore::readAll();
  mSummary = CareerSummary::of(career);
  mReadOnly = !CareerStore::writable();
  BaseLayer* layer = BaseScreen::onCreateLayer();
  auto* background = eng::Sprite::create(Res::getImg(Img::BgGame));
  background->setPosition(eng::Vec2(600, 360));
  layer->addChild(background);
  auto* panel = eng::Sprite::create(Res::getImg(Img::PremierBg));
  panel->setPosition(eng::Vec2(600, 360));
  panel->setOpacity(240);
  layer->addChild(panel);
  const StatsWords& w = StatsWords::current();
  StatsLook::addText(layer, w.title, eng::Vec2(600, 640), StatsLook::kTitleSize, true);
  // The note on a table that is only read is left out of an empty career, where the message alone
  // fills the page.
  if (mReadOnly && mSummary.matches > 0) {
    StatsLook::addText(layer, w.readOnly, eng::Vec2(600, 610), StatsLook::kSmallSize, false);
  }
  if (mSummary.matches == 0) {
    StatsLook::addText(layer, w.noMatches, eng::Vec2(600, 360), StatsLook::kHeadingSize, false, eng::Vec2(0.5f, 0.5f),
                       StatsLook::kWhite, 860.0f);
  } else {
    addSummary(layer);
    addModes(layer);
    addChart(layer);
  }
  addButtons(layer);
  return layer;
}

void StatisticsScreen::addSummary(BaseLayer* layer) {
  const StatsWords& w = StatsWords::current();
  const CareerSummary& s = mSummary;
  // Each later line lowers `y` as it is drawn, so the value left after a call is still that line's
  // height, and the avatar and the diagram can use it.
  float y = kTopLine;
  summaryLine(layer, y, w.matches, std::to_string(s.matches));
  summaryLine(layer, y -= kLineGap, w.wins, std::to_string(s.wins));
  summaryLine(layer, y -= kLineGap, w.winRate, percent(s.winRate()));
  summaryLine(layer, y -= kLineGap, w.goalsForAgainst,
              std::to_string(s.goalsFor) + " : " + std::to_string(s.goalsAgainst));
  summaryLine(layer, y -= kLineGap, w.longestStreak, std::to_string(s.longestStreak));
  summaryLine(layer, y -= kLineGap, w.favouriteSide, "");
  if (!s.favouriteSide.empty()) {
    StatsLook::addSide(layer, s.favouriteSide, Res::teamName(s.favouriteSide), eng::Vec2(kSummaryRight, y), true,
                       StatsLook::kSide1);
  }
  // The further 8 units make room for the diagram, which puts this line at 402 - 44 = 358. With no
  // formation known, a dash takes the diagram's place.
  summaryLine(layer, y -= kLineGap + 8, w.favouriteFormation, s.favouriteFormation >= 0 ? "" : "-");
  if (s.favouriteFormation >= 0) {
    auto* diagram = eng::Sprite::create(Res::getImgDiagrams(s.favouriteFormation));
    diagram->setScale(kFormationScale);
    // The sprite is placed by its middle, and getContentSize does not include the scale. Moving it
    // left by half its scaled width brings its right edge in line with the values above: a picture
    // 300 wide would stand at 560 - 30 = 530.
    diagram->setPosition(eng::Vec2(kSummaryRight - diagram->getContentSize().width * kFormationScale / 2, y));
    Util::reScaleSprite(diagram);
    layer->addChild(diagram, 2);
  }
}

void StatisticsScreen::addModes(BaseLayer* layer) {
  const StatsWords& w = StatsWords::current();
  float y = kTopLine;
  StatsLook::addText(layer, w.byMode, eng::Vec2(kModesLeft, y), StatsLook::kTextSize, true, eng::Vec2(0, 0.5f),
                     StatsLook::kWhite, kModesRate - kModesLeft);
  y -= kModeGap;
  StatsLook::addText(layer, w.matches, eng::Vec2(kModesMatches, y), StatsLook::kSmallSize, false, eng::Vec2(1, 0.5f),
                     StatsLook::kMean, 90.0f);
  StatsLook::addText(layer, w.wins, eng::Vec2(kModesWins, y), StatsLook::kSmallSize, false, eng::Vec2(1, 0.5f),
                     StatsLook::kMean, 70.0f);
  StatsLook::addText(layer, "%", eng::Vec2(kModesRate, y), StatsLook::kSmallSize, false, eng::Vec2(1, 0.5f),
                     StatsLook::kMean);
  int shown = 0;
  for (const CareerSummary::Mode& mode : mSummary.modes) {
    // Rows past the ninth would run into the chart. The list is sorted with two players last, so
    // the cut takes from that end.
    if (++shown > kMostModes) break;
    y -= kModeGap;
    StatsLook::addText(layer, modeName(mode), eng::Vec2(kModesLeft, y), StatsLook::kSmallSize, false,
                       eng::Vec2(0, 0.5f), StatsLook::kWhite, 220.0f);
    StatsLook::addText(layer, std::to_string(mode.matches), eng::Vec2(kModesMatches, y), StatsLook::kSmallSize, false,
                       eng::Vec2(1, 0.5f));
    StatsLook::addText(layer, std::to_string(mode.wins), eng::Vec2(kModesWins, y), StatsLook::kSmallSize, false,
                       eng::Vec2(1, 0.5f));
    StatsLook::addText(layer, percent(mode.rate()), eng::Vec2(kModesRate, y), StatsLook::kSmallSize, true,
                       eng::Vec2(1, 0.5f), StatsLook::kSide1);
  }
}

void StatisticsScreen::addChart(BaseLayer* layer) {
  const StatsWords& w = StatsWords::current();
  // At most kRecent, as the summary keeps no more matches than that.
  const int count = static_cast<int>(mSummary.recentRate.size());
  eng::LineChart* chart = eng::LineChart::create(kChartSize, StatsLook::kFont, StatsLook::kSmallSize);
  chart->setPosition(kChartAt);
  // The axis is in percent, so the rates of 0..1 are multiplied by 100 below.
  chart->setValueAxis(0, 100, 25, [](float v) { return std::to_string(static_cast<int>(v)) + " %"; });
  // Always room for the last 50: a short career fills it from the left, its bars as narrow as a
  // long one's, and the numbers beyond it show how far the chart goes.
  const int room = std::max(count, CareerSummary::kRecent);
  std::vector<std::string> places(static_cast<size_t>(room));
  // With 73 matches and 50 on the chart, the first is number 24, and the places 6, 16, 26, 36 and
  // 46 read 30 to 70. With 7 matches it is number 1, and the places read 10 to 50.
  const int first = mSummary.matches - count + 1;  // the career's number of the chart's first match
  for (int i = 0; i < room; ++i) {
    // Places between the tens keep an empty text, which leaves the axis readable with 50 of them.
    if ((first + i) % 10 == 0) places[static_cast<size_t>(i)] = std::to_string(first + i);
  }
  chart->setPlaces(room, places);
  std::vector<float> rate, won, lost;
  for (int i = 0; i < count; ++i) {
    rate.push_back(mSummary.recentRate[static_cast<size_t>(i)] * 100.0f);
    // A low bar for each match under the line: green won, red lost.
    won.push_back(mSummary.recentWins[static_cast<size_t>(i)] ? 8.0f : 0.0f);
    // Both lists get a value for each match, a zero where the other has its bar, so that a
    // position means the same match in both and in the line.
    lost.push_back(mSummary.recentWins[static_cast<size_t>(i)] ? 0.0f : 8.0f);
  }
  chart->addBars(Res::getString(Text::Win), won, StatsLook::kWon);
  chart->addBars(Res::getString(Text::Lost), lost, StatsLook::kLost);
  // A single match has a text of its own, without a number, so it does not go through the format.
  chart->addLine(count == 1 ? std::string(w.lastMatch) : formatted(w.lastMatches, count), rate, StatsLook::kSide1, 4.0f);
  // Built once the axis, the places and all the series are in; the labels are rescaled after that.
  chart->build();
  for (eng::Label* label : chart->labels()) Util::reScaleSprite(label);
  layer->addChild(chart, 2);
}

void StatisticsScreen::addButtons(BaseLayer* layer) {
  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(back->getContentSize().width, 670);
  Util::reScaleSprite(back);
  eng::Menu* menu = eng::Menu::create({back});
  // The export is offered only when there are rows to write. This reads mSummary, so the buttons
  // come after the summary in onCreateLayer.
  if (mSummary.matches > 0) {
    auto* exporting = eng::MenuItemImage::create(StatsLook::kExportPicture, StatsLook::kExportPressedPicture,
                                                 [this](eng::Node*) { btExportClick(); });
    exporting->setPosition(970, 640);
    Util::reScaleSprite(exporting);
    menu->addItem(exporting);
  }
  // With the menu at the origin, the positions of its items are those of the layer.
  menu->setPosition(0, 0);
  layer->addChild(menu, 3);
}

void StatisticsScreen::onLayerCreated() {
  enableControl();
  app::Application::getInstance()->startMenuMusic();
  // Set last, so that taps and the back key do nothing until the layer is in place.
  mReady = true;
}

void StatisticsScreen::btBackClick() {
  if (!mReady) return;
  // Cleared before leaving, so that a second tap or the back key cannot call finish again.
  mReady = false;
  disableControl();
  Util::playTouchSound();
  finish();
}

void StatisticsScreen::btExportClick() {
  // mReady stays set here, because the screen remains open and the player may export again.
  if (!mReady) return;
  Util::playTouchSound();
  std::string error;
  const std::string path = CareerStore::exportCsv(eng::Files::writableFolder(), error);
  const StatsWords& w = StatsWords::current();
  char text[4200];
  // The words are a format that takes the path as its one string. An empty path means the export
  // failed, and then this text is dropped for the other message.
  std::snprintf(text, sizeof text, w.exported, path.c_str());
  Toast::show(app::Application::getInstance(), path.empty() ? std::string(w.notExported) : std::string(text),
              kToastTime);
}

void StatisticsScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (!mReady || key != eng::KeyCode::Back) return;
  // While a dialog is open the key does not close the screen beneath it.
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  mReady = false;
  finish();
}
