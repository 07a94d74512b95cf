/*
 * Lays out the loading screen in a single step: background, icon, two lines of text, and a frame
 * holding the bar's fill. Positions come from ScreenLayout by name. The fill and the percentage
 * label are then handed to a LoadingProgress on the root, which drives them from there.
 */
#include "game/LoadingScreen.h"

#include "engine/scene/World.h"
#include "game/LoadingProgress.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// The game's name is the one large word of the loading screen.
constexpr float kNameFont = 56;

}  // namespace

void LoadingScreen::buildStep(std::size_t, World& world) {
    Object& root = world.root();
    root.setSize(ScreenLayout::screen());
    root.addComponent<Image>("", Color{16, 18, 30, 255});
    UiFactory::makeObject(root, "icon", ScreenLayout::place("icon"))
        .addComponent<Image>("herodice_icon", Color{255, 255, 255, 255});
    UiFactory::makeLabel(root, "title", ScreenLayout::place("title"), "勇者骰子",
                         UiFactory::style(kNameFont, Color{250, 220, 130, 255}, TextAlign::Center));
    UiFactory::makeLabel(root, "subtitle", ScreenLayout::place("subtitle"),
                         "走出勇者学院，踏上三十八格的冒险之路",
                         UiFactory::style(Theme::kHeadingFont, Theme::kDimText, TextAlign::Center));
    Object& frame =
        UiFactory::makeObject(root, "progress_frame", ScreenLayout::place("progress_frame"));
    frame.addComponent<Image>("", Color{50, 54, 74, 255});
    // The fill is a child of the frame at its full size, so the fill amount alone decides how much
    // of the frame is covered.
    Image& fill =
        UiFactory::makeObject(frame, "progress_fill", {0, 0, frame.size().x, frame.size().y})
            .addComponent<Image>("", Color{240, 190, 90, 255});
    fill.setFillAmount(0);
    Label& shown = UiFactory::makeLabel(
        root, "progress_txt", ScreenLayout::place("progress_txt"), "0%",
        UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center));

    LoadingProgress& menu = root.addComponent<LoadingProgress>(services_.screens);
    // About 40 frames, two thirds of a second at 60 a second: the board soon after launch.
    menu.speed = 0.025f;
    // Both pointers must be set before the component starts, since its start asserts them. The
    // optional realProgressText stays null here.
    menu.percentText = &shown;
    menu.bar = &fill;
}
