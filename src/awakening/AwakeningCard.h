#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/scene/Component.h"
#include "hero/AwakeningBoost.h"

class Button;
class Label;
class Store;
class HeroRecord;
class Awakenings;
class NetworkClock;

// One awakening boost card. Its level, the duration and cost of the next upgrade and its
// effect per level live in the text of `content`; an upgrade is paid at its start, runs
// for hours of network time and raises the level by one when its hours have passed,
// whether the card is shown or not; the countdown is drawn only while it is shown.
class AwakeningCard : public Component, public AwakeningBoost {
public:
    // The card's text, the countdown of a running upgrade and the button that starts one.
    struct Pieces {
        Label& content;
        Label& timeLabel;
        Button& startButton;
    };

    AwakeningCard(Store& store, HeroRecord& record, const Pieces& pieces);

    // The highest level a boost reaches.
    static std::int32_t maxLevel();

    // The hours and the money the upgrade from `level` to the next takes, by balance.tsv;
    // the money stops at the 32-bit edge.
    static std::int32_t upgradeHours(std::int32_t level);
    static std::int32_t upgradeMoney(std::int32_t level);

    // The four cards' keeper, which counts the upgrades running at once; it is made once
    // the cards are.
    void linkAwakenings(Awakenings& awakenings) { awakenings_ = &awakenings; }
    const Label& content() const { return pieces_.content; }
    const Label& timeLabel() const { return pieces_.timeLabel; }
    Button& startButton() const { return pieces_.startButton; }
    DateTime startTime;
    // Raised when a completed upgrade has raised the level.
    Hook<> onUpgraded;

    std::string key() const;
    int level() const override;
    // Also rewrites the next upgrade's duration and cost, and stores the level.
    void setLevel(std::int32_t value);
    std::int32_t money() const;
    std::int32_t time() const;
    float effect() const override;
    float levelEffect() const;
    // An upgrade runs exactly while its start time is stored.
    bool upgrading() const;

    // The stored level into the card; a level out of range is brought to the nearest
    // valid one, stored, and logged.
    void loadLevel();
    // Restores the card at the start of play and binds the start button.
    void init();
    // The start button's action.
    void startUpgrade();
    // Completes a running upgrade whose hours have passed by the network clock, shown or
    // not, so its effect (the energy cap) holds from that moment.
    void completeIfDue();

protected:
    void update() override;

private:
    std::string levelKey() const;
    const std::string& startTimeKey() const;
    // The time left of the running upgrade by a ready clock; a start taken while the clock
    // ran ahead is moved to now first.
    TimeSpan remaining(const NetworkClock& clock);
    void complete();

    Store& store_;
    HeroRecord& record_;
    Pieces pieces_;
    // Asked every second for each card while the clock runs: built once, as an object keeps
    // its name.
    mutable std::string startTimeKey_;
    Awakenings* awakenings_ = nullptr;
    // The countdown needs the start that init restores; before it nothing counts.
    bool inited_ = false;
};
