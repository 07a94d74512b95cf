#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "board/Dice.h"
#include "engine/widgets/IconTable.h"
#include "engine/widgets/Image.h"
#include "shell/DataDir.h"
#include "shell/GameIcons.h"
#include "support/FullGameScreen.h"
#include "tables/GameTables.h"

namespace {

void collectIconPictures(const Object& object, std::set<std::string>& pictures) {
    if (const Image* image = object.getComponent<Image>();
        image != nullptr && IconTable::isIconName(image->picture())) {
        pictures.insert(image->picture());
    }
    if (const Dice* dice = object.getComponent<Dice>(); dice != nullptr) {
        pictures.insert(dice->faces().begin(), dice->faces().end());
    }
    for (const auto& child : object.children()) {
        collectIconPictures(*child, pictures);
    }
}

// Every icon the game screen asks for, on the board, the menu, the dice, the status bar and
// every panel, is one the build extracted: a typo in a name or a line missing from
// icons.txt would draw nothing.
TEST(GameScreenIcons, EveryIconPictureOfTheScreenHasItsExtractedIcon) {
    FullGameScreen game(Store::inMemory(), true);
    std::set<std::string> pictures;
    collectIconPictures(game.harness.root(), pictures);
    // The battlefield shows whichever great monster was summoned.
    for (const GreatMonsterRow& monster : GameTables::instance().greatMonsters.rows) {
        pictures.insert("monster/" + monster.name);
    }
    for (const char* expected :
         {"square/平原", "square/魔王城堡", "dice/1", "dice/6", "hero/figure", "menu/missions_but",
          "status/energy", "panel/settings_panel", "monster/山兽神"}) {
        EXPECT_EQ(pictures.count(expected), 1u) << expected;
    }

    const std::filesystem::path icons = DataDir::iconsForExecutable(HERODICE_BINARY);
    ASSERT_FALSE(icons.empty()) << "the build puts its icons beside the game";
    const IconTable table = GameIcons::load(icons);
    for (const std::string& picture : pictures) {
        const std::filesystem::path file = table.fileOf(picture);
        EXPECT_FALSE(file.empty()) << picture << " has no line in icons.txt";
        EXPECT_TRUE(file.empty() || std::filesystem::is_regular_file(file)) << file;
    }
}

}  // namespace
