/*
 * Turns the stored steps of the user's path into a line chart with one place per match. create()
 * reads the path once and hands the same list to the helpers, so index i means the same match in
 * the bands, both goal lines, the score notes and the flags. Bands, lines and notes are added
 * before build(); the flags follow it, placed by coordinates read back from the chart. An empty
 * path ends early with a centred text instead of a chart.
 */
#include "competition/championship/ChampionshipPath.h"

#include <algorithm>
#include <string>
#include <vector>

#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "engine/Label.h"
#include "engine/LineChart.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"
#include "stats/StatsLook.h"
#include "stats/StatsWords.h"

namespace {

constexpr float kFlagScale = 0.16f;
constexpr float kFlagBelow = 18.0f;   // from the bottom of the plot to the flags' middle
constexpr int kMostGoals = 4;         // the most a side scores: 4 in a level second leg

std::string stageCaption(int stage) {
  const StatsWords& w = StatsWords::current();
  switch (stage) {
    case ChampionshipRules::kGroupStage: return w.groups;
    case ChampionshipRules::kSixteen: return "1/16";
    case ChampionshipRules::kEight: return "1/8";
    case ChampionshipRules::kFour: return "1/4";
    // Stage 5 lands here, and so would a step with a stage outside 1..5.
    default: return w.final;
  }
}

/// A band for each run of steps of one stage.
void addStages(eng::LineChart* chart, const std::vector<ChampionshipStore::PathStep>& path) {
  size_t first = 0;
  // i runs one past the last step so that the last run is closed too. Stages 1, 1, 1, 2, 2 give
  // band 0..2 at i = 3 and band 3..4 at i = 5. The size test below comes first and keeps path[i]
  // inside the list.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i].stage == path[first].stage) continue;
    chart->addBand(static_cast<int>(first), static_cast<int>(i - 1), stageCaption(path[first].stage));
    first = i;
  }
}

void addScores(eng::LineChart* chart, const std::vector<ChampionshipStore::PathStep>& path) {
  const StatsWords& w = StatsWords::current();
  for (size_t i = 0; i < path.size(); ++i) {
    const ChampionshipStore::PathStep& s = path[i];
    // The note sits at the higher of the two lines: 1 : 3 is placed at 3. A match still given up
    // is stored as 0 - 4, so its word stands at 4.
    const float top = static_cast<float>(std::max(s.userGoals, s.opponentGoals));
    const std::string text = s.played ? std::to_string(s.userGoals) + " : " + std::to_string(s.opponentGoals) : w.givenUp;
    chart->addNote(static_cast<int>(i), top, text, s.played && s.userGoals > s.opponentGoals ? StatsLook::kWon : StatsLook::kLost);
  }
}

void addFlags(eng::LineChart* chart, const std::vector<ChampionshipStore::PathStep>& path) {
  const float y = chart->plotArea().getMinY() - kFlagBelow;
  for (size_t i = 0; i < path.size(); ++i) {
    eng::Sprite* flag = eng::Sprite::create(Res::getImgAvatarCham(path[i].opponentId));
    flag->setScale(kFlagScale);
    // The chart gives the x of the match's place, so each flag stays under its own score, while y
    // is shared and puts the flags in one row.
    flag->setPosition(eng::Vec2(chart->pointOf(static_cast<int>(i), 0).x, y));
    Util::reScaleSprite(flag);
    chart->addChild(flag, 3);
  }
}

}  // namespace

eng::Node* ChampionshipPath::create(const eng::Size& size, const eng::Vec2& at) {
  const StatsWords& w = StatsWords::current();
  const std::vector<ChampionshipStore::PathStep> path = ChampionshipStore::readPath();
  eng::Node* node = eng::Node::create();
  if (path.empty()) {
    StatsLook::addText(node, w.noPath, eng::Vec2(at.x + size.width / 2, at.y + size.height / 2), StatsLook::kHeadingSize,
                       false, eng::Vec2(0.5f, 0.5f), StatsLook::kWhite, size.width);
    return node;
  }
  eng::LineChart* chart = eng::LineChart::create(size, StatsLook::kFont, StatsLook::kSmallSize);
  chart->setPosition(at);
  // The axis ends at 5, one above the highest score, which leaves room over a 4 for its note.
  chart->setValueAxis(0, kMostGoals + 1, 1);
  chart->setPlaces(static_cast<int>(path.size()));
  std::vector<float> mine, theirs;
  for (const ChampionshipStore::PathStep& s : path) {
    mine.push_back(static_cast<float>(s.userGoals));
    theirs.push_back(static_cast<float>(s.opponentGoals));
  }
  addStages(chart, path);
  chart->addLine(w.you, mine, StatsLook::kSide1, 4.5f);
  chart->addLine(w.opponents, theirs, StatsLook::kSide2, 3.0f);
  addScores(chart, path);
  chart->build();
  addFlags(chart, path);
  for (eng::Label* label : chart->labels()) Util::reScaleSprite(label);
  node->addChild(chart);
  return node;
}
