/*
 * Keeps the player's record in the text of the on-screen labels: getters parse numbers and names
 * out of that text, and setters rewrite it and, for the saved values, write the same value to the
 * store. start() fills the labels from the store through those setters, so the wording of the
 * labels is part of the data format. Some setters lead into others: experience reaching zero
 * raises the level, which resets life and refreshes attack and defence, and a day past the month's
 * end turns the month and possibly the year. update() gives energy back as network time passes.
 */
#include "state/UISeter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Store.h"
#include "platform/StoredRange.h"
#include "save/StoreKeys.h"
#include "state/AwakeningBoost.h"
#include "state/SaturatingSum.h"
#include "state/YP.h"
#include "tables/GameTables.h"
#include "time/NetWorkTime.h"
#include "ui/UIContainer.h"

UISeter* UISeter::instanse = nullptr;

namespace {

constexpr std::string_view kFirstNumber = "\\d+";
// Ties the number to the full-width bracket after it, so the level earlier in the same label is
// not taken for it.
constexpr std::string_view kNeedExp = "(\\d+)\\）";
constexpr std::string_view kLastNumber = "\\d+$";
constexpr std::string_view kSlotName = "\\>(.*)\\<";
// The experience still needed is the first number from here on; the level ends before.
constexpr int kNeedExpStart = 9;
// The equipped name is the first Chinese run after a caption of up to three units.
constexpr int kSlotNameStart = 3;
constexpr std::int32_t kBaseEnergyCap = 100;
constexpr std::int32_t kDaysPerMonth = 38;
constexpr std::int32_t kMonthsPerYear = 5;
constexpr std::int32_t kLastYear = std::numeric_limits<std::int32_t>::max();
// The level label reads the level before position 9, after a two-character caption:
// seven digits at most.
constexpr std::int32_t kTopLevel = 9'999'999;
constexpr std::string_view kNone = "无";
// Mounts occupy these positions of the item table.
constexpr std::size_t kFirstMount = 37;
// Inclusive: the loop over mounts runs up to and including this position.
constexpr std::size_t kLastMount = 42;

// The first row with the name wins. The pointer leads into the installed table, so it is for
// immediate use, and null means no such item.
const ItemRow* itemNamed(std::string_view name) {
    for (const auto& row : GameTables::instance().items.rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

const PartnerRow* partnerNamed(std::string_view name) {
    for (const auto& row : GameTables::instance().partners.rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

UISeter::UISeter(Store& store) : store_(store) {}

UISeter::~UISeter() {
    if (instanse == this) {
        instanse = nullptr;
    }
}

void UISeter::start() {
    // Loading comes first, so code that reaches the record through the shared pointer finds the
    // saved values in it.
    loadAll();
    instanse = this;
}

void UISeter::update() {
    const NetWorkTime* clock = NetWorkTime::current();
    if (clock == nullptr || !clock->isinited()) {
        return;
    }
    const DateTime now = clock->time;
    // An unreadable mark would read as "now" in every frame, and energy would never come
    // back: it is replaced once, as a missing one is.
    if (NetWorkTime::holdsUnreadableTime(PREGAMETTIME)) {
        Log::write("UISeter: " + std::string(PREGAMETTIME) +
                   " is not a readable time; energy counts from now");
        NetWorkTime::saveTime(PREGAMETTIME, now);
    } else if (!store_.hasKey(PREGAMETTIME)) {
        NetWorkTime::saveTime(PREGAMETTIME, now);
    }
    const DateTime mark = NetWorkTime::getTime(PREGAMETTIME);
    // The clock came back from running ahead: energy counts from now, and what the jump
    // granted stays granted, once.
    if (clock->isAhead(mark)) {
        NetWorkTime::saveTime(PREGAMETTIME, now);
        return;
    }
    const double elapsed = (now - mark).totalSeconds();
    // Exactly one interval is not enough yet; the first point comes once the elapsed time exceeds
    // it.
    if (elapsed <= kSecondsPerEnergy) {
        return;
    }
    // The fraction stays in n: the mark moves by the whole elapsed time while only whole points
    // are granted. With n = 2.7 the player gets two points and the remaining 0.7 is not carried
    // over.
    const double n = elapsed / kSecondsPerEnergy;
    // Rounded to whole ticks, so the mark lands exactly on the clock and not a tick short.
    const auto advance = std::llround(n * kSecondsPerEnergy * TimeSpan::kTicksPerSecond);
    NetWorkTime::saveTime(PREGAMETTIME, mark + TimeSpan(advance));
    // Points past the cap are lost anyway; the bound keeps a far jump of the clock in range.
    const double granted = std::min(std::trunc(n), static_cast<double>(energyCap()));
    setPlaytimes(saturatingSum(playtimes(), static_cast<std::int64_t>(granted)));
}

void UISeter::loadAll() {
    // Values from the save are brought into range here: a hand-edited or damaged save
    // must not show a day of -5 or start a level-up that never ends. What the save
    // already holds is no reward: the setters stay silent while loading.
    loading_ = true;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    const auto read = [this](std::string_view key, std::int32_t fallback, std::int32_t low,
                             std::int32_t high) {
        return StoredRange::read(store_, key, fallback, low, high);
    };
    setPlaytimes(read(storekeys::kEnergy, 100, 0, energyCap()));
    setDiamonds(read(storekeys::kDiamonds, 0, 0, kMost));
    // The level has to be on its label before the experience and the equipment are loaded, since
    // maxEXP(), weapon() and shield() all read it from there.
    setLevel(read(storekeys::kLevel, 1, 1, kTopLevel));
    // The fallback of 10 is what level 1 requires. A stored 0 raises the level right here, without
    // the sound.
    setNeedEXP(read(storekeys::kExperienceNeeded, 10, 0, maxEXP()));
    setWeaponName(store_.getString(storekeys::kWeaponName, kNone));
    setShieldName(store_.getString(storekeys::kArmourName, kNone));
    setParternName(store_.getString(storekeys::kPartnerName, kNone));
    setHorseName(store_.getString(storekeys::kMountName, kNone));
    setNormalAssets(read(storekeys::kCommonMaterials, 0, 0, kMost));
    setNiceAssets(read(storekeys::kRareMaterials, 0, 0, kMost));
    setMoney(read(storekeys::kMoney, 0, 0, kMost));
    setPower(read(storekeys::kFame, 5, 0, kMost));
    setYear(read(storekeys::kYear, 1, 1, kLastYear));
    // The upper bounds here and for the day keep the setters from treating a bad saved value as a
    // rollover, which would push the year or month forward on loading.
    setMonth(read(storekeys::kMonth, 1, 1, kMonthsPerYear));
    setDay(read(storekeys::kDay, 1, 1, kDaysPerMonth));
    loading_ = false;
}

// Callers pass the old value before they change the label, because the label is the only place it
// is read from. Equal or lower values make no sound.
void UISeter::soundIfGained(std::int32_t before, std::int32_t after) const {
    if (!loading_ && after > before) {
        UIContainer::playSound("reward");
    }
}

std::int32_t UISeter::firstNumber(const Label* label) const {
    assert(label != nullptr && "wire the record's labels before it starts");
    return _get3(label->text(), kFirstNumber, 0);
}

// Replaces just the first run of digits, so the caption and whatever follows the number survive.
// The value must be the first number in the label, and the caller brings it into range.
void UISeter::setFirstNumber(Label* label, std::int32_t value, std::string_view key) {
    assert(label != nullptr && "wire the record's labels before it starts");
    _set(*label, kFirstNumber, 0, value);
    store_.setInt(key, value);
}

std::int32_t UISeter::energyCap() const {
    if (wakeUpManage == nullptr) {
        return kBaseEnergyCap;
    }
    // The product is cut toward zero before it is added: an effect of 2.5 at level 3 gives 7.5, so
    // the cap becomes 107.
    const float boost = wakeUpManage->effect() * static_cast<float>(wakeUpManage->level());
    return kBaseEnergyCap + static_cast<std::int32_t>(std::trunc(boost));
}

std::int32_t UISeter::playtimes() const {
    return firstNumber(playtimes_txt);
}

// Writes the whole label anew instead of one number, because the cap may have changed too. The
// current value stands before the slash, where playtimes() finds it as the first number.
void UISeter::setPlaytimes(std::int32_t value) {
    const std::int32_t cap = energyCap();
    value = std::clamp(value, 0, cap);
    playtimes_txt->setText("精力" + std::to_string(value) + "/" + std::to_string(cap));
    store_.setInt(storekeys::kEnergy, value);
}

std::int32_t UISeter::diamonds() const {
    return firstNumber(diamonds_txt);
}
void UISeter::setDiamonds(std::int32_t value) {
    soundIfGained(diamonds(), value);
    setFirstNumber(diamonds_txt, std::max(value, 0), storekeys::kDiamonds);
}

std::int32_t UISeter::level() const {
    return firstNumber(level_txt);
}

void UISeter::setLevel(std::int32_t value) {
    value = std::clamp(value, 1, kTopLevel);
    _set(*level_txt, kFirstNumber, 0, value);
    // A new level also refills life: level 7 gives 70 of 70. The limit is found as the digits that
    // end the label, the current life as its first number.
    setLifeLimit(10 * value);
    setLife(10 * value);
    store_.setInt(storekeys::kLevel, value);
    // Players expect the attack and defence they see to follow the level at once.
    refreshAttackAndDefence();
}

std::int32_t UISeter::needEXP() const {
    return _get3(level_txt->text(), kNeedExp, 1);
}

// Takes what is still needed, not what was gained: callers pass a smaller number as the hero earns
// experience, and zero or less means a new level.
void UISeter::setNeedEXP(std::int32_t value) {
    value = std::max(value, 0);
    _set(*level_txt, kFirstNumber, kNeedExpStart, value);
    store_.setInt(storekeys::kExperienceNeeded, value);
    if (needEXP() <= 0) {
        if (!loading_) {
            UIContainer::playSound("levelup");
        }
        setLevel(level() + 1);
        // The level must go up first, since maxEXP() reads it. Experience beyond the need is
        // dropped, so one call raises the level by one at most; the new requirement is at least
        // 10, so the nested call ends there.
        setNeedEXP(maxEXP());
    }
}

// The need starts at 10 and grows by a tenth per level, with the fraction cut off: level 3 gives
// 1.1 * 1.1 * 10 = 12.1, hence 12.
std::int32_t UISeter::maxEXPOf(std::int32_t level) {
    const float need = std::trunc(std::pow(1.1f, static_cast<float>(level - 1)) * 10.0f);
    // From level 203 on the requirement passes 2^31; converted as it stands it would come
    // out as 0 and level the hero up again without end.
    constexpr float kPastInt32 = 2147483648.0f;
    // Written as a negated comparison so that infinity, which pow reaches at very high levels, and
    // NaN both end up at the maximum instead of in the conversion.
    if (!(need < kPastInt32)) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(need);
}

std::int32_t UISeter::maxEXP() const {
    return maxEXPOf(level());
}

std::int32_t UISeter::life() const {
    return firstNumber(life_txt);
}
void UISeter::setLife(std::int32_t value) {
    _set(*life_txt, kFirstNumber, 0, value);
}
void UISeter::setLifeLimit(std::int32_t value) {
    _set(*life_txt, kLastNumber, 0, value);
}

std::int32_t UISeter::normalAssets() const {
    return firstNumber(normalAssets_txt);
}
void UISeter::setNormalAssets(std::int32_t value) {
    soundIfGained(normalAssets(), value);
    setFirstNumber(normalAssets_txt, std::max(value, 0), storekeys::kCommonMaterials);
}

std::int32_t UISeter::niceAssets() const {
    return firstNumber(niceAssets_txt);
}
void UISeter::setNiceAssets(std::int32_t value) {
    soundIfGained(niceAssets(), value);
    setFirstNumber(niceAssets_txt, std::max(value, 0), storekeys::kRareMaterials);
}

std::int32_t UISeter::money() const {
    return firstNumber(money_txt);
}
void UISeter::setMoney(std::int32_t value) {
    soundIfGained(money(), value);
    setFirstNumber(money_txt, std::max(value, 0), storekeys::kMoney);
}

std::int32_t UISeter::power() const {
    return firstNumber(power_txt);
}
void UISeter::setPower(std::int32_t value) {
    soundIfGained(power(), value);
    setFirstNumber(power_txt, std::max(value, 0), storekeys::kFame);
}

std::int32_t UISeter::year() const {
    return _get3(gametime_txt->text(), "(\\d+)年", 1);
}
void UISeter::setYear(std::int32_t value) {
    // Relies on the year being the first number in the date label.
    setFirstNumber(gametime_txt, std::max(value, 1), storekeys::kYear);
}

// The calendar stops at the last year a 32-bit number holds instead of wrapping.
std::int32_t UISeter::nextYear() const {
    return year() < kLastYear ? year() + 1 : kLastYear;
}

std::int32_t UISeter::month() const {
    return _get3(gametime_txt->text(), "(\\d+)月", 1);
}
// Past the last month the year turns; below the first there is nothing to go back to.
void UISeter::setMonth(std::int32_t value) {
    // However large the excess, the year moves by one and the month restarts at 1: month 6 in year
    // 3 becomes month 1 of year 4.
    if (value > kMonthsPerYear) {
        setYear(nextYear());
        value = 1;
    }
    value = std::max(value, 1);
    // The pattern includes the unit, so it picks the month and not another number of the date. The
    // unit is replaced along with the digits and has to be written back.
    _setS(*gametime_txt, "(\\d+)月", 0, std::to_string(value) + "月");
    store_.setInt(storekeys::kMonth, value);
}

std::int32_t UISeter::day() const {
    return _get3(gametime_txt->text(), "(\\d+)日", 1);
}
void UISeter::setDay(std::int32_t value) {
    // Day 39 becomes day 1 of the next month, and in month 5 setMonth() turns the year as well.
    // Days beyond that are not carried over.
    if (value > kDaysPerMonth) {
        setMonth(month() + 1);
        value = 1;
    }
    value = std::max(value, 1);
    _setS(*gametime_txt, "(\\d+)日", 0, std::to_string(value) + "日");
    store_.setInt(storekeys::kDay, value);
}

void UISeter::nextmonth() {
    setMonth(month() + 1);
    setDay(1);
    if (month() >= kMonthsPerYear) {
        setYear(nextYear());
        setMonth(1);
    }
}

void UISeter::DeleteAll() {
    // Empties the store only. The labels keep their values, and a later setter call writes its
    // value back.
    store_.deleteAll();
}

std::string UISeter::slotName(const Label* label) {
    // The name is the text between the label's markup tags; group 1 leaves the angle brackets out.
    return _get(*label, kSlotName, 1);
}

std::string UISeter::weaponName() const {
    return slotName(weapon_txt);
}
std::string UISeter::shieldName() const {
    return slotName(shield_txt);
}
std::string UISeter::parternName() const {
    return slotName(partern_txt);
}
std::string UISeter::horseName() const {
    return slotName(horse_txt);
}

std::int32_t UISeter::weapon() const {
    const auto* row = itemNamed(weaponName());
    // A name without a row counts as 0, so the level part remains: an item worth 30 at level 4
    // gives 30 + 5 * 4 = 50.
    return (row != nullptr ? row->value : 0) + 5 * level();
}

std::int32_t UISeter::shield() const {
    const auto* row = itemNamed(shieldName());
    return (row != nullptr ? row->value : 0) + 2 * level();
}

std::int32_t UISeter::parternINT() const {
    const auto* row = partnerNamed(parternName());
    return row != nullptr ? row->strength : 0;
}

std::int32_t UISeter::horseINT() const {
    const auto* row = itemNamed(horseName());
    return row != nullptr ? row->value : 0;
}

std::int32_t UISeter::sheet3Valuebyname(std::string_view key) {
    const auto* row = itemNamed(key);
    return row != nullptr ? row->value : 0;
}

void UISeter::setWeaponName(std::string_view value) {
    if (itemNamed(value) != nullptr) {
        _setS(*weapon_txt, YP::reChina, kSlotNameStart, value);
    }
    // Has to follow the name change, because weapon() looks up the name the label shows at that
    // moment. The same order holds for the shield.
    _set(*weapon_txt, kFirstNumber, 0, weapon());
    store_.setString(storekeys::kWeaponName, value);
}

void UISeter::setShieldName(std::string_view value) {
    if (itemNamed(value) != nullptr) {
        _setS(*shield_txt, YP::reChina, kSlotNameStart, value);
    }
    _set(*shield_txt, kFirstNumber, 0, shield());
    store_.setString(storekeys::kArmourName, value);
}

void UISeter::setParternName(std::string_view value) {
    // A name the partner table does not hold changes neither the label nor the store.
    if (partnerNamed(value) == nullptr) {
        return;
    }
    _setS(*partern_txt, YP::reChina, kSlotNameStart, value);
    store_.setString(storekeys::kPartnerName, value);
}

void UISeter::setHorseName(std::string_view value) {
    const auto& items = GameTables::instance().items.rows;
    // Only the mount rows are searched, so the name of another item is ignored. The size check
    // covers a table that ends before the last mount position.
    for (std::size_t i = kFirstMount; i <= kLastMount && i < items.size(); ++i) {
        if (items[i].name == value) {
            _setS(*horse_txt, YP::reChina, kSlotNameStart, value);
            store_.setString(storekeys::kMountName, value);
            return;
        }
    }
}

void UISeter::refreshAttackAndDefence() {
    // Either label may be absent here. While loading, setLevel() gets here before the saved names
    // are in place; the name setters then work the numbers out again.
    if (weapon_txt != nullptr) {
        _set(*weapon_txt, kFirstNumber, 0, weapon());
    }
    if (shield_txt != nullptr) {
        _set(*shield_txt, kFirstNumber, 0, shield());
    }
}

void UISeter::saveDATA(Store& store, std::string_view key, const std::vector<Object*>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Label* label = objects[i]->findComponent<Label>();
        // The key comes from the position in the list, so loadDATA() needs the objects in the same
        // order. An object without a label is stored as an empty text.
        store.setString(storekeys::slot(key, i), label != nullptr ? label->text() : "");
    }
}

void UISeter::loadDATA(const Store& store, std::string_view key,
                       const std::vector<Object*>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string text = store.getString(storekeys::slot(key, i), "");
        // Noted before the text is moved away. An empty or absent entry hides the object, so one
        // saved without a label comes back inactive.
        const bool filled = !text.empty();
        if (Label* label = objects[i]->findComponent<Label>()) {
            label->setText(std::move(text));
        }
        objects[i]->setActive(filled);
    }
}
