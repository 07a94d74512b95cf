#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collections/SlotList.h"
#include "save/StoreKeys.h"

class Rng;

// The hero's artifact list: label slots, one artifact name per shown slot, kept in the
// store under "OBJECTS" + slot number. Owning one needs fame.
class Artifacts : public SlotList {
public:
    static constexpr std::string_view kKey = storekeys::kArtifactSlots;

    explicit Artifacts(Rng& rng) : SlotList(kKey, rng) {}

    // The added name, "，可名望不够", or "null" when it is owned already or no slot is free.
    std::string addArtifact(std::string_view objName);
    // One of the five artifacts, each equally likely.
    std::string randomName() const;
    // Each shown slot adds its own artifact's percentage of attack.
    std::int32_t artifactStrength() const;
};
