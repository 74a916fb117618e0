// The game's version string, shown in the log at start-up.
extern const char* const kBrimzelVersion;
const char* const kBrimzelVersion = "1.0.0";
