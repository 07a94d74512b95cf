#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"

class MissionSlot;
class MonsterPicker;
class EventEngine;
class MonsterCards;

// The fights: the monster areas' battles and the demon king's castle with its challenge.
// Lives on the hero beside the controller and hands it its handlers, so the controller
// only dispatches.
class BattleEvents : public Component {
public:
    BattleEvents(EventEngine& control, MonsterPicker& monsters, MonsterCards& cards);

    // The demon king only takes on heroes of this level or more.
    static std::int32_t castleLevel();

    // One battle draw of the hero against the current row's monster; each call draws anew.
    bool heroWins();
    // The strength of the current row's monster in this year and month.
    std::int32_t monsterStrength() const;
    std::int32_t heroStrength() const;

    void eventBattle();
    void eventBigBoss();
    // The challenge the castle offers from its level on: the demon king's win and loss texts.
    void challengeDemonKing();

private:
    void win(std::string_view kind);
    void lose(std::string_view kind);
    void dropCard(std::string_view kind, std::int32_t species);
    void forEachShownMission(const std::function<void(MissionSlot&)>& call) const;

    EventEngine& control_;
    MonsterPicker& monsters_;
    MonsterCards& cards_;
};
