#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"
#include "events/MissionSlot.h"

class Button;
class Label;
class Rng;
class Store;
class HeroRecord;

// One mission card. Its whole state is the text of its labels: the objective holds the
// progress and target as N/M, the reward line the amount. The texts are mirrored in the
// store under "Mission" + the card's number, so a mission survives a restart. A mission
// runs one day of network time; a finished one pays with 完成, an expired one can only be
// given up (放弃), for money.
class MissionCard : public Component, public MissionSlot {
public:
    // The card's labels and buttons, built before the card.
    struct Pieces {
        Label& number;
        Label& title;
        Label& timeLeft;
        Label& objective;
        Label& reward;
        Button& complete;
        Button& giveUp;
    };

    MissionCard(Store& store, Rng& rng, HeroRecord& record, const Pieces& pieces);

    // The titles' names in texts.tsv: the first starts an elite hunt, the last a count of
    // arrivals, the others a boss hunt.
    static constexpr std::array<std::string_view, 4> titles = {
        "missions.title_trouble", "missions.title_kill", "missions.title_revenge",
        "missions.title_survey"};
    // The names of the places a mission's title and objective can name.
    static constexpr std::array<std::string_view, 4> posis = {
        "missions.place_dungeon", "missions.place_port", "missions.place_grassland",
        "missions.place_seaside"};
    // Seconds of network-clock time a new mission runs.
    static std::int32_t newMissionSeconds();

    std::string key() const;
    std::int32_t num() const;
    // A missing or unreadable start reads as the network clock's current value.
    DateTime startTime() const;
    void setStartTime(const DateTime& time);
    std::int32_t lengthSeconds() const;
    void setLengthSeconds(std::int32_t seconds);
    std::int32_t progress() const;
    // Counts on past the target; an expired mission no longer counts.
    void setProgress(std::int32_t n);
    std::int32_t total_num() const;
    void setTotalCount(std::int32_t n);
    void setProgressTime(std::string_view text);
    std::int32_t num_reward() const;

    std::string create() override;
    void kill(std::string_view who) override;
    void arriveAt(std::string_view po) override;
    // Brings the card back from the store at the start of play.
    void init();
    void claim();
    void onCancel();
    // The start time and duration stay: they are rewritten by the next create.
    void deleteKey();

    void startEliteHunt();
    void startBossHunt();
    void startArrivals();

    // "h:m:s" without leading zeros; the hours count whole days too (23:5:9).
    static std::string format(std::int64_t seconds);

protected:
    // The mission's timer, once the network clock is set.
    void update() override;

private:
    bool hasProgress() const;
    void store(std::string_view field, const Label& label);
    void showButton(Button& button, bool shown);
    bool shown(const Button& button) const;

    Store& store_;
    Rng& rng_;
    HeroRecord& record_;
    Pieces pieces_;
};
