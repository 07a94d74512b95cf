#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/TextStyle.h"
#include "tools/BalanceSim.h"

class Renderer;

// The balance simulator's rows as a picture in the design space: one panel each for level,
// money and fame over the years, the median as a line over the band between the 10th and
// the 90th percentiles. Draws through the engine's renderer only.
class BalanceChart {
public:
    BalanceChart(std::vector<BalanceSim::Row> rows, std::string title)
        : rows_(std::move(rows)), title_(std::move(title)) {}

    void draw(Renderer& renderer);

    // The smallest 1, 2 or 5 times a power of ten at or above value (1 for nothing).
    static double niceCeiling(double value);
    // The smallest power of ten at or above value, at least 10.
    static double powerOfTenCeiling(double value);

private:
    enum class Measure { Level, Money, Fame };

    void drawPanel(Renderer& renderer, const Rect& area, Measure measure, const std::string& name,
                   Color color);
    void drawText(Renderer& renderer, std::string text, const Rect& rect, float size,
                  TextAlign align, Color color);
    static const BalanceSim::Band& bandOf(const BalanceSim::Row& row, Measure measure);

    std::vector<BalanceSim::Row> rows_;
    std::string title_;
    // The texts of one drawing; their addresses are the renderer's cache keys.
    std::deque<std::string> texts_;
    std::uint64_t textVersion_ = 0;
};
