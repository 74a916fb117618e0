// Undoing the canvas stretch for one node on windows of several shapes, and leaving a node alone
// where the canvas keeps its shape (nothing is stretched then).
#include "common/GameTestFixture.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/Util.h"

namespace {

constexpr eng::CanvasFit kStretch = eng::CanvasFit::Stretch;
constexpr eng::CanvasFit kKept = eng::CanvasFit::KeepShape;

struct WindowCase {
  eng::CanvasFit fit;
  int width, height;
  float startScaleX, startScaleY;
  float expectedScaleX, expectedScaleY;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << (c.fit == eng::CanvasFit::Stretch ? "stretched " : "kept ") << c.width << "x" << c.height << " scale "
      << c.startScaleX << "," << c.startScaleY;
}


class ReScaleSpriteTest : public GameTestFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    GameTestFixture::SetUp();
    director()->setCanvasFit(GetParam().fit);
  }
};

TEST_P(ReScaleSpriteTest, CorrectsTheLongerAxis) {
  const WindowCase& c = GetParam();
  eng::Node* node = eng::Node::create();
  node->setScale(c.startScaleX, c.startScaleY);
  Util::reScaleSprite(node);
  EXPECT_NEAR(c.expectedScaleX, node->getScaleX(), 1e-4) << c.width << "x" << c.height;
  EXPECT_NEAR(c.expectedScaleY, node->getScaleY(), 1e-4) << c.width << "x" << c.height;
  // Drawn size on the window: both axes get the smaller window factor.
  const float sx = director()->getScaleX(), sy = director()->getScaleY();
  if (c.startScaleX == c.startScaleY) {
    EXPECT_NEAR(node->getScaleX() * sx, node->getScaleY() * sy, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ReScaleSpriteTest,
                         ::testing::Values(WindowCase{kStretch, 1200, 720, 1.0f, 1.0f, 1.0f, 1.0f},  // 5:3, no change
                                           WindowCase{kStretch, 960, 720, 1.0f, 1.0f, 1.0f, 0.8f},   // 4:3, taller
                                           WindowCase{kStretch, 1680, 720, 1.0f, 1.0f, 1.0f / 1.4f, 1.0f},  // wider
                                           WindowCase{kStretch, 1680, 720, 2.0f, 0.5f, 2.0f / 1.4f, 0.5f},  // own kept
                                           WindowCase{kStretch, 600, 720, 0.6f, 0.6f, 0.6f, 0.3f},
                                           // The canvas keeps its shape: one factor, nothing to undo.
                                           WindowCase{kKept, 1680, 720, 1.0f, 1.0f, 1.0f, 1.0f},
                                           WindowCase{kKept, 720, 1280, 2.0f, 0.5f, 2.0f, 0.5f},
                                           WindowCase{kKept, 2560, 1080, 0.6f, 0.6f, 0.6f, 0.6f}));

}  // namespace
