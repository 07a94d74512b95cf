#pragma once

#include <memory>
#include <string>
#include <vector>

#include "awakening/AwakeningCard.h"
#include "awakening/AwakeningPanel.h"
#include "awakening/Awakenings.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "support/MessageLog.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"

// The awakening panel built by the game screen's code beside the hero record, as on the
// game screen: the panel is built before the record loads. The network clock is set by
// hand; play starts (onGameStart) when a test says so.
class AwakeningFixture {
public:
    static inline const DateTime kStart{2027, 1, 5, 8, 0, 0};

    explicit AwakeningFixture(std::unique_ptr<Store> store = Store::inMemory())
        : game_(std::move(store)), messages_(game_.harness().root()) {
        game_.captureLog();
        Object& root = game_.harness().root();
        clock = &root.addChild("NetWorkTime")
                     .addComponent<NetworkClock>(nullptr, "", game_.store(), game_.deviceClock());
        record = &game_.buildRecord();
        AwakeningPanel::Built built = AwakeningPanel::build(root, *record, game_.store());
        panel = &built.panel;
        awakenings = &built.awakenings;
        game_.harness().frame();
    }

    // The clock set and the four cards restored, as the start-of-play hook does.
    void startPlay(DateTime now = kStart) {
        clock->setTime(now);
        awakenings->onGameStart();
    }
    void open() { panel->setActive(true); }
    void close() { panel->setActive(false); }
    // One frame with the network clock at `now`.
    void frameAt(DateTime now) {
        clock->setTime(now);
        game_.harness().frame();
    }

    bool startShown(const AwakeningCard& boost) const {
        return boost.startButton().object().active();
    }
    bool countdownShown(const AwakeningCard& boost) const {
        return boost.timeLabel().object().active();
    }
    std::string countdown(const AwakeningCard& boost) const { return boost.timeLabel().text(); }
    std::vector<AwakeningCard*> boosts() const {
        return {&awakenings->energy(), &awakenings->fame(), &awakenings->exp(),
                &awakenings->money()};
    }

    Store& store() { return game_.store(); }
    Harness& harness() { return game_.harness(); }
    const MessageLog& messages() const { return messages_; }

    NetworkClock* clock = nullptr;
    HeroRecord* record = nullptr;
    Object* panel = nullptr;
    Awakenings* awakenings = nullptr;

private:
    TestGame game_;
    MessageLog messages_;

public:
    std::vector<std::string>& logLines = game_.logLines();
};
