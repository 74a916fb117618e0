// Turned pictures drawn with smooth edges: a turned flag's edge is a straight line shaded over
// its pixels, not a staircase cut along the pixel grid, at its own size, drawn small and on a
// wide window; a picture with a transparent surround gets no dark fringe; a turned nine-slice
// shows no seam between its pieces.
#include "EngineFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NineSliceSprite.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

eng::Color4B opaqueWhite(int, int) { return eng::Color4B(255, 255, 255, 255); }

/// A white disc of radius 30 in a 64 x 64 picture, its rim shaded by coverage, the surround
/// transparent black (the colour a filter must not mix into the rim).
eng::Color4B whiteDisc(int x, int y) {
  int inside = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const float dx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4 - 32;
      const float dy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4 - 32;
      inside += dx * dx + dy * dy <= 30.0f * 30.0f ? 1 : 0;
    }
  }
  return inside == 0 ? eng::Color4B(0, 0, 0, 0) : eng::Color4B(255, 255, 255, static_cast<uint8_t>(inside * 255 / 16));
}

/// How one edge of a turned square looks across the rows it crosses.
struct EdgeLook {
  int rows = 0;
  int rowsWithShading = 0;  ///< rows where a pixel of the edge is neither the square nor the ground
  int widestShading = 0;    ///< the most such pixels in a row: how far the edge is smeared
  double offLine = 0;       ///< RMS distance (pixels) of each row's edge from the best straight line
};

/// The left edge of a white square of `side` pixels centred on pixel (cx, cy) and turned
/// `degrees` clockwise, over black: each row's edge lies where the row's coverage says.
EdgeLook lookAtLeftEdge(const std::vector<uint32_t>& frame, int width, float cx, float cy, float side, float degrees) {
  const float r = side / 2, a = degrees * 3.14159265f / 180.0f;
  const float midRow = cy - r * std::sin(a);  // the left edge's middle, y down
  const int x0 = static_cast<int>(cx - 2 * r), x1 = static_cast<int>(cx - 0.2f * r);
  std::vector<double> ys, es;
  EdgeLook look;
  for (int y = static_cast<int>(midRow - 0.4f * r * std::cos(a)); y <= static_cast<int>(midRow + 0.4f * r * std::cos(a)); ++y) {
    double covered = 0;
    int shaded = 0;
    for (int x = x0; x < x1; ++x) {
      const int v = static_cast<int>((frame[static_cast<size_t>(y * width + x)] >> 8) & 0xFF);
      covered += v / 255.0;
      shaded += v > 16 && v < 239 ? 1 : 0;
    }
    ys.push_back(y);
    es.push_back(x1 - covered);
    ++look.rows;
    look.rowsWithShading += shaded > 0 ? 1 : 0;
    look.widestShading = std::max(look.widestShading, shaded);
  }
  // Least squares line e = p + q y, and the rows' distance from it.
  const double n = static_cast<double>(ys.size());
  double sy = 0, se = 0, syy = 0, sye = 0;
  for (size_t i = 0; i < ys.size(); ++i) {
    sy += ys[i];
    se += es[i];
    syy += ys[i] * ys[i];
    sye += ys[i] * es[i];
  }
  const double q = (n * sye - sy * se) / (n * syy - sy * sy), p = (se - q * sy) / n;
  double squares = 0;
  for (size_t i = 0; i < ys.size(); ++i) squares += (es[i] - p - q * ys[i]) * (es[i] - p - q * ys[i]);
  look.offLine = std::sqrt(squares / n);
  return look;
}

struct EdgeCase {
  const char* name;
  int windowWidth, windowHeight;
  int picture;      ///< texels a side
  float scale;      ///< of the sprite on the canvas
  float degrees;
};

class TurnedEdgeTest : public EngineTest {};

