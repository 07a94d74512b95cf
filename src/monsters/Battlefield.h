#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Input.h"
#include "save/StoreKeys.h"
#include "tables/GreatMonsterTable.h"
#include "ui/MessagePrefab.h"

class Audio;
class Button;
class DateTime;
class DeviceClock;
class Label;
class Object;
class Artifacts;
class ProgressBar;
class Rng;
class Store;
class TimedTask;
class TownData;
class HeroRecord;

// The battlefield panel: a summoned great monster, the army that fights it and the
// time limit (battlefield.fight_seconds). The troop counts and costs live in the texts of their
// labels.
class Battlefield : public Component {
public:
    // What the battlefield reaches: the record pays and is paid, the towns give their
    // supporters, the artifact list takes the rare prize, the task host runs the fight.
    struct Links {
        Store& store;
        const DeviceClock& deviceClock;
        Rng& rng;
        Audio& audio;
        HeroRecord& record;
        TownData& towns;
        Artifacts& artifacts;
        // Always shown: the fight goes on there while the panel is closed.
        Object& taskHost;
    };
    // The monster's side of the panel: its name and figure, the place its popups rise
    // from, the health bar and the time left, and the line that says how a fight ended.
    struct MonsterSide {
        Label& monsterNameLabel;
        Object& figure;
        Object& popupPlace;
        // The health bar, shown while a fight is on and after a victory (at 0).
        Object& fightDetails;
        ProgressBar& healthBar;
        // The time left, in whose place the fight's end is told while no fight is on.
        Object& fightTimer;
        Label& timesLabel;
        Label& fightStateLabel;
    };
    // The army's side: a count for each tier, the strength and supporters, and the three
    // actions with their costs.
    struct ArmySide {
        Label& farmerLabel;
        Label& militiaLabel;
        Label& soldierLabel;
        Label& knightLabel;
        Label& royalKnightLabel;
        Label& warLeaderLabel;
        Label& attackLabel;
        Label& supportPeopleLabel;
        Button& callFarmerButton;
        Label& callFarmerLabel;
        Button& normalUpgradeButton;
        Label& normalUpgradeLabel;
        Button& perfectUpgradeButton;
        Label& perfectUpgradeLabel;
        Button& helpButton;
    };
    struct Pieces {
        MonsterSide monster;
        ArmySide army;
        Object& helpPanel;
        MessagePrefab damagePopup;
        MessagePrefab tipPopup;
    };

    Battlefield(const Links& links, Pieces pieces);

    // The panel's pieces, to be read and pressed as the player would.
    const MonsterSide& monsterSide() const { return pieces_.monster; }
    const ArmySide& armySide() const { return pieces_.army; }
    Object& helpPanel() const { return pieces_.helpPanel; }

    // Popups that one place holds at most: a fight strikes on while nobody looks, and a
    // popup's countdown stands still while its panel is hidden.
    static constexpr std::size_t kMostPopups = 6;

    static constexpr std::string_view kFarmerKey = storekeys::kFarmers;
    static constexpr std::string_view kMilitiaKey = storekeys::kMilitia;
    static constexpr std::string_view kSoldierKey = storekeys::kSoldiers;
    static constexpr std::string_view kKnightKey = storekeys::kKnights;
    static constexpr std::string_view kRoyalKnightKey = storekeys::kRoyalKnights;
    static constexpr std::string_view kWarLeaderKey = storekeys::kWarLeaders;
    static constexpr std::string_view kMonsterNameKey = storekeys::kBattlefieldMonster;
    static constexpr std::string_view kStartTimeKey = storekeys::kBattlefieldStart;
    static constexpr std::string_view kBloodKey = storekeys::kBattlefieldHealthBar;

