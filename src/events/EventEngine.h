#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Input.h"
#include "save/StoreKeys.h"

struct EventRow;
class Button;
class Square;
class Dice;
class EventRewards;
class AwakeningBoost;
class HeroMovement;
class Label;
class Object;
class Artifacts;
class Rng;
class Store;
class Skills;
class TownEvents;
class TradeEvents;
class HeroRecord;

// The event engine's controller: picks the event row for a square or a choice, runs its
// handler, offers the choices its text names, fills the text's placeholders and grants
// the rewards they stand for. It lives on the hero and is reached through `instance`.
class EventEngine : public Component {
public:
    EventEngine(Store& store, Rng& rng);
    ~EventEngine() override;

    static EventEngine* instance;
    static constexpr std::string_view kStoryTextKey = storekeys::kStoryText;
    // The story shown before the first walk.
    static std::string openingStory();

    // The square the current event happens on.
    Square* currentSquare = nullptr;
    Label* storyLabel = nullptr;
    std::vector<Button*> choiceButtons;
    // The mission cards, each carrying a MissionSlot; the mission step fills the first
    // hidden one.
    std::vector<Object*> missions;
    // The awakening boosts that events read; a missing one counts as level 0 (fame
    // never doubled, experience never doubled, no bonus money).
    const AwakeningBoost* fameBoost = nullptr;
    const AwakeningBoost* expBoost = nullptr;
    const AwakeningBoost* moneyBoost = nullptr;
    HeroRecord* heroRecord = nullptr;
    Dice* dice = nullptr;
    HeroMovement* heroMovement = nullptr;
    Skills* skills = nullptr;
    Artifacts* artifacts = nullptr;
    // Developer settings (the driver's "autowin" and "testevent"): a battle outcome of 1
    // loses every battle, 2 or more wins it; an event row of 1 or more forces the event
    // row forcedEventRow - 1. Both 0 in normal play.
    std::int32_t forcedBattleOutcome = 0;
    std::int32_t forcedEventRow = 0;

    // The last story text shown; the opening story before the first event.
    std::string storyText() const;
    void setStoryText(std::string value);
    // Adds a line at the end of the story, for news the player should be able to read
    // again after its message has gone (how the hero came back from death).
    void tellInStory(std::string_view line);
    // Replaces every occurrence in the story text.
    void replaceText(std::string_view placeholder, std::string_view value);

    // The row for a square type or a choice's label; null when no row has that key.
    const EventRow* pickEventRow(std::string_view target);
    void startEvent(std::string_view custom_type);
    void runEvent();
    const EventRow* data() const { return data_; }

    // Shows a button for every choice token in the text; true while a choice is open.
    bool showChoices();
    void onChoice(Button& but);
    // Closes the event: hides the choices and gives the dice back.
    void closeEvent();
    // The defeat step: from level 10 a lost fight opens the death panel and the event
    // stays open until a revival; below that a rescue ends it at once.
    void handleDefeat();
    // The placeholder pass: fills the text, then grants the rewards it names.
    void grantRewards();
    void fillPrices(std::int32_t exp, std::int32_t nor, std::int32_t nice, std::int32_t mon);

    void onArrival(Square& square);
    // Space and enter roll, digits press the shown choices in order, escape cancels.
    void handleKey(Key key);

    // Handlers are found by the name in the row's first column; other subsystems add theirs.
    void addHandler(std::string name, std::function<void()> handler);

    Store& store() const { return store_; }
    Rng& rng() const { return rng_; }
    HeroRecord& record() const;

protected:
    void start() override;

private:
    bool runHandler(const std::string& name);
    void fillPlaceholders();
    void grantFame();
    bool canPay(std::int32_t money, std::int32_t common, std::int32_t rare) const;
    void pay(std::int32_t money, std::int32_t common, std::int32_t rare);
    void invest();
    Button* shownButton(std::size_t position) const;

    // While an event is worked out its text passes through several steps; the store and
    // the label (which measures and draws it) take only the settled text, once.
    class SettleStoryAfter {
    public:
        explicit SettleStoryAfter(EventEngine& control);
        ~SettleStoryAfter();
        SettleStoryAfter(const SettleStoryAfter&) = delete;
        SettleStoryAfter& operator=(const SettleStoryAfter&) = delete;

    private:
        EventEngine& control_;
    };
    void writeStory(std::string value);

    Store& store_;
    Rng& rng_;
    int settling_ = 0;
    std::optional<std::string> unsettledText_;
    const EventRow* data_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::unique_ptr<TownEvents> townEvents_;
    std::unique_ptr<TradeEvents> tradeEvents_;
    std::unique_ptr<EventRewards> rewards_;
};
