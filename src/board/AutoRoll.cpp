#include "board/AutoRoll.h"

#include "board/Dice.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"

AutoRoll::AutoRoll(const Links& links)
    : store_(links.store),
      dice_(links.dice),
      record_(links.record),
      choices_(links.choices),
      toggleButton_(links.toggleButton) {}

bool AutoRoll::on() const {
    return store_.getInt(kKey, 0) > 0;
}

void AutoRoll::setOn(bool on) {
    store_.setInt(kKey, on ? 1 : 0);
    showState();
}

bool AutoRoll::paused() const {
    if (!on()) {
        return false;
    }
    // A death shows its panel, so it pauses as any panel does.
    const World* world = object().world();
    return choiceOpen() || (world != nullptr && world->topModal() != nullptr);
}

void AutoRoll::start() {
    if (on()) {
        setOn(false);
    }
    showState();
}

void AutoRoll::update() {
    if (!on()) {
        return;
    }
    // The last point is spent by the press before this one, whose walk may still run:
    // stopping now, not at the refused press, keeps the refusal's message away.
    if (record_.energy() <= 0) {
        setOn(false);
        FloatingMessages::show(gameText("board.auto_out_of_energy"));
        return;
    }
    showState();
    if (!paused() && dice_.ready()) {
        dice_.pressButton();
    }
}

bool AutoRoll::choiceOpen() const {
    for (const Button* choice : choices_) {
        if (choice->object().activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

void AutoRoll::showState() {
    Label* caption = toggleButton_.label();
    if (caption == nullptr) {
        return;
    }
    const std::string& state = gameText(!on()      ? "board.auto_off"
                                        : paused() ? "board.auto_paused"
                                                   : "board.auto_on");
    if (caption->text() != state) {
        caption->setText(std::string(state));
    }
}
