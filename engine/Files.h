// Where the game's files live: the read-only assets folder and the app's writable folder.
#pragma once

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

  /// Full path of an asset such as "sound/danger 2.mp3" or "W/Brazil.jpg" (spaces and
  /// sub-folders allowed). Names that are absolute or have a ".." component could reach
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

  /// Overrides the writable folder (the launcher's --data-dir). An empty path goes back to
  /// the default: $XDG_DATA_HOME/brimzel when XDG_DATA_HOME is an absolute path, otherwise
  /// $HOME/.local/share/brimzel (the environment is read on every call).
  static void setWritableFolder(const std::string& path);

  /// The writable folder, created on demand like `mkdir -p`. A folder that cannot be created
  /// is logged ("cannot create writable folder: PATH (reason)") once and still returned, so
  /// the caller's own open fails with its own clear message.
  static std::string writableFolder();

  /// Full path of a file inside the writable folder, e.g. "screenshot.png".
  /// The same name rules as for assets apply ("" and "file name rejected: NAME" when not).
  static std::string writablePath(const std::string& fileName);

  /// Folder of the running program (from /proc/self/exe), so an installed or moved build can
  /// find the files it ships with. "" when the system does not say.
  static std::string executableFolder();
};

}  // namespace eng
