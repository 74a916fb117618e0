// Platform log: one line per message to stderr and, once a file is set, to that file too.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

/// Writes one line (printf-style format, no trailing newline needed). Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one line as given. Thread-safe.
void logLine(const std::string& line);

/// Also writes every following line to this file (appends; made if missing). Only a regular
/// file is taken: a pipe, a device or a folder is refused without waiting for a reader. Returns
/// false, with `reason` ("is not a regular file", "cannot be opened (Permission denied)") when
/// one is given, if the file cannot be used; an empty path only closes the current file.
bool setLogFile(const std::string& path, std::string* reason = nullptr);

/// `text` as a log line or an error message quotes it, so that a text read from outside (a
/// script, a record, a name) never makes a line of megabytes: whole in single quotes when it has
/// at most `shown` bytes ('Brazil'), else its start, never cut inside a character, and its
/// length ('WWWWWWWW...' (800000 bytes)).
std::string quoted(const std::string& text, size_t shown = 64);

/// Keeps lines off stderr (the file, if any, still gets them); tests use it to keep output short.
void setLogQuiet(bool quiet);
bool isLogQuiet();

/// Hook that sees every line; tests use it to check what was logged. Pass nullptr to remove.
using LogSink = void (*)(const std::string& line, void* user);
void setLogSink(LogSink sink, void* user);

}  // namespace eng
