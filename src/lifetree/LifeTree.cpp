#include "lifetree/LifeTree.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "time/CountdownText.h"
#include "time/NetworkClock.h"

namespace {

constexpr std::string_view kFirstNumber = "\\d+";
constexpr std::string_view kRewardSound = "reward";

std::int32_t firstNumber(const Label& label) {
    return LabelValue::readInt(label, kFirstNumber, 0);
}

void setFirstNumber(Label& label, std::int32_t value) {
    LabelValue::write(label, kFirstNumber, 0, value);
}

}  // namespace

std::int32_t LifeTree::maxLevel() {
    return tunedInt("life_tree.top_level");
}

double LifeTree::harvestSeconds() {
    return tunedReal("life_tree.harvest_hours") * 3600.0;
}

LifeTree::LevelValues LifeTree::valuesAt(std::int32_t level) {
    return {level + tunedInt("life_tree.rewards_beyond_level"),
            level * tunedInt("life_tree.common_per_level"),
            level * tunedInt("life_tree.rare_per_level"),
            level * tunedInt("life_tree.money_per_level")};
}

LifeTree::LifeTree(const Links& links, const Pieces& pieces)
    : store_(links.store),
      record_(links.record),
      rng_(links.rng),
      audio_(links.audio),
      rewardMessage_(links.rewardMessage),
      messageParent_(links.messageParent),
      pieces_(pieces) {}

std::int32_t LifeTree::treeLevel() const {
    return firstNumber(pieces_.treeLevelLabel);
}

void LifeTree::setTreeLevel(std::int32_t value) {
    const std::int32_t level = std::clamp(value, kMinLevel, maxLevel());
    setFirstNumber(pieces_.treeLevelLabel, level);
    const LevelValues values = valuesAt(level);
    setFirstNumber(pieces_.harvestCountLabel, values.rewards);
    setFirstNumber(pieces_.upgradeCommonLabel, values.common);
    setFirstNumber(pieces_.upgradeRareLabel, values.rare);
    setFirstNumber(pieces_.upgradeMoneyLabel, values.money);
    store_.setInt(kLevelKey, level);
}

std::int32_t LifeTree::harvestCount() const {
    return firstNumber(pieces_.harvestCountLabel);
}

std::int32_t LifeTree::upgradeCommonMaterials() const {
    return firstNumber(pieces_.upgradeCommonLabel);
}

std::int32_t LifeTree::upgradeRareMaterials() const {
    return firstNumber(pieces_.upgradeRareLabel);
}

std::int32_t LifeTree::upgradeMoney() const {
    return firstNumber(pieces_.upgradeMoneyLabel);
}

void LifeTree::start() {
    setTreeLevel(StoredRange::read(store_, kLevelKey, kMinLevel, kMinLevel, maxLevel()));
}

std::optional<TimeSpan> LifeTree::remaining() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return std::nullopt;
    }
    // An unreadable time would read as "now" on every frame and never come due: it is
    // replaced, as a missing one is, and the wait starts over.
    if (!NetworkClock::hasTime(kHarvestKey)) {
        if (store_.hasKey(kHarvestKey)) {
            Log::write("LifeTree: " + std::string(kHarvestKey) +
                       " is not a readable time; the next harvest is 8 hours from now");
        }
        NetworkClock::saveTime(kHarvestKey, clock->time);
    }
    const DateTime last = NetworkClock::getTime(kHarvestKey);
    // A harvest taken while the clock ran ahead: the next one is a full wait from now,
    // not years away and not at once.
    if (clock->isAhead(last)) {
        NetworkClock::saveTime(kHarvestKey, clock->time);
        return TimeSpan::fromSeconds(harvestSeconds());
    }
    return TimeSpan::fromSeconds(harvestSeconds()) - (clock->time - last);
}

void LifeTree::update() {
    const std::optional<TimeSpan> left = remaining();
    if (!left) {
        return;
    }
    if (left->ticks() <= 0) {
        pieces_.harvestTimeLabel.setText(kCountdownEnded);
        pieces_.harvestButton.setActive(true);
    } else {
        pieces_.harvestButton.setActive(false);
        pieces_.harvestTimeLabel.setText(countdownText(*left));
    }
}

void LifeTree::harvest() {
    const std::optional<TimeSpan> left = remaining();
    // Only a due harvest pays: a second press before the button is hidden finds it paid.
    if (!left || left->ticks() > 0) {
        return;
    }
    NetworkClock::saveTime(kHarvestKey, NetworkClock::current()->time);
    pieces_.harvestButton.setActive(false);
    pieces_.harvestTimeLabel.setText(countdownText(TimeSpan::fromSeconds(harvestSeconds())));
    // Every single reward is granted now, in the frame that stores the harvest time, so
    // the store keeps both or neither: closing the panel or quitting during the burst can
    // neither lose a reward nor pay the harvest again. Only the messages follow each
    // other, every half second from the next frame, and stop with the panel.
    const std::int32_t count = harvestCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const bool energy = rng_.value() > tunedReal("life_tree.energy_above");
        if (energy) {
            record_.setEnergy(saturatingSum(record_.energy(), 1));
        } else {
            record_.setDiamonds(saturatingSum(record_.diamonds(), 1));
        }
        object().startTask(
            Countdown::callAfter(static_cast<float>(i * tunedReal("life_tree.reward_step_seconds")),
                                 [this, energy] { announce(energy); }));
    }
}

void LifeTree::announce(bool energy) {
    if (rewardMessage_) {
        FloatingMessages::showWithPrefab(
            rewardMessage_,
            gameText(energy ? "life_tree.energy_reward" : "life_tree.diamond_reward"),
            messageParent_);
    }
    audio_.play(kRewardSound);
}

void LifeTree::upgradeTree() {
    if (treeLevel() > 9) {
        FloatingMessages::showWarning(gameText("life_tree.at_top_level"));
        return;
    }
    if (record_.rareMaterials() < upgradeRareMaterials() ||
        record_.commonMaterials() < upgradeCommonMaterials() || record_.money() < upgradeMoney()) {
        FloatingMessages::showWarning(gameText("life_tree.short_of_means"));
        return;
    }
    record_.setRareMaterials(record_.rareMaterials() - upgradeRareMaterials());
    record_.setCommonMaterials(record_.commonMaterials() - upgradeCommonMaterials());
    record_.setMoney(record_.money() - upgradeMoney());
    setTreeLevel(treeLevel() + 1);
    FloatingMessages::show(gameText("life_tree.upgraded"));
}
