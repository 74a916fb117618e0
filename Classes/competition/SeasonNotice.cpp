/*
 * Turns a store that failed or lives only in memory into a toast in the game's language. The tell
 * methods test their condition and hand the words to show, which drops a text already on screen or
 * queued and otherwise logs it and raises the toast. Repeats are found by comparing the finished
 * text, so the same message in another language counts as a new one.
 */
#include "competition/SeasonNotice.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "framework/Application.h"
#include "framework/Toast.h"
#include "resources/Res.h"

namespace {

bool english() { return Res::languageArgument(eng::Director::getInstance()->getCurrentLanguageCode()) != 0; }

/// Whether a toast with these words is on screen or waiting for its turn.
bool alreadyTold(const std::string& text) {
  // The cast gives null when no toast carries the tag, and the search then goes on to the waiting
  // list.
  auto* shown = dynamic_cast<Toast*>(app::Application::getInstance()->getChildByTag(Toast::kTag));
  if (shown && shown->mText == text) return true;
  for (const Toast* waiting : Toast::mListWait4Show) {
    if (waiting->mText == text) return true;
  }
  return false;
}

}  // namespace

std::string SeasonNotice::notSaved() {
  return english() ? "Your progress is not being saved." : "Tiến trình của bạn không được lưu.";
}

std::string SeasonNotice::setAside(bool championship) {
  if (championship) {
    return english() ? "The stored championship could not be read: a new one starts."
                     : "Không đọc được giải vô địch đã lưu: bắt đầu giải mới.";
  }
  return english() ? "The stored season could not be read: a new one starts."
                   : "Không đọc được mùa giải đã lưu: bắt đầu mùa giải mới.";
}

void SeasonNotice::show(const std::string& text) {
  if (alreadyTold(text)) return;
  eng::log("notice: %s", text.c_str());
  Toast::show(app::Application::getInstance(), text, kShownFor);
}

bool SeasonNotice::tellIfNotStored(bool stored) {
  if (!stored) show(notSaved());
  return stored;
}

void SeasonNotice::tellIfNotKept() {
  if (eng::Store::getInstance()->inMemory()) show(notSaved());
}
