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
class ReviveByWaiting;
class Rng;
class Store;
class Skills;
class TownEvents;
class TradeEvents;
class HeroRecord;

// The event engine's controller: picks the event row for a square or a choice, runs its
// handler, offers the choices its text names, fills the text's placeholders and grants
// the rewards they stand for. It lives on the hero, after the walk.
class EventEngine : public Component {
public:
    // What the engine reaches from the start: the record pays and is paid, the dice is
    // held and released, the walk (on the same object, added before the engine) has
    // placed the hero by the engine's start, the story label and the choice buttons show
    // the event.
    struct Links {
        Store& store;
        Rng& rng;
        HeroRecord& record;
        Dice& dice;
        HeroMovement& walk;
        Label& storyLabel;
        std::vector<Button*> choiceButtons;
    };
    // The awakening boosts that events read; a missing one counts as level 0 (fame
    // never doubled, experience never doubled, no bonus money).
    struct Boosts {
        const AwakeningBoost* fame = nullptr;
        const AwakeningBoost* exp = nullptr;
        const AwakeningBoost* money = nullptr;
    };

    explicit EventEngine(const Links& links);
    ~EventEngine() override;

    static constexpr std::string_view kStoryTextKey = storekeys::kStoryText;
    // The story shown before the first walk.
    static std::string openingStory();

    // What the screen builds after the board, handed over as it is built: the skill and
    // artifact lists that battles count and events fill, the boosts, and the mission
    // cards, each carrying a MissionSlot (the mission step fills the first hidden one).
    void linkCollections(Skills& skills, Artifacts& artifacts);
    void linkBoosts(const Boosts& boosts);
    void linkMissions(std::vector<Object*> slots);
    // The wait a lost fight from the death level on starts; the death panel is built
    // after the board.
    void linkDeath(ReviveByWaiting& death);

    Skills& skills() const;
    Artifacts& artifacts() const;
    const Boosts& boosts() const { return boosts_; }
    const std::vector<Object*>& missions() const { return missions_; }
    Dice& dice() const { return dice_; }
    HeroMovement& walk() const { return walk_; }
    const Label& storyLabel() const { return storyLabel_; }
    const std::vector<Button*>& choiceButtons() const { return choiceButtons_; }

    // The square the current event happens on; null before the start.
    Square* currentSquare() const { return currentSquare_; }
    void setCurrentSquare(Square& square) { currentSquare_ = &square; }

    // Developer settings (the driver's "autowin" and "testevent"): a battle outcome of 1
    // loses every battle, 2 or more wins it; an event row of 1 or more forces the event
    // row forcedEventRow - 1. Both 0 in normal play.
    std::int32_t forcedBattleOutcome() const { return forcedBattleOutcome_; }
    void setForcedBattleOutcome(std::int32_t outcome) { forcedBattleOutcome_ = outcome; }
    std::int32_t forcedEventRow() const { return forcedEventRow_; }
    void setForcedEventRow(std::int32_t row) { forcedEventRow_ = row; }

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
    HeroRecord& record() const { return record_; }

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
    HeroRecord& record_;
    Dice& dice_;
    HeroMovement& walk_;
    Label& storyLabel_;
    std::vector<Button*> choiceButtons_;
    Skills* skills_ = nullptr;
    Artifacts* artifacts_ = nullptr;
    Boosts boosts_;
    std::vector<Object*> missions_;
    Square* currentSquare_ = nullptr;
    ReviveByWaiting* death_ = nullptr;
    std::int32_t forcedBattleOutcome_ = 0;
    std::int32_t forcedEventRow_ = 0;
    int settling_ = 0;
    std::optional<std::string> unsettledText_;
    const EventRow* data_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::unique_ptr<TownEvents> townEvents_;
    std::unique_ptr<TradeEvents> tradeEvents_;
    std::unique_ptr<EventRewards> rewards_;
};
