/*
 * Runs a boost card's timed upgrade, using the card's label text as its working memory: setLevel
 * writes level, hours and cost into the text, and the getters parse them back out with regular
 * expressions. init has to run first, since it restores the level and start time that the
 * countdown needs. startUpgrade takes the money and stores the start time. After that, update and
 * completeIfDue both measure the time left through remaining, and whichever first finds none calls
 * complete. That shows the button and deletes the stored start, so the other then has nothing to
 * do.
 */
#include "awakening/AwakeningCard.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "awakening/Awakenings.h"
#include "engine/base/Log.h"
#include "engine/base/ParseReal.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/CountdownText.h"
#include "time/NetworkClock.h"

namespace {

// The text-bound values as the card's texts write them (awakening.level, awakening.hours,
// awakening.cost and the effect lines in texts.tsv).
constexpr std::string_view kLevel = "LV(\\d+)";
// The patterns with a group read the number alone; the Run ones cover the whole piece of text that
// setLevel replaces. The replacement must still match both, or the next read or rewrite would not
// find it.
constexpr std::string_view kLevelRun = "LV\\d+";
constexpr std::string_view kHours = "(\\d+)小时";
constexpr std::string_view kHoursRun = "\\d+小时";
constexpr std::string_view kCost = "消耗：(\\d+)金币";
constexpr std::string_view kCostRun = "消耗：\\d+金币";
constexpr std::string_view kEffect = "每级提升\\+(\\d*\\.?\\d*)";

}  // namespace

std::int32_t AwakeningCard::maxLevel() {
    return tunedInt("awakening.top_level");
}

// Linear in the current level: with 2 hours per level and 1 first hour, level 0 takes 1 hour and
// level 3 takes 7.
std::int32_t AwakeningCard::upgradeHours(std::int32_t level) {
    return tunedInt("awakening.hours_per_level") * level + tunedInt("awakening.first_hours");
}

std::int32_t AwakeningCard::upgradeMoney(std::int32_t level) {
    // One factor is widened first so the product is computed in 64 bits: 1,000,000 per level at
    // level 3,000 gives 3,000,000,000, which is returned as 2,147,483,647.
    const std::int64_t money = std::int64_t{tunedInt("awakening.money_per_level")} * level +
                               tunedInt("awakening.first_money");
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(money, std::numeric_limits<std::int32_t>::max()));
}

AwakeningCard::AwakeningCard(Store& store, HeroRecord& record, const Pieces& pieces)
    : store_(store), record_(record), pieces_(pieces) {}

std::string AwakeningCard::key() const {
    return storekeys::awakening(object().name());
}

std::string AwakeningCard::levelKey() const {
    return storekeys::awakeningLevel(object().name());
}

const std::string& AwakeningCard::startTimeKey() const {
    if (startTimeKey_.empty()) {
        startTimeKey_ = storekeys::awakeningStart(object().name());
    }
    return startTimeKey_;
}

int AwakeningCard::level() const {
    return LabelValue::readInt(pieces_.content, kLevel, 1);
}

void AwakeningCard::setLevel(std::int32_t value) {
    const std::int32_t n = std::clamp(value, 0, maxLevel());
    LabelValue::writeText(pieces_.content, kLevelRun, 0, "LV" + std::to_string(n));
    store_.setInt(levelKey(), n);
    LabelValue::writeText(
        pieces_.content, kHoursRun, 0,
        gameText("awakening.hours", {{"hours", std::to_string(upgradeHours(n))}}));
    LabelValue::writeText(pieces_.content, kCostRun, 0,
                          gameText("awakening.cost", {{"money", std::to_string(upgradeMoney(n))}}));
}

std::int32_t AwakeningCard::money() const {
    return LabelValue::readInt(pieces_.content, kCost, 1);
}

std::int32_t AwakeningCard::time() const {
    return LabelValue::readInt(pieces_.content, kHours, 1);
}

float AwakeningCard::effect() const {
    return LabelValue::readReal(pieces_.content, kEffect, 1);
}

// An effect of 0.5 per level at level 4 gives 2.
float AwakeningCard::levelEffect() const {
    return effect() * static_cast<float>(level());
}

bool AwakeningCard::upgrading() const {
    return store_.hasKey(startTimeKey());
}

void AwakeningCard::loadLevel() {
    setLevel(StoredRange::read(store_, levelKey(), 0, 0, maxLevel()));
}

