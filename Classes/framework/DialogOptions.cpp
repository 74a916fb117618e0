/*
 * Builds one row of name, value and two arrows for each option, and sends every arrow click
 * through step. Step edits the dialog's own GameOptions copy, puts the change into effect where
 * there is something to call, saves the whole copy and then redraws the texts from it. The labels
 * are created empty, and refreshTexts is the one place that fills them, so a language switch and
 * the first display share the same path. A new option needs a Row value, a name in both word
 * tables, a line in refreshTexts and a case in step.
 */
#include "framework/DialogOptions.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr float kRowSize = 24.0f;
constexpr float kArrowScale = 0.7f;
constexpr float kNameX = 40.0f;
constexpr float kLeftArrowX = 300.0f;
constexpr float kValueX = 410.0f;
constexpr float kRightArrowX = 520.0f;
constexpr float kFirstRowY = 376.0f;
constexpr float kRowGap = 40.0f;
constexpr float kDoneY = 44.0f;
// A row's name keeps clear of its left arrow.
constexpr float kNameWidth = kLeftArrowX - kNameX - 32.0f;

// The dialog's own words, English then Vietnamese: they belong to this desktop dialog only, so
// they live here rather than in the game's text tables.
struct Words {
  // Indexed by DialogOptions::Row, so the strings must stay in the enum's order. A table with too
  // few names still compiles and leaves null pointers at its end.
  const char* rows[DialogOptions::kRowCount];
  const char* on;
  const char* off;
  // Indexed by mOptions.language, so the order must match the values of GameOptions::Language.
  const char* languages[GameOptions::kLanguageCount];
};
const Words kEnglish = {{"Music", "Effects", "Full screen", "Stretch to fill", "Language", "Colour-safe sides",
                         "Aim preview", "Turn clock"},
                        "On",
                        "Off",
                        {"System", "English", "Tiếng Việt"}};
const Words kVietnamese = {{"Nhạc nền", "Hiệu ứng", "Toàn màn hình", "Kéo giãn hình", "Ngôn ngữ", "Màu dễ phân biệt",
                            "Xem trước cú sút", "Đồng hồ lượt"},
                           "Bật",
                           "Tắt",
                           {"Hệ thống", "English", "Tiếng Việt"}};

// Asks the director for the language in force instead of reading mOptions.language, because the
// System choice does not say which language that is. An argument of 0 selects the Vietnamese
// words.
const Words& words() {
  const std::string code = eng::Director::getInstance()->getCurrentLanguageCode();
  return Res::languageArgument(code) != 0 ? kEnglish : kVietnamese;
}

// Zero is shown as the word for off; other values become percent, so 7 tenths reads "70 %".
std::string volumeText(int tenths, const Words& w) {
  if (tenths == 0) return w.off;
  return std::to_string(tenths * 10) + " %";
}

}  // namespace

DialogOptions* DialogOptions::create(std::function<void()> onLanguageChanged) {
  auto* dialog = new DialogOptions();
  dialog->mOnLanguageChanged = std::move(onLanguageChanged);
  return finishCreate(dialog);
}

DialogOptions::~DialogOptions() = default;

bool DialogOptions::init() {
  if (!BaseDialog::init()) return false;
  // Loaded before the rows are filled, since refreshTexts shows this copy and step later edits it.
  mOptions = GameOptions::load();
  const eng::Size popup = addBackground(kBackground);

  for (int row = 0; row < kRowCount; ++row) {
    // Rows go downwards from 376 in steps of 40: row 7 lands at 376 - 280 = 96, still above the
    // Done button at 44.
    buildRow(static_cast<Row>(row), kFirstRowY - static_cast<float>(row) * kRowGap);
  }

  auto* done = eng::MenuItemImage::create(Res::getImg(Img::BtYes), Res::getImg(Img::BtYesClick),
                                          [this](eng::Node*) { btDoneClick(); });
  done->setPosition(eng::Vec2(popup.width / 2, kDoneY));
  done->setScale(kArrowScale);
  Util::reScaleSprite(done);
  addButtons({done});
  // Must come after the loop: it uses every entry of mNames and mValues, and these are null until
  // buildRow has run for their row.
  refreshTexts();
  setCancelAble(true);
  return true;
}

