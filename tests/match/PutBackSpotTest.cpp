// Where strays go back on the pitch: a disc from behind a goal line keeps its drawn height when
// nothing stands there, else the nearest free one; a ball outside the boards goes just inside
// the board it went through (a unit clear of it), clear of the discs.
#include "match/PutBackSpot.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/MatchPitch.h"

namespace {

// Circles count as free when they at most touch: centres 72 apart for two discs, 54 for a disc and
// the ball. The expected heights below follow from these two sums.
constexpr float kDisc = 36.0f;  // canvas radius of a disc
constexpr float kBall = 18.0f;

PutBackSpot::Circle disc(float x, float y) { return {b2Vec2(x, y), kDisc}; }
PutBackSpot::Circle ball(float x, float y) { return {b2Vec2(x, y), kBall}; }

/// A column of discs at x, touching one another, covering every height of the put-back range.
std::vector<PutBackSpot::Circle> wall(float x) {
  // Centres at 164, 236 and so on to 524, so a height from 200 to 499 is never more than 36 from
  // one of them, where a free spot needs 72.
  std::vector<PutBackSpot::Circle> discs;
  for (float y = 164; y <= 536; y += 72) discs.push_back(disc(x, y));
  return discs;
}

// One put-back of a disc: `others` are the circles already standing, `x` the column tried first
// and `drawn` the random height, 200 to 499 in the match.
struct DiscCase {
  const char* name;
  std::vector<PutBackSpot::Circle> others;
  float x;
  long drawn;
  b2Vec2 expected;
};

TEST(PutBackSpot, ADiscKeepsAFreeDrawnHeightElseTakesTheNearestFreeOne) {
  std::vector<PutBackSpot::Circle> twoWalls = wall(900);
  for (const PutBackSpot::Circle& c : wall(828)) twoWalls.push_back(c);
  // The bound is inclusive: the starting column at 270 must be filled as well as the kDiscColumns
  // steps of 72 beyond it, or a free column would be left.
  std::vector<PutBackSpot::Circle> everyColumn;
  for (int column = 0; column <= PutBackSpot::kDiscColumns; ++column) {
    for (const PutBackSpot::Circle& c : wall(270.0f + 72.0f * static_cast<float>(column))) everyColumn.push_back(c);
  }
  // With a disc at 380 and 350 drawn, the free heights nearest are 308 and 452; 308 is only 42
  // away and wins. At 499 the upward choice, 571, leaves the range, so 427 is left.
  const DiscCase cases[] = {
      {"nothing near", {}, 900, 350, {900, 350}},
      {"touching is free", {disc(900, 422)}, 900, 350, {900, 350}},
      {"the ball touching", {ball(954, 350)}, 900, 350, {900, 350}},
      {"a disc just above: down to touch it", {disc(900, 380)}, 900, 350, {900, 308}},
      {"a disc just below: up", {disc(900, 320)}, 900, 350, {900, 392}},
      {"straight on it: the higher of two as near", {disc(270, 350)}, 270, 350, {270, 422}},
      {"at the top of the range, blocked: only downwards", {disc(900, 499)}, 900, 499, {900, 427}},
      {"at the bottom, blocked: only upwards", {disc(270, 200)}, 270, 200, {270, 272}},
      {"the ball on the spot: the higher of two as near", {ball(270, 260)}, 270, 260, {270, 314}},
      {"a full column: the next one towards the middle", wall(270), 270, 300, {342, 300}},
      {"the right side goes left", wall(900), 900, 300, {828, 300}},
      {"two full columns", twoWalls, 900, 300, {756, 300}},
      {"every column full: the drawn spot, there is none better", everyColumn, 270, 300, {270, 300}},
  };
  for (const DiscCase& c : cases) {
    const b2Vec2 spot = PutBackSpot(c.others).forDisc(c.x, c.drawn, kDisc);
    EXPECT_FLOAT_EQ(c.expected.x, spot.x) << c.name;
    EXPECT_FLOAT_EQ(c.expected.y, spot.y) << c.name;
  }
}

// `at` is where the ball ended, `expected` its centre after the put-back.
struct BallCase {
  const char* name;
  std::vector<PutBackSpot::Circle> discs;
  b2Vec2 at;
  b2Vec2 expected;
};

TEST(PutBackSpot, ABallOutsideTheBoardsGoesJustInsideTheBoardItWentThroughClearOfTheDiscs) {
  // A disc at (600, 574) is 17 below the line y 591, so touching needs 51.3 sideways (54² - 17² =
  // 2627); in whole units that gives 652. In the full row, gaps leave only 36 sideways, and y 555
  // is blocked too; 519 is 55 below the discs and clear.
  const BallCase cases[] = {
      {"out through the top", {}, {1063, 1040}, {1019, 591}},
      {"out through the top, mid-pitch", {}, {600.4f, 700}, {600, 591}},
      {"out through the bottom", {}, {400, -50}, {400, 49}},
      {"in the bottom board", {}, {750, 25}, {750, 49}},
      {"stuck in the left end board", {}, {120, 120}, {149, 120}},
      {"in the right end board near the corner", {}, {1080, 600}, {1051, 559}},
      {"beyond the top left corner", {}, {60, 700}, {181, 591}},
      {"a disc on the spot: along the board, the higher x first", {disc(600, 574)}, {600, 700}, {652, 591}},
      {"discs all along the top board: two ball widths further in, the first line is no better",
       {disc(180, 574), disc(252, 574), disc(324, 574), disc(396, 574), disc(468, 574), disc(540, 574),
        disc(612, 574), disc(684, 574), disc(756, 574), disc(828, 574), disc(900, 574), disc(972, 574),
        disc(1044, 574)},
       {600, 700},
       {600, 519}},
  };
  for (const BallCase& c : cases) {
    const b2Vec2 spot = PutBackSpot(c.discs).forBall(c.at, kBall);
    EXPECT_FLOAT_EQ(c.expected.x, spot.x) << c.name;
    EXPECT_FLOAT_EQ(c.expected.y, spot.y) << c.name;
    // Checked apart from the table, so a mistyped expected spot off the field fails too.
    EXPECT_TRUE(MatchPitch::kField.holds(spot.x, spot.y)) << c.name;
  }
}

}  // namespace
