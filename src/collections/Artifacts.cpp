/*
 * Treats the texts of the slots as the record of what the hero owns, and finds each artifact's
 * numbers by matching its name against the item table. Adding and strength both read heroRecord,
 * which must be set first.
 */
#include "collections/Artifacts.h"

#include <algorithm>

#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

namespace {

// The artifacts sit at positions 32 to 36 of the item table.
constexpr std::int32_t kFirstArtifact = 32;
constexpr std::int32_t kArtifactCount = 5;
constexpr std::int32_t kArtifactKind = 3;

std::string labelValue(const Object& slot) {
    const Label* label = slot.findComponent<Label>();
    return label != nullptr ? label->text() : "";
}

}  // namespace

std::string Artifacts::randomName() const {
    // Picks 0 to 4 lead to rows 32 to 36, so the table needs at least 37 rows.
    const std::int32_t pick = rng_.range(0, kArtifactCount);
    return GameTables::instance().items.rows[static_cast<std::size_t>(kFirstArtifact + pick)].name;
}

std::string Artifacts::addArtifact(std::string_view objName) {
    const std::vector<Object*> all = slots();
    const bool owned =
        std::any_of(all.begin(), all.end(), [&](Object* s) { return labelValue(*s) == objName; });
    if (owned) {
        return "null";
    }
    // The price rises with each artifact shown: at 100 per artifact and 50 for the first, a hero
    // showing two needs 250, and exactly 250 is enough. Ownership is tested earlier, so a
    // duplicate answers "null" whatever the fame.
    if (heroRecord->fame() < tunedInt("artifacts.fame_per_artifact") * shownCount() +
                                 tunedInt("artifacts.fame_for_first")) {
        return gameText("artifacts.short_of_fame");
    }
    return fillFreeSlot(std::string(objName)) ? std::string(objName) : "null";
}

std::int32_t Artifacts::artifactStrength() const {
    const auto& rows = GameTables::instance().items.rows;
    float sum = 0.0f;
    for (Object* slot : slots()) {
        if (!slot->active()) {
            continue;
        }
        const std::string text = labelValue(*slot);
        // The kind is compared too, so an item of another kind with the same name does not count;
        // a text that matches no row adds nothing.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ItemRow& r) {
            return r.kind == kArtifactKind && r.name == text;
        });
        if (row != rows.end()) {
            sum += static_cast<float>(row->value);
        }
    }
    // Percentages are summed before the one cut to a whole number: two artifacts of 5 with a
    // weapon of 30 give 3, where cutting each 1.5 separately would give 2.
    return static_cast<std::int32_t>(sum * static_cast<float>(heroRecord->weapon()) / 100.0f);
}
