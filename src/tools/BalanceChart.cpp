/*
 * Turns per-year percentile bands into one finished picture: a title, a legend and three stacked
 * panels. draw() runs the whole frame, from beginFrame to endFrame, and calls drawPanel() once for
 * each measure. A panel takes its axis ceiling from the highest p90, then places grid, band and
 * median through one shared value-to-height mapping, so that they agree. Strings pass through
 * drawText(), which keeps them in texts_ until the next draw() clears them.
 */
#include "tools/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/scene/Renderer.h"

namespace {

constexpr Color kBackground{250, 250, 247, 255};
constexpr Color kFrame{70, 70, 70, 255};
constexpr Color kGrid{222, 222, 216, 255};
constexpr Color kInk{30, 30, 30, 255};
constexpr Color kLevelColor{46, 110, 190, 255};
constexpr Color kMoneyColor{200, 130, 20, 255};
constexpr Color kFameColor{150, 60, 160, 255};
constexpr float kLineWidth = 2.5f;
constexpr float kAxisLabelWidth = 72;
constexpr int kGridLines = 4;

Color faded(Color color) {
    return {color.r, color.g, color.b, 60};
}

// Short axis labels: 12500 becomes 12.5k and 2000000 becomes 2M, while 37.5 stays as it is.
std::string number(double value) {
    std::ostringstream out;
    if (value >= 1e6) {
        out << std::setprecision(3) << value / 1e6 << "M";
    } else if (value >= 1e4) {
        out << std::setprecision(3) << value / 1e3 << "k";
    } else {
        out << std::setprecision(4) << value;
    }
    return out.str();
}

}  // namespace

// Tries multiples of the power of ten at or below value: for 37 that power is 10, and 10 and 20
// are too small, so 50 is returned. The negated test also sends NaN to 1. The result is above 0,
// so drawPanel() can divide by it.
double BalanceChart::niceCeiling(double value) {
    if (!(value > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value) {
            return step * power;
        }
    }
    return 10 * power;
}

// 1000 stays 1000 and 1001 gives 10000. Starting at 10 leaves the logarithmic axis at least one
// grid step even with no money at all.
double BalanceChart::powerOfTenCeiling(double value) {
    double ceiling = 10;
    while (ceiling < value) {
        ceiling *= 10;
    }
    return ceiling;
}

const BalanceSim::Band& BalanceChart::bandOf(const BalanceSim::Row& row, Measure measure) {
    switch (measure) {
        case Measure::Level:
            return row.level;
        case Measure::Money:
            return row.money;
        case Measure::Fame:
            break;
    }
    return row.fame;
}

void BalanceChart::drawText(Renderer& renderer, std::string text, const Rect& rect, float size,
                            TextAlign align, Color color) {
    // A deque does not move its elements on push_back, so the addresses handed out earlier in this
    // drawing stay valid and distinct.
    texts_.push_back(std::move(text));
    TextStyle style;
    style.fontSize = size;
    style.color = color;
    style.align = align;
    style.wrap = false;
    // Every text is new to its key: keys are addresses, which a later drawing may reuse.
    renderer.drawText(&texts_.back(), ++textVersion_, texts_.back(), rect, style);
}

void BalanceChart::draw(Renderer& renderer) {
    texts_.clear();
    renderer.beginFrame(kBackground);
    drawText(renderer, title_, {20, 6, 920, 30}, 20, TextAlign::Left, kInk);
    // The legend: a line for the median, a band for the spread.
    renderer.fillRect({620, 42, 28, kLineWidth}, kInk);
    drawText(renderer, "median", {654, 32, 80, 22}, 14, TextAlign::Left, kInk);
    renderer.fillRect({730, 36, 28, 14}, faded(kInk));
    drawText(renderer, "10th-90th percentile", {764, 32, 180, 22}, 14, TextAlign::Left, kInk);

    constexpr float kTop = 62;
    constexpr float kPanelHeight = 155;
    constexpr float kGap = 30;
    const struct {
        Measure measure;
        const char* name;
        Color color;
    } panels[] = {{Measure::Level, "level", kLevelColor},
                  {Measure::Money, "money", kMoneyColor},
                  {Measure::Fame, "fame", kFameColor}};
    float top = kTop;
    for (const auto& panel : panels) {
        drawPanel(renderer, {20 + kAxisLabelWidth, top, 960 - 40 - kAxisLabelWidth, kPanelHeight},
                  panel.measure, panel.name, panel.color);
        top += kPanelHeight + kGap;
    }
    drawText(renderer, "in-game year", {380, top - kGap + 16, 200, 18}, 13, TextAlign::Center,
             kInk);
    renderer.endFrame();
}