void AwakeningCard::init() {
    assert(awakenings_ != nullptr && "link the card to the awakenings before play starts");
    // Must come before the start is restored: remaining takes the upgrade's hours from the label,
    // which setLevel fills in for this level.
    loadLevel();
    if (upgrading()) {
        // An unreadable start would read as "now" after every restart, so the upgrade
        // could never end: it restarts once, from now, and is stored again.
        if (NetworkClock::current() != nullptr && !NetworkClock::hasTime(startTimeKey())) {
            Log::write("AwakeningCard: " + startTimeKey() +
                       " is not a readable time; the upgrade runs again from now");
            NetworkClock::saveTime(startTimeKey(), NetworkClock::getTime(startTimeKey()));
        }
        startTime = NetworkClock::getTime(startTimeKey());
        pieces_.startButton.object().setActive(false);
    } else {
        pieces_.startButton.object().setActive(true);
        pieces_.timeLabel.object().setActive(false);
    }
    // A second restore must not bind the button twice: one press would pay twice.
    if (!inited_) {
        pieces_.startButton.onClick.add([this] { startUpgrade(); });
    }
    inited_ = true;
}

// The refusals all come before the payment, so a refused press costs nothing and stores nothing.
void AwakeningCard::startUpgrade() {
    const NetworkClock* clock = NetworkClock::current();
    // A start on the unset clock would be stored as 1970 and complete at once.
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    if (level() >= maxLevel()) {
        FloatingMessages::showWarning(gameText("awakening.at_top"));
        return;
    }
    if (record_.money() < money()) {
        FloatingMessages::showWarning(gameText("awakening.too_poor"));
        return;
    }
    // Each so many hero levels allow one more upgrade at a time.
    const std::int32_t levels = tunedInt("awakening.levels_per_running_upgrade");
    const std::int32_t running = awakenings_->upgradingCount();
    // Integer division gives the number of upgrades the hero may run. With 10 levels for each and
    // one running, level 19 gives 1, below the 2 needed, and is refused; the warning names 1 * 10
    // + 10 = 20.
    if (record_.level() / levels < running + 1) {
        FloatingMessages::showWarning(gameText(
            "awakening.level_too_low", {{"level", std::to_string(running * levels + levels)}}));
        return;
    }
    record_.setMoney(record_.money() - money());
    startTime = clock->time;
    // Storing the start is what makes upgrading() true, and it lets init resume the countdown
    // after a restart.
    NetworkClock::saveTime(startTimeKey(), startTime);
    pieces_.startButton.object().setActive(false);
    awakenings_->wake();
}

TimeSpan AwakeningCard::remaining(const NetworkClock& clock) {
    // Started while the clock ran ahead: the paid upgrade runs its hours from now, rather
    // than for the years the clock was ahead.
    if (clock.isAhead(startTime)) {
        startTime = clock.time;
        NetworkClock::saveTime(startTimeKey(), startTime);
    }
    // A 5-hour upgrade started at 10:00 has 2:30 left at 12:30. The result is zero at 15:00 and
    // negative later; both callers treat either as finished.
    return TimeSpan::fromHours(time()) - (clock.time - startTime);
}

void AwakeningCard::completeIfDue() {
    if (!inited_ || !upgrading()) {
        return;
    }
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    if (remaining(*clock).ticks() <= 0) {
        complete();
    }
}

void AwakeningCard::update() {
    // A visible start button means no upgrade is running here, so init, startUpgrade and complete
    // must keep its state in step with the stored start.
    if (!inited_ || pieces_.startButton.object().active()) {
        return;
    }
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    const TimeSpan left = remaining(*clock);
    if (left.ticks() <= 0) {
        complete();
        return;
    }
    pieces_.startButton.object().setActive(false);
    pieces_.timeLabel.object().setActive(true);
    pieces_.timeLabel.setText(countdownText(left));
}

void AwakeningCard::complete() {
    pieces_.timeLabel.setText(kCountdownEnded);
    pieces_.startButton.object().setActive(true);
    pieces_.timeLabel.object().setActive(false);
    // level() parses the label, so this raises the shown level, and setLevel stores it and writes
    // the next upgrade's hours and cost.
    setLevel(level() + 1);
    store_.deleteKey(startTimeKey());
    // Raised last, so listeners already see the new level and no running upgrade.
    onUpgraded.raise();
}
