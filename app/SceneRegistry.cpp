/*
 * Keeps one program-wide list of scenes, sorted by name and without duplicates. Every registration
 * passes through add, which checks the fields and stops the program on a bad one, so the lookups
 * and listings can rely on the order and on names being unique. find serves a name given by the
 * user, while names and describe turn the list into text.
 */
#include "SceneRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Hyphens may not stand at either end, so a name cannot look like an option. Digits may come
// first, and an empty name is refused before front() and back() are called on it.
bool isSceneName(const std::string& name) {
  if (name.empty() || name.front() == '-' || name.back() == '-') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

/// Registration runs while the program starts, before anything could report an error: a wrong
/// registration stops the program with the fix, so it cannot go unnoticed.
[[noreturn]] void refuse(const std::string& name, const char* fix) {
  std::fprintf(stderr, "scene registry: scene '%s': %s\n", name.c_str(), fix);
  std::abort();
}

}  // namespace

std::vector<SceneRegistry::Scene>& SceneRegistry::scenes() {
  // Made on first use, so registrations from any source may run in any order.
  static std::vector<Scene> registered;
  return registered;
}

bool SceneRegistry::add(Scene scene) {
  if (!isSceneName(scene.name)) refuse(scene.name, "name it with lower-case words and digits joined by '-'");
  if (find(scene.name)) refuse(scene.name, "the name is taken: give one of the two scenes another name");
  if (scene.description.empty() || scene.description.find('\n') != std::string::npos) {
    refuse(scene.name, "give it a one-line description for --help");
  }
  if (scene.shows.empty()) refuse(scene.name, "say which screens and dialogs it shows (\"MenuScreen ...\")");
  if (!scene.open) refuse(scene.name, "give it an open function");
  // Written as a negation so that NaN is refused too; `settle < 0` would let it through.
  if (!(scene.settle >= 0)) refuse(scene.name, "its settle time must be 0 s or more");
  std::vector<Scene>& list = scenes();
  // Inserting at the lower bound keeps the list sorted whatever order the sources register in. An
  // insert can move the stored scenes, so a pointer from find() must not be kept across a later
  // add().
  auto at = std::lower_bound(list.begin(), list.end(), scene.name,
                             [](const Scene& s, const std::string& name) { return s.name < name; });
  list.insert(at, std::move(scene));
  return true;
}

bool SceneRegistry::addAll(std::initializer_list<Scene> scenes) {
  // The elements of an initializer list are const, so each scene is copied into add() rather than
  // moved.
  for (const Scene& scene : scenes) add(scene);
  return true;
}

const SceneRegistry::Scene* SceneRegistry::find(const std::string& name) {
  for (const Scene& scene : scenes()) {
    if (scene.name == name) return &scene;
  }
  return nullptr;
}

const std::vector<SceneRegistry::Scene>& SceneRegistry::all() { return scenes(); }

std::string SceneRegistry::names() {
  std::string text;
  for (const Scene& scene : scenes()) text += (text.empty() ? "" : ", ") + scene.name;
  return text;
}

// Pads each name to the longest one plus two spaces: beside "computer-easy" (13 letters), "menu"
// gets 11 spaces before its description.
std::string SceneRegistry::describe() {
  size_t width = 0;
  for (const Scene& scene : scenes()) width = std::max(width, scene.name.size());
  std::string text;
  for (const Scene& scene : scenes()) {
    text += "  " + scene.name + std::string(width - scene.name.size() + 2, ' ') + scene.description + "\n";
  }
  return text;
}
