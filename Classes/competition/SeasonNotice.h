// What the player is told when the season store cannot keep or read their progress: a toast in
// the game's language over whatever is on screen, so a full disk, a read-only data folder or a
// damaged season is never left to a log line alone.
#pragma once

#include <string>

class SeasonNotice {
 public:
  static constexpr float kShownFor = 3.0f;  // s, fully shown

  /// "Your progress is not being saved." in the current language.
  static std::string notSaved();
  /// "The stored season could not be read: a new one starts." (the league) or its
  /// championship's words, in the current language.
  static std::string setAside(bool championship);

  /// Raises the toast, unless the same words are on screen or waiting already (a full disk
  /// fails every write of a matchday: the player is told once for them).
  static void show(const std::string& text);
  /// Tells notSaved when `stored` is false; returns `stored`. Main thread.
  static bool tellIfNotStored(bool stored);
  /// Tells notSaved when the store keeps nothing this run (no writable data folder, or no file
  /// that could be used: it lives in memory). Main thread.
  static void tellIfNotKept();
};
