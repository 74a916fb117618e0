// The options a desktop player expects, opened from the main menu's gear: music and effects
// volume, full screen, stretch to fill, language, and the turn clock of matches on this device.
// Every change applies at once and is stored at once.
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
    TurnClockRow = 5,
    kRowCount = 6
  };

  /// `onLanguageChanged` runs after the language or the canvas's fit was switched (the screen
  /// below rebuilds its texts and its proportions).
  static DialogOptions* create(std::function<void()> onLanguageChanged);
  ~DialogOptions() override;
  bool init() override;

  /// One step of a row to the left (-1) or the right (+1): volumes by a tenth (0 to 10 tenths),
  /// full screen, stretch to fill and the turn clock on and off, the language through system,
  /// English and Vietnamese (wrapping).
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
