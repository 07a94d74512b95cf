#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Store.h"

// The bot's own record of what the game paid it and took from it, kept in the save it
// plays on. It stands between the game and the store: at every commit it first writes
// what diamonds, money and fame rose and fell by since the last one (under the cause the
// bot names: what it was doing) and how many cards were spent, then lets the commit go
// on, so the ledger reaches the disk in the very transaction of the frame that changed
// the values and no kill can split them. It also counts how often each reward mark was
// consumed (a harvest's or a video's start, a mission's creation, a card offer being
// bought): a second use of one mark is a reward paid twice. The crash test reads it
// beside the values.
class BotLedger final : public Store {
public:
    static constexpr std::string_view kPrefix = "BOTLEDGER_";

    explicit BotLedger(std::unique_ptr<Store> inner);

    // What the bot is doing from now on: "start" until its first action, then "dice",
    // "choice", "panel", "revive" or "wait". What changed since the last commit is booked
    // under the cause before, as the bot commits only before it reports.
    void setCause(std::string_view cause);

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
        return inner_->getInt(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->getString(key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    std::optional<Value> value(std::string_view key) const override { return inner_->value(key); }
    std::vector<std::string> keys() const override { return inner_->keys(); }
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void setIntQuietly(std::string_view key, std::int32_t value) override {
        inner_->setIntQuietly(key, value);
    }
    void setStringQuietly(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void commit() override;
    void commitAll() override;
    void checkpoint() override { inner_->checkpoint(); }
    void exportTo(const std::filesystem::path& to) override { inner_->exportTo(to); }
    void replaceWith(const std::filesystem::path& from) override { inner_->replaceWith(from); }
    bool saveFailing() const override { return inner_->saveFailing(); }
    std::uint64_t logBytes() const override { return inner_->logBytes(); }
    std::uint64_t fileWrites() const override { return inner_->fileWrites(); }
    const std::optional<std::filesystem::path>& movedAside() const override {
        return inner_->movedAside();
    }
    const std::filesystem::path& path() const override { return inner_->path(); }

private:
    static constexpr std::array<std::string_view, 3> kResources = {"DIAMONDS", "MONEY", "POWER"};
    static constexpr std::array<std::string_view, 6> kCauses = {"start", "dice",   "choice",
                                                                "panel", "revive", "wait"};

    // A key whose old value names a reward about to be paid.
    static bool isRewardMark(std::string_view key);
    // Remembers a reward mark's old value when `value` replaces it.
    void noteMarkChange(std::string_view key, std::string_view value);
    std::int64_t cardTotal() const;
    // Adds to a running total kept as decimal text: totals outgrow 32 bits.
    void addTo(const std::string& key, std::int64_t amount);
    void note();

    std::unique_ptr<Store> inner_;
    std::string cause_ = "start";
    std::array<std::optional<std::int32_t>, kResources.size()> seen_;
    std::optional<std::int64_t> cardsSeen_;
    std::vector<std::string> marksUsed_;
    // Every ledger value, so that a new game (which clears the store) keeps the ledger.
    std::map<std::string, std::string, std::less<>> ledger_;
    std::int64_t newGames_ = 0;
};
