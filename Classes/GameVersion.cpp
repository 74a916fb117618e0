// The game's version string, shown by --version and in the log at start-up. The number itself
// is the project's version in the top CMakeLists.txt (the package takes it from there too).
#ifndef BRIMZEL_VERSION
#error "BRIMZEL_VERSION comes from the build (project version)"
#endif
extern const char* const kBrimzelVersion;
const char* const kBrimzelVersion = BRIMZEL_VERSION;
