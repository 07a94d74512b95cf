#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "events/EventPanel.h"
#include "game/GameScreen.h"
#include "game/SettingsPanel.h"
#include "hero/EnergyTimer.h"
#include "hero/HeroRecord.h"
#include "monsters/MonsterCards.h"
#include "shell/ServiceWords.h"
#include "ui/ScreenLayout.h"

namespace {

// A caption keeps this much of its box free on each side, so it never touches a border.
constexpr float kMargin = 2;
// Scaled sizes measure a little apart from whole design units.
constexpr float kRounding = 0.05f;
// The window sizes a player is likely to have, as scales of the 960 x 640 design.
constexpr std::array<float, 3> kScales = {640.0f / 960.0f, 1.0f, 2.0f};

// The whole game screen with every panel, laid out with the real fonts.
class TextFits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlFonts>();
        measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_);
        screens_ = std::make_unique<Screens>(time_, *measurer_);
        frame_ = std::make_unique<Frame>(*screens_, *store_, nullptr);
        ads_ = std::make_unique<SimulatedAdsService>(*screens_, ServiceWords::adOptions(), 1);
        purchases_ =
            std::make_unique<SimulatedPurchaseService>(*screens_, ServiceWords::purchases());
        services_ = std::make_unique<GameServices>(
            GameServices{*store_, rng_, clock_, *screens_, audio_, nullptr, "", {}});
        services_->ads = ads_.get();
        services_->purchases = purchases_.get();
        services_->adsSettings = {"app", "video", "banner", "device", false};
        screens_->registerScreen("game",
                                 [this] { return std::make_unique<GameScreen>(*services_); });
        screens_->show("game");
        for (int i = 0; i < 3; ++i) {
            frame_->run(1.0 / 60, {}, nullptr);
        }
    }
    void TearDown() override {
        screens_.reset();
        fonts_.reset();
        TTF_Quit();
    }

    Object& root() { return screens_->current()->root(); }

    // Every label of the tree, shown or not, whose text does not fit its box at a scale.
    std::vector<std::string> misfits() {
        std::vector<std::string> found;
        collect(root(), found);
        return found;
    }

    void collect(Object& node, std::vector<std::string>& found) {
        if (const Label* label = node.getComponent<Label>();
            label != nullptr && !label->text().empty() && !label->autoHeight()) {
            check(*label, found);
        }
        for (const auto& child : node.children()) {
            collect(*child, found);
        }
    }

    void check(const Label& label, std::vector<std::string>& found) {
        const Vec2 box = label.object().size();
        if (box.x <= 0 || box.y <= 0) {
            return;
        }
        for (const float scale : kScales) {
            TextStyle scaled = label.style();
            scaled.fontSize *= scale;
            const Vec2 size = measurer_->measure(label.text(), scaled, box.x * scale);
            const float width = size.x / scale;
            const float height = size.y / scale;
            if (width > box.x - 2 * kMargin + kRounding || height > box.y + kRounding) {
                std::ostringstream line;
                line << label.object().name() << " \"" << label.text() << "\" " << width << "x"
                     << height << " in " << box.x << "x" << box.y << " at scale " << scale;
                found.push_back(line.str());
                return;
            }
        }
    }

    // Builds the screen again on the save, as a start does, with that text size in it.
    void restartAt(int percent) {
        store_->setInt(SettingsPanel::kTextSizeKey, percent);
        screens_->show("game");
        for (int i = 0; i < 3; ++i) {
            frame_->run(1.0 / 60, {}, nullptr);
        }
    }

    // Every label whose text, in the size it is shown at, spills further out of its box
    // than at its own size, or is shown smaller than its own size.
    void collectGrown(Object& node, std::vector<std::string>& found) {
        if (const Label* label = node.getComponent<Label>();
            label != nullptr && !label->text().empty() && node.size().x > 0) {
            checkGrown(*label, found);
        }
        for (const auto& child : node.children()) {
            collectGrown(*child, found);
        }
    }

    void checkGrown(const Label& label, std::vector<std::string>& found) {
        const Vec2 box = label.object().size();
        const Vec2 own = measurer_->measure(label.text(), label.style(), box.x);
        const TextStyle& shown = label.shownStyle();
        const Vec2 size = measurer_->measure(label.text(), shown, box.x);
        const bool spills = size.x > std::max(box.x - 2 * kMargin, own.x) + kRounding ||
                            (!label.autoHeight() && size.y > std::max(box.y, own.y) + kRounding);
        if (spills || shown.fontSize < label.style().fontSize) {
            std::ostringstream line;
            line << label.object().name() << " \"" << label.text() << "\" at " << shown.fontSize
                 << ": " << size.x << "x" << size.y << " in " << box.x << "x" << box.y;
            found.push_back(line.str());
        }
    }

    float shownSize(const std::string& name) {
        return root().find(name)->getComponent<Label>()->shownStyle().fontSize;
    }
    float ownSize(const std::string& name) {
        return root().find(name)->getComponent<Label>()->style().fontSize;
    }

    std::unique_ptr<Store> store_ = Store::inMemory();
    GameTime time_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<Screens> screens_;
    std::unique_ptr<Frame> frame_;
    Rng rng_{1};
    ManualDeviceClock clock_;
    SilentAudio audio_;
    std::unique_ptr<SimulatedAdsService> ads_;
    std::unique_ptr<SimulatedPurchaseService> purchases_;
    std::unique_ptr<GameServices> services_;
};

