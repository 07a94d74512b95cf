#pragma once

#include "devpanel/DeveloperActions.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "monsters/MonsterCards.h"
#include "rewards/RewardedVideo.h"
#include "ui/ScreenRegistry.h"

class DeviceClock;
class Store;

// A developer script of the test's own on the whole game screen's parts, writing to
// labels of its own. These screens have no ads service, so the video it reports on is one
// that never loads.
struct DeveloperOnScreen {
    DeveloperOnScreen(Object& root, Store& store, const DeviceClock& deviceClock)
        : video(store, deviceClock), script(build(root, deviceClock)) {}

    RewardedVideo video;
    DeveloperActions& script;

private:
    DeveloperActions& build(Object& root, const DeviceClock& deviceClock) {
        Object& holder = root.addChild("developer");
        Label& videoState = holder.addChild("developer_ads_state").addComponent<Label>();
        Label& testText = holder.addChild("developer_text").addComponent<Label>();
        Label& log = holder.addChild("developer_log").addComponent<Label>();
        return holder.addComponent<DeveloperActions>(
            DeveloperActions::Links{*root.findComponent<HeroRecord>(),
                                    *root.findComponent<EventEngine>(),
                                    *root.findComponent<MonsterCards>(), video,
                                    root.findComponent<ScreenRegistry>()->death, deviceClock},
            DeveloperActions::Labels{videoState, testText, log});
    }
};
