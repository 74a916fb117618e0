// The desktop stand-in for the phone's host activity: registers the methods the game calls
// through the host bridge (advertisements and sharing) and carries them out on the desktop.
#pragma once

class DesktopHost {
 public:
  /// Children of the running scene that stand in for the advertisements, above every screen,
  /// dialog and toast (the banner below the full-screen card).
  static constexpr int kAdTag = 924001;
  static constexpr int kAdOrder = 1000000;
  static constexpr int kBannerTag = 924002;
  static constexpr int kBannerOrder = 900000;
  static constexpr float kAdTime = 3.0f;  // s before the card closes by itself
  static constexpr float kNoticeTime = 3.0f;  // s, the toast telling where a share went

  /// Registers the five methods of the host activity class with the host bridge:
  ///  - showAd: a marked full-screen advertisement card that takes every touch and closes on
  ///    a click or after kAdTime;
  ///  - showAdBannerBottom / hideBanner: a marked banner strip along the bottom edge that lets
  ///    touches through;
  ///  - share / sharephoto: `xdg-open` of a mailto link with the text, or of the picture file,
  ///    started without a shell. Without that route (headless, no xdg-open on PATH, a failed
  ///    start or a failing xdg-open) the text or path goes to the clipboard when there is a
  ///    window, and a toast tells where it went.
  /// Every call is logged. Headless, no program is ever started.
  static void install(bool headless);
};
