// The sides' round badges on the discs and on the score board stay round on windows of every
// shape, the canvas kept in shape or stretched: stretched, each carries the correction for the
// stretch once, whether it is its own or its parent's.
#include "MatchFixture.h"

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Texture.h"
#include "framework/BaseLayer.h"

namespace {

constexpr eng::CanvasFit kStretch = eng::CanvasFit::Stretch;
constexpr eng::CanvasFit kKept = eng::CanvasFit::KeepShape;

struct WindowCase {
  int width, height;
  eng::CanvasFit fit;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.fit == eng::CanvasFit::Stretch ? " stretched" : " kept");
}

class BadgeShapeTest : public MatchFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    // The size goes into the fixture's fields before its SetUp runs; the fit is set on the
    // director afterwards.
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    MatchFixture::SetUp();
    director()->setCanvasFit(GetParam().fit);
  }
};

// Depth first, the node itself included. A badge is known by its texture's name, so a sprite with
// another texture or none is passed over, but its children are still searched.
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
  // Without this count an empty list would let the loop below pass with nothing checked.
  ASSERT_EQ(12u, badges.size()) << "ten discs and two on the score board";
  // Window pixels per canvas unit on each axis.
  const float windowX = director()->getScaleX(), windowY = director()->getScaleY();
  if (c.fit == eng::CanvasFit::KeepShape) {
    EXPECT_EQ(windowX, windowY) << "one factor for both axes";
  }
  for (eng::Sprite* badge : badges) {
    // Multiplies the window factor by every scale from the badge up to the root, so it does not
    // matter which node holds the correction. At 960x720 stretched, x is squeezed to 0.8 of y: one
    // correction of 0.8 on y evens them, while a second one on the parent would leave y at 0.64
    // against 0.8.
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

// 1200x720 is the 5:3 shape that needs no correction; 960x720 and 1280x800 are taller in shape,
// 2400x720 is twice as wide. The kept cases take one very wide window and one upright.
INSTANTIATE_TEST_SUITE_P(Windows, BadgeShapeTest,
                         ::testing::Values(WindowCase{1200, 720, kStretch}, WindowCase{960, 720, kStretch},
                                           WindowCase{2400, 720, kStretch}, WindowCase{1280, 800, kStretch},
                                           WindowCase{2560, 1080, kKept}, WindowCase{720, 1280, kKept}));

}  // namespace
