/*
 * Teaches the hero skills, draws skill names by level and turns the learned ones into strength.
 * The slot labels are the only record of what is learned: addSkill writes the skill's name at the
 * front of a label, and skillStrength cuts it back out and looks the row up again. A label must
 * therefore keep starting with the exact table name.
 */
#include "collections/Skills.h"

#include <algorithm>

#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "hero/TextTools.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

namespace {

// A learned label reads: name, blanks, "加成攻击"/"加成防御", percent (skills.attack_bonus,
// skills.defence_bonus), in saves too.
constexpr std::string_view kLearnedName = R"(([\u4e00-\u9fa5]+) )";
constexpr std::string_view kBonusWord = "加成";
constexpr int kNameColumn = 20;

std::string labelValue(const Object& slot) {
    const Label* label = slot.findComponent<Label>();
    return label != nullptr ? label->text() : "";
}

// The exact skill name a label starts with: everything before the blanks, or before the
// bonus word when a long name leaves no blank.
std::string_view leadingName(std::string_view text) {
    // A search that finds nothing gives npos, the largest size, so the other result wins; with
    // neither found the whole text is the name.
    return text.substr(0, std::min(text.find(' '), text.find(kBonusWord)));
}

}  // namespace

const SkillRow* Skills::rowDataOfName(std::string_view talName) {
    const auto& rows = GameTables::instance().skills.rows;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const SkillRow& r) { return r.name == talName; });
    return row != rows.end() ? &*row : nullptr;
}

std::string Skills::randomName() const {
    const auto& skills = GameTables::instance().skills.rows;
    // The reach counts table rows from the top. If the setting were 20, a level 50 hero would have
    // a reach of 10 and draw from the first rows.
    const float reach = static_cast<float>(heroRecord->level()) *
                        tunedReal("skills.draw_rows_per_100_levels") / 100.0f;
    const auto index = static_cast<std::int64_t>(rng_.range(0.0f, reach));
    // The clamp keeps a reach past the table's end on the last row, so such draws land there more
    // often.
    const auto last = static_cast<std::int64_t>(skills.size()) - 1;
    return skills[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))].name;
}

std::string Skills::addSkill(std::string_view talName) {
    const SkillRow* row = rowDataOfName(talName);
    if (row == nullptr) {
        return "null";
    }
    // A row with an attack bonus is labelled as attack; its defence bonus is shown only when the
    // attack bonus is zero.
    const bool attack = row->attackBonus != 0.0f;
    // Turns a share into a percent, so 0.25 reads as 25; the cast below drops any fraction.
    const float bonus = (attack ? row->attackBonus : row->defenceBonus) * 100.0f;
    // A character counts as two columns, so a name of four asks for 20 - 8 = 12 blanks and the
    // bonuses line up.
    const std::string suffix =
        TextTools::space(kNameColumn - 2 * Regex::utf16Length(talName), " ") +
        gameText(attack ? "skills.attack_bonus" : "skills.defence_bonus",
                 {{"percent", std::to_string(static_cast<std::int32_t>(bonus))}});

    const std::vector<Object*> all = slots();
    for (Object* slot : all) {
        if (TextTools::get(labelValue(*slot), kLearnedName, 1) == talName) {
            return std::string(talName) + "\n" + gameText("skills.already_learned");
        }
    }
    // The fame needed grows with the skills shown: at 100 per skill and 50 for the first, three
    // learned skills ask for 350. Fame is compared here, not spent.
    if (heroRecord->fame() <
        tunedInt("skills.fame_per_skill") * shownCount() + tunedInt("skills.fame_for_first")) {
        return gameText("skills.short_of_fame");
    }
    return fillFreeSlot(std::string(talName) + suffix) ? std::string(talName) : "null";
}

std::int32_t Skills::skillStrength() const {
    float sum = 0.0f;
    for (Object* slot : slots()) {
        if (!slot->active()) {
            continue;
        }
        const std::string text = labelValue(*slot);
        if (const SkillRow* row = rowDataOfName(leadingName(text))) {
            // The bonus comes from the table row, not from the percent in the label, which is only
            // for reading.
            sum += row->bonus;
        }
    }
    // Bonuses add up before they multiply: 0.25 and 0.5 with weapon 60 and shield 40 give 75, cut
    // to a whole number.
    const float base = static_cast<float>(heroRecord->weapon() + heroRecord->shield());
    return static_cast<std::int32_t>(sum * base);
}
