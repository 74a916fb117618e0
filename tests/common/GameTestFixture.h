// Test fixture that runs the real engine headless with the game's root scene: a virtual
// clock of exactly 1/60 s per frame, the generated assets and a fresh settings folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/HeadlessGame.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "engine/Window.h"
#include "framework/Application.h"
#include "resources/Res.h"

class GameTestFixture : public ::testing::Test {
 protected:
  /// Window size in pixels for the fixture (override before SetUp to test other shapes).
  int mWindowWidth = 1200;
  int mWindowHeight = 720;

  void SetUp() override {
    mLog = std::make_unique<LogCapture>(std::getenv("BRIMZEL_TEST_VERBOSE") == nullptr);
    mData = std::make_unique<TempFolder>("test");
    mDataDir = mData->path();
    ASSERT_FALSE(mDataDir.empty());
    headlessgame::Settings settings;
    settings.width = mWindowWidth;
    settings.height = mWindowHeight;
    settings.dataDir = mDataDir;
    ASSERT_TRUE(headlessgame::start(settings));
  }

  void TearDown() override {
    headlessgame::stop();
    mLog.reset();
    mData.reset();
  }

  app::Application* application() { return app::Application::getInstance(); }
  eng::Director* director() { return eng::Director::getInstance(); }

  /// Runs whole frames of 1/60 s.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) director()->runFrame();
  }
  /// Runs frames for (at least) the given seconds of the virtual clock.
  void runSeconds(double seconds) { runFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

  void tap(float x, float y) {
    auto* d = director()->getEventDispatcher();
    d->touchBegan(0, {x, y});
    d->touchEnded(0, {x, y});
  }
  void backKey() {
    auto* d = director()->getEventDispatcher();
    d->keyPressed(eng::KeyCode::Back);
    d->keyReleased(eng::KeyCode::Back);
  }

  /// Lines logged since SetUp (or since clearLog).
  std::vector<std::string> logLines() { return mLog->lines(); }
  void clearLog() { mLog->clear(); }
  /// How many lines logged since SetUp (or since clearLog) contain `part`.
  int countLog(const std::string& part) { return mLog->countContaining(part); }

  /// Draws the next frame into the PNG file `path`; false when no picture was written.
  bool capture(const std::string& path) {
    bool written = false;
    director()->captureScreen([&written](bool ok, const std::string&) { written = ok; }, path);
    runFrames(1);
    return written;
  }

  std::string mDataDir;

 private:
  std::unique_ptr<LogCapture> mLog;
  std::unique_ptr<TempFolder> mData;
};
