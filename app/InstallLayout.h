// Where an installed or built game keeps the files it ships with, relative to the program.
#pragma once

#include <string>

namespace InstallLayout {

/// The assets folder for a program in `programFolder`: `../share/brimzel` when installed
/// (bin/ or games/ beside share/), `../assets` in the build tree (app/ beside assets/).
/// Returns the first that is a folder, or "" when neither is.
std::string assetsFolderFor(const std::string& programFolder);

/// The assets folder for this run: the --assets value when given, else the one beside the
/// running program, else `fallback` (the build tree's folder, compiled in).
std::string assetsFolder(const std::string& option, const std::string& fallback);

}  // namespace InstallLayout
