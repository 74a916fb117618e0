// The team selection as drawn: the side headings and the team badges stand inside the face-off
// panel, clear of its top border, in both languages and for every kind of opponent.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Label.h"
#include "engine/Texture.h"
#include "resources/Res.h"

namespace {

constexpr Img::Row kPanelImage = Img::BgFormation;
// The panel's border, from its outer edge in: the edge stroke and the thin highlight line
// inside it, in picture rows.
constexpr int kBorderRows = 8;
// Room a heading keeps from the border's inner edge, in canvas units.
constexpr float kHeadingClearance = 4.0f;

struct Case {
  const char* language;
  int gameType;   // 0 against the computer, 1 two players
  int nextTeams;  // taps on side 2's next-team arrow before looking
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.language << ", game type " << c.gameType << ", side 2 stepped " << c.nextTeams << " times";
}

eng::Sprite* findPicture(eng::Node* node, const std::string& name) {
  for (eng::Node* child : node->getChildren()) {
    auto* sprite = dynamic_cast<eng::Sprite*>(child);
    if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == name) return sprite;
  }
  return nullptr;
}

int alphaAt(const SDL_Surface* surface, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
  return static_cast<int>(row[x] >> 24);
}

/// The first picture row, from the top, holding a pixel at least `alpha` opaque (-1: none).
int firstRowWithAlpha(const SDL_Surface* surface, int alpha) {
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alphaAt(surface, x, y) >= alpha) return y;
    }
  }
  return -1;
}

/// Canvas y of the top of picture row `row` of a sprite (rows from the top, y up).
float canvasYOfRow(eng::Sprite* sprite, int row) {
  const float h = sprite->getContentSize().height;
  return sprite->convertToWorldSpace(eng::Vec2(0, h - static_cast<float>(row))).y;
}

class TeamSelectionLooksTest : public MenuFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    Res::initRes(Res::languageArgument("en"));
    MenuFixture::TearDown();
  }
};

TEST_P(TeamSelectionLooksTest, HeadingsAndBadgesStandInsideThePanelClearOfItsTopBorder) {
  const Case& c = GetParam();
  director()->setLanguageOverride(c.language);
  Res::initRes(Res::languageArgument(c.language));
  pushMenu();
  MenuScreen::mGameType = c.gameType;
  SelectTeamScreen* screen = SelectTeamScreen::create(Easy);
  application()->switchScreen(screen);
  for (int i = 0; i < c.nextTeams; ++i) tap(kNextTeam2);
  runSeconds(0.1);

  eng::Sprite* panel = findPicture(screen->getLayer(), Res::getImg(kPanelImage));
  ASSERT_NE(nullptr, panel);
  SDL_Surface* panelPixels = panel->getTexture()->getSurface();
  ASSERT_NE(nullptr, panelPixels);
  const int edgeRow = firstRowWithAlpha(panelPixels, 128);
  ASSERT_GE(edgeRow, 0);
  // Everything drawn inside the panel keeps below this canvas line.
  const float borderInside = canvasYOfRow(panel, edgeRow + kBorderRows);

  for (eng::Label* heading : {screen->mLabelTitleTeam1, screen->mLabelTitleTeam2}) {
    ASSERT_NE(nullptr, heading);
    const eng::Size& size = heading->getContentSize();
    const float top = heading->convertToWorldSpace(eng::Vec2(0, size.height)).y;
    EXPECT_LE(top, borderInside - kHeadingClearance)
        << "heading \"" << heading->getString() << "\" reaches y " << top << ", the panel's border runs down to "
        << borderInside;
  }
  for (eng::Sprite* badge : {screen->mAvatarTeam1, screen->mAvatarTeam2}) {
    ASSERT_NE(nullptr, badge);
    SDL_Surface* pixels = badge->getTexture()->getSurface();
    ASSERT_NE(nullptr, pixels);
    // Faint shadow aside, the badge's top drawn row.
    const int drawnRow = firstRowWithAlpha(pixels, 64);
    ASSERT_GE(drawnRow, 0);
    const float top = canvasYOfRow(badge, drawnRow);
    EXPECT_LE(top, borderInside) << badge->getTexture()->getName() << " sticks out to y " << top
                                 << ", above the panel's border (down to " << borderInside << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamSelectionLooksTest,
                         ::testing::Values(Case{"en", 0, 0}, Case{"en", 1, 3}, Case{"vi", 0, 0},
                                           Case{"vi", 1, 5}));

}  // namespace
