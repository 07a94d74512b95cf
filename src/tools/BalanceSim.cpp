/*
 * Plays bots in forked child processes and reduces their yearly results to percentile bands. run()
 * keeps up to a set number of children going; each plays one seed, writes its years as text into
 * its own pipe and exits. The parent reads that text to its end, reaps the child and decodes the
 * years, noting a fault if there is one. Once all runs are in, summarise() lines them up by year,
 * and writeCsv() can print the rows.
 */
#include "tools/BalanceSim.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace {

// What a child writes back: one line per year, then at most one fault line.
std::string encode(const Bot::Result& result) {
    std::ostringstream out;
    // The order of the fields here must match the order in which decode() reads them.
    for (const Bot::Year& year : result.years) {
        out << "year " << year.year << ' ' << year.level << ' ' << year.money << ' '
            << year.commonMaterials << ' ' << year.rareMaterials << ' ' << year.fame << ' '
            << year.cards << ' ' << year.deaths << '\n';
    }
    if (!result.fault.empty()) {
        out << "fault " << result.fault << '\n';
    }
    // Marks a complete reply: without this line or a fault, decode() reports that the bot did not
    // finish.
    out << "end\n";
    return out.str();
}

// The years a child played, or a description of what went wrong.
std::vector<Bot::Year> decode(const std::string& text, std::string& fault) {
    std::vector<Bot::Year> years;
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "year") {
            Bot::Year year;
            fields >> year.year >> year.level >> year.money >> year.commonMaterials >>
                year.rareMaterials >> year.fame >> year.cards >> year.deaths;
            years.push_back(year);
        } else if (tag == "fault") {
            // Both writers put one space after the tag, so this keeps the whole message, spaces
            // included.
            fault = line.substr(tag.size() + 1);
        } else if (tag == "end") {
            ended = true;
        }
    }
    if (!ended && fault.empty()) {
        fault = "the bot ended without finishing";
    }
    return years;
}

// A pipe may take only part of the text at a time, so this goes on from where the last write
// stopped. Any error but an interruption gives up silently; the parent then notices the missing
// end line.
void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

// Returns at end of file, which comes only once every copy of the pipe's write end is closed. A
// read error also ends it, with whatever had arrived.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

BalanceSim::Band band(const std::vector<double>& values) {
    return {BalanceSim::percentile(values, 0.1), BalanceSim::percentile(values, 0.5),
            BalanceSim::percentile(values, 0.9)};
}

}  // namespace

// The parent's hold on one running bot: output is the read end of its pipe, which run() must
// close, and pid must be waited for.
struct BalanceSim::Child {
    int run = 0;
    pid_t pid = -1;
    int output = -1;
};

Bot::Options BalanceSim::botOptions(int run) const {
    Bot::Options bot;
    // The year ends the run; the presses only bound a game that would never get there.
    bot.presses = 1'000'000'000;
    bot.untilYear = options_.years;
    bot.seed = options_.firstSeed + static_cast<std::uint64_t>(run);
    bot.strategy = options_.strategy;
    bot.settings = options_.settings;
    return bot;
}

// Returns in the parent only; the child plays, replies and leaves through _exit. If the fork
// fails, both pipe ends are closed before the throw.
BalanceSim::Child BalanceSim::startChild(int run) const {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("sim: cannot make a pipe for a bot");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        throw std::runtime_error("sim: cannot start a bot's process");
    }
    if (pid == 0) {
        ::close(pipeEnds[0]);
        // A hundred bots' game logs would bury the summary; the years are what counts.
        Log::setSink([](std::string_view) {});
        std::string reply;
        // An exception must not leave this block, or the child would unwind into its copy of the
        // parent's callers. It becomes a fault line instead.
        try {
            // Without a stream the bot collects its years in the result instead of printing them.
            reply = encode(Bot(botOptions(run)).run(nullptr));
        } catch (const std::exception& error) {
            reply = std::string("fault ") + error.what() + '\n';
        }
        writeAll(pipeEnds[1], reply);
        ::close(pipeEnds[1]);
        // Straight out: the parent's buffers and handlers are not the child's to run.
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent's write end is already closed here, so later children cannot inherit it and
    // readAll() can see the end of file.
    return {run, pid, pipeEnds[0]};
}