TEST_F(TurnedEdgeTest, ATurnedFlagsEdgeIsShadedAlongAStraightLine) {
  // Nearest-texel drawing cuts every row's edge at a whole pixel: no row shaded, and the edge
  // a staircase about 0.3 pixels off the line.
  const EdgeCase cases[] = {
      {"at its own size", 1200, 720, 60, 1.0f, 20.0f},
      {"drawn small, as a flag on a disc", 1200, 720, 160, 0.3f, 33.0f},
      {"on a wide window", 2560, 1080, 60, 1.0f, 20.0f},
      {"on a small window", 800, 480, 120, 1.0f, 40.0f},
      {"stretched far, as a long aiming arrow", 1200, 720, 10, 8.0f, 25.0f},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    restartWithWindow(c.windowWidth, c.windowHeight);
    const eng::CanvasPlacement place =
        eng::placeCanvas(eng::Size(1200, 720), static_cast<float>(c.windowWidth), static_cast<float>(c.windowHeight),
                         eng::CanvasFit::KeepShape);
    eng::Sprite* flag = eng::Sprite::createWithTexture(paintedTexture(c.picture, c.picture, opaqueWhite));
    flag->setPosition(600, 360);
    flag->setScale(c.scale);
    flag->setRotation(c.degrees);
    scene()->addChild(flag);
    frames(1);
    const EdgeLook look = lookAtLeftEdge(snapshot(), c.windowWidth, place.offsetX + 600 * place.scaleX,
                                         place.offsetY + 360 * place.scaleY,
                                         static_cast<float>(c.picture) * c.scale * place.scaleX, c.degrees);
    ASSERT_GT(look.rows, 8);
    EXPECT_GE(look.rowsWithShading, look.rows * 3 / 4) << "rows with a shaded edge pixel, of " << look.rows;
    EXPECT_LT(look.offLine, 0.1) << "the edge's distance from a straight line, in pixels";
    EXPECT_LE(look.widestShading, 3) << "the edge fades over about a pixel, not over a stretched texel";
  }
}

TEST_F(TurnedEdgeTest, ATransparentSurroundAddsNoDarkFringe) {
  auto* ground = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
  scene()->addChild(ground);
  for (float scale : {1.0f, 0.4f}) {
    eng::Sprite* disc = eng::Sprite::createWithTexture(paintedTexture(64, 64, whiteDisc));
    disc->setPosition(scale == 1.0f ? 400.0f : 800.0f, 360);
    disc->setScale(scale);
    disc->setRotation(27);
    scene()->addChild(disc);
  }
  frames(1);
  int darkest = 255;
  for (uint32_t p : snapshot()) darkest = std::min(darkest, static_cast<int>(p & 0xFF));
  EXPECT_GE(darkest, 250) << "a white disc on white stays white at its rim";
}

TEST_F(TurnedEdgeTest, ATurnedNineSliceShowsNoSeamBetweenItsPieces) {
  writeAsset("plate.png", 30, 30, opaqueWhite);
  auto* plate = eng::NineSliceSprite::create("plate.png", eng::Rect(10, 10, 10, 10));
  plate->setContentSize({300, 120});
  plate->setPosition(600, 360);
  plate->setRotation(15);
  scene()->addChild(plate);
  frames(1);
  const std::vector<uint32_t> frame = snapshot();
  const auto green = [&frame](float x, float y) {
    return static_cast<int>((frame[static_cast<size_t>(static_cast<int>(y) * 1200 + static_cast<int>(x))] >> 8) & 0xFF);
  };
  // Well inside the plate: along its long axis, across both inner edges of the pieces.
  const float a = 15 * 3.14159265f / 180;
  int darkest = 255;
  for (int i = -130; i <= 130; ++i) {
    for (int j : {-40, 0, 40}) {
      const float x = 600 + static_cast<float>(i) * std::cos(a) - static_cast<float>(j) * std::sin(a);
      const float y = 360 + static_cast<float>(i) * std::sin(a) + static_cast<float>(j) * std::cos(a);
      darkest = std::min(darkest, green(x, y));
    }
  }
  EXPECT_GE(darkest, 250) << "the inside of a turned white plate is white everywhere";
  // Its outline still fades out: the rim has shaded pixels.
  int shaded = 0;
  for (int i = -150; i <= 150; ++i) {
    const float x = 600 + static_cast<float>(i) * std::cos(a) + 60.5f * std::sin(a);
    const float y = 360 + static_cast<float>(i) * std::sin(a) - 60.5f * std::cos(a);
    const int v = green(x, y);
    shaded += v > 16 && v < 239 ? 1 : 0;
  }
  EXPECT_GT(shaded, 100) << "pixels along the plate's top edge shaded between plate and ground";
}

}  // namespace
