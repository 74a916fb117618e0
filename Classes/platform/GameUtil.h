// The game's requests to the host activity: advertisements and sharing. Each one is a single
// fire-and-forget call through the host bridge; a method the host lacks is skipped.
#pragma once

#include <string>

class GameUtil {
 public:
  static constexpr const char* kActivityClass = "com.zador.brimzel.BrimzelActivity";
  static constexpr const char* kShareText = "Brimzel 2016";

  /// A full-screen advertisement.
  static void showAd();
  /// Every end of a match asks for an advertisement.
  static void randomAd();
  /// The banner at the bottom of the screen, until hidden.
  static void showAdBanner();
  static void hideBanner();
  /// Offers the app through the platform's share route.
  static void shareApp();
  /// Offers a picture file (a screenshot) through the platform's share route.
  static void shareScore(const std::string& path);
};
