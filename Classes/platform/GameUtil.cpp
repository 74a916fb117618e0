/*
 * Turns each request into a static void call on the host activity, given by method name and JNI
 * signature; no result comes back to the caller.
 */
#include "platform/GameUtil.h"

#include "engine/HostBridge.h"

void GameUtil::showAd() { eng::HostBridge::callStaticVoidMethod(kActivityClass, "showAd", "()V", {}); }

// Nothing random happens here: each call asks for the advertisement.
void GameUtil::randomAd() { showAd(); }

void GameUtil::showAdBanner() {
  eng::HostBridge::callStaticVoidMethod(kActivityClass, "showAdBannerBottom", "()V", {});
}

void GameUtil::hideBanner() { eng::HostBridge::callStaticVoidMethod(kActivityClass, "hideBanner", "()V", {}); }

void GameUtil::shareApp() {
  eng::HostBridge::callStaticVoidMethod(kActivityClass, "share", "(Ljava/lang/String;)V", {std::string(kShareText)});
}

void GameUtil::shareScore(const std::string& path) {
  // Two strings in the signature, so two arguments: path first, then text.
  eng::HostBridge::callStaticVoidMethod(kActivityClass, "sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V",
                                        {path, std::string(kShareText)});
}
