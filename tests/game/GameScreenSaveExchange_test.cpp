#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/services/SaveExchange.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"
#include "tables/GameWords.h"

namespace {

// Counts what the settings asked of the platform.
class CountingExchange : public SaveExchange {
public:
    void exportSave() override { ++exports; }
    void importSave() override { ++imports; }
    std::string keepingNote() const override { return note; }

    int exports = 0;
    int imports = 0;
    // Public and changeable, so a test can alter the platform's answer while the panel is open.
    std::string note = "存档：浏览器已答应长期保留";
};

std::string textOf(FullGameScreen& game, const std::string& name) {
    return game.object(name).getComponent<Label>()->text();
}

// Shared edges count as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Y grows downward and touching is allowed: a row at y 10 with height 20 ends at 30, and the next
// may begin at 30.
bool above(const Rect& upper, const Rect& lower) {
    return upper.y + upper.h <= lower.y;
}

TEST(GameScreenSaveExchange, SettingsExportAndImportThroughThePlatform) {
    // Declared before the game, which keeps using it through the pointer, so it is destroyed after
    // the game.
    CountingExchange exchange;
    FullGameScreen game(Store::inMemory(), false, &exchange);
    game.click("settings_but");
    ASSERT_TRUE(game.object("settings_panel").active());
    EXPECT_EQ(textOf(game, "storage_txt"), exchange.note);
    game.click("export_but");
    EXPECT_EQ(exchange.exports, 1);
    EXPECT_EQ(exchange.imports, 0);
    game.click("import_but");
    EXPECT_EQ(exchange.imports, 1);
    EXPECT_TRUE(game.object("settings_panel").active()) << "the panel stays for the answer";

    // The browser's answer to lasting storage comes while the panel is open.
    exchange.note = "存档：浏览器没有答应长期保留";
    // One frame must be enough for the label to follow, so the note cannot be read just once when
    // the panel opens.
    game.harness.frames(1);
    EXPECT_EQ(textOf(game, "storage_txt"), exchange.note);
}

TEST(GameScreenSaveExchange, TheRowsFitTheBoxOneUnderAnother) {
    CountingExchange exchange;
    FullGameScreen game(Store::inMemory(), false, &exchange);
    game.click("settings_but");
    const Rect box = game.object("settings_panel_box").worldRect();
    const char* rows[] = {"volume_txt", "export_but", "storage_txt", "newgame_but", "about_txt"};
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Rect rect = game.object(rows[row]).worldRect();
        EXPECT_TRUE(inside(rect, box)) << rows[row];
        // Each row is compared with the one before it, so the array must list the rows from top to
        // bottom.
        if (row > 0) {
            EXPECT_TRUE(above(game.object(rows[row - 1]).worldRect(), rect)) << rows[row];
        }
    }
    // The import button is not in the array, so its place above the storage note is checked
    // separately.
    EXPECT_TRUE(
        above(game.object("import_but").worldRect(), game.object("storage_txt").worldRect()));
}

TEST(GameScreenSaveExchange, WithoutAnExchangeTheButtonsMoveTheSaveThroughAFile) {
    FullGameScreen game;
    game.click("settings_but");
    // Searches the tree with find, whose null result lets the test assert that storage_txt is
    // absent.
    EXPECT_NE(game.harness.root().find("export_but"), nullptr);
    EXPECT_NE(game.harness.root().find("import_but"), nullptr);
    EXPECT_NE(game.harness.root().find("transfer_txt"), nullptr) << "the file's line";
    EXPECT_EQ(game.harness.root().find("storage_txt"), nullptr) << "no platform to tell of";
}

}  // namespace

TEST(GameScreenSaveExchange, ASaveInMemoryHasNoFileToExportOrImportAndSaysSo) {
    for (const char* button : {"export_but", "import_but"}) {
        // A new game for each button, so the message left by export cannot satisfy the check for
        // import.
        FullGameScreen game;
        game.harness.store().setInt("MONEY", 42);
        game.click("settings_but");
        game.click(button);
        EXPECT_EQ(textOf(game, "transfer_txt"), gameText("settings_panel.only_in_memory"))
            << button;
        // The fallback of -1 differs from 42, so a lost key fails as surely as a changed one.
        EXPECT_EQ(game.harness.store().getInt("MONEY", -1), 42) << button;
        EXPECT_TRUE(game.object("settings_panel").active()) << button << ": nothing was rebuilt";
    }
}
