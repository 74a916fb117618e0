// Test fixture that runs the real engine headless with the game's root scene: a virtual
// clock of exactly 1/60 s per frame, the generated assets and a fresh settings folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <string>
#include <vector>

#include "common/HeadlessGame.h"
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
    eng::setLogQuiet(std::getenv("BRIMZEL_TEST_VERBOSE") == nullptr);
    eng::setLogSink(&GameTestFixture::captureLine, this);
    mDataDir = ::testing::TempDir() + "brimzel-test-" + std::to_string(::getpid()) + "-" +
               std::to_string(sCounter++);
    std::string command = "mkdir -p '" + mDataDir + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    headlessgame::Settings settings;
    settings.width = mWindowWidth;
    settings.height = mWindowHeight;
    settings.dataDir = mDataDir;
    ASSERT_TRUE(headlessgame::start(settings));
  }

  void TearDown() override {
    headlessgame::stop();
    eng::setLogSink(nullptr, nullptr);
    std::string command = "rm -rf '" + mDataDir + "'";
    std::system(command.c_str());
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

  /// Lines logged since SetUp (or since clearLog); the sound worker logs too, hence the lock.
  std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(mLinesMutex);
    return mLines;
  }
  void clearLog() {
    std::lock_guard<std::mutex> lock(mLinesMutex);
    mLines.clear();
  }
  int countLog(const std::string& part) {
    std::lock_guard<std::mutex> lock(mLinesMutex);
    int n = 0;
    for (const auto& l : mLines) n += l.find(part) != std::string::npos;
    return n;
  }

  std::string mDataDir;

 private:
  static void captureLine(const std::string& line, void* self) {
    auto* fixture = static_cast<GameTestFixture*>(self);
    std::lock_guard<std::mutex> lock(fixture->mLinesMutex);
    fixture->mLines.push_back(line);
  }
  std::mutex mLinesMutex;
  std::vector<std::string> mLines;
  static inline int sCounter = 0;
};
