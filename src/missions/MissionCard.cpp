/*
 * Runs one mission from its draw to its settlement, with the label texts as working state.
 * create() draws and stores a mission, and init() puts a stored one back on the labels; kill() and
 * arriveAt() raise the count, while update() weighs the clock against the start and picks the
 * button to show. claim() and onCancel() settle the money or fame, hide the card and drop the
 * stored texts. Numbers are read back out of the texts by pattern, so the wording in the text
 * table and the patterns here must agree.
 */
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

// Group 1 is the progress and group 2 the target: "3/10" reads as 3 and 10.
constexpr std::string_view kProgress = "(\\d+)/(\\d+)";
// An objective of arrivals begins so (missions.arrivals_objective), in saves too.
constexpr std::string_view kArrival = "到达";
// Written out because format() does not pad and would give "0:0:0".
constexpr std::string_view kTimeOver = "00:00:00";
// Clients come from the first twenty monster rows.
constexpr std::int32_t kClientRows = 20;

using plaintext::contains;
using plaintext::replaceAll;

}  // namespace

MissionCard::MissionCard(Store& store, Rng& rng, HeroRecord& record, const Pieces& pieces)
    : store_(store), rng_(rng), record_(record), pieces_(pieces) {}

std::int32_t MissionCard::newMissionSeconds() {
    return tunedInt("missions.length_seconds");
}

// The number label's text is part of every store key, so it must be set before anything is loaded
// or saved and must not change afterwards.
std::string MissionCard::key() const {
    return storekeys::mission(pieces_.number.text());
}

std::int32_t MissionCard::num() const {
    return LabelValue::readInt(pieces_.number, "\\d+", 0);
}

DateTime MissionCard::startTime() const {
    return NetworkClock::getTime(key() + storekeys::kMissionCreated);
}

void MissionCard::setStartTime(const DateTime& time) {
    NetworkClock::saveTime(key() + storekeys::kMissionCreated, time);
}

// A missing length reads as 0, which leaves no time at all, so update() treats such a mission as
// expired.
std::int32_t MissionCard::lengthSeconds() const {
    return store_.getInt(key() + storekeys::kMissionLength, 0);
}

void MissionCard::setLengthSeconds(std::int32_t seconds) {
    store_.setInt(key() + storekeys::kMissionLength, seconds);
}

std::int32_t MissionCard::progress() const {
    return LabelValue::readInt(pieces_.objective, kProgress, 1);
}

// A visible give-up button stands for "expired" here, so the count freezes as soon as update() has
// shown it. Otherwise the new count goes into the label first and the whole objective is then
// stored from it.
void MissionCard::setProgress(std::int32_t n) {
    if (shown(pieces_.giveUp)) {
        return;
    }
    // The slash belongs to the pattern, so a number elsewhere in the objective is left alone:
    // setting 4 turns "3/10" into "4/10".
    LabelValue::writeText(pieces_.objective, "\\d+/", 0, std::to_string(n) + "/");
    store(storekeys::kMissionObjective, pieces_.objective);
    if (hasProgress() && n >= total_num()) {
        showButton(pieces_.complete, true);
    }
}

std::int32_t MissionCard::total_num() const {
    return LabelValue::readInt(pieces_.objective, kProgress, 2);
}

// Changes the label only; the new target reaches the store with the next setProgress() that is not
// refused.
void MissionCard::setTotalCount(std::int32_t n) {
    // Built up in place: GCC 12 warns falsely about "/" + std::to_string(...).
    std::string total = "/";
    total += std::to_string(n);
    LabelValue::writeText(pieces_.objective, "/\\d+", 0, total);
}

// The running countdown is not stored, since update() can work it out again from the stored start
// and length.
void MissionCard::setProgressTime(std::string_view text) {
    pieces_.timeLeft.setText(gameText("missions.time_left", {{"time", std::string(text)}}));
}

// The two kinds of mission word their reward differently: an arrival's amount follows 奖励, a hunt's
// follows a plus sign, so "+30" reads as 30. The objective decides which pattern applies, so it
// must still be on its label when this is called.
std::int32_t MissionCard::num_reward() const {
    // Read back from the reward's label, in saves too.
    const std::string_view pattern =
        contains(pieces_.objective.text(), kArrival) ? "奖励(\\d+)" : "\\+(\\d+)";
    return LabelValue::readInt(pieces_.reward, pattern, 1);
}

