/*
 * Tests a bar that keeps its total and current value in two labels and shows their ratio as the
 * fill of an image. init takes a key and loads both numbers from the store; the setters then
 * clamp, write the label and store the result under the key followed by "total" or "current". The
 * fill is worked out when current is set, so the total has to be set first.
 */
#include "hero/ProgressBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() : bar(h.root().addChild("blood").addComponent<ProgressBar>(h.store())) {
        Object& object = bar.object();
        // The bar gets its widgets here but no init, so a test that skips init works without a
        // key, starting from the labels' 80 and 20.
        bar.image = &object.addChild("fill").addComponent<Image>();
        bar.totalLabel = &object.addChild("total_txt").addComponent<Label>("80");
        bar.currentLabel = &object.addChild("current_txt").addComponent<Label>("20");
    }

    float fill() const { return bar.image->fillAmount(); }

    // The harness must be declared before the bar: members are initialised in this order, and the
    // bar is created in the harness's scene.
    Harness h;
    ProgressBar& bar;
};

TEST_F(ProgressBarTest, InitOnAnEmptyStoreThenOverfillClampsAndStoresBoth) {
    // The empty store replaces the labels' 80 and 20 with 0, and a total of 0 gives an empty fill
    // instead of a division by zero.
    bar.init("BATTLEFIELDPLANEDATA");
    EXPECT_EQ(bar.total(), 0);
    EXPECT_EQ(bar.current(), 0);
    EXPECT_EQ(bar.totalLabel->text(), "0");
    EXPECT_FLOAT_EQ(fill(), 0);

    bar.setTotal(500);
    bar.setCurrent(600);
    EXPECT_EQ(bar.total(), 500);
    EXPECT_EQ(bar.current(), 500);
    EXPECT_EQ(bar.currentLabel->text(), "500");
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(h.store().getInt("BATTLEFIELDPLANEDATAtotal", -1), 500);
    EXPECT_EQ(h.store().getInt("BATTLEFIELDPLANEDATAcurrent", -1), 500);
}

TEST_F(ProgressBarTest, InitLoadsWhatAnEarlierBarStored) {
    h.store().setInt("Kcurrent", 30);
    h.store().setInt("Ktotal", 120);
    bar.init("K");
    EXPECT_EQ(bar.total(), 120);
    EXPECT_EQ(bar.current(), 30);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
}

TEST_F(ProgressBarTest, ANegativeStoredTotalLoadsAsAnEmptyBar) {
    h.store().setInt("Ktotal", -40);
    h.store().setInt("Kcurrent", -10);
    bar.init("K");
    EXPECT_EQ(bar.totalLabel->text(), "0");
    EXPECT_EQ(bar.currentLabel->text(), "0");
    // The corrected 0 is written back, so the negative total does not return with the next load.
    EXPECT_EQ(h.store().getInt("Ktotal", -1), 0);
    EXPECT_FLOAT_EQ(fill(), 0);
}

TEST_F(ProgressBarTest, CurrentIsClampedToZeroAndTotal) {
    struct Case {
        std::int32_t total;
        std::int32_t set;
        std::int32_t shown;
        float fill;
    };
    for (const Case& c :
         {Case{100, -3, 0, 0}, Case{100, 25, 25, 0.25f}, Case{100, 100, 100, 1},
          Case{100, 101, 100, 1}, Case{3, 1, 1, 1.0f / 3}, Case{0, 7, 0, 0}, Case{0, 0, 0, 0}}) {
        bar.setTotal(c.total);
        bar.setCurrent(c.set);
        EXPECT_EQ(bar.current(), c.shown) << c.total << " / " << c.set;
        EXPECT_EQ(bar.currentLabel->text(), std::to_string(c.shown));
        EXPECT_FLOAT_EQ(fill(), c.fill) << c.total << " / " << c.set;
    }
}

TEST_F(ProgressBarTest, LoweringTheTotalLeavesCurrentAndFillUntilCurrentIsSet) {
    bar.setTotal(100);
    bar.setCurrent(80);
    // setTotal leaves the other label and the image alone, so 80 of the old 100 still shows as
    // 0.8. Setting current to itself applies the new limit: 80 becomes 40 and the bar is full.
    bar.setTotal(40);
    EXPECT_EQ(bar.current(), 80);
    EXPECT_FLOAT_EQ(fill(), 0.8f);
    bar.setCurrent(bar.current());
    EXPECT_EQ(bar.current(), 40);
    EXPECT_FLOAT_EQ(fill(), 1);
}

TEST_F(ProgressBarTest, WithoutAKeyNothingIsLoadedOrStored) {
    // This is the name the total would be stored under with nothing in front of it. The 9 must be
    // neither loaded nor overwritten.
    h.store().setInt("total", 9);
    bar.init("");
    EXPECT_EQ(bar.total(), 80) << "keeps the numbers of its labels";
    EXPECT_EQ(bar.current(), 20);
    bar.setTotal(300);
    bar.setCurrent(150);
    EXPECT_EQ(h.store().getInt("total", -1), 9);
    EXPECT_FALSE(h.store().hasKey("current"));
    EXPECT_EQ(bar.current(), 150);
}

TEST_F(ProgressBarTest, ReadsTheWholeLabelAsANumber) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Reading neither clamps nor accepts part of a text: -7 comes back as it is, and 12a gives 0,
    // not 12.
    for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"", 0}, Case{"12a", 0},
                          Case{"血量", 0}, Case{"2147483647", 2147483647}}) {
        bar.totalLabel->setText(c.text);
        EXPECT_EQ(bar.total(), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
