/*
 * Finds the folder of shipped files by testing candidates relative to the program's own folder,
 * after an explicit option and before the caller's fallback.
 */
#include "InstallLayout.h"

#include <filesystem>
#include <system_error>

#include "engine/Files.h"

namespace InstallLayout {

std::string assetsFolderFor(const std::string& programFolder) {
  if (programFolder.empty()) return "";
  const std::filesystem::path here(programFolder);
  for (const char* relative : {"../share/brimzel", "../assets"}) {
    std::error_code error;
    std::filesystem::path candidate = (here / relative).lexically_normal();
    // With the error_code overload, a missing or unreadable candidate counts as no folder instead
    // of throwing.
    if (std::filesystem::is_directory(candidate, error)) return candidate.string();
  }
  return "";
}

std::string assetsFolder(const std::string& option, const std::string& fallback) {
  if (!option.empty()) return option;
  std::string found = assetsFolderFor(eng::Files::executableFolder());
  return found.empty() ? fallback : found;
}

}  // namespace InstallLayout
