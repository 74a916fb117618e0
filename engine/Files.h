// Where the game's files live: the read-only assets folder and the app's writable folder.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

/// Path rules shared by everything that opens a file by asset name. All functions are
/// thread-safe: the match's sound worker looks assets up while the main thread runs.
class Files {
 public:
  /// Sets the folder that asset names are relative to (the launcher calls it once at start-up).
  /// An empty path means the current working folder.
  static void setAssetsFolder(const std::string& path);
  static std::string assetsFolder();
  /// A sub-folder of the assets holding one language's own copies of some assets (such as
  /// "vi"): an asset found there is used instead of the shared one, as platforms resolve
  /// localised resources. "" (the default) looks only at the shared assets.
  static void setLanguageFolder(const std::string& folder);
  static std::string languageFolder();

  /// Full path of an asset such as "sound/danger 2.mp3" or "W/Brazil.jpg" (spaces and
  /// sub-folders allowed): the language folder's copy when there is one, else the shared
  /// file. Names that are absolute or have a ".." component could reach
  /// outside the assets, so they are logged ("asset name rejected: NAME") and give "".
  /// An empty name gives "" without a log line. The file need not exist.
  static std::string fullPathForAsset(const std::string& name);

  /// True when the name is acceptable and names a regular file under the assets folder.
  static bool assetExists(const std::string& name);

  /// Logs "missing asset: NAME" the first time a name is reported in this run; later
  /// reports of the same name are silent, so a sound played every move logs only once.
  static void reportMissingAsset(const std::string& name);

  /// Forgets which names were reported, so tests can each start from a clean run.
  static void clearMissingAssetReports();

  /// The application's name, which names its data folder. The launcher sets it once at
  /// start-up, before anything asks for the folder; until then it is empty and there is no
  /// default data folder.
  static void setApplicationName(const std::string& name);
  static std::string applicationName();

  /// The one rule for the default data folder, which the stored settings and the writable
  /// files share: $XDG_DATA_HOME/NAME when XDG_DATA_HOME is an absolute path, otherwise
  /// HOME/.local/share/NAME, HOME from the environment when it is an absolute path, else from
  /// the password database. "" when there is no application name or no home. The environment
  /// is read on every call; nothing is created.
  static std::string defaultDataFolder();

  /// Overrides the writable folder (the launcher's --data-dir). An empty path goes back to
  /// defaultDataFolder().
  static void setWritableFolder(const std::string& path);

  /// The writable folder, created on demand like `mkdir -p`. A folder that cannot be created
  /// is logged ("cannot create writable folder: PATH (reason)") once and still returned, so
  /// the caller's own open fails with its own clear message. "" (logged once) when there is
  /// neither an override nor a default folder.
  static std::string writableFolder();

  /// Full path of a file inside the writable folder, e.g. "screenshot.png".
  /// The same name rules as for assets apply ("" and "file name rejected: NAME" when not);
  /// "" without a writable folder.
  static std::string writablePath(const std::string& fileName);

  /// Reads the whole of a regular file of at most `maxBytes` into `out`: the one way to read a
  /// file that comes from outside the game. It is opened without blocking, and folders,
  /// devices and pipes are refused without being read (an endless /dev/zero or a pipe with no
  /// writer never stalls the caller); a file larger than the cap is refused, and no more than
  /// the cap is ever read. On failure `out` is left empty and `reason` says why, ready to
  /// follow the path: "cannot be read (No such file or directory)", "is a folder", "is not a
  /// regular file", "is larger than 1048576 bytes".
  static bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                              std::string& reason);

  /// What writeWholeFile does when a regular file is already at the path.
  enum class Existing { Replace, Keep };

  /// Writes `bytes` as the whole of the regular file `path`, so that a reader, a full disk or a
  /// kill at any moment leaves either what was there before or the complete new file, never a
  /// part: the bytes go to a fresh hidden file beside it (".NAME.PID-N.tmp", opened with
  /// O_EXCL and O_NOFOLLOW), reach the disk (fsync), and the file is renamed into place. A path
  /// that is there but is no regular file (a folder, a device such as /dev/full, a pipe, a
  /// symbolic link) is left untouched and refused; with Existing::Keep so is a regular file,
  /// even one that appears while writing. On failure nothing is left behind and `reason` says
  /// why, ready to follow the path: "cannot be written (No space left on device)", "is not a
  /// regular file", "already exists".
  static bool writeWholeFile(const std::string& path, const std::string& bytes, Existing existing,
                             std::string& reason);

  /// Removes what a write killed half-way leaves in `folder`: the hidden temporaries of
  /// writeWholeFile for names starting with `prefix` (".PREFIX....tmp", regular files only)
  /// that were last changed more than a minute ago, or are as far ahead of the clock. Returns
  /// how many it removed.
  static int removeStaleTemporaries(const std::string& folder, const std::string& prefix);

  /// Folder of the running program (from /proc/self/exe), so an installed or moved build can
  /// find the files it ships with. "" when the system does not say.
  static std::string executableFolder();
};

}  // namespace eng
