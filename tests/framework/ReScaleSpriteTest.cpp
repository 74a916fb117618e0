// Undoing the canvas stretch for one node on windows of several shapes.
#include "common/GameTestFixture.h"
#include "engine/Node.h"
#include "framework/Util.h"

namespace {

// Runs Util::reScaleSprite on a fresh node for several window sizes and checks the scale it leaves
// behind. The fixture takes the window size from the test parameter, so the whole game set-up is
// repeated for every case. Expected values follow from the window factors against 1200x720.
struct WindowCase {
  int width, height;
  float startScaleX, startScaleY;
  float expectedScaleX, expectedScaleY;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " scale " << c.startScaleX << "," << c.startScaleY;
}


class ReScaleSpriteTest : public GameTestFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The size goes in before the base set-up runs, so that set-up already sees this case's window.
  void SetUp() override {
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    GameTestFixture::SetUp();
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
  const float sx = static_cast<float>(c.width) / 1200.0f, sy = static_cast<float>(c.height) / 720.0f;
  // Equal drawn factors are expected only from equal starting scales. For 600x720 the factors are
  // 0.5 and 1, so 0.6 * 0.5 and 0.3 * 1 both give 0.3.
  if (c.startScaleX == c.startScaleY) {
    EXPECT_NEAR(node->getScaleX() * sx, node->getScaleY() * sy, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ReScaleSpriteTest,
                         ::testing::Values(WindowCase{1200, 720, 1.0f, 1.0f, 1.0f, 1.0f},        // 5:3, no change
                                           WindowCase{960, 720, 1.0f, 1.0f, 1.0f, 0.8f},         // 4:3, taller
                                           WindowCase{1680, 720, 1.0f, 1.0f, 1.0f / 1.4f, 1.0f},  // 21:9, wider
                                           WindowCase{1680, 720, 2.0f, 0.5f, 2.0f / 1.4f, 0.5f},  // own scale kept
                                           WindowCase{600, 720, 0.6f, 0.6f, 0.6f, 0.3f}));

}  // namespace
