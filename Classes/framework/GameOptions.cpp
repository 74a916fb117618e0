/*
 * Moves the player's settings between the engine's store and a plain GameOptions value, and hands
 * them to the sound, the canvas and the language resources. Load checks each stored number against
 * its range, and save writes the options back under the same keys. The window's size takes a
 * separate path through saveWindow. Loading and saving apply nothing; the apply methods do that
 * when called.
 */
#include "framework/GameOptions.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "resources/Res.h"

namespace {

constexpr int kMinWindow = eng::Director::kMinWindowSide;
constexpr int kMaxWindow = eng::Director::kMaxWindowSide;

// A value out of range is replaced by the fallback, not clamped: a stored volume of -3 loads as
// full volume, not as silence.
int readInRange(eng::Store* store, const char* key, int low, int high, int fallback) {
  if (!store->hasKey(key)) return fallback;
  const int value = store->getIntegerForKey(key);
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

GameOptions GameOptions::load() {
  eng::Store* store = eng::Store::getInstance();
  GameOptions options;
  options.musicVolume = readInRange(store, kMusicVolumeKey, 0, kVolumeSteps, kVolumeSteps);
  options.effectsVolume = readInRange(store, kEffectsVolumeKey, 0, kVolumeSteps, kVolumeSteps);
  options.fullScreen = readInRange(store, kFullScreenKey, 0, 1, 0) == 1;
  // The range is checked before the cast, so the result can serve as an index into a table of
  // kLanguageCount names.
  options.language = static_cast<Language>(readInRange(store, kLanguageKey, 0, kLanguageCount - 1, System));
  options.stretchToFill = readInRange(store, kStretchKey, 0, 1, 0) == 1;
  options.safeSides = readInRange(store, kSafeSidesKey, 0, 1, 0) == 1;
  options.aimPreview = readInRange(store, kAimPreviewKey, 0, 1, 0) == 1;
  options.turnClock = readInRange(store, kTurnClockKey, 0, 1, 0) == 1;
  // The fallback 0 marks a side as missing. Width and height are taken together or not at all, so
  // one bad side leaves both at their defaults.
  const int width = readInRange(store, kWindowWidthKey, kMinWindow, kMaxWindow, 0);
  const int height = readInRange(store, kWindowHeightKey, kMinWindow, kMaxWindow, 0);
  if (width != 0 && height != 0) {
    options.windowWidth = width;
    options.windowHeight = height;
  }
  return options;
}

// Leaves out the window's size, so saving from the options dialog does not overwrite what
// saveWindow stored.
void GameOptions::save() const {
  eng::Store* store = eng::Store::getInstance();
  store->setIntegerForKey(kMusicVolumeKey, musicVolume);
  store->setIntegerForKey(kEffectsVolumeKey, effectsVolume);
  store->setIntegerForKey(kFullScreenKey, fullScreen ? 1 : 0);
  store->setIntegerForKey(kLanguageKey, language);
  store->setIntegerForKey(kStretchKey, stretchToFill ? 1 : 0);
  store->setIntegerForKey(kSafeSidesKey, safeSides ? 1 : 0);
  store->setIntegerForKey(kAimPreviewKey, aimPreview ? 1 : 0);
  store->setIntegerForKey(kTurnClockKey, turnClock ? 1 : 0);
  store->flush();
}

// The full-screen flag is stored in every case. The size is stored only for a window within the
// limits, the same limits load checks.
void GameOptions::saveWindow(int width, int height, bool fullScreen) {
  eng::Store* store = eng::Store::getInstance();
  store->setIntegerForKey(kFullScreenKey, fullScreen ? 1 : 0);
  // A full-screen window has the screen's size; the size to come back to is the window's.
  if (!fullScreen && width >= kMinWindow && height >= kMinWindow && width <= kMaxWindow && height <= kMaxWindow) {
    store->setIntegerForKey(kWindowWidthKey, width);
    store->setIntegerForKey(kWindowHeightKey, height);
  }
}

void GameOptions::applySound() const {
  // The cast comes before the division; in integers, 7 / 10 would give 0 in place of 0.7.
  eng::Audio::setGains(static_cast<float>(musicVolume) / kVolumeSteps,
                       static_cast<float>(effectsVolume) / kVolumeSteps);
}

void GameOptions::applyCanvasFit() const {
  eng::Director::getInstance()->setCanvasFit(stretchToFill ? eng::CanvasFit::Stretch : eng::CanvasFit::KeepShape);
}

std::string GameOptions::languageCode() const {
  if (language == English) return "en";
  if (language == Vietnamese) return "vi";
  return "";
}

void GameOptions::applyLanguage() const {
  eng::Director* director = eng::Director::getInstance();
  // The override must be set first: the next line reads the current language back and loads the
  // resources for it, and in the other order would load those of the previous choice.
  director->setLanguageOverride(languageCode());
  Res::initRes(Res::languageArgument(director->getCurrentLanguageCode()));
}
