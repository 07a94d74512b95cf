#pragma once

#include <string_view>

class EventEngine;

// The rewards a story text names by its placeholders, granted as the placeholder is
// filled: an artifact, a skill, a money loss, a money gain, a mission.
class EventRewards {
public:
    explicit EventRewards(EventEngine& control) : control_(control) {}

    // The five steps, in the order every placeholder pass closes with.
    void run();

    void grantArtifact();
    void grantSkill();
    void loseMoneyAssets();
    void grantMoneyAndMaterials();
    void grantMission();

private:
    bool textHas(std::string_view placeholder) const;

    EventEngine& control_;
};
