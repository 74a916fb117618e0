// A menu button clicks once for a press and release on it, and not otherwise.
#include "EngineFixture.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using MenuTest = EngineTest;

// Each case builds a fresh button, changes its state, sends one press and one release, and
// compares the number of callbacks.
TEST_F(MenuTest, PressAndReleaseOnTheItemClicksOnceAndNothingElseDoes) {
  // The item is 40 x 20 centred at (300, 300): x 280..320, y 290..310.
  struct Case {
    const char* name;
    eng::Vec2 press, release;
    // Called once the menu is in the scene and before the press. Only lambdas without captures fit
    // this plain function pointer.
    void (*prepare)(eng::Menu*, eng::MenuItemImage*);
    int clicks;
  };
  auto nothing = [](eng::Menu*, eng::MenuItemImage*) {};
  // The edge case presses at x 322, two units beyond the item's right edge at 320.
  const Case cases[] = {
      {"press and release on it", {300, 300}, {310, 305}, nothing, 1},
      {"release elsewhere", {300, 300}, {500, 500}, nothing, 0},
      {"press elsewhere, release on it", {500, 500}, {300, 300}, nothing, 0},
      {"press just outside its edge", {322, 300}, {322, 300}, nothing, 0},
      {"menu disabled", {300, 300}, {300, 300}, [](eng::Menu* m, eng::MenuItemImage*) { m->setEnabled(false); }, 0},
      {"item invisible", {300, 300}, {300, 300}, [](eng::Menu*, eng::MenuItemImage* i) { i->setVisible(false); }, 0},
      {"item disabled", {300, 300}, {300, 300}, [](eng::Menu*, eng::MenuItemImage* i) { i->setEnabled(false); }, 0},
      {"menu hidden", {300, 300}, {300, 300}, [](eng::Menu* m, eng::MenuItemImage*) { m->setVisible(false); }, 0},
  };
  writeAsset("button.png", 40, 20, [](int, int) { return eng::Color4B(200, 200, 200, 255); });
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const Case& c : cases) {
    int clicks = 0;
    auto* item = eng::MenuItemImage::create("button.png", "", [&clicks](eng::Node*) { ++clicks; });
    item->setPosition(300, 300);
    eng::Menu* menu = eng::Menu::create({item});
    // With the menu at the origin, the item's position is also its place on the canvas, where the
    // touches are given.
    menu->setPosition(0, 0);
    scene()->addChild(menu);
    c.prepare(menu, item);
    dispatcher->touchBegan(0, c.press);
    dispatcher->touchEnded(0, c.release);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // This matters most for a release elsewhere, which must undo the pressed look without a click.
    EXPECT_FALSE(item->isSelected()) << c.name << ": the pressed picture stays";
    // All the buttons share one place, so an old one left in the scene could take the next case's
    // touch.
    scene()->removeAllChildren();
    frames(1);
  }
}

}  // namespace
