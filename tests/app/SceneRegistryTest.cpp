// A scene registered wrongly stops the program at once with the fix, and the registry keeps
// its scenes in name order for --help.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneRegistry.h"

namespace {

// Checks both sides of the scene registry: what it refuses and how it hands out what it holds.
// Each bad scene breaks one rule and is otherwise complete, so the message it dies with can be
// tied to that rule. The lookup test then walks the scenes linked into this test program.
bool opens() { return true; }

struct BadScene {
  const char* label;
  SceneRegistry::Scene scene;
  const char* fix;
};

TEST(SceneRegistryTest, AWrongRegistrationStopsWithTheFix) {
  const BadScene cases[] = {
      {"upper case", {"Menu-Two", "a scene", "MenuScreen", opens}, "lower-case words and digits joined by '-'"},
      {"space", {"menu two", "a scene", "MenuScreen", opens}, "lower-case words"},
      {"trailing dash", {"menu-", "a scene", "MenuScreen", opens}, "lower-case words"},
      {"empty name", {"", "a scene", "MenuScreen", opens}, "lower-case words"},
      {"taken", {"menu", "another main menu", "MenuScreen", opens}, "the name is taken"},
      {"no description", {"menu-bare", "", "MenuScreen", opens}, "one-line description"},
      {"two-line description", {"menu-long", "one\ntwo", "MenuScreen", opens}, "one-line description"},
      {"no shows", {"menu-unseen", "a scene", "", opens}, "which screens and dialogs it shows"},
      {"no open", {"menu-shut", "a scene", "MenuScreen", nullptr}, "an open function"},
      {"negative settle", {"menu-early", "a scene", "MenuScreen", opens, -1.0f}, "settle time"},
  };
  // The "taken" case only collides if "menu" is already registered, so that is made sure of first.
  ASSERT_NE(nullptr, SceneRegistry::find("menu")) << "the game's scenes are linked in";
  for (const BadScene& c : cases) {
    // The add runs in a child process, so its death leaves this process and its registry as they
    // were. The fix text is matched as a regular expression against the child's stderr.
    EXPECT_DEATH(SceneRegistry::add(c.scene), c.fix) << c.label;
  }
}

TEST(SceneRegistryTest, ScenesAreInNameOrderAndFoundByName) {
  const auto& scenes = SceneRegistry::all();
  ASSERT_FALSE(scenes.empty());
  // Strictly less also rules out two scenes with the same name.
  for (size_t i = 1; i < scenes.size(); ++i) EXPECT_LT(scenes[i - 1].name, scenes[i].name);
  // Comparing addresses shows that find returns the registry's own entry, not a copy.
  for (const SceneRegistry::Scene& scene : scenes) EXPECT_EQ(&scene, SceneRegistry::find(scene.name));
  EXPECT_EQ(nullptr, SceneRegistry::find("no-such-scene"));
}

}  // namespace
