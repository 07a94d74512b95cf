#include "events/TradeEvents.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/BoundedProduct.h"
#include "engine/base/Rng.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "hero/SaturatingSum.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"

namespace {

// Mounts take item positions 37 to 42; partners the whole partner table, weakest first.
constexpr std::int32_t kFirstMount = 37;
constexpr std::int32_t kLastMount = 42;
constexpr std::int32_t kLastPartner = 19;

// A draw from `from` that reaches `perLevel` positions further per 100 hero levels. Past
// level 100 it would run off the end of its range; the strongest row is the limit.
std::size_t drawPosition(Rng& rng, std::int32_t level, float from, float perLevel,
                         std::int32_t last) {
    const float reach = from + static_cast<float>(level) * perLevel / 100.0f;
    return static_cast<std::size_t>(
        std::min(static_cast<std::int32_t>(rng.range(from, reach)), last));
}

}  // namespace

void TradeEvents::eventBuyHorse() {
    control_.fillPrices(
        0, 0, 0, boundedProduct(control_.record().year(), tunedInt("events.offer_money_per_year")));
}

void TradeEvents::eventNewHorse() {
    HeroRecord& hero = control_.record();
    const ItemRow& mount =
        GameTables::instance()
            .items.rows[drawPosition(control_.rng(), hero.level(), kFirstMount,
                                     tunedReal("events.mount_rows_per_100_levels"), kLastMount)];
    control_.replaceText("{坐骑}", mount.name);
    if (mount.value > hero.mountStrength()) {
        hero.setHorseName(mount.name);
    } else {
        control_.setStoryText(control_.storyText() + "\n" + gameText("events.mount_not_better"));
    }
}

void TradeEvents::eventNewPartner() {
    HeroRecord& hero = control_.record();
    const PartnerRow& partner = GameTables::instance().partners.rows[drawPosition(
        control_.rng(), hero.level(), 0.0f, tunedReal("events.partner_rows_per_100_levels"),
        kLastPartner)];
    if (partner.strength > hero.partnerStrength()) {
        hero.setPartnerName(partner.name);
    }
    control_.replaceText("{得到新同伴}", partner.name);
}

void TradeEvents::eventNewFish() {
    Rng& rng = control_.rng();
    if (!(rng.value() > tunedReal("events.fishing_fails_below"))) {
        control_.setStoryText(control_.data()->alternativeText);
        return;
    }
    HeroRecord& hero = control_.record();
    // Between the least and the most times a year's catch: past 32 bits it stops at the edge.
    const float drawn =
        rng.range(tunedReal("events.fishing_least_catches"),
                  tunedReal("events.fishing_most_catches")) *
        static_cast<float>(boundedProduct(hero.year(), tunedInt("events.fishing_catch_per_year")));
    constexpr float kPastInt32 = 2147483648.0f;
    const auto gain = drawn < kPastInt32 ? static_cast<std::int32_t>(drawn)
                                         : std::numeric_limits<std::int32_t>::max();
    hero.setMoney(saturatingSum(hero.money(), gain));
    control_.replaceText("{获得金钱}", std::to_string(gain));
}

void TradeEvents::eventNewSkill() {
    if (control_.rng().value() > tunedReal("events.skill_success_share")) {
        control_.setStoryText(control_.data()->alternativeText);
    }
}
