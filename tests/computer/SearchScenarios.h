// Positions the computer's search is checked and timed on, shared by tests/computer and the
// benchmarks: the kick-off, a midfield scramble, the ball near each goal, seeded random
// positions, and the positions the computer searched from in played matches (a data file).
// Canvas units; discs 0..4 are side 1's, 5..9 the computer's.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ShapeCache.h"
#include "match/ComputerSearch.h"
#include "menus/BaseFormationScreen.h"

namespace scenarios {

struct Scenario {
  const char* name;
  ComputerSearch::Pitch pitch;
};

inline ComputerSearch::Pitch makePitch(const std::vector<b2Vec2>& discs, b2Vec2 ball) {
  ComputerSearch::Pitch pitch;
  for (size_t i = 0; i < 10 && i < discs.size(); ++i) pitch.discs[i] = discs[i];
  pitch.ball = ball;
  return pitch;
}

/// Formation 0 of both sides, ball on the spot.
inline ComputerSearch::Pitch kickOff() {
  std::vector<b2Vec2> discs;
  for (int side = 1; side <= 2; ++side) {
    for (const eng::Vec2& p : BaseFormationScreen::lineUpOf(side, 0)) discs.emplace_back(p.x, p.y);
  }
  return makePitch(discs, {600, 320});
}

/// Discs of both sides mixed around the centre circle, ball among them.
inline ComputerSearch::Pitch midfield() {
  return makePitch({{180, 330}, {420, 470}, {380, 200}, {560, 400}, {540, 230},
                    {1000, 300}, {700, 500}, {680, 160}, {660, 350}, {760, 280}},
                   {600, 320});
}

/// The ball in front of side 1's goal with the keeper off his line: the computer can score.
inline ComputerSearch::Pitch ballNearLeftGoal() {
  return makePitch({{200, 520}, {300, 560}, {320, 120}, {480, 450}, {470, 200},
                    {1000, 320}, {420, 330}, {520, 300}, {800, 450}, {760, 200}},
                   {260, 330});
}

/// The ball in front of the computer's own goal, side 1's forwards around it.
inline ComputerSearch::Pitch ballNearRightGoal() {
  return makePitch({{170, 320}, {600, 460}, {620, 180}, {880, 420}, {900, 230},
                    {1030, 320}, {980, 470}, {990, 170}, {760, 380}, {780, 260}},
                   {940, 330});
}

inline std::vector<Scenario> typical() {
  return {{"kick-off", kickOff()},
          {"midfield", midfield()},
          {"ball near side 1's goal", ballNearLeftGoal()},
          {"ball near the computer's goal", ballNearRightGoal()}};
}

/// A random position: discs and ball inside the boards, no two bodies overlapping.
inline ComputerSearch::Pitch randomPitch(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> discX(180.0f, 1020.0f), discY(80.0f, 560.0f);
  std::uniform_real_distribution<float> ballX(160.0f, 1040.0f), ballY(60.0f, 580.0f);
  ComputerSearch::Pitch pitch;
  auto clear = [&pitch](b2Vec2 p, int placed, float fromDiscs) {
    for (int j = 0; j < placed; ++j) {
      if ((pitch.discs[j] - p).Length() < fromDiscs) return false;
    }
    return true;
  };
  for (int i = 0; i < 10; ++i) {
    b2Vec2 p;
    do {
      p = b2Vec2(std::round(discX(rng)), std::round(discY(rng)));
    } while (!clear(p, i, 80.0f));
    pitch.discs[i] = p;
  }
  b2Vec2 ball;
  do {
    ball = b2Vec2(std::round(ballX(rng)), std::round(ballY(rng)));
  } while (!clear(ball, 10, 60.0f));
  pitch.ball = ball;
  return pitch;
}

/// Positions from a file of lines of 22 numbers: discs 0..9 (x y each) then the ball (x y);
/// '#' starts a comment. Empty if the file cannot be read; a short line is left out.
inline std::vector<ComputerSearch::Pitch> readPositions(const std::string& path) {
  std::vector<ComputerSearch::Pitch> pitches;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    float v[22];
    int n = 0;
    while (n < 22 && fields >> v[n]) ++n;
    if (n < 22) continue;
    ComputerSearch::Pitch pitch;
    for (int i = 0; i < 10; ++i) pitch.discs[i] = b2Vec2(v[2 * i], v[2 * i + 1]);
    pitch.ball = b2Vec2(v[20], v[21]);
    pitches.push_back(pitch);
  }
  return pitches;
}

/// One line of such a file, every float written so that it reads back to the same bits.
inline std::string positionLine(const ComputerSearch::Pitch& pitch) {
  std::string line;
  char number[32];
  auto add = [&](float f) {
    std::snprintf(number, sizeof number, "%s%.9g", line.empty() ? "" : " ", static_cast<double>(f));
    line += number;
  };
  for (const b2Vec2& d : pitch.discs) {
    add(d.x);
    add(d.y);
  }
  add(pitch.ball.x);
  add(pitch.ball.y);
  return line;
}

#ifdef BRIMZEL_SOURCE_DIR
/// Where the positions from played matches are kept (bench_strength_ladder --record writes it).
inline std::string playedPositionsFile() { return std::string(BRIMZEL_SOURCE_DIR) + "/tests/computer/search_positions.txt"; }
#endif

/// The match's shape file, read once (the generated asset of this build).
inline const eng::ShapeCache& shapes() {
  static const eng::ShapeCache* cache = []() {
    auto* loaded = new eng::ShapeCache(32.0f);
    const std::string path = std::string(BRIMZEL_ASSETS_DIR) + "/brimzel_list_body.plist";
    if (!loaded->addShapesWithFile(path)) std::fprintf(stderr, "cannot read the shape file %s\n", path.c_str());
    return loaded;
  }();
  return *cache;
}

/// The match's tick: every other frame at 60 frames a second.
constexpr float kSearchDt = 1.0f / 30.0f;  // s

/// A search that runs its trials one after another in the trial world handed to it (or on
/// replicas without one), with no helper threads: the reference a spread search must equal.
inline ComputerSearch sequentialSearch() {
  ComputerSearch search(&shapes());
  search.setThreads(0);
  return search;
}

inline std::string describe(const ComputerSearch::Result& r) {
  char text[256];
  std::snprintf(text, sizeof text,
                "score %d (%g, %g) near %d (%g, %g) middle %d (%g, %g) far %d (%g, %g) own %d, %d trials",
                r.indexScore, r.forceScore.x, r.forceScore.y, r.indexNear, r.forceNear.x, r.forceNear.y,
                r.indexMiddle, r.forceMiddle.x, r.forceMiddle.y, r.indexFar, r.forceFar.x, r.forceFar.y,
                r.indexOwnGoal, r.trials);
  return text;
}

inline bool sameChoice(const ComputerSearch::Result& a, const ComputerSearch::Result& b) {
  auto same = [](b2Vec2 u, b2Vec2 v) { return u.x == v.x && u.y == v.y; };
  return a.indexScore == b.indexScore && a.indexNear == b.indexNear && a.indexMiddle == b.indexMiddle &&
         a.indexFar == b.indexFar && a.indexOwnGoal == b.indexOwnGoal && same(a.forceScore, b.forceScore) &&
         same(a.forceNear, b.forceNear) && same(a.forceMiddle, b.forceMiddle) && same(a.forceFar, b.forceFar) &&
         a.trials == b.trials;
}

}  // namespace scenarios
