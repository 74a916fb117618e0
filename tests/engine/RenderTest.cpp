// Headless drawing: the 1200 x 720 canvas keeping its shape on the window (or stretched to it on
// each axis), y up, and pictures landing on the pixels they should.
#include "EngineFixture.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

struct PixelCase {
  const char* where;
  int x, y;
  eng::Color4B expected;
};

const eng::Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255);

bool near(const eng::Color4B& a, const eng::Color4B& b) {
  auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class RenderTest : public EngineTest {
 protected:
  template <size_t N>
  void expectPixels(const PixelCase (&cases)[N]) {
    for (const PixelCase& c : cases) {
      const eng::Color4B actual = pixelAt(c.x, c.y);
      EXPECT_TRUE(near(actual, c.expected)) << c.where << " (" << c.x << ", " << c.y << "): expected "
                                            << describe(c.expected) << ", got " << describe(actual);
    }
  }
};

/// Quarters of a picture: red top-left, green top-right, blue bottom-left, white bottom-right.
eng::Color4B quarters(int x, int y) {
  const bool right = x >= 10, bottom = y >= 10;
  if (!bottom) return right ? kGreen : kRed;
  return right ? kWhite : kBlue;
}

TEST_F(RenderTest, SpriteLandsWhereTheExactFitStretchPutsIt) {
  // 1000 x 750 pixels for a 1200 x 720 canvas: x shrinks by 5/6, y grows by 25/24.
  restartWithWindow(1000, 750);
  eng::Director::getInstance()->setCanvasFit(eng::CanvasFit::Stretch);
  eng::Sprite* sprite = eng::Sprite::createWithTexture(paintedTexture(20, 20, quarters));
  sprite->setPosition(600, 360);
  scene()->addChild(sprite);
  eng::Sprite* corner = eng::Sprite::createWithTexture(paintedTexture(20, 20, quarters));
  corner->setAnchorPoint({0, 0});
  corner->setPosition(0, 0);
  scene()->addChild(corner);
  frames(1);
  // The 20 x 20 sprite covers about 16.7 x 20.8 pixels around (500, 375).
  const PixelCase cases[] = {
      {"sprite's top-left quarter", 496, 370, kRed},      {"sprite's top-right quarter", 504, 370, kGreen},
      {"sprite's bottom-left quarter", 496, 380, kBlue},  {"sprite's bottom-right quarter", 504, 380, kWhite},
      {"left of the sprite", 489, 375, kBlack},           {"above the sprite", 500, 362, kBlack},
      {"canvas origin is the window's bottom-left", 2, 747, kBlue},
      {"corner sprite's top-left", 2, 732, kRed},         {"beyond the corner sprite", 20, 725, kBlack},
  };
  expectPixels(cases);
}

eng::Color4B allRed(int, int) { return kRed; }
eng::Color4B allGreen(int, int) { return kGreen; }

TEST_F(RenderTest, TheCanvasKeepsItsShapeCentredWithBandsAboveAndBelow) {
  // 1000 x 750 pixels: 5/6 of a pixel per unit both ways, the 1000 x 600 canvas 75 px from the top.
  restartWithWindow(1000, 750);
  eng::Sprite* sprite = eng::Sprite::createWithTexture(paintedTexture(20, 20, quarters));
  sprite->setPosition(600, 360);
  scene()->addChild(sprite);
  eng::Sprite* corner = eng::Sprite::createWithTexture(paintedTexture(20, 20, quarters));
  corner->setAnchorPoint({0, 0});
  corner->setPosition(0, -10);  // half of it below the canvas
  scene()->addChild(corner);
  frames(1);
  // The sprite covers 16.7 x 16.7 pixels around (500, 375): square, as drawn.
  const PixelCase cases[] = {
      {"sprite's top-left quarter", 494, 369, kRed},      {"sprite's top-right quarter", 506, 369, kGreen},
      {"sprite's bottom-left quarter", 494, 381, kBlue},  {"sprite's bottom-right quarter", 506, 381, kWhite},
      {"left of the sprite", 489, 375, kBlack},           {"above the sprite", 500, 364, kBlack},
      {"the corner sprite's top, on the canvas", 2, 670, kRed},
      {"its bottom stays off the band below", 2, 680, kBlack},
  };
  expectPixels(cases);
  const eng::Vec2 topLeft = eng::Director::getInstance()->windowToCanvas(0, 75);
  EXPECT_NEAR(0, topLeft.x, 0.01);
  EXPECT_NEAR(720, topLeft.y, 0.01);
}

TEST_F(RenderTest, ABackgroundsWideCopyAndAFullScreenCoverFillTheBands) {
  // 1440 x 720: the canvas in the middle 1200, bands of 120 px on each side.
  writeAsset("bg.png", 1200, 720, allRed);
  writeAsset("wide/bg.png", 1400, 720, allGreen);  // 100 units more on each side
  restartWithWindow(1440, 720);
  eng::Sprite* background = eng::Sprite::create("bg.png");
  background->setPosition(600, 360);
  scene()->addChild(background);
  frames(1);
  const PixelCase cases[] = {
      {"the wide copy in the canvas", 720, 360, kGreen},   {"and in the left band", 40, 360, kGreen},
      {"as far as it reaches", 10, 360, kBlack},           {"and in the right band", 1400, 360, kGreen},
  };
  expectPixels(cases);

  // The same picture as a thumbnail, told to keep to itself: only its own red, and none of the
  // wide copy's green around it.
  background->setVisible(false);
  auto* thumbnail = eng::Sprite::create("bg.png");
  thumbnail->setPosition(600, 360);
  thumbnail->setScale(0.25f);
  thumbnail->setWideCopyUsed(false);
  scene()->addChild(thumbnail);
  frames(1);
  const PixelCase small[] = {{"the thumbnail", 720, 360, kRed}, {"beside it", 720 - 200, 360, kBlack},
                             {"in the band", 40, 360, kBlack}};
  expectPixels(small);
  thumbnail->setVisible(false);

  auto* cover = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 1200, 720);
  scene()->addChild(cover);
  frames(1);
  const PixelCase covered[] = {{"the cover in the canvas", 720, 360, kBlue}, {"and over the bands", 5, 5, kBlue}};
  expectPixels(covered);
}