BalanceSim::Outcome BalanceSim::run(std::ostream* progress) {
    Outcome outcome;
    std::vector<std::vector<Bot::Year>> played;
    std::deque<Child> running;
    int next = 0;
    // At least one, or nothing would start and the loop below would take the front of an empty
    // queue.
    const int jobs = std::max(1, options_.jobs);
    while (next < options_.runs || !running.empty()) {
        while (next < options_.runs && static_cast<int>(running.size()) < jobs) {
            running.push_back(startChild(next++));
        }
        // The oldest first: the others go on playing meanwhile, at worst waiting on a
        // full pipe until their turn to be read.
        const Child child = running.front();
        running.pop_front();
        // Read before waiting: a child blocked on a full pipe cannot exit until its text is
        // drained.
        const std::string text = readAll(child.output);
        ::close(child.output);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        std::string fault;
        // Kept even when the run failed, so the years it did reach still count in the summary.
        played.push_back(decode(text, fault));
        // A child that reports a fault still exits with 0, so another status means it died. That
        // replaces whatever decode() made of its cut-off text.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fault = "the bot's process ended abnormally (status " + std::to_string(status) + ")";
        }
        const std::string seed = std::to_string(options_.firstSeed + child.run);
        if (!fault.empty()) {
            outcome.faults.push_back("seed " + seed + ": " + fault);
        }
        if (progress != nullptr) {
            *progress << "sim: run " << child.run + 1 << " of " << options_.runs << " (seed "
                      << seed << ") reached year "
                      << (played.back().empty() ? 0 : played.back().back().year)
                      << (fault.empty() ? "" : ", " + fault) << '\n';
        }
    }
    outcome.rows = summarise(played, options_.years);
    return outcome;
}

// Expects a fraction from 0 to 1. For 10, 20, 30, 40 and 0.9 the rank is 2.7, so the result is 30
// + 10 * 0.7 = 37. It sorts its own copy.
double BalanceSim::percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // Stays on the last value when the rank is already there, as with a single value or a fraction
    // of 1.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = rank - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * weight;
}

std::vector<BalanceSim::Row> BalanceSim::summarise(const std::vector<std::vector<Bot::Year>>& runs,
                                                   int lastYear) {
    std::vector<Row> rows;
    for (int year = 1; year <= lastYear; ++year) {
        std::vector<double> levels;
        std::vector<double> money;
        std::vector<double> fame;
        for (const std::vector<Bot::Year>& run : runs) {
            const auto found = std::find_if(run.begin(), run.end(),
                                            [year](const Bot::Year& y) { return y.year == year; });
            if (found != run.end()) {
                levels.push_back(found->level);
                money.push_back(static_cast<double>(found->money));
                fame.push_back(static_cast<double>(found->fame));
            }
        }
        // The three lists grow together, so one check serves all. A year no run reached gets no
        // row, and rows stay in rising year order.
        if (levels.empty()) {
            continue;
        }
        rows.push_back(
            {year, static_cast<int>(levels.size()), band(levels), band(money), band(fame)});
    }
    return rows;
}

void BalanceSim::writeCsv(std::ostream& out, const std::vector<Row>& rows) {
    out << "year,runs,level_p10,level_median,level_p90,money_p10,money_median,money_p90,"
           "fame_p10,fame_median,fame_p90\n";
    // Fixed notation keeps large money sums out of exponent form. Both settings stay on the stream
    // after the return.
    out << std::fixed << std::setprecision(1);
    for (const Row& row : rows) {
        out << row.year << ',' << row.runs;
        for (const Band* b : {&row.level, &row.money, &row.fame}) {
            out << ',' << b->p10 << ',' << b->median << ',' << b->p90;
        }
        out << '\n';
    }
}
