#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class RewardedVideo;
class DeviceClock;
class Death;
class Label;
class MissionCard;
class EventEngine;
class HeroRecord;
class MonsterCards;

// The developer panel's actions: each changes the game's stored state directly, as play
// would, so its effects last. Every frame while the panel is shown it tells whether a
// rewarded video is ready.
class DeveloperActions : public Component {
public:
    struct Links {
        HeroRecord& record;
        EventEngine& control;
        MonsterCards& cards;
        RewardedVideo& ads;
        Death* death;  // null where the screen has no death panel
        const DeviceClock& deviceClock;
    };
    struct Labels {
        Label& videoState;
        Label& testText;
        // Shows the last lines this panel wrote to the log, so they are read in the window.
        Label& log;
    };

    DeveloperActions(const Links& links, const Labels& labels);

    // What tryMatch and testReplace look for in the test text, and where testReplace starts.
    void setPattern(std::string pattern);
    void setSearchFrom(std::int32_t start);

    static constexpr float kFastTimeScale = 5;
    // Five seconds before the battlefield's ten minutes run out.
    static constexpr double kWarSecondsBack = 595;
    static constexpr std::int32_t kWarWinHealth = 100;
    // Five seconds before a mission's day runs out.
    static constexpr double kMissionSecondsBack = 86395;
    static constexpr std::int32_t kDeathSecondsLeft = 3;

    void addMoney(std::int32_t value);
    void setEnergy();
    void giveAllCards();
    void addSkill();
    void addMission();
    void removeMission();
    void setMissionProgress();
    void setMissionTime();
    void setWarStartTime();
    void setWarWin();
    void setDieTime();
    void speedup();
    void moveOfSteps(std::int32_t step);
    void showVideo();
    void loadVideo();
    void payVideoReward();
    void togglePanel();
    void tryMatch();
    void testReplace();

protected:
    void update() override;

private:
    void writeLog(std::string line);
    bool patternUsable();
    MissionCard* firstShownMission() const;

    Links links_;
    Labels labels_;
    std::string pattern_;
    std::int32_t searchFrom_ = 0;
    std::deque<std::string> shownLines_;
};
