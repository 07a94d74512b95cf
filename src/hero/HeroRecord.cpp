#include "hero/HeroRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Label.h"
#include "hero/AwakeningBoost.h"
#include "hero/SaturatingSum.h"
#include "hero/TextTools.h"
#include "save/StoreKeys.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr std::string_view kFirstNumber = "\\d+";
constexpr std::string_view kNeedExp = "(\\d+)\\）";
constexpr std::string_view kLastNumber = "\\d+$";
constexpr std::string_view kSlotName = "\\>(.*)\\<";
// Read back from the date label, whose shape the game screen gives it.
constexpr std::string_view kYear = "(\\d+)年";
constexpr std::string_view kMonth = "(\\d+)月";
constexpr std::string_view kDay = "(\\d+)日";
// The experience still needed is the first number from here on; the level ends before.
constexpr int kNeedExpStart = 9;
// The equipped name is the first Chinese run after a caption of up to three units.
constexpr int kSlotNameStart = 3;
constexpr std::int32_t kLastYear = std::numeric_limits<std::int32_t>::max();
// The level label reads the level before position 9, after a two-character caption:
// seven digits at most.
constexpr std::int32_t kTopLevel = 9'999'999;
// What an empty slot's name is stored as: saves hold it, so it stays these bytes.
constexpr std::string_view kNone = "无";
// Mounts occupy these positions of the item table.
constexpr std::size_t kFirstMount = 37;
constexpr std::size_t kLastMount = 42;

// Compares names exactly and returns the first match, so of two rows with one name the later is
// not found. The pointer leads into the table; null means no such item.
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

HeroRecord::HeroRecord(Store& store, const StatusLabels& status, const EquipmentLabels& equipment)
    : store_(store), status_(status), equipment_(equipment) {}

double HeroRecord::secondsPerEnergy() {
    return tunedReal("hero.seconds_per_energy");
}

void HeroRecord::start() {
    loadAll();
}

void HeroRecord::update() {
    NetworkClock* clock = NetworkClock::current();
    // With no clock yet there is nothing to listen to: look again next frame.
    if (clock == nullptr) {
        return;
    }
    wakeOn(clock->timeChanged);
    if (clock->ready()) {
        regenerateEnergy(*clock);
    }
    sleep();
}

void HeroRecord::regenerateEnergy(const NetworkClock& clock) {
    const DateTime now = clock.time;
    // An unreadable mark would read as "now" in every frame, and energy would never come
    // back: it is replaced once, as a missing one is.
    // Read once: a readable mark is the one every clock change finds.
    std::optional<DateTime> stored = NetworkClock::readTime(kEnergyClockKey);
    if (!stored) {
        if (NetworkClock::holdsUnreadableTime(kEnergyClockKey)) {
            Log::write("HeroRecord: " + std::string(kEnergyClockKey) +
                       " is not a readable time; energy counts from now");
            NetworkClock::saveTime(kEnergyClockKey, now);
        } else if (!store_.hasKey(kEnergyClockKey)) {
            NetworkClock::saveTime(kEnergyClockKey, now);
        }
        stored = NetworkClock::getTime(kEnergyClockKey);
    }
    const DateTime mark = *stored;
    // The clock came back from running ahead: energy counts from now, and what the jump
    // granted stays granted, once.
    if (clock.isAhead(mark)) {
        NetworkClock::saveTime(kEnergyClockKey, now);
        return;
    }
    const double elapsed = (now - mark).totalSeconds();
    const double perPoint = secondsPerEnergy();
    if (elapsed <= perPoint) {
        return;
    }
    const double n = elapsed / perPoint;
    // Rounded to whole ticks, so the mark lands exactly on the clock and not a tick short.
    const auto advance = std::llround(n * perPoint * TimeSpan::kTicksPerSecond);
    NetworkClock::saveTime(kEnergyClockKey, mark + TimeSpan(advance));
    // Points past the cap are lost anyway; the bound keeps a far jump of the clock in range.
    const double granted = std::min(std::trunc(n), static_cast<double>(energyCap()));
    setEnergy(saturatingSum(energy(), static_cast<std::int64_t>(granted)));
}

