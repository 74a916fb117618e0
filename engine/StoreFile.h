// The settings store's file on disk, before SQLite opens it: its folder made, anything but a
// regular file refused, a damaged file set aside with its companions (-wal, -shm, -journal),
// and the URI that opens it read-only.
#pragma once

#include <string>

namespace eng {

class StoreFile {
 public:
  /// Whether anything is at `path` (a dangling link counts).
  static bool exists(const std::string& path);
  /// Whether `path` is a file with at least one byte.
  static bool nonEmpty(const std::string& path);
  static bool isFolder(const std::string& path);
  /// "" when `file` and its companions are regular files or absent, else what is wrong with
  /// which (SQLite would read a pipe or a device as the file, and a pipe stalls it for ever).
  static std::string notRegularAmong(const std::string& file);
  /// Makes `folder` and its missing parents with mode 0700; false with the reason in `error`.
  static bool makeFolder(const std::string& folder, std::string& error);
  static std::string withoutTrailingSlash(std::string folder);
  /// A "file:" URI for `path`, every byte but the plain ones escaped.
  static std::string uri(const std::string& path);
  /// Renames the damaged `file` and its companions to `<file>.damaged-<n>` (the first n free
  /// for all of them), after a log line naming both and `reason`. False, after a log line,
  /// when no name is free or a rename fails.
  static bool setAside(const std::string& file, const std::string& reason);
};

}  // namespace eng
