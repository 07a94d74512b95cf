#include "tools/Bot.h"

#include <algorithm>
#include <cassert>
#include <ctime>
#include <memory>
#include <ostream>
#include <string_view>

#include "backends/headless/NullRenderer.h"
#include "board/Dice.h"
#include "death/ReviveByWaiting.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "monsters/MonsterCards.h"
#include "save/GameKeys.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"
#include "time/StoredTimestamp.h"
#include "tools/BotLedger.h"
#include "tools/BotTimeFaults.h"
#include "ui/ScreenRegistry.h"

namespace {

// Short enough for the dice's 0.01 s faces, one frame for each half-second step of the walk.
constexpr double kRollFrame = 0.01;
constexpr double kWalkFrame = 0.5;
// Energy comes back one point per 180 s of network time; a minute a frame keeps the
// clock's once-a-second requests in step.
constexpr double kEnergyFrame = 60;
constexpr int kEnergyWanted = 30;
// Thirty points come back in 90 minutes. A mark up to a day ahead of the clock is waited
// for, so only two days without energy are a dice that stays off.
constexpr double kEnergyGiveUpSeconds = 2 * 24 * 3600;
// The first frames on the game screen build and lay out what the loading left: they are
// not counted among the frames of play.
constexpr int kWarmUpFrames = 10;
constexpr double kDeathFrame = 30;
constexpr double kLongestDeathFrame = 900;
// The death panel counts its wait down on the network clock; it grows by a minute a death
// and starts again at the first start of the game on a new day, so in one long session it
// has no bound of its own. A panel open this long past that wait is stuck.
constexpr double kPanelSlackSeconds = 3600;
// The dice off this long with no choice or panel open is a stuck game.
constexpr double kStuckSeconds = 600;
constexpr int kPanelVisitEvery = 10;
// A fixed start, so a seed always plays the same game.
constexpr std::string_view kStart = "2027-01-01T08:00:00+08:00";

bool isClose(const Button& button) {
    const std::string& name = button.object().name();
    const Label* caption = button.label();
    const std::string text = caption != nullptr ? caption->text() : "";
    return name.find("close") != std::string::npos || text == "关闭" || text == "取消" ||
           text == "返回" || text == "帮助";
}

void collectButtons(Object& node, std::vector<Button*>& out) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (Button* button = node.getComponent<Button>();
        button != nullptr && button->interactable() && !isClose(*button)) {
        out.push_back(button);
    }
    for (const auto& child : node.children()) {
        collectButtons(*child, out);
    }
}

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

// What the bot reads on the game screen every step, found once per screen.
struct Board {
    World* world = nullptr;
    Dice* dice = nullptr;
    HeroRecord* record = nullptr;
    std::vector<Button*> choices;
    Label* story = nullptr;
    Object* menu = nullptr;
};

struct Bot::Session {
    explicit Session(const Options& options)
        : forcedBattleOutcome(options.forcedBattleOutcome),
          strategyRng(options.seed ^ 0x9e3779b97f4a7c15ull) {
        GameApp::Options game;
        game.settings = options.settings;
        game.store =
            options.store ? Store::open(*options.store, GameKeys::used) : Store::inMemory();
        if (options.ledger) {
            auto kept = std::make_unique<BotLedger>(std::move(game.store));
            ledger = kept.get();
            game.store = std::move(kept);
        }
        const auto start = DateTime::parseIso(kStart);
        auto clockOwned = std::make_unique<ManualDeviceClock>(start->local, start->offsetSeconds);
        clockOwned->set(resumeTime(*game.store, *clockOwned), start->offsetSeconds);
        clock = clockOwned.get();
        game.deviceClock = std::move(clockOwned);
        game.audio = std::make_unique<SilentAudio>();
        game.measurer = &measurer;
        game.seed = options.seed;
        game.screenSize = [] { return Vec2{960, 640}; };
        // The faults need the real service on its port; otherwise two loopback
        // connections a game second would cost more than the game.
        game.timeInProcess = !options.timeFaults && !options.timeOverLoopback;
        app = std::make_unique<GameApp>(std::move(game));
        host = std::make_unique<GameDriverHost>(*app, *clock, renderer, nullptr);
        host->setDrawing(false);
        strategy = std::make_unique<BotStrategy>(options.strategy, strategyRng);
        host->start();
        // A press is some seventy frames; it commits them before it reports anything.
        app->setCommitEachFrame(false);
        if (options.timeFaults && app->embeddedTimeService() != nullptr) {
            timeFaults = std::make_unique<BotTimeFaults>(
                *app->embeddedTimeService(), *clock, [this](double seconds) { frame(seconds); });
        }
    }
    ~Session() { app->shutdown(); }

