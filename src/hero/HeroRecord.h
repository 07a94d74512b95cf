#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "hero/LabelValue.h"
#include "save/StoreKeys.h"

class AwakeningBoost;
class Label;
class NetworkClock;
class Object;
class Store;

// The hero's record. Every attribute lives in the text of the label that shows it and is
// written through to the store by its setter; there is no other save.
class HeroRecord : public Component, public LabelValue {
public:
    // The status bar's values, each in the shape the record reads it back from.
    struct StatusLabels {
        Label& energy;
        Label& diamonds;
        Label& money;
        Label& fame;
        Label& commonMaterials;
        Label& rareMaterials;
        Label& level;
        Label& life;
        Label& gametime;
    };
    // The equipment line: each slot's name and its strength.
    struct EquipmentLabels {
        Label& weapon;
        Label& shield;
        Label& partner;
        Label& horse;
    };

    HeroRecord(Store& store, const StatusLabels& status, const EquipmentLabels& equipment);

    const StatusLabels& statusLabels() const { return status_; }
    const EquipmentLabels& equipmentLabels() const { return equipment_; }
    // The energy boost raises the cap; none, before the awakenings are built, leaves it.
    void linkEnergyBoost(const AwakeningBoost* boost) { energyBoost_ = boost; }

    // Opening tags only: the text after one needs its closing tag, and slotName relies on a "<"
    // following the name.
    static inline const std::string red_1 = "<color=#fac8cf>";
    static inline const std::string red_2 = "<color=#f98c9b>";
    static inline const std::string red_3 = "<color=#fa455e>";
    static inline const std::string blue_1 = "<color=#cacdfb>";
    static inline const std::string blue_2 = "<color=#8089f6>";
    static inline const std::string blue_3 = "<color=#4551fa>";
    static inline const std::string green_1 = "<color=#cafbd1>";
    static inline const std::string green_2 = "<color=#84fa95>";
    static inline const std::string green_3 = "<color=#39f954>";
    static inline const std::string yellow_1 = "<color=#f9f5bc>";
    static inline const std::string yellow_2 = "<color=#f7f07d>";
    static inline const std::string yellow_3 = "<color=#f9ee39>";

    static constexpr std::string_view kEnergyClockKey = storekeys::kEnergyClock;
    // Energy comes back one point per this many seconds of network-clock time.
    static double secondsPerEnergy();

    std::int32_t energy() const;
    void setEnergy(std::int32_t value);
    // Worked out from the boost on each call, so it can change between two calls.
    std::int32_t energyCap() const;
    std::int32_t diamonds() const;
    void setDiamonds(std::int32_t value);
    std::int32_t level() const;
    void setLevel(std::int32_t value);
    std::int32_t needEXP() const;
    // Takes what is still missing, not what was gained; reaching 0 raises the level.
    void setNeedEXP(std::int32_t value);
    std::int32_t maxEXP() const;
    // Static, so the requirement of any level can be asked for without changing the hero.
    static std::int32_t maxEXPOf(std::int32_t level);
    std::int32_t life() const;
    void setLife(std::int32_t value);
    void setLifeLimit(std::int32_t value);
    std::int32_t commonMaterials() const;
    void setCommonMaterials(std::int32_t value);
    std::int32_t rareMaterials() const;
    void setRareMaterials(std::int32_t value);
    std::int32_t money() const;
    void setMoney(std::int32_t value);
    std::int32_t fame() const;
    void setFame(std::int32_t value);
    std::int32_t year() const;
    void setYear(std::int32_t value);
    std::int32_t month() const;
    void setMonth(std::int32_t value);
    std::int32_t day() const;
    void setDay(std::int32_t value);

    std::string weaponName() const;
    void setWeaponName(std::string_view value);
    std::string shieldName() const;
    void setShieldName(std::string_view value);
    std::string partnerName() const;
    void setPartnerName(std::string_view value);
    std::string horseName() const;
    void setHorseName(std::string_view value);
    // Attack as shown: the item's value plus the share of the level. shield() does the same for
    // defence.
    std::int32_t weapon() const;
    std::int32_t shield() const;
    std::int32_t partnerStrength() const;
    std::int32_t mountStrength() const;
    // The item's bare value without the level's share; 0 for an unknown name.
    static std::int32_t itemValueByName(std::string_view key);

    void nextMonth();
    void deleteAll();

    static void saveObjects(Store& store, std::string_view key,
                            const std::vector<Object*>& objects);
    // Objects whose stored text is empty are deactivated, the others activated.
    static void loadObjects(const Store& store, std::string_view key,
                            const std::vector<Object*>& objects);

    // Loads every attribute from the store into its label, in the record's order.
    void loadAll();

    // Hands out the store for writing even from a const record. A value written there directly
    // does not reach the labels.
    Store& store() const { return store_; }

protected:
    void start() override;
    // Energy regeneration: one point per full 180 s of network-clock time since the mark.
    // Only the clock's new time can bring one, so the record sleeps until the clock moves.
    void update() override;

private:
    std::int32_t firstNumber(const Label& label) const;
    void setFirstNumber(Label& label, std::int32_t value, std::string_view key);
    void regenerateEnergy(const NetworkClock& clock);
    // A slot's name as its label's text has it, read once a text: fights ask for the
    // strength of what the hero holds several times each.
    struct SlotRead {
        bool read = false;
        std::uint64_t version = 0;
        std::string name;
    };
    static std::string slotName(const Label& label, SlotRead& last);
    void refreshAttackAndDefence();
    std::int32_t nextYear() const;
    // Gains of money, fame, diamonds or materials sound "reward".
    void soundIfGained(std::int32_t before, std::int32_t after) const;

    Store& store_;
    StatusLabels status_;
    EquipmentLabels equipment_;
    const AwakeningBoost* energyBoost_ = nullptr;
    bool loading_ = false;
    mutable SlotRead weaponRead_;
    mutable SlotRead shieldRead_;
    mutable SlotRead partnerRead_;
    mutable SlotRead horseRead_;
};
