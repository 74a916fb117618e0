// The real game headless, with helpers to reach the menus and read the screen stack by the
// screens' class names ("MenuScreen SelectTeamScreen").
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "common/GameTestFixture.h"
#include "engine/HostBridge.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/BaseDialog.h"
#include "framework/BaseScreen.h"
#include "menus/MenuScreen.h"
#include "menus/SplashScreen.h"
#include "menus/SelectTeamScreen.h"

class MenuFixture : public GameTestFixture {
 public:
  // Points on the canvas of the menu and the team selection.
  static constexpr float kEntryX[5] = {900, 845, 790, 735, 680};
  static constexpr float kEntryY[5] = {475, 390, 305, 220, 135};
  static inline const eng::Vec2 kEasy{850, 550};
  static inline const eng::Vec2 kNormal{970, 550};
  static inline const eng::Vec2 kHard{1090, 550};
  static inline const eng::Vec2 kExpert{1090, 610};  // above Hard, a button's height and a gap up
  static inline const eng::Vec2 kBack{50, 670};
  static inline const eng::Vec2 kPlay{600, 60};
  static inline const eng::Vec2 kPlayOnThisDevice{600, 480};  // the first choice after "2 Player"
  static inline const eng::Vec2 kPreTeam1{160, 175};
  static inline const eng::Vec2 kNextTeam1{420, 175};
  static inline const eng::Vec2 kPreTeam2{780, 175};
  static inline const eng::Vec2 kNextTeam2{1040, 175};
  static inline const eng::Vec2 kDiagram1{300, 320};
  static inline const eng::Vec2 kDiagram2{900, 320};

 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    eng::HostBridge::setLogCalls(true);
    director()->setLanguageOverride("en");
    MenuScreen::mGameType = 2;
  }
  void TearDown() override {
    eng::HostBridge::clear();
    director()->setLanguageOverride("");
    GameTestFixture::TearDown();
  }

  static std::string className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
  }

  /// The screen stack, bottom first, as class names separated by spaces.
  std::string stack() {
    std::string names;
    for (BaseScreen* screen : application()->getScreens()) {
      if (!names.empty()) names += " ";
      names += className(typeid(*screen));
    }
    return names;
  }

  /// The open dialogs, bottom first, as class names.
  std::string dialogs() {
    std::string names;
    for (BaseDialog* dialog : application()->mDialogs) {
      if (!names.empty()) names += " ";
      names += className(typeid(*dialog));
    }
    return names;
  }

  template <class T>
  T* top() {
    const auto& screens = application()->getScreens();
    return screens.empty() ? nullptr : dynamic_cast<T*>(screens.back());
  }

  /// The whole start-up: splash, then the menu after six seconds.
  MenuScreen* launch() {
    application()->startApp(&SplashScreen::create);
    runSeconds(6.1);
    return top<MenuScreen>();
  }

  /// The menu on its own, without the splash (the layer is created at once).
  MenuScreen* pushMenu() {
    MenuScreen* menu = MenuScreen::create();
    menu->createAni();
    application()->switchScreen(menu);
    return menu;
  }

  void tap(const eng::Vec2& p) { GameTestFixture::tap(p.x, p.y); }
  void tapEntry(int entry) { GameTestFixture::tap(kEntryX[entry], kEntryY[entry]); }
  void stroke(const eng::Vec2& from, const eng::Vec2& to) {
    auto* d = director()->getEventDispatcher();
    d->touchBegan(0, from);
    d->touchMoved(0, to);
    d->touchEnded(0, to);
  }

  /// From the menu, the team selection after a difficulty button (ready for input).
  SelectTeamScreen* openTeamSelection(const eng::Vec2& difficulty) {
    tap(difficulty);
    runSeconds(0.35);
    return top<SelectTeamScreen>();
  }

  /// The item `index` of the first menu among the children of `node`, on the canvas.
  static eng::Vec2 buttonOf(eng::Node* node, int index) {
    for (eng::Node* child : node->getChildren()) {
      if (auto* menu = dynamic_cast<eng::Menu*>(child)) {
        eng::Node* item = menu->getChildren().at(index);
        return menu->convertToWorldSpace(item->getPosition());
      }
    }
    return eng::Vec2(-1, -1);
  }

  static constexpr const char* kMenuMusic = "audio play \"sound/menu_sound.mp3\" loop=1";
  static constexpr const char* kShowBanner = "host call com.zador.brimzel.BrimzelActivity.showAdBannerBottom ()V";
  static constexpr const char* kHideBanner = "host call com.zador.brimzel.BrimzelActivity.hideBanner ()V";
};