void BalanceChart::drawPanel(Renderer& renderer, const Rect& area, Measure measure,
                             const std::string& name, Color color) {
    double highest = 0;
    for (const BalanceSim::Row& row : rows_) {
        highest = std::max(highest, bandOf(row, measure).p90);
    }
    // Money grows by orders of magnitude: on a straight axis its first fifteen years
    // would be a flat line at 0.
    const bool logarithmic = measure == Measure::Money;
    const double ceiling = logarithmic ? powerOfTenCeiling(highest) : niceCeiling(highest);
    const int firstYear = rows_.empty() ? 1 : rows_.front().year;
    const int lastYear = rows_.empty() ? 1 : rows_.back().year;
    // At least 1, so that a single year, or none, does not divide by zero.
    const double yearSpan = std::max(1, lastYear - firstYear);
    // The logarithmic axis reads log10(1 + value), so that 0 stays on its floor.
    auto toAxis = [&](double value) {
        return logarithmic ? std::log10(1 + std::max(value, 0.0)) : value;
    };
    auto fromAxis = [&](double axis) { return logarithmic ? std::pow(10.0, axis) - 1 : axis; };
    // Heights run downward: 0 lands on the panel's bottom edge and the ceiling on its top edge.
    // With a money ceiling of 10000, 100 lies about half way up (2.004 / 4).
    auto yOf = [&](double value) {
        return area.y + area.h - static_cast<float>(toAxis(value) / toAxis(ceiling)) * area.h;
    };

    // One step for each power of ten: a ceiling of 10000 gives 4, labelled 0, 10, 100, 1000 and
    // 10k. The lowest is set to 0 because 10 to the power 0 would be 1.
    const int gridLines =
        logarithmic ? static_cast<int>(std::lround(std::log10(ceiling))) : kGridLines;
    for (int i = 0; i <= gridLines; ++i) {
        const double value =
            logarithmic ? (i == 0 ? 0 : std::pow(10.0, i)) : ceiling * i / gridLines;
        const float y = yOf(value);
        if (i > 0 && i < gridLines) {
            renderer.fillRect({area.x, y, area.w, 1}, kGrid);
        }
        drawText(renderer, number(value),
                 {area.x - kAxisLabelWidth, y - 9, kAxisLabelWidth - 6, 18}, 12, TextAlign::Right,
                 kInk);
    }
    drawText(renderer, logarithmic ? name + " (log scale)" : name,
             {area.x + 8, area.y + 4, 300, 22}, 16, TextAlign::Left, color);
    // For years 1 to 100 the ticks are 1, 20, 40, 60, 80 and 100. The max below keeps a tick from
    // landing left of the panel when the span is short.
    for (int i = 0; i <= 5; ++i) {
        // Round years (20, 40 ...) after the first one.
        const int year =
            i == 0 ? firstYear
                   : std::max(firstYear, static_cast<int>(std::lround(lastYear * i / 5.0)));
        const float x = area.x + static_cast<float>((year - firstYear) / yearSpan) * area.w;
        renderer.fillRect({x, area.y + area.h, 1, 4}, kFrame);
        drawText(renderer, std::to_string(year), {x - 30, area.y + area.h + 3, 60, 16}, 12,
                 TextAlign::Center, kInk);
    }

    // One design unit a column: the band and the line are read between the two years
    // around the column, so the picture does not depend on how many years there are.
    auto bandAt = [&](float x) {
        // The search below needs rows_ in rising year order, and the end case needs at least one
        // row.
        const double year = firstYear + (x - area.x) / area.w * yearSpan;
        auto after =
            std::lower_bound(rows_.begin(), rows_.end(), year,
                             [](const BalanceSim::Row& row, double y) { return row.year < y; });
        if (after == rows_.begin()) {
            return bandOf(*after, measure);
        }
        // With a single row the span is still 1, so the columns after the first fall past it and
        // repeat its band.
        if (after == rows_.end()) {
            return bandOf(rows_.back(), measure);
        }
        const auto before = after - 1;
        // Years may be missing between rows, so the fraction is of the actual gap: between rows 20
        // and 24, year 21 gives 0.25.
        const double t = (year - before->year) / std::max(1, after->year - before->year);
        const BalanceSim::Band& a = bandOf(*before, measure);
        const BalanceSim::Band& b = bandOf(*after, measure);
        // Straight on the axis drawn, whichever it is.
        auto between = [&](double from, double to) {
            // Half way from 0 to 99 on the logarithmic axis is 9, not 49.5: the axis values are 0
            // and 2, and their middle, 1, reads back as 10 - 1.
            return fromAxis(toAxis(from) + (toAxis(to) - toAxis(from)) * t);
        };
        return BalanceSim::Band{between(a.p10, b.p10), between(a.median, b.median),
                                between(a.p90, b.p90)};
    };
    if (!rows_.empty()) {
        float previous = yOf(bandAt(area.x).median);
        for (float x = area.x; x < area.x + area.w; x += 1) {
            const BalanceSim::Band here = bandAt(x);
            const float high = yOf(here.p90);
            // The extra unit keeps the band visible where p10 and p90 meet.
            renderer.fillRect({x, high, 1, yOf(here.p10) - high + 1}, faded(color));
            const float y = yOf(here.median);
            // The column spans from the last median to this one, so a steep climb stays a joined
            // line.
            const float from = std::min(previous, y);
            const float to = std::max(previous, y);
            renderer.fillRect({x, from - kLineWidth / 2, 1, to - from + kLineWidth}, color);
            previous = y;
        }
    }
    // Last, so that the band and the median line do not cover the frame.
    renderer.outlineRect(area, kFrame, 1);
}