std::string MissionCard::create() {
    object().setActive(true);
    constexpr auto kKinds = static_cast<std::int32_t>(titles.size());
    constexpr auto kPlaces = static_cast<std::int32_t>(posis.size());
    const auto titleIndex = static_cast<std::size_t>(rng_.range(0, kKinds));
    // The draw is not measured against the table, which must therefore hold at least kClientRows
    // rows.
    const MonsterRow& client =
        GameTables::instance().monsters.rows[static_cast<std::size_t>(rng_.range(0, kClientRows))];
    const std::string& place = gameText(posis[static_cast<std::size_t>(rng_.range(0, kPlaces))]);
    std::string title = gameText(titles[titleIndex]);
    replaceAll(title, "{职业}", client.occupation);
    replaceAll(title, "{名字}", client.personalName);
    replaceAll(title, "{地方}", place);
    pieces_.title.setText(title);
    // The index is the position in titles, so reordering that array also changes which kind of
    // mission a title starts.
    if (titleIndex == 0) {
        startEliteHunt();
    } else if (titleIndex == 3) {
        startArrivals();
    } else {
        startBossHunt();
    }
    // The start methods have just written the objective, so its place can only be filled in now.
    // It has to happen before the texts are stored, because arriveAt() looks for the place's name
    // in this text, after a restart too.
    std::string content = pieces_.objective.text();
    replaceAll(content, "{地方}", place);
    pieces_.objective.setText(content);
    showButton(pieces_.complete, false);
    // Also clears the expired mark a previous mission may have left on this card; with it,
    // setProgress() would refuse to count.
    showButton(pieces_.giveUp, false);
    store(storekeys::kMissionTitle, pieces_.title);
    // Despite the field's name this is the countdown text; the N/M progress is stored with the
    // objective.
    store(storekeys::kMissionProgress, pieces_.timeLeft);
    store(storekeys::kMissionObjective, pieces_.objective);
    store(storekeys::kMissionReward, pieces_.reward);
    const NetworkClock* clock = NetworkClock::current();
    assert(clock != nullptr && clock->ready() && "missions start only on a set clock");
    setStartTime(clock->time);
    return pieces_.title.text();
}