TEST_F(RenderTest, ACirclesFanClosesExactlyOnItsFirstRimPoint) {
  // A fan that computed its last rim point again at 360 degrees landed a hair off the first and
  // laid a sliver twice along 0 degrees: a brighter seam on the translucent aiming circle.
  auto* circle = eng::DrawNode::create();
  circle->drawSolidCircle(eng::Vec2(600.5f, 359.5f), 300, eng::Color4F(1, 1, 1, 0.5f), 48);
  const std::vector<eng::Vec2>& fan = circle->getShapeTriangles(0);
  ASSERT_EQ(48u * 3, fan.size());
  EXPECT_EQ(fan[1].x, fan.back().x);
  EXPECT_EQ(fan[1].y, fan.back().y) << "the last triangle ends where the first begins, bit for bit";
}

/// A 30 x 30 frame: 10-pixel red corners, green edges, a blue middle.
eng::Color4B nineSlices(int x, int y) {
  const int column = x / 10, row = y / 10;
  const bool edgeColumn = column != 1, edgeRow = row != 1;
  if (edgeColumn && edgeRow) return kRed;
  if (edgeColumn || edgeRow) return kGreen;
  return kBlue;
}

TEST_F(RenderTest, NineSliceKeepsItsCornersAtTheirOwnSize) {
  writeAsset("frame.png", 30, 30, nineSlices);
  auto* frame = eng::NineSliceSprite::create("frame.png", eng::Rect(10, 10, 10, 10));
  frame->setContentSize({300, 150});
  frame->setPosition(600, 360);  // covers x 450..750, y 285..435 of the canvas
  scene()->addChild(frame);
  frames(1);
  // The window is the canvas here, y flipped: the frame's top edge is at pixel row 285.
  const PixelCase cases[] = {
      {"top-left corner", 455, 290, kRed},     {"top edge right of the corner", 465, 290, kGreen},
      {"left edge below the corner", 455, 300, kGreen}, {"bottom-right corner", 745, 430, kRed},
      {"bottom edge left of the corner", 735, 430, kGreen}, {"middle", 600, 360, kBlue},
      {"just inside the middle", 461, 296, kBlue},  {"outside", 445, 360, kBlack},
  };
  expectPixels(cases);
}

TEST_F(RenderTest, ClippingNodeDrawsItsChildrenOnlyInsideTheStencilRectangle) {
  eng::Node* stencil = eng::Node::create();
  stencil->setContentSize({100, 50});
  stencil->setPosition(50, 20);  // in the clipping node's own coordinates
  eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
  clip->setPosition(500, 300);  // so the rectangle is x 550..650, y 320..370 of the canvas
  eng::DrawNode* fill = eng::DrawNode::create();
  fill->drawSolidRect({-1000, -1000}, {2000, 2000}, eng::Color4F(1, 1, 1, 1));
  clip->addChild(fill);
  scene()->addChild(clip);
  frames(1);
  const PixelCase cases[] = {
      {"inside", 600, 720 - 345, kWhite},     {"left of it", 545, 720 - 345, kBlack},
      {"right of it", 655, 720 - 345, kBlack}, {"above it", 600, 720 - 375, kBlack},
      {"below it", 600, 720 - 315, kBlack},
  };
  expectPixels(cases);
  // Drawing after the clipped node is not clipped any more.
  eng::DrawNode* after = eng::DrawNode::create();
  after->drawSolidRect({0, 0}, {100, 100}, eng::Color4F(1, 0, 0, 1));
  scene()->addChild(after);
  frames(1);
  EXPECT_TRUE(near(pixelAt(50, 720 - 50), kRed)) << describe(pixelAt(50, 670));
}

}  // namespace
