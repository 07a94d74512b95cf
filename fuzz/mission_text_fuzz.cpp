// A mission card brought back from any stored texts (title, objective, reward, time line):
// restoring it, counting kills and arrivals on it, its timer, and both of its buttons.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "GameOnStore.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "missions/MissionCard.h"

namespace {

// One game for the whole run, as loading it costs far more than the card itself.
GameOnStore& game() {
    static GameOnStore* shared = new GameOnStore(Store::inMemory());
    return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad objectives are logged one line each: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameOnStore& shared = game();
    Object& root = shared.host().shownWorld()->root();
    Object* slot = root.find("mission_slot_1");
    if (slot == nullptr) {
        return 0;
    }
    MissionCard& mission = *slot->getComponent<MissionCard>();
    Store& store = shared.app().store();
    FuzzInput input(data, size);
    const int steps = input.smallInt(0, 8);
    const std::int32_t totalTime = input.int32();
    store.setString("Mission1title", input.piece());
    store.setString("Mission1content", input.piece());
    store.setString("Mission1reward", input.piece());
    store.setString("Mission1proess", input.piece());
    store.setString("Mission1createTime", input.piece());
    store.setInt("Mission1TOTALTIME", totalTime);
    const std::string who = input.piece();
    const std::string place = input.rest();

    mission.init();
    (void)mission.progress();
    (void)mission.total_num();
    (void)mission.num_reward();
    for (int i = 0; i < steps; ++i) {
        mission.kill(who);
        mission.arriveAt(place);
    }
    if (Object* panel = root.find("missions_panel")) {
        panel->setActive(true);
        shared.frame(1.0);
        panel->setActive(false);
    }
    mission.claim();
    mission.onCancel();
    // The next input starts from an empty slot.
    mission.deleteKey();
    mission.object().setActive(false);
    shared.frame(0.02);
    return 0;
}