void HeroRecord::loadAll() {
    // Values from the save are brought into range here: a hand-edited or damaged save
    // must not show a day of -5 or start a level-up that never ends. What the save
    // already holds is no reward: the setters stay silent while loading.
    loading_ = true;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    const auto read = [this](std::string_view key, std::int32_t fallback, std::int32_t low,
                             std::int32_t high) {
        return StoredRange::read(store_, key, fallback, low, high);
    };
    setEnergy(read(storekeys::kEnergy, 100, 0, energyCap()));
    setDiamonds(read(storekeys::kDiamonds, 0, 0, kMost));
    setLevel(read(storekeys::kLevel, 1, 1, kTopLevel));
    setNeedEXP(read(storekeys::kExperienceNeeded, 10, 0, maxEXP()));
    setWeaponName(store_.getString(storekeys::kWeaponName, kNone));
    setShieldName(store_.getString(storekeys::kArmourName, kNone));
    setPartnerName(store_.getString(storekeys::kPartnerName, kNone));
    setHorseName(store_.getString(storekeys::kMountName, kNone));
    setCommonMaterials(read(storekeys::kCommonMaterials, 0, 0, kMost));
    setRareMaterials(read(storekeys::kRareMaterials, 0, 0, kMost));
    setMoney(read(storekeys::kMoney, 0, 0, kMost));
    setFame(read(storekeys::kFame, 5, 0, kMost));
    setYear(read(storekeys::kYear, 1, 1, kLastYear));
    setMonth(read(storekeys::kMonth, 1, 1, tunedInt("hero.months_per_year")));
    setDay(read(storekeys::kDay, 1, 1, tunedInt("hero.days_per_month")));
    loading_ = false;
}

// The setters call this before they write, while the label still holds the old value. Spending or
// setting the same amount stays silent.
void HeroRecord::soundIfGained(std::int32_t before, std::int32_t after) const {
    if (!loading_ && after > before) {
        ScreenRegistry::playSound("reward");
    }
}

std::int32_t HeroRecord::firstNumber(const Label& label) const {
    return readInt(label, kFirstNumber, 0);
}

void HeroRecord::setFirstNumber(Label& label, std::int32_t value, std::string_view key) {
    write(label, kFirstNumber, 0, value);
    store_.setInt(key, value);
}

std::int32_t HeroRecord::energyCap() const {
    if (energyBoost_ == nullptr) {
        return tunedInt("hero.energy_cap");
    }
    const float boost = energyBoost_->effect() * static_cast<float>(energyBoost_->level());
    return tunedInt("hero.energy_cap") + static_cast<std::int32_t>(std::trunc(boost));
}

std::int32_t HeroRecord::energy() const {
    return firstNumber(status_.energy);
}

void HeroRecord::setEnergy(std::int32_t value) {
    const std::int32_t cap = energyCap();
    value = std::clamp(value, 0, cap);
    status_.energy.setText(
        gameText("hero.energy", {{"value", std::to_string(value)}, {"cap", std::to_string(cap)}}));
    keep(status_.energy, kFirstNumber, 0, value);
    store_.setInt(storekeys::kEnergy, value);
}

std::int32_t HeroRecord::diamonds() const {
    return firstNumber(status_.diamonds);
}
void HeroRecord::setDiamonds(std::int32_t value) {
    soundIfGained(diamonds(), value);
    setFirstNumber(status_.diamonds, std::max(value, 0), storekeys::kDiamonds);
}

std::int32_t HeroRecord::level() const {
    return firstNumber(status_.level);
}

void HeroRecord::setLevel(std::int32_t value) {
    value = std::clamp(value, 1, kTopLevel);
    write(status_.level, kFirstNumber, 0, value);
    setLifeLimit(10 * value);
    setLife(10 * value);
    store_.setInt(storekeys::kLevel, value);
    // Players expect the attack and defence they see to follow the level at once.
    refreshAttackAndDefence();
}

std::int32_t HeroRecord::needEXP() const {
    return readInt(status_.level, kNeedExp, 1);
}

void HeroRecord::setNeedEXP(std::int32_t value) {
    value = std::max(value, 0);
    write(status_.level, kFirstNumber, kNeedExpStart, value);
    store_.setInt(storekeys::kExperienceNeeded, value);
    if (needEXP() <= 0) {
        if (!loading_) {
            ScreenRegistry::playSound("levelup");
        }
        setLevel(level() + 1);
        setNeedEXP(maxEXP());
    }
}

