// Helpers for the settings store tests: file bytes and folder listings (the temporary folders and
// the captured log lines are the common ones).
#pragma once

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempFolder.h"

namespace storetest {

bool fileExists(const std::string& path);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
/// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace storetest