TEST_F(TextFits, EveryTextOfTheScreenAndItsPanelsFitsItsBoxAtEveryWindowSize) {
    const std::vector<std::string> found = misfits();
    std::string all;
    for (const std::string& line : found) {
        all += line + "\n";
    }
    EXPECT_TRUE(found.empty()) << all;
}

// The status bar with the widest values a long game reaches: money at its most, seven
// digits of materials, six of diamonds and fame (ten years of videos bring 36,500), a
// level of 100 and an awakened energy cap waiting from empty.
TEST_F(TextFits, TheStatusBarFitsItsWidestValues) {
    HeroRecord& record = *root().findComponent<HeroRecord>();
    record.setMoney(2147483647);
    record.setDiamonds(999999);
    record.setFame(999999);
    record.setCommonMaterials(9999999);
    record.setRareMaterials(9999999);
    record.setLevel(100);
    record.setNeedEXP(record.maxEXP());
    record.setYear(100);
    record.setMonth(5);
    record.setDay(38);
    record.setEnergy(0);
    root()
        .find("energy_timer_txt")
        ->getComponent<Label>()
        ->setText(EnergyTimer::text(0, 517, HeroRecord::secondsPerEnergy()));
    root().find("show_Text")->getComponent<Label>()->setText("网络时间 2026-12-25 18:03:37");
    std::vector<std::string> found;
    collect(*root().find("status_bar"), found);
    std::string all;
    for (const std::string& line : found) {
        all += line + "\n";
    }
    EXPECT_TRUE(found.empty()) << all;
}

// Upright, on a tall phone's design screen: the monsters' panels and the first-start hint
// in their sheets, with the real fonts.
class UprightTextFits : public TextFits {
protected:
    void SetUp() override {
        ScreenLayout::use("upright", {480, 1039});
        TextFits::SetUp();
    }
    void TearDown() override {
        TextFits::TearDown();
        ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
    }
};

TEST_F(UprightTextFits, EveryTextOfTheMonstersPanelsAndTheHintFitsItsBox) {
    MonsterCards& cards = *root().findComponent<MonsterCards>();
    for (int i = 0; i < MonsterCards::kCardCount; ++i) {
        cards.setCard(i, 99);
    }
    for (int i = 0; i < 3; ++i) {
        frame_->run(1.0 / 60, {}, nullptr);
    }
    std::vector<std::string> found;
    for (const char* box : {"cardshop_panel_box", "cards_panel_box", "summon_panel_box",
                            "battlefield_panel_box", "first_hint"}) {
        collect(*root().find(box), found);
    }
    std::string all;
    for (const std::string& line : found) {
        all += line + "\n";
    }
    EXPECT_TRUE(found.empty()) << all;
}

// At the larger text sizes every text of the screen and its panels still fits its box as
// well as at its own size: a multi-line box wraps, a single line shrinks back as far as it
// must, and none is shown below its own size.
TEST_F(TextFits, EveryTextFitsItsBoxAtEveryTextSize) {
    for (const int percent : {125, 150}) {
        restartAt(percent);
        std::vector<std::string> found;
        collectGrown(root(), found);
        std::string all;
        for (const std::string& line : found) {
            all += line + "\n";
        }
        EXPECT_TRUE(found.empty()) << percent << " %:\n" << all;
        const float scale = static_cast<float>(percent) / 100;
        // Where there is room the text takes the whole size.
        for (const char* name : {"sound_txt", "export_but_label", "shop_close_label"}) {
            EXPECT_FLOAT_EQ(shownSize(name), ownSize(name) * scale) << name << " at " << percent;
        }
    }
}

TEST_F(TextFits, ALongStoryLineAt150StaysInsideItsBox) {
    restartAt(150);
    Label& story = *root().find("Proess_Text")->getComponent<Label>();
    std::string line;
    for (int i = 0; i < 12; ++i) {
        line += "你遭遇了小怪灵狐，战斗开始，";
    }
    story.setText(line);
    frame_->run(1.0 / 60, {}, nullptr);
    EXPECT_FLOAT_EQ(story.shownStyle().fontSize, EventPanel::kStoryFont * 1.5f);
    const Vec2 box = story.object().size();
    const Vec2 measured = measurer_->measure(line, story.shownStyle(), box.x);
    EXPECT_LE(measured.x, box.x);
    // Wrapped onto several lines, the label as tall as they are.
    EXPECT_GT(measured.y, 3 * story.shownStyle().fontSize);
    EXPECT_FLOAT_EQ(box.y, measured.y);
}

}  // namespace
