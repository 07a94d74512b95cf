#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "support/FullGameScreen.h"

namespace {

// The panels whose pieces the layout data places.
const std::vector<std::string> kPanels = {
    "settings_panel", "shop_panel",   "video_panel",   "die_panel",     "life_panel",
    "missions_panel", "wakeup_panel", "talents_panel", "objects_panel", "test_panel"};

void writeRects(const Object& object, std::ostream& out) {
    const Rect rect = object.worldRect();
    out << object.name() << '\t' << rect.x << '\t' << rect.y << '\t' << rect.w << '\t' << rect.h
        << '\n';
    for (const auto& child : object.children()) {
        writeRects(*child, out);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every piece of the panels, shown or not, stands where the landscape game has always put
// it: the placements moved into the layout data without moving a pixel.
TEST(PanelPlacements, TheLandscapePanelsStandWhereTheyAlwaysStood) {
    FullGameScreen game(Store::inMemory(), true);
    std::ostringstream actual;
    for (const std::string& panel : kPanels) {
        ASSERT_NE(game.harness.root().find(panel), nullptr) << panel;
        writeRects(game.object(panel), actual);
    }
    const std::string expected =
        readFile(std::string(HERODICE_TEST_DATA) + "/landscape_panel_rects.tsv");
    if (actual.str() != expected) {
        const std::string written = ::testing::TempDir() + "landscape_panel_rects.tsv";
        std::ofstream(written) << actual.str();
        ADD_FAILURE() << "the panels' rects differ from the kept ones; today's are in " << written;
    }
}

}  // namespace
