/*
 * Tests the dice on the fixture's board: the faces it shows, the steps it hands to the walk, the
 * energy it spends and the times it refuses a press. A roll shows one face per frame for sixty
 * frames and settles on the next, when onStep fires; hence the many waits of 61 frames. The
 * fixture hooks onStep to count the roll and start the hero's walk. roll() starts without looking
 * at the energy or the hold, whereas press() and the button respect both.
 */
#include "board/Dice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/BoardFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"

namespace {

// Runs one roll to its end, checking every face the animation shows on the way.
struct Rolled {
    // Pictures seen while rolling and on the settling frame, such as "dice/4".
    std::set<std::string> faces;
    int steps = 0;
};

// The fixture raises f.rolls when the dice settles, which ends the loop on about the 61st frame;
// the limit of 70 stops a dice that never settles. The steps are read before the loop that uses
// them up.
Rolled rollOnce(BoardFixture& f) {
    Rolled rolled;
    const int before = f.rolls;
    f.dice->roll();
    const Image& image = *f.dice->object().getComponent<Image>();
    for (int frame = 0; frame < 70 && f.rolls == before; ++frame) {
        f.frame();
        rolled.faces.insert(image.picture());
    }
    rolled.steps = f.dice->stepsLeft();
    // Skip the walk: only the dice is under test.
    while (f.dice->stepsLeft() > 0) {
        f.dice->takeStep();
    }
    return rolled;
}

}  // namespace

TEST(DiceRoll, UnforcedRollsShowAndWalkOnlyTwoToSix) {
    BoardFixture f({}, 2024);
    f.record->setEnergy(100);
    std::set<int> results;
    for (int i = 0; i < 150; ++i) {
        // A roll costs one point, so 150 rolls use up the first 100 and need one refill.
        if (f.record->energy() == 0) {
            f.record->setEnergy(100);
        }
        const Rolled rolled = rollOnce(f);
        // The set holds the animation's faces too, so a 1 may not even flash by during an unforced
        // roll.
        EXPECT_EQ(rolled.faces.count("dice/1"), 0u) << "roll " << i;
        EXPECT_GE(rolled.steps, 2);
        EXPECT_LE(rolled.steps, 6);
        EXPECT_EQ(f.dice->face(), rolled.steps);
        results.insert(rolled.steps);
        f.frames(40);
    }
    EXPECT_EQ(results, (std::set<int>{2, 3, 4, 5, 6})) << "each of the five faces comes up";
}

TEST(DiceRoll, AForcedRollShowsItsFaceAndWalksItsNumber) {
    struct Case {
        int fixStep;
        const char* face;
        int steps;
    };
    // Results above six walk their full number but show a wrapped face: (10 - 1) % 6 + 1 = 4, and
    // 7 and 13 both show 1.
    for (const Case& c : {Case{1, "dice/1", 1}, Case{3, "dice/3", 3}, Case{6, "dice/6", 6},
                          Case{7, "dice/1", 7}, Case{10, "dice/4", 10}, Case{13, "dice/1", 13}}) {
        BoardFixture f;
        f.dice->forceNextRoll(c.fixStep);
        const Rolled rolled = rollOnce(f);
        EXPECT_EQ(f.dice->object().getComponent<Image>()->picture(), c.face) << c.fixStep;
        EXPECT_EQ(rolled.steps, c.steps) << c.fixStep;
        EXPECT_EQ(f.dice->forcedRoll(), 0) << "a forced result holds for one roll only";
    }
}