    // A save played before goes on an hour after it was left, never before: its energy
    // mark follows the clock within 180 s. A fresh save starts at the fixed start.
    static DateTime resumeTime(const Store& store, const DeviceClock& start) {
        const DateTime fixed = start.now();
        const auto mark =
            StoredTimestamp::read(store.getString(HeroRecord::kEnergyClockKey, ""), start);
        return mark && *mark > fixed ? mark->addHours(1) : fixed;
    }

    World& world() { return *app->screens().current(); }
    // A new game builds a new screen: look again whenever the shown one changed.
    const Board& board() {
        World& shown = world();
        if (board_.world != &shown) {
            board_ = Board{};
            board_.world = &shown;
            Object& root = shown.root();
            // A developer setting lives on the screen's event engine, so a new game
            // needs it again.
            if (EventEngine* control = root.findComponent<EventEngine>()) {
                control->setForcedBattleOutcome(forcedBattleOutcome);
            }
            board_.dice = root.findComponent<Dice>();
            board_.record = root.findComponent<HeroRecord>();
            for (int i = 1; i <= 6; ++i) {
                if (Object* choice = root.find("eventbut" + std::to_string(i))) {
                    board_.choices.push_back(choice->getComponent<Button>());
                }
            }
            if (Object* story = root.find("Proess_Text")) {
                board_.story = story->getComponent<Label>();
            }
            board_.menu = root.find("menu");
        }
        return board_;
    }
    HeroRecord& record() {
        HeroRecord* shown = board().record;
        assert(shown != nullptr && "the bot plays on the game screen, which holds the record");
        return *shown;
    }
    void frame(double seconds) {
        host->runFrame(seconds);
        if (++framesPlayed > kWarmUpFrames) {
            worstFrameSeconds = std::max(worstFrameSeconds, host->lastFrameSeconds());
        }
    }
    void press(Button& button) {
        button.press();
        frame(kRollFrame);
    }
    // What the bot does from now on, for the ledger.
    void doing(std::string_view cause) {
        if (ledger != nullptr) {
            ledger->setCause(cause);
        }
    }

    int forcedBattleOutcome = 0;
    BotLedger* ledger = nullptr;
    EstimateTextMeasurer measurer;
    NullRenderer renderer;
    ManualDeviceClock* clock = nullptr;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameDriverHost> host;
    Rng strategyRng;
    std::unique_ptr<BotStrategy> strategy;
    std::unique_ptr<BotTimeFaults> timeFaults;
    long long framesPlayed = 0;
    double worstFrameSeconds = 0;

private:
    Board board_;
};

std::string Bot::describe(const Year& year) {
    return "year " + std::to_string(year.year) + ": level " + std::to_string(year.level) +
           ", money " + std::to_string(year.money) + ", materials " +
           std::to_string(year.commonMaterials) + "/" + std::to_string(year.rareMaterials) +
           ", fame " + std::to_string(year.fame) + ", cards " + std::to_string(year.cards) +
           ", deaths " + std::to_string(year.deaths);
}

