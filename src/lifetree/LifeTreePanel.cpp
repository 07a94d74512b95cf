/*
 * Lays out the life tree's modal box piece by piece, then attaches the LifeTree that drives it.
 * The pieces come first because LifeTree is handed references to the labels and the harvest
 * button; the click callbacks come last because they need the tree. Places are looked up by name
 * in ScreenLayout, wording in gameText and the opening numbers in LifeTree::valuesAt, so the lines
 * already hold readable values before the tree has run.
 */
#include "lifetree/LifeTreePanel.h"

#include <string>
#include <string_view>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "lifetree/LifeTree.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"
#include "ui/Grid.h"
#include "ui/LayoutGrid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {}  // namespace

LifeTreePanel::Built LifeTreePanel::build(Object& panels, const LifeTree::Links& links) {
    const std::string name = kPanelName;
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, name, ScreenLayout::place("life_panel_box"), gameText("life_tree.title"));
    Object& panel = modal.panel;
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view piece) {
        return ScreenLayout::place(piece, box.size());
    };
    UiFactory::makeObject(box, "life_tree_icon", inBox("life_tree_icon"))
        .addComponent<Image>("reward/life_tree", Color{150, 214, 120, 255});

    const TextStyle text = UiFactory::style(Theme::kTextFont);
    // The level's line leads a column of lines, a line gap apart.
    const Grid lines = LayoutGrid::place("life_level_txt", "life_line_gap", box.size());
    // Returns a pointer because a lambda with a deduced return type would drop the reference and
    // try to copy the Label. The row counts down from the level's line: row 0 is the level, row 5
    // the money price.
    auto line = [&](const char* labelName, int row, const std::string& initial, TextStyle style) {
        return &UiFactory::makeLabel(box, labelName, lines.at(0, row), initial, style);
    };
    // Each text's first run of digits is its value: the lowest level's until the tree loads.
    const LifeTree::LevelValues first = LifeTree::valuesAt(LifeTree::kMinLevel);
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    // The level has to come before the top in the wording of life_tree.level: with 1 and 10 the
    // first run of digits must be the 1, or the top would be read as the level.
    Label& level = *line("life_level_txt", 0,
                         gameText("life_tree.level", {{"level", number(LifeTree::kMinLevel)},
                                                      {"top", number(LifeTree::maxLevel())}}),
                         text);
    Label& rewards =
        *line("life_number_txt", 1,
              gameText("life_tree.rewards", {{"rewards", number(first.rewards)}}), text);
    // A caption holds no value to read back, so the returned pointer is dropped and the tree never
    // learns of this label.
    line("life_price_caption", 2, gameText("life_tree.price_caption"),
         UiFactory::style(Theme::kTextFont, Theme::kDimText));
    const TextStyle price = UiFactory::style(Theme::kTextFont, Theme::kGold);
    Label& common =
        *line("life_normal_txt", 3,
              gameText("life_tree.common_cost", {{"cost", number(first.common)}}), price);
    Label& rare = *line("life_nice_txt", 4,
                        gameText("life_tree.rare_cost", {{"cost", number(first.rare)}}), price);
    Label& money = *line("life_money_txt", 5,
                         gameText("life_tree.money_cost", {{"cost", number(first.money)}}), price);

    UiFactory::makeLabel(box, "life_time_caption", inBox("life_time_caption"),
                         gameText("life_tree.next_harvest"),
                         UiFactory::style(Theme::kTextFont, Theme::kDimText));
    Label& countdown =
        UiFactory::makeLabel(box, "life_time_txt", inBox("life_time_txt"), gameText("time.waiting"),
                             UiFactory::style(Theme::kHeadingFont, Theme::kReady));
    Button& harvest = UiFactory::makeButton(box, "Button_lifereward", inBox("Button_lifereward"),
                                            gameText("life_tree.harvest"));
    // Hidden from the start, so no harvest is offered before the tree has found one due.
    harvest.object().setActive(false);
    Button& upgrade = UiFactory::makeButton(box, "life_upgrade_btn", inBox("life_upgrade_btn"),
                                            gameText("life_tree.upgrade"));
    Button& close = UiFactory::makeCloseButton(box, name + "_close", inBox(name + "_close"), panel);

    // The pieces are matched by position, and six of the seven are Labels, so two swapped ones
    // would still compile and show their values on each other's lines.
    LifeTree& tree = panel.addComponent<LifeTree>(
        links, LifeTree::Pieces{level, rewards, common, rare, money, countdown, harvest.object()});
    // The callbacks copy this pointer and run long after build() has returned, so the component
    // must live as long as its buttons can be pressed.
    LifeTree* treeLink = &tree;
    harvest.onClick.add([treeLink] { treeLink->harvest(); });
    upgrade.onClick.add([treeLink] { treeLink->upgradeTree(); });
    return {panel, tree, close};
}
