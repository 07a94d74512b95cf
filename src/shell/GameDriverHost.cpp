#include "shell/GameDriverHost.h"

#include "shell/GameApp.h"

#include <chrono>
#include <iostream>
#include <map>

#include "board/Dice.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/net/HttpGetter.h"
#include "engine/scene/World.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "monsters/MonsterCards.h"
#include "timeservice/TimeService.h"
#include "ui/ScreenRegistry.h"

namespace {
// The loading bar needs about forty frames; this is far past any healthy start.
constexpr int kMaxStartFrames = 5000;
// Far more than a reply over loopback takes, even on a loaded machine.
constexpr std::chrono::milliseconds kReplyWait{250};
}  // namespace

GameDriverHost::GameDriverHost(GameApp& app, ManualDeviceClock& clock, Renderer& renderer,
                               Screenshot screenshot, std::function<void()> afterFrame)
    : app_(app),
      clock_(clock),
      renderer_(renderer),
      loop_(app, GameLoop::Pacing{}),
      screenshot_(std::move(screenshot)),
      afterFrame_(std::move(afterFrame)) {}

void GameDriverHost::seed(std::uint64_t value) {
    app_.rng().seed(value);
    app_.ads().seed(value);
}

void GameDriverHost::start() {
    app_.startWithLoadingScreen();
    for (int i = 0; i < kMaxStartFrames; ++i) {
        runFrame(1.0 / 60.0);
        if (World* shown = app_.screens().current(); shown != nullptr && shown->name() == "game") {
            // One frame on the game screen: its components start and load the record.
            runFrame(1.0 / 60.0);
            return;
        }
    }
}

// Every frame ends with a commit, so the save is already whole on disk.
void GameDriverHost::restart() {
    start();
}

void GameDriverHost::runFrame(double seconds) {
    clock_.advance(seconds);
    const auto started = std::chrono::steady_clock::now();
    // Script frames never wait for input, so every one is as idle as a script gets.
    lastFrameDrew_ = loop_.fixed(seconds, {}, drawing_ ? &renderer_ : nullptr);
    lastFrameSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Script frames run far faster than real time: give this frame's requests the moment
    // a real frame would have given them, so a run repeats however busy the machine is.
    app_.http().waitForNewReplies(kReplyWait);
    if (afterFrame_) {
        afterFrame_();
    }
}

World* GameDriverHost::shownWorld() {
    return app_.screens().current();
}

const Store& GameDriverHost::store() const {
    return app_.store();
}

void GameDriverHost::setDeviceClock(const DateTime& local, std::int64_t offsetSeconds) {
    clock_.set(local, offsetSeconds);
}

std::string GameDriverHost::setTimeService(std::string_view mode) {
    TimeService* service = app_.embeddedTimeService();
    if (service == nullptr) {
        return "a time service host is configured; only the embedded one can be switched";
    }
    const auto parsed = TimeService::parseMode(mode);
    if (!parsed) {
        return "unknown mode '" + std::string(mode) + "' (up, down, hang, garbage or future)";
    }
    if (!service->setMode(*parsed)) {
        return "the time service could not reopen its port";
    }
    return "";
}

std::string GameDriverHost::roll(int steps) {
    World* shown = app_.screens().current();
    Dice* dice = shown != nullptr ? shown->root().findComponent<Dice>() : nullptr;
    if (dice == nullptr || !dice->object().activeInHierarchy()) {
        return "there is no dice on the shown screen";
    }
    // A death restored at start switches the dice's button off until the hero is back.
    if (!dice->switchedOn()) {
        return "the dice is switched off: the hero is dead";
    }
    // Rolling into an open event would start two at once; a script doing that is wrong.
    if (!dice->ready()) {
        return "the dice is busy: an event or a roll is still going on";
    }
    // As the developer panel's forced roll: it rolls whatever the energy.
    dice->rollForced(steps);
    return "";
}

void GameDriverHost::pressKey(Key key) {
    if (World* shown = app_.screens().current()) {
        shown->dispatchInput({InputEvent::Kind::KeyDown, {}, key});
    }
}

std::string GameDriverHost::setRecord(std::string_view attribute, int value) {
    World* shown = app_.screens().current();
    HeroRecord* record = shown != nullptr ? shown->root().findComponent<HeroRecord>() : nullptr;
    if (record == nullptr) {
        return "the hero's record is not on screen";
    }
    using Setter = void (HeroRecord::*)(std::int32_t);
    static const std::map<std::string_view, Setter> kSetters = {
        {"playtimes", &HeroRecord::setEnergy},
        {"diamonds", &HeroRecord::setDiamonds},
        {"level", &HeroRecord::setLevel},
        {"needEXP", &HeroRecord::setNeedEXP},
        {"normalAssets", &HeroRecord::setCommonMaterials},
        {"niceAssets", &HeroRecord::setRareMaterials},
        {"money", &HeroRecord::setMoney},
        {"power", &HeroRecord::setFame},
        {"year", &HeroRecord::setYear},
        {"month", &HeroRecord::setMonth},
        {"day", &HeroRecord::setDay},
    };
    const auto it = kSetters.find(attribute);
    if (it == kSetters.end()) {
        return "unknown attribute '" + std::string(attribute) + "'";
    }
    (record->*(it->second))(value);
    return "";
}

std::string GameDriverHost::setDeveloperSetting(std::string_view name, int value) {
    World* shown = app_.screens().current();
    EventEngine* control = shown != nullptr ? shown->root().findComponent<EventEngine>() : nullptr;
    if (control == nullptr) {
        return "the event engine is not on screen";
    }
    if (name == "autowin") {
        control->setForcedBattleOutcome(value);
    } else {
        control->setForcedEventRow(value);
    }
    return "";
}

std::string GameDriverHost::setCards(int count) {
    const ScreenRegistry* registry = ScreenRegistry::find();
    if (registry == nullptr || registry->monsterCards == nullptr) {
        return "the card counts are not on screen";
    }
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        registry->monsterCards->setCard(index, count);
    }
    return "";
}

std::string GameDriverHost::screenshot(const std::filesystem::path& file) {
    return screenshot_ ? screenshot_(file) : "";
}

std::string GameDriverHost::ads(std::string_view action) {
    SimulatedAdsService& service = app_.ads();
    if (action == "hold" || action == "auto") {
        service.setLoadMode(action == "hold" ? SimulatedAdsService::LoadMode::Held
                                             : SimulatedAdsService::LoadMode::Automatic);
        return "";
    }
    if (action == "load-ok" || action == "load-fail") {
        return service.answerLoads(action == "load-ok") > 0 ? "" : "no ad load is waiting";
    }
    if (action == "complete" || action == "close") {
        const bool shown = action == "complete" ? service.finishVideo() : service.closeVideo();
        return shown ? "" : "no video is shown";
    }
    return "unknown action '" + std::string(action) +
           "' (hold, auto, load-ok, load-fail, complete or close)";
}

std::string GameDriverHost::purchase(std::string_view answer) {
    SimulatedPurchaseService& service = app_.purchases();
    if (answer != "ok" && answer != "cancel") {
        return "unknown answer '" + std::string(answer) + "' (ok or cancel)";
    }
    const bool open = answer == "ok" ? service.confirm() : service.cancel();
    return open ? "" : "no payment sheet is open";
}

std::string GameDriverHost::checkFrame() {
    if (!frameCheck_) {
        std::cerr << "herodice: checkframe skipped: window runs only\n";
        return "";
    }
    return frameCheck_();
}
