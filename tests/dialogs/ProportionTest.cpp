// On a window wider than 5 : 3 with the canvas stretched to fill it, the stretch is undone
// exactly once on the nodes that must keep their shape, and left alone on backgrounds and plain
// texts.
#include "DialogTestSupport.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/Texture.h"
#include "framework/DialogEndGame.h"
#include "framework/DialogExitGame.h"
#include "framework/DialogFinishGame.h"
#include "framework/DialogNotify.h"
#include "framework/DialogPauseGame.h"

namespace dialogs {
namespace {

// 1680 x 720: sx = 1.4, sy = 1, so a corrected node's horizontal scale is multiplied by 1 / 1.4.
constexpr float kCorrected = 1.0f / 1.4f;

// Each case builds one dialog or toast on a stretched canvas, and findNode() searches its tree for
// every node the case lists, by kind and key. The horizontal and vertical scales found are
// compared with the case's numbers. The kind decides what the key is matched against, and it keeps
// a picture that belongs to a button apart from a sprite standing on its own.
enum class Find { Label, Sprite, Button };

struct Expect {
  Find find;
  const char* key;  // a label's text, a sprite's picture, a button's normal picture
  // The node's own scale, not the product with its parents' scales. A node that already has a
  // scale keeps it as a factor: 1.5 becomes 1.5 / 1.4, about 1.071, across and stays 1.5 upright.
  float scaleX, scaleY;
};

struct ProportionCase {
  const char* name;
  // Returns the root to search. It receives the fixture so that a case can set up a match before
  // it creates its dialog.
  std::function<eng::Node*(DialogFixture*)> make;
  std::vector<Expect> expects;
};

void PrintTo(const ProportionCase& c, std::ostream* os) { *os << c.name; }

// Searches depth first, each node before its children, and returns the first match or null. When a
// key occurs twice in a tree, only the earlier node is checked.
eng::Node* findNode(eng::Node* node, Find find, const std::string& key) {
  if (auto* button = dynamic_cast<eng::MenuItemImage*>(node)) {
    if (find == Find::Button && button->getNormalImage()->getTexture()->getName() == key) return button;
  } else if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
    // A sprite may have no texture, so that is tested before its name is read.
    if (find == Find::Sprite && sprite->getTexture() && sprite->getTexture()->getName() == key) return sprite;
  } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
    if (find == Find::Label && label->getString() == key) return label;
  }
  for (eng::Node* child : node->getChildren()) {
    // Leaves a button's children out of a sprite search, so "bt_yes.png" as a Sprite does not
    // match the picture inside the button. Label searches still go into buttons.
    if (dynamic_cast<eng::MenuItemImage*>(node) && find == Find::Sprite) break;  // a button's own pictures
    if (eng::Node* found = findNode(child, find, key)) return found;
  }
  return nullptr;
}

class ProportionTest : public DialogFixture, public ::testing::WithParamInterface<ProportionCase> {
 protected:
  // The canvas is 1200 x 720, so this window gives 1680 / 1200 = 1.4 across and 720 / 720 = 1
  // upright. The fit is set here, before the test body runs make(), so the nodes are built with
  // the stretch already in force.
  void SetUp() override {
    mWindowWidth = 1680;
    mWindowHeight = 720;
    DialogFixture::SetUp();
    director()->setCanvasFit(eng::CanvasFit::Stretch);
  }
};

TEST_P(ProportionTest, CorrectsExactlyTheNodesThatKeepTheirShape) {
  eng::Node* root = GetParam().make(this);
  ASSERT_NE(nullptr, root);
  for (const Expect& e : GetParam().expects) {
    eng::Node* node = findNode(root, e.find, e.key);
    // Stops the test at a missing node, since the next lines read through the pointer; a wrong
    // scale is only recorded, and the remaining nodes are still checked.
    ASSERT_NE(nullptr, node) << e.key;
    // The tolerance separates the outcomes clearly: corrected once gives about 0.714, not at all
    // 1, and twice about 0.510.
    EXPECT_NEAR(e.scaleX, node->getScaleX(), 1e-4) << e.key << " horizontal scale";
    EXPECT_NEAR(e.scaleY, node->getScaleY(), 1e-4) << e.key << " vertical scale";
  }
}

const float k = kCorrected;

// The rows with scale 1 matter as much as those with k: without them, correcting every node would
// pass too. The same kind of node can differ between dialogs, as the message label does in
// ExitGame (1) and Notify (k).
INSTANTIATE_TEST_SUITE_P(
    WideWindow, ProportionTest,
    ::testing::Values(
        ProportionCase{"ExitGame",
                       [](DialogFixture*) { return static_cast<eng::Node*>(DialogExitGame::create()); },
                       {{Find::Button, "bt_yes.png", k, 1},
                        {Find::Button, "bt_no.png", k, 1},
                        {Find::Sprite, "bg_popup.png", 1, 1},
                        {Find::Label, "Exit game?", 1, 1}}},
        ProportionCase{"PauseGame",
                       [](DialogFixture*) { return static_cast<eng::Node*>(DialogPauseGame::create("Play again?", 1)); },
                       {{Find::Button, "bt_yes.png", k, 1},
                        {Find::Button, "bt_no.png", k, 1},
                        {Find::Label, "Play again?", 1, 1}}},
        ProportionCase{"Notify",
                       [](DialogFixture*) { return static_cast<eng::Node*>(DialogNotify::create("Good bye!")); },
                       {{Find::Button, "bt_yes.png", k, 1}, {Find::Label, "Good bye!", k, 1}}},
        ProportionCase{"EndGame",
                       [](DialogFixture* f) {
                         // Must come before create(): the score "2     :     1" and the team names
                         // looked up below belong to this match.
                         f->fakeMatch(2, 1);
                         return static_cast<eng::Node*>(DialogEndGame::create(1));
                       },
                       {{Find::Sprite, "W/Brazil.jpg", 1.5f * k, 1.5f},
                        {Find::Sprite, "W/Argentina.jpg", 1.5f * k, 1.5f},
                        {Find::Label, "2     :     1", k, 1},
                        {Find::Label, "Brazil", k, 1},
                        {Find::Label, "Argentina", k, 1},
                        {Find::Button, "bt_continue.png", k, 1},
                        {Find::Sprite, "bg_game.jpg", 1, 1},
                        {Find::Sprite, "bg_endgame.png", 1, 1},
                        {Find::Sprite, "brimzel.png", 1, 1}}},
        ProportionCase{"FinishGame",
                       [](DialogFixture*) { return static_cast<eng::Node*>(DialogFinishGame::create(2)); },
                       {{Find::Sprite, "bg_light.png", 0.1f * k, 0.1f},
                        {Find::Sprite, "cup.png", k, 1},
                        {Find::Button, "bt_continue.png", k, 1},
                        {Find::Button, "bt_share.png", k, 1},
                        {Find::Label, "Share", 1, 1},
                        {Find::Label, "You are champion!", 1, 1},
                        {Find::Sprite, "bg_lost.jpg", 1, 1}}},
        ProportionCase{"Toast",
                       [](DialogFixture* f) {
                         // The toast is looked up on the application by its tag, so the case
                         // checks the very node that show() put on the screen.
                         Toast::show(app::Application::getInstance(), "Share fail! Please try again.", 2.0f);
                         return app::Application::getInstance()->getChildByTag(Toast::kTag);
                       },
                       {{Find::Label, "Share fail! Please try again.", k, 1}}}),
    [](const ::testing::TestParamInfo<ProportionCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace dialogs
