#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "game/LoadingScreen.h"
#include "hero/HeroRecord.h"
#include "support/FullGameScreen.h"
#include "support/Harness.h"
#include "ui/FirstStartHint.h"

namespace {

// Where every piece of the card shop, the card list, the summons, the battlefield, the
// first-start hint, the message band, the tooltips, the status floats and the loading
// screen stood before their placements moved into the layout data: the landscape game must
// still draw each of them exactly there.
const char* const kRecorded = HERODICE_TEST_DATA "/landscape_placements.txt";

void write(std::ostream& out, const std::string& what, const Object& object) {
    const Rect at = object.worldRect();
    out << what << ' ' << object.name() << ' ' << at.x << ' ' << at.y << ' ' << at.w << ' ' << at.h
        << '\n';
}

// Objects with nothing of their own to draw or press (a grid's frame) may come and go.
void writeTree(std::ostream& out, const Object& object) {
    if (!object.components().empty()) {
        write(out, "tree", object);
    }
    for (const auto& child : object.children()) {
        writeTree(out, *child);
    }
}

void hover(FullGameScreen& game, Vec2 at) {
    game.harness.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, at}});
}

std::string placementsToday() {
    std::ostringstream out;
    FullGameScreen game;
    for (const char* panel :
         {"cardshop_panel", "cards_panel", "summon_panel", "battlefield_panel", "first_hint"}) {
        writeTree(out, game.object(panel));
    }
    FirstStartHint& hint = *game.object("first_hint").getComponent<FirstStartHint>();
    for (std::size_t step = 1; step < FirstStartHint::kStepCount; ++step) {
        hint.next();
        write(out, "hint_step_" + std::to_string(step), game.object("first_hint"));
    }
    hint.skip();
    game.harness.frames(2);

    // The message band on the board and beside every panel's box.
    write(out, "band_on_board", game.object("msg_parent"));
    for (const auto& panel : game.object("panels").children()) {
        panel->setActive(true);
        game.harness.frames(2);
        write(out, "band_beside_" + panel->name(), game.object("msg_parent"));
        panel->setActive(false);
        game.harness.frames(2);
    }

    // The tooltip over each button of the menu and over the settings button.
    std::vector<Object*> tipped;
    for (const auto& entry : game.object("menu").children()) {
        tipped.push_back(entry.get());
    }
    tipped.push_back(&game.object("settings_but"));
    for (Object* button : tipped) {
        const Rect over = button->worldRect();
        hover(game, {over.x + over.w / 2, over.y + over.h / 2});
        write(out, "tip_over_" + button->name(), game.object("tooltip"));
        write(out, "tip_over_" + button->name(), game.object("tooltip_txt"));
        hover(game, {480, 300});
    }

    // A change of each value floats from just under it.
    HeroRecord& record = *game.object("status_bar").getComponent<HeroRecord>();
    record.setMoney(record.money() + 50);
    record.setDiamonds(record.diamonds() + 5);
    game.harness.frames(1);
    for (const auto& shown : game.object("status_deltas").children()) {
        writeTree(out, *shown);
    }

    Harness loading;
    Rng rng{1};
    ManualDeviceClock clock;
    SilentAudio audio;
    GameServices services{loading.store(), rng, clock, loading.screens(), audio, nullptr, "", {}};
    LoadingScreen screen(services);
    screen.buildStep(0, loading.world());
    writeTree(out, loading.root());
    return out.str();
}

TEST(LandscapePlacements, EveryPieceStandsWhereItStoodBeforeTheLayoutData) {
    std::ifstream file(kRecorded);
    std::stringstream recorded;
    recorded << file.rdbuf();
    const std::string today = placementsToday();
    EXPECT_FALSE(recorded.str().empty()) << "no record at " << kRecorded;
    // Compared as sorted lines, so that a moved piece is named and the order in which the
    // pieces are built does not matter.
    const auto sortedLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> was = sortedLines(recorded.str());
    const std::vector<std::string> now = sortedLines(today);
    std::vector<std::string> gone;
    std::vector<std::string> added;
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(added));
    for (const std::string& line : gone) {
        ADD_FAILURE() << "was: " << line;
    }
    for (const std::string& line : added) {
        ADD_FAILURE() << "now: " << line;
    }
}

}  // namespace
