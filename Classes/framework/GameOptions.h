// The player's own options, kept with the stored settings: the loudness of the music and of the
// effects, full screen, the language, whether the picture is stretched to fill the window, the
// window's last size, two aids to play: sides told apart by shape and colour-blind-safe
// colours, and the aim preview; and the turn clock of matches on this device.
#pragma once

#include <string>

class GameOptions {
 public:
  enum Language : int { System = 0, English = 1, Vietnamese = 2 };
  static constexpr int kLanguageCount = 3;
  static constexpr int kVolumeSteps = 10;  // a volume is 0..kVolumeSteps tenths

  // Keys in the stored settings.
  static constexpr const char* kMusicVolumeKey = "OptionMusicVolume";
  static constexpr const char* kEffectsVolumeKey = "OptionEffectsVolume";
  static constexpr const char* kFullScreenKey = "OptionFullScreen";
  static constexpr const char* kLanguageKey = "OptionLanguage";
  static constexpr const char* kStretchKey = "OptionStretchToFill";
  static constexpr const char* kWindowWidthKey = "OptionWindowWidth";
  static constexpr const char* kWindowHeightKey = "OptionWindowHeight";
  static constexpr const char* kSafeSidesKey = "OptionColourSafeSides";
  static constexpr const char* kAimPreviewKey = "OptionAimPreview";
  static constexpr const char* kTurnClockKey = "OptionTurnClock";

  int musicVolume = kVolumeSteps;
  int effectsVolume = kVolumeSteps;
  bool fullScreen = false;
  Language language = System;
  /// Off: the picture keeps its shape on any window (the backgrounds fill the rest). On: the
  /// canvas is stretched to fill the window exactly, each axis by its own factor.
  bool stretchToFill = false;
  /// The window's size when last changed by the player; 0 when never stored.
  int windowWidth = 0;
  int windowHeight = 0;
  /// On: each side's discs carry a shape mark (a ring for side 1, a square frame for side 2) in
  /// colours that stay apart for the common colour-vision deficiencies.
  bool safeSides = false;
  /// On: while aiming in a quick match, a dotted line shows the disc's path to its first contact.
  bool aimPreview = false;
  /// On: a person's turn in a match on this device lasts 20 s, then passes without a shot
  /// (a network match has the host's clock whatever this says).
  bool turnClock = false;

  /// The options in the store; a value out of range (a hand-edited file) reads as its default.
  static GameOptions load();
  /// Writes the volumes, full screen, language, stretch, the two aids and the turn clock and
  /// commits them.
  void save() const;
  /// Remembers the window's size (when not full screen) and its full-screen state.
  static void saveWindow(int width, int height, bool fullScreen);

  /// Sets the sound's gains: music is every looping sound, effects every one-shot.
  void applySound() const;
  /// Sets how the engine fits the canvas to the window.
  void applyCanvasFit() const;
  /// The language code for the engine: "en", "vi", or "" (the system's).
  std::string languageCode() const;
  /// Sets the engine's language and switches the game's texts, pictures and voices to it.
  void applyLanguage() const;
};
