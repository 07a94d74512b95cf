#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class RewardedVideo;
class Button;
class Label;
class Rng;
class Store;
class HeroRecord;

// The watch-video panel: the play button, the cooldown labels, the day's count and the
// diamonds a watched video pays. Videos stop for the day when the count reaches 0. The
// panel shows one state at a time: the day is over, the cooldown runs, a video loads, or
// one is ready to play.
class VideoRewards : public Component {
public:
    VideoRewards(Store& store, Rng& rng) : store_(store), rng_(rng) {}

    static constexpr std::string_view kCountKey = storekeys::kVideosLeft;
    static std::int32_t videosPerDay();

    RewardedVideo* rewardedVideo = nullptr;
    Button* playButton = nullptr;
    Label* videoTimesLabel = nullptr;
    Label* videoReadyLabel = nullptr;
    Label* videoWaitLabel = nullptr;
    Label* statusLabel = nullptr;
    HeroRecord* heroRecord = nullptr;

    std::int32_t videosLeft() const;
    // Never below 0: that is where videos stop for the day.
    void setVideosLeft(std::int32_t value);

    void onVideoReward();
    void onNewDay();

    // Listens to the manager and binds the play button. Called once the fields are set,
    // before the panel is ever shown: a reward can be earned while it is hidden (the
    // developer panel's video), and it must still be paid.
    void connect();

protected:
    void update() override;

private:
    // What the labels and the button show; they are written only when it changes, as the
    // manager asks for it every frame.
    struct Shown {
        std::int32_t cooldown = 0;
        bool dayOver = false;
        bool ready = false;
        bool operator==(const Shown&) const = default;
    };
    void showState();

    Store& store_;
    Rng& rng_;
    std::optional<Shown> shown_;
};
