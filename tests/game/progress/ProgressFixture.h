#pragma once

#include "game/progress/Preferences.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace lamplight::testing {

// A record backed by a store in its own temp directory, dropped after each test.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() { open(); }
  ~ProgressTest() override { Preferences::useStore(nullptr); }

  // As the next run of the program would find it.
  void restart() {
    Preferences::useStore(nullptr);
    store.reset();
    open();
  }
  std::map<std::string, long long> rowsOnDisk() { return RawDb(dir.db()).rows(); }

  TempDir dir;
  std::shared_ptr<Store> store;

 private:
  void open() {
    store = std::make_shared<Store>(dir.path());
    Preferences::useStore(store);
  }
};

}  // namespace lamplight::testing
