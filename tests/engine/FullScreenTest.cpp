// Full screen on a real (not headless) window, on SDL's dummy video driver: like a bare X
// server, nothing there answers a video-system full-screen request by resizing the window.
// F11 must fill the display and a second F11 give the window back, the picture must be
// drawn for the window's real size every frame, and clicks must land where they are drawn.
#include <algorithm>

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Window.h"

namespace {

struct PixelSize {
  int w, h;
};

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::setLogQuiet(true);
    ASSERT_TRUE(eng::Platform::start(true));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    eng::Director* director = eng::Director::getInstance();
    director->setHeadless(false);
    director->setPreferredWindowSize(1200, 720);
    director->setWindow(eng::Window::create("full screen test"));
    ASSERT_NE(nullptr, director->getWindow());
    director->setDesignResolutionSize(1200, 720);
    director->runWithScene(eng::Scene::create());
    ASSERT_EQ(0, SDL_GetDisplayBounds(0, &mDisplay));
    frames(2);
    mWindowed = windowSize();
  }
  void TearDown() override {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setHeadless(true);
    eng::AutoreleasePool::getInstance()->drain();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    eng::setLogQuiet(false);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) eng::Director::getInstance()->runFrame();
  }
  /// F11 as the keyboard sends it: pressed and released, then a few frames.
  void pressF11() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = SDLK_F11;
      e.key.keysym.scancode = SDL_SCANCODE_F11;
      e.key.windowID = SDL_GetWindowID(sdlWindow());
      SDL_PushEvent(&e);
    }
    frames(3);
  }
  SDL_Window* sdlWindow() const { return eng::Director::getInstance()->getWindow()->getSdlWindow(); }
  PixelSize windowSize() const {
    PixelSize s{};
    SDL_GetWindowSize(sdlWindow(), &s.w, &s.h);
    return s;
  }
  /// What the window's renderer really puts out.
  PixelSize outputSize() const {
    PixelSize s{};
    SDL_GetRendererOutputSize(eng::Director::getInstance()->getWindow()->getSdlRenderer(), &s.w, &s.h);
    return s;
  }
  /// What the engine draws for.
  PixelSize drawnSize() const {
    const eng::Renderer* r = eng::Director::getInstance()->getRenderer();
    return {r->getOutputWidth(), r->getOutputHeight()};
  }
  void expectDrawnAndClickedFor(PixelSize size) {
    EXPECT_EQ(size.w, outputSize().w);
    EXPECT_EQ(size.h, outputSize().h);
    EXPECT_EQ(outputSize().w, drawnSize().w) << "drawn for another width than the window's";
    EXPECT_EQ(outputSize().h, drawnSize().h) << "drawn for another height than the window's";
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 centre =
        director->windowToCanvas(static_cast<float>(size.w) / 2.0f, static_cast<float>(size.h) / 2.0f);
    EXPECT_NEAR(600, centre.x, 1.5);
    EXPECT_NEAR(360, centre.y, 1.5);
    // The canvas keeps its shape, centred: its top-right corner is where the even scale puts it.
    const float scale = std::min(static_cast<float>(size.w) / 1200.0f, static_cast<float>(size.h) / 720.0f);
    const eng::Vec2 topRight = director->windowToCanvas(static_cast<float>(size.w) / 2.0f + 600.0f * scale,
                                                        static_cast<float>(size.h) / 2.0f - 360.0f * scale);
    EXPECT_NEAR(1200, topRight.x, 1.5);
    EXPECT_NEAR(720, topRight.y, 1.5);
  }

  SDL_Rect mDisplay{};
  PixelSize mWindowed{};
};

TEST_F(FullScreenTest, F11FillsTheDisplayAndASecondF11GivesTheWindowBack) {
  ASSERT_NE(mDisplay.w, mWindowed.w) << "the test needs a window smaller than the display";
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(testing::Message() << "after F11 press " << press);
    pressF11();
    const bool full = press % 2 == 1;
    const PixelSize expected = full ? PixelSize{mDisplay.w, mDisplay.h} : mWindowed;
    EXPECT_EQ(full, eng::Director::getInstance()->getWindow()->isFullscreen());
    EXPECT_EQ(expected.w, windowSize().w);
    EXPECT_EQ(expected.h, windowSize().h);
    expectDrawnAndClickedFor(expected);
  }
}

TEST_F(FullScreenTest, TheDrawingFollowsTheWindowEvenWhenItsSizeEventIsLost) {
  const PixelSize sizes[] = {{800, 500}, {640, 640}, {mWindowed.w, mWindowed.h}};
  for (const PixelSize& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    SDL_SetWindowSize(sdlWindow(), size.w, size.h);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);  // the window changed, but the game never hears of it
    frames(1);
    expectDrawnAndClickedFor(size);
  }
}

}  // namespace