std::int32_t HeroRecord::maxEXPOf(std::int32_t level) {
    // Grows by a tenth per level, cut to a whole number: 10 at level 1, and 1.1 * 1.1 * 10 = 12.1,
    // so 12, at level 3.
    const float need = std::trunc(std::pow(1.1f, static_cast<float>(level - 1)) * 10.0f);
    // From level 203 on the requirement passes 2^31; converted as it stands it would come
    // out as 0 and level the hero up again without end.
    constexpr float kPastInt32 = 2147483648.0f;
    // Written as a negated comparison so that an infinite result of pow, or one that is not a
    // number, also ends here instead of in the conversion.
    if (!(need < kPastInt32)) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(need);
}

std::int32_t HeroRecord::maxEXP() const {
    return maxEXPOf(level());
}

std::int32_t HeroRecord::life() const {
    return firstNumber(status_.life);
}
void HeroRecord::setLife(std::int32_t value) {
    write(status_.life, kFirstNumber, 0, value);
}
void HeroRecord::setLifeLimit(std::int32_t value) {
    write(status_.life, kLastNumber, 0, value);
}

std::int32_t HeroRecord::commonMaterials() const {
    return firstNumber(status_.commonMaterials);
}
void HeroRecord::setCommonMaterials(std::int32_t value) {
    soundIfGained(commonMaterials(), value);
    setFirstNumber(status_.commonMaterials, std::max(value, 0), storekeys::kCommonMaterials);
}

std::int32_t HeroRecord::rareMaterials() const {
    return firstNumber(status_.rareMaterials);
}
void HeroRecord::setRareMaterials(std::int32_t value) {
    soundIfGained(rareMaterials(), value);
    setFirstNumber(status_.rareMaterials, std::max(value, 0), storekeys::kRareMaterials);
}

std::int32_t HeroRecord::money() const {
    return firstNumber(status_.money);
}
void HeroRecord::setMoney(std::int32_t value) {
    soundIfGained(money(), value);
    setFirstNumber(status_.money, std::max(value, 0), storekeys::kMoney);
}

std::int32_t HeroRecord::fame() const {
    return firstNumber(status_.fame);
}
void HeroRecord::setFame(std::int32_t value) {
    soundIfGained(fame(), value);
    setFirstNumber(status_.fame, std::max(value, 0), storekeys::kFame);
}

std::int32_t HeroRecord::year() const {
    return readInt(status_.gametime, kYear, 1);
}
void HeroRecord::setYear(std::int32_t value) {
    setFirstNumber(status_.gametime, std::max(value, 1), storekeys::kYear);
}

// The calendar stops at the last year a 32-bit number holds instead of wrapping.
std::int32_t HeroRecord::nextYear() const {
    return year() < kLastYear ? year() + 1 : kLastYear;
}

std::int32_t HeroRecord::month() const {
    return readInt(status_.gametime, kMonth, 1);
}
// Past the last month the year turns; below the first there is nothing to go back to.
void HeroRecord::setMonth(std::int32_t value) {
    if (value > tunedInt("hero.months_per_year")) {
        setYear(nextYear());
        value = 1;
    }
    value = std::max(value, 1);
    writeBefore(status_.gametime, "月", value);
    store_.setInt(storekeys::kMonth, value);
}

std::int32_t HeroRecord::day() const {
    return readInt(status_.gametime, kDay, 1);
}
void HeroRecord::setDay(std::int32_t value) {
    if (value > tunedInt("hero.days_per_month")) {
        setMonth(month() + 1);
        value = 1;
    }
    value = std::max(value, 1);
    writeBefore(status_.gametime, "日", value);
    store_.setInt(storekeys::kDay, value);
}

void HeroRecord::nextMonth() {
    setMonth(month() + 1);
    setDay(1);
    if (month() >= tunedInt("hero.months_per_year")) {
        setYear(nextYear());
        setMonth(1);
    }
}

// The mark goes with everything else; it is set again at once, as at a first start.
void HeroRecord::deleteAll() {
    store_.deleteAll();
    wake();
}

