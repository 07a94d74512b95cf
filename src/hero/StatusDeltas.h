#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Label;
class Object;
class HeroRecord;

// Floats every change of a status value from its label in the status bar ("+140 金币",
// "-1 精力"), so a haul the story does not list is still seen. A level-up gets a message
// of its own and a year lost to a defeat says so. It watches the labels' texts, so it
// sees every change whoever makes it; it sleeps until one of them changes.
class StatusDeltas : public Component {
public:
    // Upright, no smaller than the small type there.
    static constexpr float kFontSize = 15;

    // The floats hang under `layer`, which lies above the panels.
    StatusDeltas(HeroRecord& record, Object& layer) : record_(record), layer_(layer) {}

    static std::string levelUpText(std::int32_t level);
    static std::string yearLostText(std::int32_t before, std::int32_t after);

protected:
    void update() override;

private:
    struct Watched {
        const Label* label;
        std::string unit;
        std::function<std::int32_t(const HeroRecord&)> read;
        std::uint64_t version = 0;
        std::int32_t value = 0;
    };

    void watchAll();
    void notice(Watched& watched);
    void noticeLevel();
    void noticeYear();
    void floatDelta(const Label& from, std::int32_t delta, std::string_view unit);

    HeroRecord& record_;
    Object& layer_;
    std::vector<Watched> watched_;
    std::uint64_t levelVersion_ = 0;
    std::int32_t level_ = 0;
    std::int32_t needExp_ = 0;
    std::uint64_t dateVersion_ = 0;
    std::int32_t year_ = 0;
    bool started_ = false;
};
