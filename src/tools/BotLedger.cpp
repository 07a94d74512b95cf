/*
 * Passes each store call through to the wrapped store and books the differences it sees there.
 * Resource and card changes are found by comparing stored values with the last ones noted, while
 * reward marks are caught as their keys are overwritten or deleted and wait in a list. Both meet
 * in note(), which runs before every commit and every change of cause. The totals live in memory
 * as well as in the store, which lets them outlast a new game.
 */
#include "tools/BotLedger.h"

#include <cassert>
#include <charconv>

#include "monsters/MonsterCards.h"
#include "save/StoreKeys.h"

namespace {

constexpr std::string_view kMissionTitle = "title";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "Mission3title" gives "Mission3"; anything else nothing.
std::optional<std::string_view> missionOfTitle(std::string_view key) {
    // 7 is the length of "Mission". At least one character must stand between it and "title", so
    // the 12 characters of "Missiontitle" are refused.
    if (!startsWith(key, "Mission") || key.size() <= 7 + kMissionTitle.size() ||
        key.substr(key.size() - kMissionTitle.size()) != kMissionTitle) {
        return std::nullopt;
    }
    return key.substr(0, key.size() - kMissionTitle.size());
}

}  // namespace

BotLedger::BotLedger(std::unique_ptr<Store> inner) : inner_(std::move(inner)) {
    assert(inner_ != nullptr && "give the ledger the store it stands in front of");
    // A ledger the save already holds goes on from where the last run left it.
    for (std::string_view cause : kCauses) {
        // Only totals named here, under a cause in kCauses, are carried over from an earlier run.
        // A new cause or total must be added to these lists, or it would start again from nothing.
        for (std::string_view total : {"DIAMONDS_EARNED", "DIAMONDS_PAID", "MONEY_EARNED",
                                       "MONEY_PAID", "POWER_EARNED", "POWER_PAID", "CARDS_PAID"}) {
            const std::string key =
                std::string(kPrefix) + std::string(cause) + "_" + std::string(total);
            if (inner_->hasKey(key)) {
                ledger_[key] = inner_->getString(key, "0");
            }
        }
    }
    // The baseline is the value in the save now, so whatever is already there is not booked as
    // earned. A missing key leaves its baseline empty.
    for (std::size_t i = 0; i < kResources.size(); ++i) {
        if (inner_->hasKey(kResources[i])) {
            seen_[i] = inner_->getInt(kResources[i], 0);
        }
    }
    cardsSeen_ = cardTotal();
    const std::string newGamesKey = std::string(kPrefix) + "NEWGAMES";
    newGames_ = inner_->getInt(newGamesKey, 0);
}

void BotLedger::setInt(std::string_view key, std::int32_t value) {
    inner_->setInt(key, value);
}

void BotLedger::setString(std::string_view key, std::string_view value) {
    // Must come before the write, because the mark's old value is read back from the store.
    noteMarkChange(key, value);
    inner_->setString(key, value);
}

void BotLedger::setStringQuietly(std::string_view key, std::string_view value) {
    noteMarkChange(key, value);
    inner_->setStringQuietly(key, value);
}

void BotLedger::deleteKey(std::string_view key) {
    // A mission leaves its slot once, whether claimed or given up: each pays once.
    if (const auto mission = missionOfTitle(key); mission && inner_->hasKey(key)) {
        // The creation time tells apart missions that use the same slot one after another. It is
        // read at the moment the title goes, and hasKey() keeps a repeated delete from counting
        // again.
        const std::string created = inner_->getString(std::string(*mission) + "createTime", "");
        marksUsed_.push_back(std::string(*mission) + "@" + created);
    }
    inner_->deleteKey(key);
}

void BotLedger::deleteAll() {
    inner_->deleteAll();
    // A new game: what follows starts from the new game's values, not the old ones.
    seen_.fill(std::nullopt);
    cardsSeen_.reset();
    marksUsed_.clear();
    ++newGames_;
}

