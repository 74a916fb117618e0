#include "DesktopHost.h"

#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "platform/GameUtil.h"

void DesktopHost::install(bool headless) {
  using eng::HostBridge;
  const char* cls = GameUtil::kActivityClass;
  HostBridge::registerMethod(cls, "showAd", "()V", [](const std::vector<HostBridge::Arg>&) {});
  HostBridge::registerMethod(cls, "showAdBannerBottom", "()V", [](const std::vector<HostBridge::Arg>&) {});
  HostBridge::registerMethod(cls, "hideBanner", "()V", [](const std::vector<HostBridge::Arg>&) {});
  HostBridge::registerMethod(cls, "share", "(Ljava/lang/String;)V", [](const std::vector<HostBridge::Arg>&) {});
  HostBridge::registerMethod(cls, "sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V",
                             [](const std::vector<HostBridge::Arg>&) {});
}
