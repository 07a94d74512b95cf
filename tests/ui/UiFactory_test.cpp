/*
 * Builds modal panels through the UI factory and checks their parts. A modal is an outer panel,
 * which is shown or hidden, around a box that holds the title and buttons. Child objects are
 * looked up by names derived from the one passed in, such as "_title" and "_label".
 */
#include "ui/UiFactory.h"

#include <gtest/gtest.h>

#include "engine/scene/Modal.h"
#include "support/Harness.h"
#include "tables/GameWords.h"
#include "ui/Theme.h"

namespace {

TEST(UiFactory, TheCloseButtonReadsTheThemesCaptionAndHidesItsPanel) {
    Harness harness;
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(harness.root(), "some_panel", {100, 100, 300, 200}, "标题");
    // The panel starts hidden, so without this the final check would pass even if the press did
    // nothing.
    modal.panel.setActive(true);
    Button& close =
        UiFactory::makeCloseButton(modal.box, "some_close", {20, 140, 160, 44}, modal.panel);
    harness.frame();

    EXPECT_EQ(modal.box.find("some_close_label")->getComponent<Label>()->text(),
              gameText("ui.close"));
    ASSERT_TRUE(close.press());
    EXPECT_FALSE(modal.panel.active());
}

TEST(UiFactory, AModalPanelWithoutATitleIsTheBoxAloneInItsColour) {
    Harness harness;
    const UiFactory::ModalPanel titled =
        UiFactory::makeModalPanel(harness.root(), "titled", {0, 0, 300, 200}, "标题");
    const UiFactory::ModalPanel question = UiFactory::makeModalPanel(
        harness.root(), "question", {0, 0, 300, 200}, "", Theme::kDangerPanel);

    ASSERT_NE(titled.box.find("titled_title"), nullptr);
    EXPECT_EQ(titled.box.find("titled_title")->getComponent<Label>()->text(), "标题");
    // An empty title creates no label object at all, rather than a blank one.
    EXPECT_EQ(question.box.find("question_title"), nullptr);
    EXPECT_EQ(question.box.getComponent<Image>()->tint(), Theme::kDangerPanel);
    EXPECT_EQ(titled.box.getComponent<Image>()->tint(), Theme::kPanel);
    EXPECT_FALSE(question.panel.active()) << "a modal panel waits hidden until opened";
}

}  // namespace