void DialogOptions::buildRow(Row row, float y) {
  mNames[row] = eng::Label::createWithTTF("", kFont, kRowSize);
  // Anchored at the left edge, so names of different lengths, and names drawn smaller, all start
  // at kNameX.
  mNames[row]->setAnchorPoint(eng::Vec2(0, 0.5f));
  mNames[row]->setPosition(eng::Vec2(kNameX, y));
  Util::reScaleSprite(mNames[row]);
  addChild(mNames[row]);

  mValues[row] = eng::Label::createWithTTF("", kBoldFont, kRowSize);
  mValues[row]->setPosition(eng::Vec2(kValueX, y));
  Util::reScaleSprite(mValues[row]);
  addChild(mValues[row]);

  // The row is captured by value because the click comes long after buildRow has returned.
  auto* left = eng::MenuItemImage::create(Res::getImg(Img::BtPre), Res::getImg(Img::BtPreClick),
                                          [this, row](eng::Node*) { step(row, -1); });
  auto* right = eng::MenuItemImage::create(Res::getImg(Img::BtNext), Res::getImg(Img::BtNextClick),
                                           [this, row](eng::Node*) { step(row, +1); });
  left->setPosition(eng::Vec2(kLeftArrowX, y));
  right->setPosition(eng::Vec2(kRightArrowX, y));
  for (eng::MenuItemImage* arrow : {left, right}) {
    arrow->setScale(kArrowScale);
    Util::reScaleSprite(arrow);
  }
  addButtons({left, right});
}

void DialogOptions::refreshTexts() {
  const Words& w = words();
  for (int row = 0; row < kRowCount; ++row) {
    mNames[row]->setString(w.rows[row]);
    // A long name is drawn smaller rather than under the arrow.
    const float width = mNames[row]->getContentSize().width;
    // kNameWidth is 300 - 40 - 32 = 228, so a name 285 wide is drawn at 0.8. The other branch sets
    // 1 again, which matters when a language switch replaces a long name with a short one.
    mNames[row]->setScale(width > kNameWidth ? kNameWidth / width : 1.0f);
    Util::reScaleSprite(mNames[row]);
  }
  mValues[MusicRow]->setString(volumeText(mOptions.musicVolume, w));
  mValues[EffectsRow]->setString(volumeText(mOptions.effectsVolume, w));
  mValues[FullScreenRow]->setString(mOptions.fullScreen ? w.on : w.off);
  mValues[StretchRow]->setString(mOptions.stretchToFill ? w.on : w.off);
  mValues[LanguageRow]->setString(w.languages[mOptions.language]);
  mValues[SafeSidesRow]->setString(mOptions.safeSides ? w.on : w.off);
  mValues[AimPreviewRow]->setString(mOptions.aimPreview ? w.on : w.off);
  mValues[TurnClockRow]->setString(mOptions.turnClock ? w.on : w.off);
}

void DialogOptions::step(Row row, int direction) {
  const int steps = GameOptions::kVolumeSteps;
  switch (row) {
    case MusicRow:
      // Clamped, not wrapped: a step right at 10 stays at 10, and the click still saves and plays
      // its sound.
      mOptions.musicVolume = std::clamp(mOptions.musicVolume + direction, 0, steps);
      mOptions.applySound();
      break;
    case EffectsRow:
      mOptions.effectsVolume = std::clamp(mOptions.effectsVolume + direction, 0, steps);
      mOptions.applySound();
      break;
    case FullScreenRow:
      // An on/off row ignores the direction, so either arrow flips it.
      mOptions.fullScreen = !mOptions.fullScreen;
      eng::Director::getInstance()->setFullscreen(mOptions.fullScreen);
      break;
    case StretchRow:
      mOptions.stretchToFill = !mOptions.stretchToFill;
      mOptions.applyCanvasFit();
      break;
    case SafeSidesRow:
      // This row and the next two have nothing to apply here; only the stored value changes.
      mOptions.safeSides = !mOptions.safeSides;
      break;
    case AimPreviewRow:
      mOptions.aimPreview = !mOptions.aimPreview;
      break;
    case TurnClockRow:
      mOptions.turnClock = !mOptions.turnClock;
      break;
    case LanguageRow: {
      const int count = GameOptions::kLanguageCount;
      // Adding count keeps the left operand from going negative, as % would then give a negative
      // index. With 3 languages, a step left from 0 gives (0 - 1 + 3) % 3 = 2.
      mOptions.language = static_cast<GameOptions::Language>((mOptions.language + direction % count + count) % count);
      // Has to run before refreshTexts below, which picks its words by the director's current
      // language.
      mOptions.applyLanguage();
      break;
    }
    default:
      // A value that is no row leaves before anything is saved or played.
      return;
  }
  mOptions.save();
  // The effects' own loudness is heard at once: the click plays at the new gain.
  Util::playTouchSound();
  refreshTexts();
  // Runs last, when the change is already stored and this dialog's texts are current. The callback
  // may be empty, and calling an empty std::function would throw.
  if ((row == LanguageRow || row == StretchRow) && mOnLanguageChanged) mOnLanguageChanged();
}

void DialogOptions::btDoneClick() {
  // Nothing is saved here, because step has already stored each change.
  disableControl();
  Util::playTouchSound();
  dismiss();
}
