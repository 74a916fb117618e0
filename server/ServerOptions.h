// The relay server's command line.
#pragma once

#include <cstdint>
#include <string>

#include "server/RelayLimits.h"

struct ServerOptions {
  std::string address;        // "" for every address
  uint16_t port = 24680;      // 0: a free port (the log line "listening on" says which)
  uint32_t timeoutMs = 10000; // a connection silent this long is lost
  uint32_t statsSeconds = 60; // how often the log counts rooms and connections (0: never)
  bool help = false;
  bool version = false;
  RelayLimits limits;

  static const char* usage();
  /// False, with what is wrong in `error`, for an unknown option or a bad value.
  bool parse(int argc, char** argv, std::string& error);
};