Bot::Result Bot::run(std::ostream* out) {
    const double cpuAtStart = cpuSeconds();
    Session session(options_);
    Result result;
    int deaths = 0;
    std::string lastDeath = session.app->store().getString(ReviveByWaiting::kDieTimeKey);
    // The death whose ways to pay were last tried.
    std::string deathPaidAt;
    int lastYear = 0;
    double idleSeconds = 0;
    // How long the panel now open has stayed, however the bot tried to close it.
    double panelSeconds = 0;
    bool answering = false;
    int refusals = 0;
    std::string lastStory;

    auto snapshot = [&]() {
        HeroRecord& record = session.record();
        Year year;
        year.year = record.year();
        year.level = record.level();
        year.money = record.money();
        year.commonMaterials = record.commonMaterials();
        year.rareMaterials = record.rareMaterials();
        year.fame = record.fame();
        if (ScreenRegistry* registry = ScreenRegistry::find();
            registry != nullptr && registry->monsterCards != nullptr) {
            for (int i = 0; i < MonsterCards::kCardCount; ++i) {
                year.cards += registry->monsterCards->cardOf(i);
            }
        }
        year.deaths = deaths;
        return year;
    };
    // A press that asks before it acts (the shop before an exchange that wastes part of
    // what it buys) is answered yes: the strategy chose the press already. Only a question
    // inside the panel: a payment sheet is the purchase service's, and stays unpaid.
    auto answerQuestion = [&](const Modal& panel) {
        Modal* question = session.world().topModal();
        if (question == nullptr || question == &panel ||
            question->object().parent() != &panel.object()) {
            return;
        }
        std::vector<Button*> answers;
        collectButtons(question->object(), answers);
        // Without a frame of its own: the clock moves as it did before the shop asked.
        for (Button* answer : answers) {
            answer->press();
        }
    };
    auto visitPanels = [&]() {
        Object* menu = session.board().menu;
        if (menu == nullptr) {
            return;
        }
        std::vector<Button*> entries;
        for (const auto& entry : menu->children()) {
            Button* button = entry->getComponent<Button>();
            if (button != nullptr && entry->name() != "test_but") {
                entries.push_back(button);
            }
        }
        session.doing("panel");
        for (Button* entry : entries) {
            if (session.world().topModal() != nullptr || !entry->press()) {
                continue;
            }
            session.frame(kRollFrame);
            Modal* opened = session.world().topModal();
            if (opened == nullptr) {
                continue;
            }
            std::vector<Button*> candidates;
            collectButtons(opened->object(), candidates);
            for (Button* button :
                 session.strategy->pickPanelButtons(candidates, session.record().money())) {
                if (button->object().activeInHierarchy()) {
                    session.press(*button);
                    answerQuestion(*opened);
                }
            }
            // Back to the board, however deep the visit went.
            for (int i = 0; i < 4 && session.world().topModal() != nullptr; ++i) {
                session.host->pressKey(Key::Escape);
                session.frame(kRollFrame);
            }
        }
    };

    // Looked at once a press and while the death panel is up, not every frame: the record's
    // values are parsed from its labels, which costs more than a frame.
    auto noteDeath = [&]() {
        const std::string death = session.app->store().getString(ReviveByWaiting::kDieTimeKey);
        if (death != lastDeath) {
            deaths += death.empty() ? 0 : 1;
            lastDeath = death;
        }
    };
    // Whether the year asked for is reached.
    auto noteYear = [&]() {
        HeroRecord& record = session.record();
        // A lost fight costs a year, so the calendar can go back: a line marks only a year
        // the hero has not reached before.
        if (record.year() <= lastYear) {
            return false;
        }
        lastYear = record.year();
        if (out != nullptr) {
            // Flushed at once: a printed year is one the save already holds, which the
            // crash test checks after killing the bot.
            *out << describe(snapshot()) << '\n' << std::flush;
        } else {
            result.years.push_back(snapshot());
        }
        return options_.untilYear && lastYear >= *options_.untilYear;
    };

    while (result.presses < options_.presses) {
        HeroRecord& record = session.record();
        World& world = session.world();
        const Board& board = session.board();
        Dice* dice = board.dice;

        if (Modal* modal = world.topModal()) {
            session.app->commitFrames();
            session.doing("revive");
            noteDeath();
            // A panel that opened by itself: the death panel is the one that stays.
            session.host->pressKey(Key::Escape);
            session.frame(kRollFrame);
            // Nothing the hero owns changes while dead: the ways to pay are tried once.
            const bool firstLook = lastDeath != deathPaidAt;
            deathPaidAt = lastDeath;
            if (world.topModal() == modal && firstLook && session.strategy->paysToRevive()) {
                std::vector<Button*> ways;
                collectButtons(modal->object(), ways);
                for (Button* way : ways) {
                    if (world.topModal() == modal) {
                        session.press(*way);
                    }
                }
            }
            if (world.topModal() == modal) {
                // The wait to revive runs on the network clock, which a fault holds back.
                if (session.timeFaults) {
                    result.fault = session.timeFaults->endFault();
                    if (!result.fault.empty()) {
                        break;
                    }
                }
                // Nothing happens while dead but the countdown: a long wait is crossed in
                // longer frames, at least forty of them, never longer than a quarter hour.
                const double wait = session.app->store().getInt(ReviveByWaiting::kNeedTimeKey);
                const double step = std::clamp(wait / 40, kDeathFrame, kLongestDeathFrame);
                session.frame(step);
                panelSeconds += step;
                if (panelSeconds > wait + kPanelSlackSeconds) {
                    result.fault = "stuck: the panel \"" + modal->object().name() +
                                   "\" stayed open an hour past the death's wait of " +
                                   std::to_string(static_cast<long long>(wait)) + " s";
                    break;
                }
            }
            continue;
        }

        panelSeconds = 0;

        std::vector<Button*> shown;
        Button* cancel = nullptr;
        for (Button* button : board.choices) {
            if (button->object().activeInHierarchy()) {
                shown.push_back(button);
                if (button->label() != nullptr && button->label()->text() == "取消") {
                    cancel = button;
                }
            }
        }
        if (!shown.empty()) {
            const std::string story = board.story != nullptr ? board.story->text() : "";
            // The same story still up after a choice: that choice was refused.
            refusals = answering && story == lastStory ? refusals + 1 : 0;
            Button* choice = session.strategy->pickChoice(shown, cancel, record.money(), refusals);
            lastStory = story;
            answering = true;
            session.doing("choice");
            session.press(*choice);
            idleSeconds = 0;
            continue;
        }
        answering = false;

        if (dice != nullptr && dice->ready()) {
            // Before a year is printed: a printed year is one the save holds.
            session.app->commitFrames();
            noteDeath();
            if (noteYear()) {
                break;
            }
            if (record.energy() <= 0) {
                const int wanted = std::min(kEnergyWanted, record.energyCap());
                if (session.timeFaults) {
                    result.fault = session.timeFaults->endFault();
                    if (!result.fault.empty()) {
                        break;
                    }
                }
                session.doing("wait");
                double waited = 0;
                while (record.energy() < wanted && waited < kEnergyGiveUpSeconds) {
                    session.frame(kEnergyFrame);
                    waited += kEnergyFrame;
                }
                if (record.energy() <= 0) {
                    result.fault = "stuck: no energy came back in two days of waiting";
                    break;
                }
                continue;
            }
            session.doing("dice");
            session.press(dice->button());
            ++result.presses;
            idleSeconds = 0;
            if (session.timeFaults) {
                result.fault = session.timeFaults->afterPress(result.presses);
                if (!result.fault.empty()) {
                    break;
                }
            }
            if (result.presses % kPanelVisitEvery == 0) {
                visitPanels();
            }
            continue;
        }

        const double step = world.tweening() ? kWalkFrame : kRollFrame;
        session.frame(step);
        idleSeconds += step;
        if (idleSeconds > kStuckSeconds) {
            result.fault = "stuck: the dice stayed off for " + std::to_string(kStuckSeconds) +
                           " s with no choice or panel open";
            break;
        }
    }
    result.cpuSeconds = cpuSeconds() - cpuAtStart;
    result.worstFrameSeconds = session.worstFrameSeconds;
    if (session.timeFaults) {
        result.timeFaultsPlayed = session.timeFaults->faultsPlayed();
        result.worstClockReturnSeconds = session.timeFaults->worstReturnSeconds();
    } else if (options_.timeFaults && result.fault.empty()) {
        result.fault = "time faults need the embedded time service (no time host set)";
    }
    return result;
}
