#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collections/SlotList.h"
#include "save/StoreKeys.h"

struct SkillRow;
class Rng;

// The hero's skill list: a column of label slots, one learned skill per shown slot,
// kept in the store under "TALENTS" + slot number. Learning is free but needs fame.
class Skills : public SlotList {
public:
    static constexpr std::string_view kKey = storekeys::kSkillSlots;

    explicit Skills(Rng& rng) : SlotList(kKey, rng) {}

    // The learned name, name + "\n可是这个技能你已学会", "，可名望不够", or "null" when no
    // slot is free or no skill carries that name.
    std::string addSkill(std::string_view talName);
    // A skill the hero's level allows: each level widens the draw by a share of a row
    // (skills.draw_rows_per_100_levels).
    std::string randomName() const;
    static const SkillRow* rowDataOfName(std::string_view talName);
    // Each shown slot adds its own skill's combined bonus, in proportion to attack plus
    // defence.
    std::int32_t skillStrength() const;
};
