/*
 * Runs the balance simulation with the command line's options, then writes its rows twice, first
 * as a CSV table and then as a PNG chart drawn off screen. Both files share one base name in the
 * output folder. Faults found by the simulation are printed last, so they never keep the results
 * from being written.
 */
#include "app/SimRun.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/RunOptions.h"
#include "backends/sdl/SdlOffscreenCanvas.h"
#include "tools/BalanceChart.h"
#include "tools/BalanceSim.h"

namespace {

// Twice the design size, so the chart's text stays sharp in a README.
constexpr int kChartWidth = 1920;
constexpr int kChartHeight = 1280;

}  // namespace

int runSim(const RunOptions& options) {
    BalanceSim::Options sim;
    sim.years = options.simYears;
    sim.runs = options.simRuns;
    sim.jobs = options.simJobs;
    // The result is dereferenced unchecked, so botStrategy must already be a known name here.
    sim.strategy = *BotStrategy::named(options.botStrategy);
    sim.firstSeed = options.seed.value_or(1);
    sim.settings = options.settings;
    const BalanceSim::Outcome outcome = BalanceSim(sim).run(&std::cerr);

    std::error_code error;
    // A failure here is not reported by itself; it surfaces when the table cannot be written.
    std::filesystem::create_directories(options.simOut, error);
    const std::filesystem::path base = options.simOut / ("sim-" + options.botStrategy);
    std::filesystem::path csv = base;
    csv += ".csv";
    std::ofstream table(csv);
    BalanceSim::writeCsv(table, outcome.rows);
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the test
    // below.
    table.close();
    if (!table) {
        std::cerr << "herodice: sim: cannot write " << csv.string() << '\n';
        return 2;
    }

    std::filesystem::path png = base;
    png += ".png";
    BalanceChart chart(outcome.rows, "herodice economy: " + std::to_string(sim.runs) + " bots (" +
                                         options.botStrategy + "), start of each in-game year");
    SdlOffscreenCanvas canvas(
        kChartWidth, kChartHeight,
        {options.settings.cjkFont, options.settings.symbolFont, options.settings.emojiFont});
    chart.draw(canvas.renderer());
    if (!canvas.savePng(png)) {
        return 2;
    }
    std::cout << "sim: wrote " << csv.string() << " and " << png.string() << '\n';
    for (const std::string& fault : outcome.faults) {
        std::cerr << "herodice: sim: " << fault << '\n';
    }
    // 0 is a clean run, 1 means both files were written but the simulation found faults, 2 that a
    // file could not be written.
    return outcome.faults.empty() ? 0 : 1;
}
