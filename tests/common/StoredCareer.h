// The career rows a game run left in its data folder, read as the game reads them: the tests
// that run the real binary check a finished match's row with it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Store.h"
#include "stats/CareerStore.h"

namespace storedcareer {

/// The rows stored in the data folder `data` (its settings file and replays/).
inline std::vector<CareerMatch> of(const std::string& data) {
  eng::Store* store = eng::Store::getInstance();
  EXPECT_TRUE(store->open(data)) << data;
  CareerStore::prepare(data + "/replays");
  const std::vector<CareerMatch> career = CareerStore::readAll();
  store->close();
  return career;
}

}  // namespace storedcareer