// Like the other two start methods, fills the labels and stores the length at once, but leaves
// storing the texts to create().
void MissionCard::startEliteHunt() {
    pieces_.objective.setText(
        gameText("missions.elite_hunt_objective",
                 {{"total", std::to_string(tunedInt("missions.elite_hunt_total"))}}));
    pieces_.reward.setText(gameText(
        "missions.fame_reward", {{"fame", std::to_string(tunedInt("missions.elite_hunt_fame"))}}));
    pieces_.timeLeft.setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

void MissionCard::startBossHunt() {
    pieces_.objective.setText(
        gameText("missions.boss_hunt_objective",
                 {{"total", std::to_string(tunedInt("missions.boss_hunt_total"))}}));
    pieces_.reward.setText(gameText(
        "missions.fame_reward", {{"fame", std::to_string(tunedInt("missions.boss_hunt_fame"))}}));
    pieces_.timeLeft.setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

void MissionCard::startArrivals() {
    pieces_.objective.setText(
        gameText("missions.arrivals_objective",
                 {{"total", std::to_string(tunedInt("missions.arrivals_total"))}}));
    // Only the last digit of the level counts. With a step of 10 and a base of 50, level 27 would
    // pay 7 * 10 + 50 = 120, and level 30 just the base of 50.
    const std::int32_t reward = record_.level() % 10 * tunedInt("missions.arrivals_money_step") +
                                tunedInt("missions.arrivals_money");
    pieces_.reward.setText(gameText("missions.money_reward", {{"money", std::to_string(reward)}}));
    pieces_.timeLeft.setText(gameText("missions.fresh_time"));
    setLengthSeconds(newMissionSeconds());
}

// Counts when the name occurs anywhere in the objective's text. The saturating sum keeps the count
// from overflowing, as it may go on past the target.
void MissionCard::kill(std::string_view who) {
    if (contains(pieces_.objective.text(), who)) {
        setProgress(saturatingSum(progress(), 1));
    }
}

void MissionCard::arriveAt(std::string_view po) {
    if (contains(pieces_.objective.text(), po)) {
        setProgress(saturatingSum(progress(), 1));
    }
}

void MissionCard::init() {
    const std::string k = key();
    // The stored title is what marks a slot as taken; without it the labels and the card's
    // visibility stay untouched.
    if (!store_.hasKey(k + storekeys::kMissionTitle)) {
        return;
    }
    pieces_.title.setText(store_.getString(k + storekeys::kMissionTitle));
    pieces_.timeLeft.setText(store_.getString(k + storekeys::kMissionProgress));
    pieces_.objective.setText(store_.getString(k + storekeys::kMissionObjective));
    pieces_.reward.setText(store_.getString(k + storekeys::kMissionReward));
    if (!hasProgress()) {
        Log::write("MissionCard: " + k + " objective \"" + pieces_.objective.text() +
                   "\" holds no progress N/M; it can only be given up");
    }
    // An unreadable start reads as now, as a missing one does: the mission gets a fresh day
    // from here, written back so that it does not start over at every restart.
    if (NetworkClock::holdsUnreadableTime(k + "createTime")) {
        Log::write("MissionCard: " + k +
                   "createTime is not a readable time; the day runs from now");
    }
    setStartTime(startTime());
    showButton(pieces_.complete, false);
    showButton(pieces_.giveUp, false);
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
    // Length less the time already run: 86400 seconds with 3600 gone leaves 82800, shown as
    // 23:0:0. Exactly zero already counts as over.
    const TimeSpan left = TimeSpan::fromSeconds(lengthSeconds()) - (clock->time - startTime());
    if (left <= TimeSpan()) {
        setProgressTime(kTimeOver);
        showButton(pieces_.giveUp, true);
    } else {
        showButton(pieces_.giveUp, false);
        setProgressTime(format(static_cast<std::int64_t>(left.totalSeconds())));
    }
    // Comes after the give-up button is settled, because expiry wins: a finished mission left
    // unclaimed until its time runs out can no longer be completed. hasProgress() is asked before
    // the numbers, so a text without N/M is never compared.
    showButton(pieces_.complete,
               !shown(pieces_.giveUp) && hasProgress() && progress() >= total_num());
}

// 90061 seconds gives 25:1:1, as the hours are not wrapped at 24 while minutes and seconds are
// taken modulo 60.
std::string MissionCard::format(std::int64_t seconds) {
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

// Tests neither target nor time itself; update() does that by deciding when the complete button
// shows. The objective's wording picks the purse: arrivals pay money, hunts pay fame.
void MissionCard::claim() {
    const std::int32_t reward = num_reward();
    if (contains(pieces_.objective.text(), kArrival)) {
        record_.setMoney(saturatingSum(record_.money(), reward));
        FloatingMessages::show(
            gameText("missions.money_paid", {{"money", std::to_string(reward)}}));
    } else {
        record_.setFame(saturatingSum(record_.fame(), reward));
        FloatingMessages::show(gameText("missions.fame_paid", {{"fame", std::to_string(reward)}}));
    }
    object().setActive(false);
    deleteKey();
}

void MissionCard::onCancel() {
    // Built like the arrivals reward, from the level's last digit: level 27 costs seven steps on
    // top of the base amount.
    const std::int32_t penalty = record_.level() % 10 * tunedInt("missions.give_up_step") +
                                 tunedInt("missions.give_up_money");
    record_.setMoney(record_.money() - penalty);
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
    return Regex::find(pieces_.objective.text(), kProgress);
}

void MissionCard::store(std::string_view field, const Label& label) {
    store_.setString(key() + std::string(field), label.text());
}

void MissionCard::showButton(Button& button, bool shown) {
    button.object().setActive(shown);
}

bool MissionCard::shown(const Button& button) const {
    return button.object().active();
}
