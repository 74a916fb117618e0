/*
 * Answers the game's calls to the Android activity on a desktop: advertisements become drawn cards
 * and banners, and sharing goes to the system's opener or the clipboard. install registers the
 * handlers with HostBridge, which passes them their arguments as a vector. The advertisement
 * handlers find their nodes again by tag in the running scene, so no pointer is kept between
 * calls. Sharing starts a child process and waits for it on a detached thread, which returns to
 * the main thread before touching the scene.
 */
#include "DesktopHost.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/CallFunc.h"
#include "engine/Clipboard.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/HostBridge.h"
#include "engine/PercentEncoding.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/TouchListener.h"
#include "engine/Window.h"
#include "framework/Toast.h"
#include "framework/Util.h"
#include "platform/GameUtil.h"
#include "resources/Res.h"

// POSIX leaves this declaration to the program; it lets the opener inherit the game's environment,
// such as the display it should use.
extern char** environ;

namespace {

using eng::HostBridge;

// The stand-ins' own words, English then Vietnamese, in the language the game speaks.
struct AdWords {
  const char* title;
  const char* what;
  const char* close;
  const char* banner;
};
const AdWords kAdEnglish = {"ADVERTISEMENT", "Desktop stand-in for the full-screen advertisement",
                            "Click anywhere to close", "ADVERTISEMENT BANNER"};
const AdWords kAdVietnamese = {"QUẢNG CÁO", "Quảng cáo toàn màn hình (bản thay thế trên máy tính)",
                               "Bấm vào bất kỳ chỗ nào để đóng", "BIỂU NGỮ QUẢNG CÁO"};

const AdWords& adWords() {
  const std::string code = eng::Director::getInstance()->getCurrentLanguageCode();
  return Res::languageArgument(code) != 0 ? kAdEnglish : kAdVietnamese;
}

// Steers only the two share handlers; advertisements are drawn in either mode. install sets it
// before registering them.
bool gHeadless = true;
const char* const kOpener = "xdg-open";

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

eng::Label* addText(eng::Node* parent, const std::string& text, const char* font, float size, float x, float y,
                    const eng::Color4B& color) {
  auto* label = eng::Label::createWithTTF(text, font, size);
  label->setTextColor(color);
  label->setPosition(eng::Vec2(x, y));
  Util::reScaleSprite(label);
  parent->addChild(label);
  return label;
}

// --- advertisements -----------------------------------------------------------------------

void closeAd(eng::Node* ad) {
  // Called from the card's own touch and timer: the removal waits for the next action step,
  // which keeps the card alive until the handler that asked for it has returned.
  ad->setVisible(false);
  // Drops the timer still pending after a click, which would otherwise close the card a second
  // time. It also drops a removal already queued, so closing twice still removes the card once.
  ad->stopAllActions();
  ad->runAction(eng::CallFunc::create([ad]() {
    eng::log("desktop host: advertisement closed");
    ad->removeFromParentAndCleanup(true);
  }));
}

void showAd(const std::vector<HostBridge::Arg>&) {
  eng::log("desktop host: showAd");
  eng::Scene* scene = runningScene();
  if (!scene) {
    eng::log("desktop host: no running scene for the advertisement");
    return;
  }
  // A card that is closing keeps its tag until it is removed, so a call in that short time is
  // turned away too.
  if (scene->getChildByTag(DesktopHost::kAdTag)) {
    eng::log("desktop host: an advertisement is already shown");
    return;
  }
  auto* ad = eng::LayerColor::create(eng::Color4B(10, 10, 20, 235));
  auto* card = eng::DrawNode::create();
  // The inner rectangle is 8 units smaller on each side, which leaves a yellow frame. Both are
  // centred on x 600, where the texts are placed.
  card->drawSolidRect(eng::Vec2(236, 146), eng::Vec2(964, 574), eng::Color4F(1.0f, 0.8f, 0.1f, 1.0f));
  card->drawSolidRect(eng::Vec2(244, 154), eng::Vec2(956, 566), eng::Color4F(0.97f, 0.97f, 0.94f, 1.0f));
  ad->addChild(card);
  const eng::Color4B ink(30, 30, 40, 255);
  const AdWords& words = adWords();
  addText(ad, words.title, "fonts/UTM HelveBold.ttf", 72, 600, 430, eng::Color4B(200, 40, 40, 255));
  addText(ad, words.what, "fonts/UTM Helve.ttf", 28, 600, 330, ink);
  addText(ad, words.close, "fonts/UTM Helve.ttf", 26, 600, 220, ink);

  auto* listener = eng::TouchListener::create();
  // Keeps a touch the card has claimed from reaching the game below.
  listener->setSwallowTouches(true);
  // A hidden card is already closing and claims no new touch.
  listener->onTouchBegan = [ad](eng::Touch*, eng::Event*) { return ad->isVisible(); };
  listener->onTouchEnded = [ad](eng::Touch*, eng::Event*) {
    eng::log("desktop host: advertisement clicked");
    closeAd(ad);
  };
  eng::Director::getInstance()->getEventDispatcher()->addTouchListener(listener, ad);
  scene->addChild(ad, DesktopHost::kAdOrder, DesktopHost::kAdTag);
  // Closes the card after kAdTime without a click. The card runs the timer itself, so closeAd can
  // cancel it through stopAllActions.
  ad->runAction(eng::Sequence::create(
      {eng::DelayTime::create(DesktopHost::kAdTime), eng::CallFunc::create([ad]() { closeAd(ad); })}));
}

void showAdBannerBottom(const std::vector<HostBridge::Arg>&) {
  eng::log("desktop host: showAdBannerBottom");
  eng::Scene* scene = runningScene();
  if (!scene) {
    eng::log("desktop host: no running scene for the banner");
    return;
  }
  if (scene->getChildByTag(DesktopHost::kBannerTag)) return;
  // No touch listener: the banner only covers the picture, the game below keeps its input.
  auto* banner = eng::DrawNode::create();
  // The frame shows 4 units at the left, right and top; both rectangles start at y 0, so there is
  // none along the bottom edge.
  banner->drawSolidRect(eng::Vec2(280, 0), eng::Vec2(920, 84), eng::Color4F(1.0f, 0.8f, 0.1f, 1.0f));
  banner->drawSolidRect(eng::Vec2(284, 0), eng::Vec2(916, 80), eng::Color4F(0.12f, 0.12f, 0.2f, 0.95f));
  addText(banner, adWords().banner, "fonts/UTM HelveBold.ttf", 30, 600, 40, eng::Color4B(255, 210, 40, 255));
  scene->addChild(banner, DesktopHost::kBannerOrder, DesktopHost::kBannerTag);
}

void hideBanner(const std::vector<HostBridge::Arg>&) {
  eng::log("desktop host: hideBanner");
  if (eng::Scene* scene = runningScene()) scene->removeChildByTag(DesktopHost::kBannerTag, true);
}

// --- sharing ------------------------------------------------------------------------------

void notice(const std::string& text) {
  // Without a running scene the toast is dropped, and only the callers' log lines tell what
  // happened.
  if (eng::Scene* scene = runningScene()) Toast::show(scene, text, DesktopHost::kNoticeTime);
}

/// Where nothing can open it: the clipboard when there is a window, and a toast either way.
void keepForTheUser(const std::string& what, const std::string& text) {
  // When the clipboard doesn't take the text, the toast still shows it in full.
  if (eng::Clipboard::setText(text)) {
    eng::log("desktop host: %s copied to the clipboard: %s", what.c_str(), text.c_str());
    notice("Copied to the clipboard: " + text);
    return;
  }
  eng::log("desktop host: %s has no share route here: %s", what.c_str(), text.c_str());
  notice("Nothing to share with here: " + text);
}

bool isExecutable(const std::string& path) {
  struct stat info;
  // The regular-file test matters because a directory usually passes X_OK as well.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  size_t start = 0;
  // The <= lets an empty last entry count. "/usr/bin:" has length 9: after the first folder start
  // is 9, the substring is empty, and the current folder is tried, as an empty PATH entry means.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (isExecutable((folder.empty() ? "." : folder) + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

/// Starts `xdg-open target` with an argument array (no shell sees the target). A start that
/// fails, or an opener that exits with an error, hands the text to keepForTheUser.
void openWithSystem(const std::string& what, const std::string& target, const std::string& keep) {
  // Checked first because posix_spawnp may report a missing program only through the child's exit
  // status 127, after seeming to start.
  if (!onPath(kOpener)) {
    eng::log("desktop host: %s not found on PATH", kOpener);
    keepForTheUser(what, keep);
    return;
  }
  // argv wants writable char pointers, hence the local copies. The child has its own memory, so
  // they may go once the call returns.
  std::string program = kOpener;
  std::string argument = target;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself rather than setting errno, so strerror gets the
  // result.
  if (failed != 0) {
    eng::log("desktop host: cannot start %s: %s", kOpener, std::strerror(failed));
    keepForTheUser(what, keep);
    return;
  }
  eng::log("desktop host: %s opened with %s (pid %d)", what.c_str(), kOpener, static_cast<int>(pid));
  // The opener may live as long as the program it hands over to; reap it off the main thread.
  std::thread([pid, what, keep]() {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; then it starts again. Without a
    // completed wait the child would stay a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An opener killed by a signal fails WIFEXITED and is handled as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    // The toast changes the scene, which belongs to the main thread. The strings are captured by
    // value because openWithSystem has long returned by then.
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([what, keep]() {
      eng::log("desktop host: %s failed to open the %s", kOpener, what.c_str());
      keepForTheUser(what, keep);
    });
  }).detach();
}

std::string stringArg(const std::vector<HostBridge::Arg>& args, size_t index) {
  // A missing argument or one of another type reads as an empty string, so std::get can't throw.
  if (index >= args.size() || !std::holds_alternative<std::string>(args[index])) return "";
  return std::get<std::string>(args[index]);
}

void share(const std::vector<HostBridge::Arg>& args) {
  const std::string text = stringArg(args, 0);
  eng::log("desktop host: share \"%s\"", text.c_str());
  if (gHeadless) {
    keepForTheUser("share text", text);
    return;
  }
  // Encoded because a raw & in the text would start another mailto field. The plain text goes
  // along as what to keep if opening fails.
  openWithSystem("share text", "mailto:?subject=Brimzel&body=" + eng::percentEncoded(text), text);
}

void sharephoto(const std::vector<HostBridge::Arg>& args) {
  const std::string path = stringArg(args, 0);
  const std::string text = stringArg(args, 1);
  eng::log("desktop host: sharephoto \"%s\" \"%s\"", path.c_str(), text.c_str());
  if (gHeadless) {
    keepForTheUser("picture", path);
    return;
  }
  // The path is both what is opened and what is kept on failure; the text is only logged.
  openWithSystem("picture", path, path);
}

}  // namespace

// Methods are registered by class, name and JNI signature. "()V" takes nothing and returns
// nothing; each Ljava/lang/String; is one string, in the order the handlers read them by index. A
// changed signature therefore needs its handler changed with it.
void DesktopHost::install(bool headless) {
  gHeadless = headless;
  const char* cls = GameUtil::kActivityClass;
  HostBridge::registerMethod(cls, "showAd", "()V", showAd);
  HostBridge::registerMethod(cls, "showAdBannerBottom", "()V", showAdBannerBottom);
  HostBridge::registerMethod(cls, "hideBanner", "()V", hideBanner);
  HostBridge::registerMethod(cls, "share", "(Ljava/lang/String;)V", share);
  HostBridge::registerMethod(cls, "sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V", sharephoto);
}
