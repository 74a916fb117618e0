// The options a desktop player expects, opened from the main menu's gear: music and effects
// volume, full screen, stretch to fill, language, two aids to play (colour-safe sides, the aim
// preview) and the turn clock of matches on this device. Every change applies at once and is
// stored at once.
#pragma once

#include <functional>

#include "framework/BaseDialog.h"
#include "framework/GameOptions.h"

namespace eng {
class Label;
}

class DialogOptions : public BaseDialog {
 public:
  enum Row : int {
    MusicRow = 0,
    EffectsRow = 1,
    FullScreenRow = 2,
    StretchRow = 3,
    LanguageRow = 4,
    SafeSidesRow = 5,
    AimPreviewRow = 6,
    TurnClockRow = 7,
    kRowCount = 8
  };
  /// The dialog's own background: the popup, taller to hold every row.
  static constexpr const char* kBackground = "bg_popup_options.png";

  /// `onLanguageChanged` runs after the language or the canvas's fit was switched (the screen
  /// below rebuilds its texts and its proportions).
  static DialogOptions* create(std::function<void()> onLanguageChanged);
  ~DialogOptions() override;
  bool init() override;

  /// One step of a row to the left (-1) or the right (+1): volumes by a tenth (0 to 10 tenths),
  /// full screen, stretch to fill, the two aids and the turn clock on and off, the language
  /// through system, English and Vietnamese (wrapping).
  void step(Row row, int direction);
  void btDoneClick();
  const GameOptions& options() const { return mOptions; }

 private:
  void buildRow(Row row, float y);
  void refreshTexts();

  GameOptions mOptions;
  std::function<void()> mOnLanguageChanged;
  eng::Label* mNames[kRowCount] = {};
  eng::Label* mValues[kRowCount] = {};
};
