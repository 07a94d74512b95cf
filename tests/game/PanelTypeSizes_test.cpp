#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"
#include "ui/Theme.h"

namespace {

// Every panel is built at start, shown or not, under the one "panels" object.
void collectOffScale(const Object& node, const std::set<float>& sizes,
                     const std::set<std::string>& ownSizes, std::ostringstream& found) {
    if (const Label* label = node.getComponent<Label>();
        label != nullptr && sizes.count(label->style().fontSize) == 0 &&
        ownSizes.count(node.name()) == 0) {
        found << node.name() << " at " << label->style().fontSize << "; ";
    }
    for (const auto& child : node.children()) {
        collectOffScale(*child, sizes, ownSizes, found);
    }
}

// A size typed by hand into a panel shows up here with the label that has it.
TEST(PanelTypeSizes, EveryTextOnAPanelIsInOneOfTheThemeSizes) {
    FullGameScreen game;
    const std::set<float> sizes = {Theme::kFigureFont, Theme::kTitleFont,  Theme::kHeadingFont,
                                   Theme::kTextFont,   Theme::kButtonFont, Theme::kBodyFont,
                                   Theme::kSmallFont};
    // The icons' credit runs one line across the settings box, a size under the smallest.
    const std::set<std::string> ownSizes = {"about_txt"};
    std::ostringstream found;
    collectOffScale(game.object("panels"), sizes, ownSizes, found);
    EXPECT_EQ(found.str(), "");
}

}  // namespace
