/*
 * Turns a strategy kind into decisions: which event choice to press, which panel buttons to use
 * and whether to pay for a revival. Greedy and cautious follow fixed rules, while random draws
 * from the shared generator, so the order of calls affects its later picks.
 */
#include "tools/BotStrategy.h"

#include "engine/base/Rng.h"
#include "engine/widgets/Button.h"

std::optional<BotStrategy::Kind> BotStrategy::named(std::string_view name) {
    if (name == "cautious") {
        return Kind::Cautious;
    }
    if (name == "greedy") {
        return Kind::Greedy;
    }
    if (name == "random") {
        return Kind::Random;
    }
    return std::nullopt;
}

Button* BotStrategy::pickChoice(const std::vector<Button*>& shown, Button* cancel,
                                std::int32_t money, int refusals) {
    std::vector<Button*> offers;
    for (Button* button : shown) {
        if (button != cancel) {
            offers.push_back(button);
        }
    }
    // Random may draw the cancel button too. `shown` must not be empty, here or in the fallback
    // below.
    if (kind_ == Kind::Random) {
        return shown[static_cast<std::size_t>(rng_.range(0, static_cast<int>(shown.size())))];
    }
    const bool allRefused = refusals >= static_cast<int>(offers.size());
    // With two offers, refusals 0 and 1 press the first and second, and 2 presses cancel. Without
    // a cancel button the modulo below wraps 2 back to the first. Testing for no offers here also
    // keeps that modulo from dividing by zero.
    if (offers.empty() || (allRefused && cancel != nullptr)) {
        return cancel != nullptr ? cancel : shown.front();
    }
    if (kind_ == Kind::Cautious && money < kMoneyReserve && cancel != nullptr) {
        return cancel;
    }
    return offers[static_cast<std::size_t>(refusals) % offers.size()];
}

std::vector<Button*> BotStrategy::pickPanelButtons(const std::vector<Button*>& candidates,
                                                   std::int32_t money) {
    switch (kind_) {
        case Kind::Greedy:
            return candidates;
        case Kind::Cautious:
            // The reserve is compared once with the money passed in, not with any button's price:
            // 1999 presses nothing, 2000 everything.
            return money >= kMoneyReserve ? candidates : std::vector<Button*>{};
        case Kind::Random: {
            std::vector<Button*> some;
            for (Button* button : candidates) {
                if (rng_.value() < 0.5f) {
                    some.push_back(button);
                }
            }
            return some;
        }
    }
    return {};
}

bool BotStrategy::paysToRevive() {
    switch (kind_) {
        case Kind::Greedy:
            return true;
        case Kind::Cautious:
            return false;
        case Kind::Random:
            return rng_.value() < 0.5f;
    }
    return false;
}