void BotLedger::setCause(std::string_view cause) {
    if (cause != cause_) {
        // Books under the old cause but does not commit. A commit right after finds nothing left
        // to book, since note() moves the baselines.
        note();
        cause_ = cause;
    }
}

void BotLedger::commit() {
    note();
    inner_->commit();
}

void BotLedger::commitAll() {
    note();
    inner_->commitAll();
}

bool BotLedger::isRewardMark(std::string_view key) {
    return key == "LIFEREWARDTIME" || key == "ADSManagestarttimeToLoadads";
}

void BotLedger::noteMarkChange(std::string_view key, std::string_view value) {
    if (!isRewardMark(key)) {
        return;
    }
    const std::string old = inner_->getString(key, "");
    // Filling an empty mark starts a reward and writing the same value changes nothing, so neither
    // counts as a use.
    if (!old.empty() && old != value) {
        marksUsed_.push_back(std::string(key) + "@" + old);
    }
}

std::int64_t BotLedger::cardTotal() const {
    std::int64_t total = 0;
    for (int i = 0; i < MonsterCards::kCardCount; ++i) {
        total += inner_->getInt(storekeys::monsterCards(i), 0);
    }
    return total;
}

void BotLedger::addTo(const std::string& key, std::int64_t amount) {
    std::int64_t total = 0;
    if (const auto found = ledger_.find(key); found != ledger_.end()) {
        // Text that does not parse leaves the total at 0.
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), total);
    }
    ledger_[key] = std::to_string(total + amount);
    inner_->setString(key, ledger_[key]);
}

void BotLedger::note() {
    // Only the net change between two notes is booked: MONEY going from 500 to 700 and then to 380
    // under "dice" adds 120 to BOTLEDGER_dice_MONEY_PAID and nothing to the earned total.
    const std::string cause = std::string(kPrefix) + cause_ + "_";
    for (std::size_t i = 0; i < kResources.size(); ++i) {
        const std::string resource(kResources[i]);
        if (!inner_->hasKey(resource)) {
            continue;
        }
        const std::int32_t now = inner_->getInt(resource, 0);
        // A value seen for the first time (a fresh save, a new game) was not paid for.
        if (seen_[i] && now != *seen_[i]) {
            // Widened first, because the difference of two 32-bit values may not fit in 32 bits.
            const std::int64_t change = static_cast<std::int64_t>(now) - *seen_[i];
            addTo(cause + resource + (change > 0 ? "_EARNED" : "_PAID"),
                  change > 0 ? change : -change);
        }
        if (!seen_[i] || now != *seen_[i]) {
            inner_->setInt(std::string(kPrefix) + "SEEN_" + resource, now);
        }
        seen_[i] = now;
    }
    const std::int64_t cards = cardTotal();
    // Only a fall in the sum is booked. Three cards gained and two spent between notes leave it
    // one higher and book nothing.
    if (cardsSeen_ && cards < *cardsSeen_) {
        addTo(cause + "CARDS_PAID", *cardsSeen_ - cards);
    }
    cardsSeen_ = cards;
    for (const std::string& mark : marksUsed_) {
        const std::string key = std::string(kPrefix) + "MARK_" + mark;
        inner_->setInt(key, inner_->getInt(key, 0) + 1);
    }
    marksUsed_.clear();
    const std::string newGamesKey = std::string(kPrefix) + "NEWGAMES";
    // After deleteAll() the stored count reads 0 while newGames_ is at least 1, which triggers the
    // rewrite below. The hasKey() test covers a fresh save, where both are 0 and the key still has
    // to be created.
    if (inner_->getInt(newGamesKey, 0) != newGames_ || !inner_->hasKey(newGamesKey)) {
        inner_->setInt(newGamesKey, static_cast<std::int32_t>(newGames_));
        // The new game cleared the totals too: they are written again.
        for (const auto& [key, total] : ledger_) {
            inner_->setString(key, total);
        }
    }
}