// A label's version is never the same for two texts of any label, so a kept read stays
// true even when the record is wired to another label.
std::string HeroRecord::slotName(const Label& label, SlotRead& last) {
    if (!last.read || last.version != label.version()) {
        last.name = read(label, kSlotName, 1);
        last.version = label.version();
        last.read = true;
    }
    return last.name;
}

std::string HeroRecord::weaponName() const {
    return slotName(equipment_.weapon, weaponRead_);
}
std::string HeroRecord::shieldName() const {
    return slotName(equipment_.shield, shieldRead_);
}
std::string HeroRecord::partnerName() const {
    return slotName(equipment_.partner, partnerRead_);
}
std::string HeroRecord::horseName() const {
    return slotName(equipment_.horse, horseRead_);
}

std::int32_t HeroRecord::weapon() const {
    const auto* row = itemNamed(weaponName());
    // The level counts even without a known weapon: an item worth 30 at level 4 gives 30 + 20 =
    // 50, an unknown name gives 20.
    return (row != nullptr ? row->value : 0) + 5 * level();
}

std::int32_t HeroRecord::shield() const {
    const auto* row = itemNamed(shieldName());
    // Defence gains 2 per level where attack gains 5: an item worth 30 at level 4 gives 38.
    return (row != nullptr ? row->value : 0) + 2 * level();
}

std::int32_t HeroRecord::partnerStrength() const {
    const auto* row = partnerNamed(partnerName());
    return row != nullptr ? row->strength : 0;
}

std::int32_t HeroRecord::mountStrength() const {
    const auto* row = itemNamed(horseName());
    return row != nullptr ? row->value : 0;
}

std::int32_t HeroRecord::itemValueByName(std::string_view key) {
    const auto* row = itemNamed(key);
    return row != nullptr ? row->value : 0;
}

void HeroRecord::setWeaponName(std::string_view value) {
    if (itemNamed(value) != nullptr) {
        writeText(equipment_.weapon, TextTools::kChineseRun, kSlotNameStart, value);
    }
    write(equipment_.weapon, kFirstNumber, 0, weapon());
    store_.setString(storekeys::kWeaponName, value);
}

void HeroRecord::setShieldName(std::string_view value) {
    if (itemNamed(value) != nullptr) {
        writeText(equipment_.shield, TextTools::kChineseRun, kSlotNameStart, value);
    }
    write(equipment_.shield, kFirstNumber, 0, shield());
    store_.setString(storekeys::kArmourName, value);
}

void HeroRecord::setPartnerName(std::string_view value) {
    if (partnerNamed(value) == nullptr) {
        return;
    }
    writeText(equipment_.partner, TextTools::kChineseRun, kSlotNameStart, value);
    store_.setString(storekeys::kPartnerName, value);
}

void HeroRecord::setHorseName(std::string_view value) {
    const auto& items = GameTables::instance().items.rows;
    for (std::size_t i = kFirstMount; i <= kLastMount && i < items.size(); ++i) {
        if (items[i].name == value) {
            writeText(equipment_.horse, TextTools::kChineseRun, kSlotNameStart, value);
            store_.setString(storekeys::kMountName, value);
            return;
        }
    }
}

void HeroRecord::refreshAttackAndDefence() {
    write(equipment_.weapon, kFirstNumber, 0, weapon());
    write(equipment_.shield, kFirstNumber, 0, shield());
}

// Stores one text per position, so loadObjects needs the list in the same order. An object without
// a label is stored as empty and will be hidden on loading.
void HeroRecord::saveObjects(Store& store, std::string_view key,
                             const std::vector<Object*>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Label* label = objects[i]->findComponent<Label>();
        store.setString(storekeys::slot(key, i), label != nullptr ? label->text() : "");
    }
}

void HeroRecord::loadObjects(const Store& store, std::string_view key,
                             const std::vector<Object*>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string text = store.getString(storekeys::slot(key, i), "");
        // Taken before the text is moved into the label, after which its content can no longer be
        // relied on.
        const bool filled = !text.empty();
        if (Label* label = objects[i]->findComponent<Label>()) {
            label->setText(std::move(text));
        }
        objects[i]->setActive(filled);
    }
}
