#include "missions/MissionCard.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "hero/TextTools.h"
#include "save/StoreKeys.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

namespace {

constexpr std::string_view kProgress = "(\\d+)/(\\d+)";
// An objective of arrivals begins so (missions.arrivals_objective), in saves too.
constexpr std::string_view kArrival = "到达";
constexpr std::string_view kTimeOver = "00:00:00";
// Clients come from the first twenty monster rows.
constexpr std::int32_t kClientRows = 20;

using plaintext::contains;
using plaintext::replaceAll;

}  // namespace

MissionCard::MissionCard(Store& store, Rng& rng) : store_(store), rng_(rng) {}

std::int32_t MissionCard::newMissionSeconds() {
    return tunedInt("missions.length_seconds");
}

std::string MissionCard::key() const {
    assert(numLabel != nullptr && "give the mission its number label");
    return storekeys::mission(numLabel->text());
}

std::int32_t MissionCard::num() const {
    assert(numLabel != nullptr && "give the mission its number label");
    return LabelValue::readInt(*numLabel, "\\d+", 0);
}

DateTime MissionCard::startTime() const {
    return NetworkClock::getTime(key() + storekeys::kMissionCreated);
}

void MissionCard::setStartTime(const DateTime& time) {
    NetworkClock::saveTime(key() + storekeys::kMissionCreated, time);
}

std::int32_t MissionCard::lengthSeconds() const {
    return store_.getInt(key() + storekeys::kMissionLength, 0);
}

void MissionCard::setLengthSeconds(std::int32_t seconds) {
    store_.setInt(key() + storekeys::kMissionLength, seconds);
}

std::int32_t MissionCard::progress() const {
    return LabelValue::readInt(*contentLabel, kProgress, 1);
}

void MissionCard::setProgress(std::int32_t n) {
    if (shown(cancelButton)) {
        return;
    }
    LabelValue::writeText(*contentLabel, "\\d+/", 0, std::to_string(n) + "/");
    store(storekeys::kMissionObjective, contentLabel);
    if (hasProgress() && n >= total_num()) {
        showButton(completeButton, true);
    }
}

std::int32_t MissionCard::total_num() const {
    return LabelValue::readInt(*contentLabel, kProgress, 2);
}

void MissionCard::setTotalCount(std::int32_t n) {
    // Built up in place: GCC 12 warns falsely about "/" + std::to_string(...).
    std::string total = "/";
    total += std::to_string(n);
    LabelValue::writeText(*contentLabel, "/\\d+", 0, total);
}

void MissionCard::setProgressTime(std::string_view text) {
    progressLabel->setText(gameText("missions.time_left", {{"time", std::string(text)}}));
}

std::int32_t MissionCard::num_reward() const {
    // Read back from the reward's label, in saves too.
    const std::string_view pattern =
        contains(contentLabel->text(), kArrival) ? "奖励(\\d+)" : "\\+(\\d+)";
    return LabelValue::readInt(*rewardLabel, pattern, 1);
}

std::string MissionCard::create() {
    assert(heroRecord != nullptr && "give the mission the hero's record");
    object().setActive(true);
    constexpr auto kKinds = static_cast<std::int32_t>(titles.size());
    constexpr auto kPlaces = static_cast<std::int32_t>(posis.size());
    const auto titleIndex = static_cast<std::size_t>(rng_.range(0, kKinds));
    const MonsterRow& client =
        GameTables::instance().monsters.rows[static_cast<std::size_t>(rng_.range(0, kClientRows))];
    const std::string& place = gameText(posis[static_cast<std::size_t>(rng_.range(0, kPlaces))]);
    std::string title = gameText(titles[titleIndex]);
    replaceAll(title, "{职业}", client.occupation);
    replaceAll(title, "{名字}", client.personalName);
    replaceAll(title, "{地方}", place);
    titleLabel->setText(title);
    if (titleIndex == 0) {
        startEliteHunt();
    } else if (titleIndex == 3) {
        startArrivals();
    } else {
        startBossHunt();
    }
    std::string content = contentLabel->text();
    replaceAll(content, "{地方}", place);
    contentLabel->setText(content);
    showButton(completeButton, false);
    showButton(cancelButton, false);
    store(storekeys::kMissionTitle, titleLabel);
    store(storekeys::kMissionProgress, progressLabel);
    store(storekeys::kMissionObjective, contentLabel);
    store(storekeys::kMissionReward, rewardLabel);
    const NetworkClock* clock = NetworkClock::current();
    assert(clock != nullptr && clock->ready() && "missions start only on a set clock");
    setStartTime(clock->time);
    return titleLabel->text();
}

