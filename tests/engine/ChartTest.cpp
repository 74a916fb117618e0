// Lines, arrows and line charts drawn in code: a line is as wide as asked across its length,
// an arrow ends on its point, a chart puts each place and value where its axis says, breaks a
// line at a place without a value, makes its labels and draws them on the canvas.
#include "EngineFixture.h"

#include <cmath>
#include <limits>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LineChart.h"
#include "engine/Scene.h"

namespace {

using ChartTest = EngineTest;

float distanceToLine(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::sqrt(dx * dx + dy * dy);
}

TEST_F(ChartTest, ASegmentIsAsWideAsAskedAndAnArrowEndsOnItsPoint) {
  eng::DrawNode* shapes = eng::DrawNode::create();
  shapes->drawSegment({100, 100}, {400, 500}, 10.0f, {1, 1, 1, 1});
  ASSERT_EQ(1u, shapes->getShapeCount());
  for (const eng::Vec2& corner : shapes->getShapeTriangles(0)) {
    EXPECT_NEAR(5.0f, distanceToLine(corner, {100, 100}, {400, 500}), 1e-3) << corner.x << " " << corner.y;
  }
  shapes->drawSegment({7, 7}, {7, 7}, 10.0f, {1, 1, 1, 1});
  EXPECT_EQ(1u, shapes->getShapeCount()) << "a line of no length draws nothing";

  shapes->clear();
  shapes->drawArrow({0, 0}, {200, 0}, 6.0f, 30.0f, {1, 0, 0, 1});
  ASSERT_EQ(2u, shapes->getShapeCount()) << "the shaft and the head";
  float furthest = 0.0f;
  for (const eng::Vec2& p : shapes->getShapeTriangles(1)) furthest = std::max(furthest, p.x);
  EXPECT_FLOAT_EQ(200.0f, furthest) << "the head's tip is the arrow's point";
  for (const eng::Vec2& p : shapes->getShapeTriangles(0)) EXPECT_LE(p.x, 170.0f + 1e-3f) << "the shaft stops at the head";
}

TEST_F(ChartTest, PlacesAndValuesLandWhereTheAxesSay) {
  eng::LineChart* chart = eng::LineChart::create({800, 400}, "fonts/UTM Helve.ttf", 20);
  chart->setValueAxis(0, 100, 25);
  chart->setPlaces(4, {"a", "", "c", "d"});
  chart->build();
  const eng::Rect plot = chart->plotArea();
  EXPECT_FLOAT_EQ(plot.getMinY(), chart->pointOf(0, 0).y);
  EXPECT_FLOAT_EQ(plot.getMaxY(), chart->pointOf(0, 100).y);
  EXPECT_FLOAT_EQ(plot.getMinY() + plot.size.height / 2, chart->pointOf(2, 50).y);
  EXPECT_FLOAT_EQ(plot.getMinX() + plot.size.width / 8, chart->pointOf(0, 0).x) << "the middle of the first of four";
  EXPECT_FLOAT_EQ(plot.getMaxY(), chart->pointOf(0, 900).y) << "a value past the axis stays on the plot";
  // Five grid lines (0, 25, 50, 75, 100) and three places' labels.
  ASSERT_EQ(8u, chart->labels().size());
  EXPECT_EQ("50", chart->labels()[2]->getString());
  EXPECT_EQ("c", chart->labels()[6]->getString());
}

TEST_F(ChartTest, ALineBreaksAtAPlaceWithoutAValue) {
  const float none = std::numeric_limits<float>::quiet_NaN();
  auto shapesOf = [](eng::LineChart* chart) {
    for (eng::Node* child : chart->getChildren()) {
      if (auto* shapes = dynamic_cast<eng::DrawNode*>(child)) return shapes->getShapeCount();
    }
    return size_t{0};
  };
  eng::LineChart* whole = eng::LineChart::create({600, 300}, "fonts/UTM Helve.ttf", 20);
  whole->setValueAxis(0, 10, 5);
  whole->setPlaces(5);
  whole->addLine("", {1, 2, 3, 4, 5}, {255, 0, 0, 255});
  whole->build();
  eng::LineChart* broken = eng::LineChart::create({600, 300}, "fonts/UTM Helve.ttf", 20);
  broken->setValueAxis(0, 10, 5);
  broken->setPlaces(5);
  broken->addLine("", {1, 2, none, 4, 5}, {255, 0, 0, 255});
  broken->build();
  // Whole: 4 segments, 3 joins, 5 dots. Broken: 2 runs of 2 (1 segment, 0 joins, 2 dots each).
  EXPECT_EQ(shapesOf(whole) - 12, shapesOf(broken) - 6);
}

TEST_F(ChartTest, ItDrawsItsLinesAndLabelsOnTheCanvas) {
  eng::LineChart* chart = eng::LineChart::create({1000, 500}, "fonts/UTM Helve.ttf", 24);
  chart->setPosition(100, 100);
  chart->setValueAxis(0, 10, 5);
  chart->setPlaces(3, {"1", "2", "3"});
  // Series are drawn in the order they were added: the line over the bars.
  chart->addBars("", {10, 10, 10}, {40, 255, 40, 255});
  chart->addLine("up", {0, 5, 10}, {255, 40, 40, 255}, 8.0f);
  chart->build();
  scene()->addChild(chart);
  frames(1);
  const eng::Vec2 middle = chart->pointOf(1, 5);
  // From the window's top-left: the canvas and the window are both 1200 x 720 here.
  const eng::Color4B at = pixelAt(static_cast<int>(100 + middle.x), static_cast<int>(720 - 100 - middle.y));
  EXPECT_GT(at.r, 200) << describe(at) << ": the line's dot over the bar";
  EXPECT_GT(countLit(100, 620 - 60, 200, 60), 50) << "the labels along the bottom";
}

}  // namespace
