// The sides' round badges on the discs and on the score board stay round on windows of every
// shape: each carries the correction for the canvas stretch once, whether it is its own or its
// parent's.
#include "MatchFixture.h"

#include <string>
#include <vector>

#include "engine/Texture.h"
#include "framework/BaseLayer.h"

namespace {

struct WindowCase {
  int width, height;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class BadgeShapeTest : public MatchFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    MatchFixture::SetUp();
  }
};

void collectBadges(eng::Node* node, std::vector<eng::Sprite*>* out) {
  auto* sprite = dynamic_cast<eng::Sprite*>(node);
  if (sprite && sprite->getTexture()) {
    const std::string& name = sprite->getTexture()->getName();
    if (name == scenario::kAvatar1 || name == scenario::kAvatar2) out->push_back(sprite);
  }
  for (eng::Node* child : node->getChildren()) collectBadges(child, out);
}

TEST_P(BadgeShapeTest, BadgesAreDrawnAsWideAsTheyAreTall) {
  const WindowCase& c = GetParam();
  pushMatch();
  runFrames(kArrivalFrames + 2);
  std::vector<eng::Sprite*> badges;
  collectBadges(mMatch->getLayer(), &badges);
  ASSERT_EQ(12u, badges.size()) << "ten discs and two on the score board";
  // The canvas (1200 x 720) is stretched to the window on each axis.
  const float windowX = c.width / 1200.0f, windowY = c.height / 720.0f;
  for (eng::Sprite* badge : badges) {
    float x = windowX, y = windowY;
    for (eng::Node* n = badge; n; n = n->getParent()) {
      x *= n->getScaleX();
      y *= n->getScaleY();
    }
    const float drawnWidth = badge->getContentSize().width * x, drawnHeight = badge->getContentSize().height * y;
    EXPECT_NEAR(drawnWidth, drawnHeight, 0.5f)
        << badge->getTexture()->getName() << " on " << (badge->getParent() ? "its parent" : "nothing") << " at "
        << badge->getPositionX() << "," << badge->getPositionY() << " is drawn " << drawnWidth << " x " << drawnHeight
        << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BadgeShapeTest,
                         ::testing::Values(WindowCase{1200, 720}, WindowCase{960, 720}, WindowCase{2400, 720},
                                           WindowCase{1280, 800}));

}  // namespace
