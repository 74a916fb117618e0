// The colour-safe sides, measured on a screenshot of a match: each side's discs carry their own
// shape round the badge (a ring, a square frame), and the two sides' colours stay far apart,
// in colour and in lightness, for normal sight and under simulated protanopia, deuteranopia
// and tritanopia (Machado, Oliveira and Fernandes 2009, at full severity).
#include <array>
#include <cmath>
#include <string>

#include "common/Pictures.h"
#include "engine/Store.h"
#include "framework/GameOptions.h"
#include "match/MatchFixture.h"
#include "match/SidePictures.h"

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Sight {
  const char* name;
  Matrix simulate;  ///< on linear RGB
};

const Sight kSights[] = {
    {"normal sight", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The sides must stay this far apart in CIE L*a*b* (CIE76), and in lightness alone.
constexpr double kMinDistance = 40.0;
constexpr double kMinLightness = 20.0;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

/// CIE L*a*b* (D65) of a linear RGB colour (clipped to the screen's range first).
Rgb lab(Rgb rgb) {
  for (double& c : rgb) c = std::fmin(1.0, std::fmax(0.0, c));
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Rgb seenAs(const Rgb& linearRgb, const Sight& sight) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i] += sight.simulate[i][j] * linearRgb[j];
  }
  return out;
}

class SafeSidesTest : public MatchFixture {
 protected:
  /// The screenshot's pixel under a canvas point (the window is the canvas, y flipped).
  static pictures::Pixel at(const pictures::Picture& shot, float x, float y) {
    return shot.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(720.0f - y)));
  }

  /// A side's colour: the mean, in linear RGB, of its five discs round their badges (the face,
  /// the bevel and the puck's edge), the white of the marks and the studs left out.
  static Rgb sideColour(const pictures::Picture& shot, int side) {
    Rgb sum{};
    int n = 0;
    for (int disc = side == 1 ? 0 : 5; disc < (side == 1 ? 5 : 10); ++disc) {
      const eng::Vec2 c = scenario::startOf(disc);
      for (int dy = -36; dy <= 36; ++dy) {
        for (int dx = -36; dx <= 36; ++dx) {
          const double r = std::sqrt(dx * dx + dy * dy);
          if (r < 24.0 || r > 35.0) continue;
          const pictures::Pixel p = at(shot, c.x + static_cast<float>(dx), c.y + static_cast<float>(dy));
          if (isWhite(p)) continue;
          sum[0] += linear(p.r / 255.0);
          sum[1] += linear(p.g / 255.0);
          sum[2] += linear(p.b / 255.0);
          ++n;
        }
      }
    }
    for (double& v : sum) v /= n;
    return sum;
  }

  static bool isWhite(const pictures::Pixel& p) { return p.r > 190 && p.g > 190 && p.b > 190; }

  std::string shootTheKickOff(bool safe) {
    eng::Store::getInstance()->setIntegerForKey(GameOptions::kSafeSidesKey, safe ? 1 : 0);
    startMatch();
    const std::string path = mDataDir + "/sides.png";
    EXPECT_TRUE(capture(path));
    return path;
  }
};

TEST_F(SafeSidesTest, TheTwoSidesStayApartUnderEveryColourVisionDeficiency) {
  const pictures::Picture shot(shootTheKickOff(true));
  ASSERT_TRUE(shot.loaded());
  const Rgb one = sideColour(shot, 1), two = sideColour(shot, 2);
  for (const Sight& sight : kSights) {
    const Rgb a = lab(seenAs(one, sight)), b = lab(seenAs(two, sight));
    const double distance = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                      (a[2] - b[2]) * (a[2] - b[2]));
    EXPECT_GE(distance, kMinDistance) << sight.name << ": the sides are " << distance << " apart";
    EXPECT_GE(std::fabs(a[0] - b[0]), kMinLightness)
        << sight.name << ": lightness " << a[0] << " against " << b[0];
  }
}

TEST_F(SafeSidesTest, EachSideCarriesItsOwnShapeRoundTheBadge) {
  const pictures::Picture shot(shootTheKickOff(true));
  ASSERT_TRUE(shot.loaded());
  const float diagonal = 21.5f / std::sqrt(2.0f);  // the ring, at 45 degrees
  const float edge = 19.0f;                          // the square frame's sides
  for (int disc = 0; disc < 10; ++disc) {
    SCOPED_TRACE("disc " + std::to_string(disc));
    const eng::Vec2 c = scenario::startOf(disc);
    const eng::Vec2 face(c.x, c.y + 7.0f);  // the badge stands on the puck's raised face
    int onRing = 0, onSquare = 0;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) onRing += isWhite(at(shot, face.x + sx * diagonal, face.y + sy * diagonal));
    }
    for (eng::Vec2 d : {eng::Vec2(edge, 0), eng::Vec2(-edge, 0), eng::Vec2(0, edge), eng::Vec2(0, -edge)}) {
      onSquare += isWhite(at(shot, face.x + d.x, face.y + d.y));
    }
    if (disc < 5) {
      EXPECT_EQ(4, onRing) << "side 1's ring";
      EXPECT_EQ(0, onSquare) << "no square on side 1";
    } else {
      EXPECT_EQ(4, onSquare) << "side 2's square frame";
      EXPECT_EQ(0, onRing) << "no ring on side 2";
    }
  }
}

TEST_F(SafeSidesTest, OffByDefault) {
  EXPECT_FALSE(GameOptions::load().safeSides);
  const pictures::Picture shot(shootTheKickOff(false));
  ASSERT_TRUE(shot.loaded());
  const Rgb one = sideColour(shot, 1);
  EXPECT_GT(one[0], one[2] * 3) << "side 1 is the usual red";
}

}  // namespace
