#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "rewards/AdConfig.h"
#include "rewards/AdsSdkBridge.h"
#include "rewards/RewardedVideo.h"
#include "rewards/VideoPanel.h"
#include "rewards/VideoRewards.h"
#include "shell/ServiceWords.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"

// The video pieces as the game screen builds them, on a headless world with the hero's
// record, a network clock set by hand and the simulated service holding its loads back
// until a test answers them. Frames are stepped by hand; the log is collected.
class AdsFixture {
public:
    static inline const DateTime kStart{2027, 1, 5, 8, 0, 0};

    // `openPanel`: the panel is shown for one frame first, as a player opening it would.
    explicit AdsFixture(AdsSettings settings = defaultSettings(), bool openPanel = true) {
        game_.captureLog();
        record = &game_.buildRecord();
        Object& messages = harness.root().addChild("msg_parent");
        messages.setSize({420, 44});
        FloatingMessages::configure(FloatingMessages::standardPrefab(), &messages);
        clock = &harness.root()
                     .addChild("NetWorkTime")
                     .addComponent<NetworkClock>(nullptr, "", harness.store(), game_.deviceClock());
        service.setLoadMode(SimulatedAdsService::LoadMode::Held);
        Object& panels = harness.root().addChild("panels");
        const VideoPanel::Built built = VideoPanel::build(
            harness.root(), panels,
            {harness.store(), game_.rng(), game_.deviceClock(), service, settings}, *record,
            nullptr);
        panel = &built.panel;
        adConfig = &built.adConfig;
        bridge = &built.bridge;
        rewardedVideo = &built.rewardedVideo;
        video = &built.video;
        testBut = &harness.root().addChild("test_but");
        adConfig->testBut = testBut;
        adConfig->init();
        panel->setActive(openPanel);
        harness.frame();
    }

    static AdsSettings defaultSettings() {
        return {"app-under-test", "video-unit", "banner-unit", "device-under-test", false};
    }

    // Seconds of frames, the network clock moving with them (one answer a frame).
    void play(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (clock->ready()) {
                clock->setTime(clock->time.addSeconds(1.0 / 60));
            }
            harness.frame();
        }
    }
    void setNetworkTime(const DateTime& time) { clock->setTime(time); }

    Label& label(const std::string& name) {
        return *harness.root().find(name)->getComponent<Label>();
    }
    bool shown(const std::string& name) { return harness.root().find(name)->activeInHierarchy(); }
    Button& play_button() { return *video->playButton; }
    int logged(std::string_view line) const {
        int count = 0;
        for (const std::string& entry : log) {
            count += entry == line ? 1 : 0;
        }
        return count;
    }
    int loggedStarting(std::string_view prefix) const {
        int count = 0;
        for (const std::string& entry : log) {
            count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& child : harness.root().find("msg_parent")->children()) {
            if (const FloatingMessages* message = child->getComponent<FloatingMessages>()) {
                texts.push_back(message->text->text());
            }
        }
        return texts;
    }
    // The network clock set, a full cooldown run and one video loaded.
    void readyVideo() {
        setNetworkTime(kStart);
        play(1.1);
        play(RewardedVideo::cooldown());
        service.answerLoads(true);
        play(0.1);
    }

private:
    TestGame game_{{.seed = 5}};

public:
    Harness& harness = game_.harness();
    std::vector<std::string>& log = game_.logLines();
    SimulatedAdsService service{
        harness.screens(), {0.5, 0, 5, {960, 640}, 0, ServiceWords::ads()}, 1};
    HeroRecord* record = nullptr;
    NetworkClock* clock = nullptr;
    Object* panel = nullptr;
    Object* testBut = nullptr;
    AdConfig* adConfig = nullptr;
    AdsSdkBridge* bridge = nullptr;
    RewardedVideo* rewardedVideo = nullptr;
    VideoRewards* video = nullptr;
};
