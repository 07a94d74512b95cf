#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class Button;
class Rng;

// How a bot chooses: `cautious` pays only while it keeps a reserve, `greedy` takes
// whatever it can, `random` presses any shown choice.
class BotStrategy {
public:
    enum class Kind { Cautious, Greedy, Random };
    // What cautious keeps in hand before it spends money on a choice.
    static constexpr std::int32_t kMoneyReserve = 2000;

    static std::optional<Kind> named(std::string_view name);

    BotStrategy(Kind kind, Rng& rng) : kind_(kind), rng_(rng) {}

    Kind kind() const { return kind_; }
    // One of the shown choices of an event; the cancel choice when nothing is worth it.
    // `refusals` counts how often this same event refused a choice already: each refused
    // offer makes way for the next one, and cancel comes when every offer was refused.
    Button* pickChoice(const std::vector<Button*>& shown, Button* cancel, std::int32_t money,
                       int refusals);
    // Which of a panel's buttons to press on this visit, in order.
    std::vector<Button*> pickPanelButtons(const std::vector<Button*>& candidates,
                                          std::int32_t money);
    // Whether to pay to come back from death rather than wait.
    bool paysToRevive();

private:
    Kind kind_;
    Rng& rng_;
};
