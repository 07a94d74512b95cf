#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/ScreenBuilder.h"
#include "game/GameServices.h"
#include "hero/HeroRecord.h"

class Object;
class ScreenRegistry;
class GameMenu;
class Label;
class NetworkClock;
class DailyTimer;
class EventEngine;
class MonsterCards;
class SettingsPanel;
class TextScale;

// Builds the screen named "game": the hero's record along the top, the board's ring
// with the dice, the hero and the story in its middle, the skill and artifact lists, the
// settings panel, the message place and the clocks. Later steps draw on top.
class GameScreen : public ScreenBuilder {
public:
    explicit GameScreen(GameServices& services);
    ~GameScreen() override;

    std::size_t stepCount() const override;
    void buildStep(std::size_t index, World& world) override;

private:
    void buildStatusBar(Object& root);
    void buildEquipment(Object& root);
    void buildRegistry(Object& root);
    void buildSettings(Object& root);
    void buildClocks(Object& root);
    void buildBoard(Object& root);
    void buildCollections(Object& root);
    void buildMonsterPanels(Object& root);
    void buildMenu(Object& root);
    void buildProgression(Object& root);
    void buildDeath(Object& root);
    void buildMissions(Object& root);
    void buildFirstStartHint(Object& root);
    void raiseOverlays(Object& root);
    void buildMonsters(Object& root, MonsterCards& cards);
    void buildRewards(Object& root);

    GameServices& services_;
    // The status bar's values wait there for the equipment line: the record takes both.
    Object* statusBar_ = nullptr;
    std::optional<HeroRecord::StatusLabels> statusLabels_;
    HeroRecord* record_ = nullptr;
    EventEngine* control_ = nullptr;
    World* world_ = nullptr;
    Label* clockLabel_ = nullptr;
    NetworkClock* clock_ = nullptr;
    ScreenRegistry* registry_ = nullptr;
    DailyTimer* daily_ = nullptr;
    // Every modal panel hangs under this layer, which ends up above the board.
    Object* panels_ = nullptr;
    Object* messages_ = nullptr;
    Object* deltas_ = nullptr;
    Object* tooltips_ = nullptr;
    Label* energyTimer_ = nullptr;
    std::unique_ptr<GameMenu> menu_;
    SettingsPanel* settings_ = nullptr;
    // The story, its choices, the panels and the messages: what the text size scales.
    std::vector<TextScale*> textScales_;
};
