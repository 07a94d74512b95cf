#pragma once

#include <memory>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/World.h"
#include "game/GameScreen.h"
#include "hero/HeroRecord.h"
#include "support/Harness.h"

// The game screen's hero record, built by the screen's own code on a test harness.
class GameScreenFixture {
public:
    explicit GameScreenFixture(std::unique_ptr<Store> store = Store::inMemory())
        : harness_(std::move(store)),
          services_{harness_.store(), rng_, clock_, harness_.screens(), audio_, nullptr, "", {}} {}

    // Builds the record's labels and starts the record on the next frame.
    HeroRecord& startRecord() {
        HeroRecord& record = buildRecord();
        harness_.frame();
        return record;
    }

    // Builds the record's labels only: it loads on the first frame, after whatever the
    // test builds beside it, as on the game screen.
    HeroRecord& buildRecord() {
        GameScreen screen(services_);
        screen.buildStep(0, harness_.world());
        screen.buildStep(1, harness_.world());
        return *harness_.root().findComponent<HeroRecord>();
    }

    Harness& harness() { return harness_; }
    Store& store() { return harness_.store(); }

private:
    Harness harness_;
    Rng rng_{1};
    ManualDeviceClock clock_;
    SilentAudio audio_;
    GameServices services_;
};
