// Every test runs on the game's own tables, read from its data folder once, as a game run
// reads them at start.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/TablesAtStart.h"

namespace {

class InstalledTables : public ::testing::Environment {
public:
    void SetUp() override {
        std::ostringstream errors;
        ASSERT_TRUE(
            TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), errors))
            << errors.str();
    }
};

const ::testing::Environment* const kInstalledTables =
    ::testing::AddGlobalTestEnvironment(new InstalledTables);

}  // namespace