TEST(DiceRoll, TheStepHookFiresOnceAfterSixtyFaces) {
    BoardFixture f;
    int raised = 0;
    int faceChangesBefore = 0;
    std::string shown = f.dice->object().getComponent<Image>()->picture();
    f.dice->onStep.add([&] { ++raised; });
    f.dice->roll();
    for (int frame = 0; frame < 60; ++frame) {
        f.frame();
        const std::string now = f.dice->object().getComponent<Image>()->picture();
        // Two frames in a row may show the same face, so the test asks for more than 30 changes
        // rather than one per frame.
        faceChangesBefore += now != shown ? 1 : 0;
        shown = now;
    }
    EXPECT_EQ(raised, 0) << "sixty faces take sixty frames; the settle comes after";
    EXPECT_GT(faceChangesBefore, 30) << "the face keeps changing while the dice rolls";
    f.frame();
    EXPECT_EQ(raised, 1);
    // Ten seconds' worth of further frames show that the hook does not fire again and that no task
    // stays behind.
    f.frames(60 * 10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(f.dice->object().taskCount(), 0u);
}

TEST(DiceRoll, EachRollSpendsOneEnergyEvenTheLastAndAtZeroStillRolls) {
    BoardFixture f([](Store& store) { store.setInt("PLAYTIMES", 1); });
    ASSERT_EQ(f.record->energy(), 1);
    rollOnce(f);
    EXPECT_EQ(f.record->energy(), 0);
    EXPECT_EQ(f.rolls, 1);
    // The roll itself does not check the energy; the press does.
    rollOnce(f);
    EXPECT_EQ(f.record->energy(), 0);
    // The default of -1 tells a stored 0 from a missing key, so this also proves that the energy
    // was written.
    EXPECT_EQ(f.store().getInt("PLAYTIMES", -1), 0);
    EXPECT_EQ(f.rolls, 2);
}

TEST(DiceFace, APictureOutsideTheFacesReadsZero) {
    BoardFixture f;
    f.dice->object().getComponent<Image>()->setPicture("dice_blank");
    // face() is read back from the picture shown, so a picture that is no face gives 0.
    EXPECT_EQ(f.dice->face(), 0);
    f.dice->showFaceAt(4);
    // Positions count from zero and faces from one: position 4 is face 5, and position 6 wraps to
    // 0, which is face 1.
    EXPECT_EQ(f.dice->face(), 5);
    f.dice->showFaceAt(6);
    EXPECT_EQ(f.dice->face(), 1) << "positions wrap round the six faces";
}

TEST(DicePress, APressSpendsOneEnergyAndHoldsTheButtonUntilGivenBack) {
    BoardFixture f([](Store& store) { store.setInt("PLAYTIMES", 5); });
    Button& button = f.dice->button();
    ASSERT_TRUE(button.press());
    // The point goes at the press itself, before any frame has run.
    EXPECT_EQ(f.record->energy(), 4);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(f.dice->object().taskCount(), 1u);
    // A second press while the dice is busy, by click or by calling press(), does nothing.
    EXPECT_FALSE(button.press());
    f.dice->press();
    EXPECT_EQ(f.record->energy(), 4);
    f.frames(61);
    EXPECT_EQ(f.rolls, 1);
    f.frames(60 * 4);
    EXPECT_EQ(f.walksEndedOn.size(), 1u);
    EXPECT_FALSE(button.interactable()) << "the event engine, not the dice, gives it back";
}

TEST(DicePress, WithNoEnergyLeftThePressIsRefusedWithAMessage) {
    BoardFixture f([](Store& store) { store.setInt("PLAYTIMES", 0); });
    Object& messages = f.game.harness().root().addChild("messages");
    FloatingMessages::configure(FloatingMessages::standardPrefab(), &messages);
    Button& button = f.dice->button();

    // True means that the button took the click, not that the dice rolled; the refusal happens in
    // the handler.
    EXPECT_TRUE(button.press());
    // The message settings outlive this test, so the pointer to its messages object is cleared
    // before the fixture is destroyed.
    FloatingMessages::configure({}, nullptr);
    EXPECT_EQ(f.record->energy(), 0);
    EXPECT_EQ(f.dice->object().taskCount(), 0u) << "nothing rolls";
    EXPECT_TRUE(button.interactable()) << "the player may press again once rested";
    ASSERT_EQ(messages.children().size(), 1u);
    // The refusal says where energy comes from: the video panel and the shop.
    const std::string refusal = messages.children().front()->findComponent<Label>()->text();
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with these words.
    EXPECT_EQ(refusal.rfind("精力不够", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("看视频"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("商店"), std::string::npos) << refusal;
    f.frames(120);
    EXPECT_EQ(f.rolls, 0);
    EXPECT_TRUE(f.walksEndedOn.empty());
}

TEST(DicePress, TheDiceLooksOffWhileThereIsNoEnergyAndOnAgainWithAPoint) {
    BoardFixture f;
    Image& face = *f.dice->object().getComponent<Image>();
    const Color lit = face.tint();
    f.record->setEnergy(0);
    // The tint follows the energy on the next frame, not inside setEnergy.
    f.frames(1);
    EXPECT_NE(face.tint(), lit);
    EXPECT_LT(face.tint().r, lit.r) << "darker, not another colour";
    f.record->setEnergy(1);
    f.frames(1);
    EXPECT_EQ(face.tint(), lit);
}

TEST(DiceHold, AHeldDiceRefusesEveryPressUntilReleased) {
    BoardFixture f([](Store& store) { store.setInt("PLAYTIMES", 5); });
    f.dice->hold();
    EXPECT_FALSE(f.dice->ready());
    EXPECT_FALSE(f.dice->pressButton());
    // press() is called directly as well, since the hold must stop it without the button's help.
    f.dice->press();
    f.frames(61);
    EXPECT_EQ(f.rolls, 0);
    EXPECT_EQ(f.record->energy(), 5);
    f.dice->release();
    EXPECT_TRUE(f.dice->ready());
    EXPECT_TRUE(f.dice->pressButton());
    EXPECT_FALSE(f.dice->ready()) << "the press holds it again for its walk";
    f.frames(61);
    EXPECT_EQ(f.rolls, 1);
    EXPECT_EQ(f.record->energy(), 4);
}

TEST(DiceHold, TheDevelopersRollHoldsTheDiceAndWalksItsStepsWhateverTheEnergy) {
    BoardFixture f([](Store& store) { store.setInt("PLAYTIMES", 0); });
    f.dice->rollForced(9);
    EXPECT_FALSE(f.dice->ready());
    f.frames(61);
    // The dice has just settled and the walk has taken no step yet, so all nine remain. They lead
    // from square 1 to 1 + 9 = 10.
    EXPECT_EQ(f.dice->stepsLeft(), 9);
    EXPECT_EQ(f.dice->forcedRoll(), 0) << "forced for one roll only";
    f.frames(60 * 6);
    EXPECT_EQ(f.walksEndedOn, std::vector<int>{10});
    EXPECT_EQ(f.dice->stepsLeft(), 0);
    EXPECT_FALSE(f.dice->ready()) << "the event engine, not the dice, releases it";
}

TEST(DiceSteps, TheWalkTakesTheStepsOneAtATimeAndNeverBelowNone) {
    BoardFixture f;
    // No walk: the test takes the steps itself.
    f.dice->onStep.clear();
    f.dice->forceNextRoll(2);
    f.dice->roll();
    f.frames(61);
    ASSERT_EQ(f.dice->stepsLeft(), 2);
    f.dice->takeStep();
    EXPECT_EQ(f.dice->stepsLeft(), 1);
    f.dice->takeStep();
    // A third step after a roll of two: the count must stay at 0 rather than drop to -1.
    f.dice->takeStep();
    EXPECT_EQ(f.dice->stepsLeft(), 0);
}
