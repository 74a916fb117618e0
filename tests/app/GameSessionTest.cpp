// The one start and stop of the game that the program and the tests share: a stop in the
// middle of a match takes it all down in order and keeps what the game wrote.
// Labels: threaded
#include <gtest/gtest.h>

#include <filesystem>

#include "app/QuickStart.h"
#include "common/HeadlessGame.h"
#include "common/TempFolder.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "framework/Application.h"
#include "match/BasePlayScreen.h"

namespace {

TEST(GameSessionTest, AStopDuringAMatchKeepsTheSettingsAndTakesEverythingDown) {
  eng::setLogQuiet(true);
  TempFolder folder("session");
  headlessgame::Settings settings;
  settings.dataDir = folder.path();
  ASSERT_TRUE(headlessgame::start(settings));
  app::Application::getInstance()->switchScreenWithAni(QuickStart::twoPlayerMatch());
  for (int i = 0; i < 30; ++i) eng::Director::getInstance()->runFrame();
  ASSERT_NE(nullptr, BasePlayScreen::getIntance());
  ASSERT_TRUE(BasePlayScreen::getIntance()->hasSoundWorker());
  eng::Store::getInstance()->setIntegerForKey("RoundTablePre", 5);  // not flushed

  headlessgame::stop();

  EXPECT_FALSE(eng::Platform::isStarted());
  EXPECT_EQ(nullptr, app::Application::instance);
  EXPECT_EQ(nullptr, eng::Director::getInstance()->getRunningScene());
  // Closed, not only flushed: the journal was folded into the file and removed.
  EXPECT_FALSE(std::filesystem::exists(folder.file("settings.db-wal")));
  eng::Store::getInstance()->open(folder.path());
  EXPECT_EQ(5, eng::Store::getInstance()->getIntegerForKey("RoundTablePre"));
  eng::Store::getInstance()->close();
}

}  // namespace