    std::int32_t farmer() const;
    void setFarmer(std::int32_t value);
    std::int32_t militia() const;
    void setMilitia(std::int32_t value);
    std::int32_t soldier() const;
    void setSoldier(std::int32_t value);
    std::int32_t knight() const;
    void setKnight(std::int32_t value);
    std::int32_t royalKnight() const;
    void setRoyalKnight(std::int32_t value);
    std::int32_t warLeader() const;
    void setWarLeader(std::int32_t value);

    std::int32_t normalUpgradeCost() const;
    void setNormalUpgradeCost(std::int32_t value);
    std::int32_t perfectUpgradeCost() const;
    void setPerfectUpgradeCost(std::int32_t value);
    std::int32_t supporters() const;
    void setSupporters(std::int32_t value);
    std::int32_t callFarmersCost() const;
    void setCallFarmersCost(std::int32_t value);
    // The army's strength: each tier is worth 2.5 times the one below.
    std::int32_t attackOfArmy() const;
    std::int32_t attack() const;
    void setAttack(std::int32_t value);
    std::string monsterName() const;
    void setMonsterName(std::string_view value);
    DateTime startTime() const;
    void setStartTime(const DateTime& value);
    bool fighting() const;
    // The monster's health, as its bar shows it.
    std::int32_t health() const;
    void setHealth(std::int32_t value);

    // Puts a great monster on the field with an empty army and starts the fight.
    void callMonster(const GreatMonsterRow& value);
    // Restores the field at the start of play; the panel waits for the network clock.
    void init();
    // At the network clock's first answer after a start, for a fight that init restored: one
    // whose ten minutes ran out while the game was closed is lost without opening the panel;
    // one still going on opens it, unless the player has already begun to play or another
    // panel is up.
    void showFightAtStart(bool playerBegan);
    // A key the panel opened by itself does not use: it closes the panel and goes on to
    // the board, so the player's first key is not lost to a panel they did not open.
    void handleKey(Key key);
    // The fight's timed task: a strike every three seconds while the monster lives.
    std::unique_ptr<TimedTask> callEvery();
    void toggleHelp();
    void upgradeNormally();
    void upgradePerfectly();
    void callFarmers();

    // Steps of the fight task. A task belongs to one fight; a newer summon or a lost
    // fight ends the older task.
    bool fightGoesOn(std::uint64_t fight) const;
    // One blow of the army; true when it beat the monster.
    bool strike();
    // Pays the whole prize at once, so a quit between the popups loses none of it, and
    // returns the artifact result to show ("null" when nothing was added).
    std::string payVictory();
    void showReward(std::string text);
    // The field is cleared a second after the last reward, unless another fight began.
    void clearAfterVictory(std::uint64_t fight);

protected:
    void start() override;
    void update() override;
    // A panel shown again shows the fight, not the help left open last time.
    void onEnable() override;
    void onDisable() override;

private:
    std::int32_t countOf(const Label& label) const;
    void setCount(Label& label, std::string_view key, std::int32_t value);
    void loadArmy();
    void showTip(std::string text);
    Object& popup(const MessagePrefab& prefab, std::string text, Object& place, float seconds);
    void flashMonster();
    void checkTimeLimit();
    // Tied to a press inside the panel: from then on it is the player's panel.
    void bind(Button& button, void (Battlefield::*action)());
    void loseFight();
    void startFight();
    void restoreHealth();
    void refuse();
    void showFightState();
    void clearPopups();

    Store& store_;
    const DeviceClock& deviceClock_;
    Rng& rng_;
    Audio& audio_;
    HeroRecord& record_;
    TownData& towns_;
    Artifacts& artifacts_;
    Object& taskHost_;
    Pieces pieces_;
    GreatMonsterRow monsterRow_;
    // Numbers the fights, so a task or a delayed clearing knows whether its fight is
    // still the one on the field; 0 means no fight task should run.
    std::uint64_t fightNumber_ = 0;
    std::uint64_t activeFight_ = 0;
    enum class Outcome { None, Won, Lost };
    Outcome lastOutcome_ = Outcome::None;
    bool restoredFight_ = false;
    bool openedByItself_ = false;
};