void MissionCard::startEliteHunt() {
    contentLabel->setText(
        gameText("missions.elite_hunt_objective",
                 {{"total", std::to_string(tunedInt("missions.elite_hunt_total"))}}));
    rewardLabel->setText(gameText(
        "missions.fame_reward", {{"fame", std::to_string(tunedInt("missions.elite_hunt_fame"))}}));
    progressLabel->setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

void MissionCard::startBossHunt() {
    contentLabel->setText(
        gameText("missions.boss_hunt_objective",
                 {{"total", std::to_string(tunedInt("missions.boss_hunt_total"))}}));
    rewardLabel->setText(gameText("missions.fame_reward",
                                  {{"fame", std::to_string(tunedInt("missions.boss_hunt_fame"))}}));
    progressLabel->setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

void MissionCard::startArrivals() {
    contentLabel->setText(
        gameText("missions.arrivals_objective",
                 {{"total", std::to_string(tunedInt("missions.arrivals_total"))}}));
    const std::int32_t reward =
        heroRecord->level() % 10 * tunedInt("missions.arrivals_money_step") +
        tunedInt("missions.arrivals_money");
    rewardLabel->setText(gameText("missions.money_reward", {{"money", std::to_string(reward)}}));
    progressLabel->setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

void MissionCard::kill(std::string_view who) {
    if (contains(contentLabel->text(), who)) {
        setProgress(saturatingSum(progress(), 1));
    }
}

void MissionCard::arriveAt(std::string_view po) {
    if (contains(contentLabel->text(), po)) {
        setProgress(saturatingSum(progress(), 1));
    }
}

void MissionCard::init() {
    const std::string k = key();
    if (!store_.hasKey(k + storekeys::kMissionTitle)) {
        return;
    }
    titleLabel->setText(store_.getString(k + storekeys::kMissionTitle));
    progressLabel->setText(store_.getString(k + storekeys::kMissionProgress));
    contentLabel->setText(store_.getString(k + storekeys::kMissionObjective));
    rewardLabel->setText(store_.getString(k + storekeys::kMissionReward));
    if (!hasProgress()) {
        Log::write("MissionCard: " + k + " objective \"" + contentLabel->text() +
                   "\" holds no progress N/M; it can only be given up");
    }
    // An unreadable start reads as now, as a missing one does: the mission gets a fresh day
    // from here, written back so that it does not start over at every restart.
    if (NetworkClock::holdsUnreadableTime(k + "createTime")) {
        Log::write("MissionCard: " + k +
                   "createTime is not a readable time; the day runs from now");
    }
    setStartTime(startTime());
    showButton(completeButton, false);
    showButton(cancelButton, false);
    object().setActive(true);
}

void MissionCard::update() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    // Taken while the clock ran ahead: the mission gets its day from now, rather than
    // thousands of hours that never run out.
    if (clock->isAhead(startTime())) {
        setStartTime(clock->time);
    }
    const TimeSpan left = TimeSpan::fromSeconds(lengthSeconds()) - (clock->time - startTime());
    if (left <= TimeSpan()) {
        setProgressTime(kTimeOver);
        showButton(cancelButton, true);
    } else {
        showButton(cancelButton, false);
        setProgressTime(format(static_cast<std::int64_t>(left.totalSeconds())));
    }
    showButton(completeButton, !shown(cancelButton) && hasProgress() && progress() >= total_num());
}

std::string MissionCard::format(std::int64_t seconds) {
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

void MissionCard::claim() {
    assert(heroRecord != nullptr && "give the mission the hero's record");
    const std::int32_t reward = num_reward();
    if (contains(contentLabel->text(), kArrival)) {
        heroRecord->setMoney(saturatingSum(heroRecord->money(), reward));
        FloatingMessages::show(
            gameText("missions.money_paid", {{"money", std::to_string(reward)}}));
    } else {
        heroRecord->setFame(saturatingSum(heroRecord->fame(), reward));
        FloatingMessages::show(gameText("missions.fame_paid", {{"fame", std::to_string(reward)}}));
    }
    object().setActive(false);
    deleteKey();
}

void MissionCard::onCancel() {
    assert(heroRecord != nullptr && "give the mission the hero's record");
    const std::int32_t penalty = heroRecord->level() % 10 * tunedInt("missions.give_up_step") +
                                 tunedInt("missions.give_up_money");
    heroRecord->setMoney(heroRecord->money() - penalty);
    FloatingMessages::show(gameText("missions.given_up", {{"money", std::to_string(penalty)}}));
    object().setActive(false);
    deleteKey();
}

void MissionCard::deleteKey() {
    const std::string k = key();
    for (const char* field : storekeys::kMissionLabels) {
        store_.deleteKey(k + field);
    }
}

// A damaged objective has no target to reach: such a mission is never finished.
bool MissionCard::hasProgress() const {
    return Regex::find(contentLabel->text(), kProgress);
}

void MissionCard::store(std::string_view field, const Label* label) {
    store_.setString(key() + std::string(field), label->text());
}

void MissionCard::showButton(Button* button, bool shown) {
    if (button != nullptr) {
        button->object().setActive(shown);
    }
}

bool MissionCard::shown(const Button* button) const {
    return button != nullptr && button->object().active();
}
