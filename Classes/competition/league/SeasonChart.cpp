/*
 * Turns the stored points of each matchday into three lines, the user's, the leader's and the
 * mean, and draws them over the full season. linesOf does the arithmetic without touching the
 * store; create reads the store, scales the axis and builds the chart.
 */
#include "competition/league/SeasonChart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "competition/league/LeagueRules.h"
#include "engine/Label.h"
#include "engine/LineChart.h"
#include "framework/Util.h"
#include "stats/StatsLook.h"
#include "stats/StatsWords.h"

namespace {

constexpr int kLabelEvery = 5;  // matchdays between two labels along the bottom

/// The value axis for the leader's points: a grid of 5, 10 or 20 points as the season goes on
/// (four to six lines), its top over the most points, never under 10.
void setAxis(eng::LineChart* chart, const std::vector<float>& leader) {
  float most = 0.0f;
  for (float v : leader) {
    // A day without stored points is NaN and must not reach the maximum.
    if (std::isfinite(v)) most = std::max(most, v);
  }
  const float step = most < 25.0f ? 5.0f : most < 55.0f ? 10.0f : 20.0f;
  // The added point keeps the line off the top edge: 24 gives step 5 and top 25, 25 gives step 10
  // and top 30, and 60 gives step 20 and top 80. With no points yet the top is 10.
  chart->setValueAxis(0, std::max(10.0f, std::ceil((most + 1.0f) / step) * step), step);
}

}  // namespace

SeasonChart::Lines SeasonChart::linesOf(const SeasonStore::League& league, const std::vector<std::vector<int>>& points) {
  Lines lines;
  const float none = std::numeric_limits<float>::quiet_NaN();
  const int user = LeagueRules::indexOfId(league.clubs, league.myId);
  for (const std::vector<int>& day : points) {
    // The gap is pushed to all three lines, so that index n - 1 still means matchday n in each.
    if (day.size() != league.clubs.size() || user < 0) {
      lines.user.push_back(none);
      lines.leader.push_back(none);
      lines.mean.push_back(none);
      continue;
    }
    int sum = 0, most = 0;
    for (int p : day) {
      sum += p;
      most = std::max(most, p);
    }
    lines.user.push_back(static_cast<float>(day[static_cast<size_t>(user)]));
    lines.leader.push_back(static_cast<float>(most));
    lines.mean.push_back(static_cast<float>(sum) / static_cast<float>(day.size()));
  }
  return lines;
}

eng::Node* SeasonChart::create(const eng::Size& size, const eng::Vec2& at) {
  const SeasonStore::League league = SeasonStore::readLeague();
  const Lines lines = linesOf(league, SeasonStore::readLeaguePoints(league.countMatch));
  const StatsWords& w = StatsWords::current();
  eng::LineChart* chart = eng::LineChart::create(size, StatsLook::kFont, StatsLook::kSmallSize);
  chart->setPosition(at);
  setAxis(chart, lines.leader);
  std::vector<std::string> places(LeagueRules::kMatches);
  for (int day = 1; day <= LeagueRules::kMatches; ++day) {
    // Labels fall on 1, 5, 10 and so on to 35; the other places keep empty texts.
    if (day == 1 || day % kLabelEvery == 0) places[static_cast<size_t>(day - 1)] = std::to_string(day);
  }
  chart->setPlaces(LeagueRules::kMatches, places);
  chart->addLine(w.mean, lines.mean, StatsLook::kMean, 3.0f);
  chart->addLine(w.leader, lines.leader, StatsLook::kLeader, 3.5f);
  chart->addLine(w.you, lines.user, StatsLook::kSide1, 4.5f);
  chart->build();
  for (eng::Label* label : chart->labels()) Util::reScaleSprite(label);
  return chart;
}
