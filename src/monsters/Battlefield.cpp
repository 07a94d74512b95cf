/*
 * Runs one fight at a time between a summoned great monster and an army whose troop counts are
 * kept as text in labels and copied to the store. callMonster or init puts a monster on the field
 * and startFight hands a FightTask to the task host, which then calls strike, payVictory,
 * showReward and clearAfterVictory in that order. Meanwhile update refreshes the costs, ends the
 * fight when its time is up and shows its state. No flag says that a fight is on: it follows from
 * the monster's name and its health bar. Blows use the number in the attack label, so a change to
 * the army has to be followed by setAttack(attackOfArmy()).
 */
#include "monsters/Battlefield.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "board/TownData.h"
#include "collections/Artifacts.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/clock/DateTime.h"
#include "engine/scene/Object.h"
#include "engine/scene/TimedTask.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/ProgressBar.h"
#include "hero/SaturatingSum.h"
#include "save/StoreKeys.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

namespace {

constexpr std::string_view kFirstNumber = "\\d+";
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 70, 70, 255};
// A tier holds at most this many: the armament's cost at ten materials a troop for each of
// three tiers stays inside 32 bits (3 x 50,000,000 x 10 = 1,500,000,000). A call brings at
// most the four towns' 44,000 people, so play never comes near it.
constexpr std::int32_t kMostTroops = 50'000'000;

// The materials for each troop of the tiers, without overflow whatever the counts.
std::int32_t armamentCost(std::initializer_list<std::int32_t> tiers) {
    // Adding and multiplying in 64 bits keeps the sum exact until the clamp. At ten materials a
    // troop, 5 farmers, 3 militia and 2 soldiers cost 10 x 10 = 100.
    std::int64_t troops = 0;
    for (const std::int32_t tier : tiers) {
        troops += tier;
    }
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(troops * tunedInt("battlefield.armament_per_troop"), 0,
                                 std::numeric_limits<std::int32_t>::max()));
}

float strikeSeconds() {
    return tunedReal("battlefield.strike_seconds");
}

// Gives a pointer into the shared table, or null when no row bears the name; init uses the null to
// detect a stored monster that the table does not have.
const GreatMonsterRow* greatMonsterNamed(std::string_view name) {
    for (const GreatMonsterRow& row : GameTables::instance().greatMonsters.rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// One fight: a blow every three seconds while the monster lives, then the rewards one
// second apart and the clearing of the field.
class FightTask : public TimedTask {
public:
    // The fight's number is fixed here, so the task can later tell its own fight from a newer one.
    // The first blow comes after one full strike interval, not at once.
    FightTask(Battlefield& field, std::uint64_t fight)
        : field_(field), fight_(fight), wait_(strikeSeconds()) {}

    bool advance(double dt) override {
        // Checked before the wait, so a lost or replaced fight ends its task without waiting for
        // the next blow. The reward phases skip the check: the monster is then at 0 health,
        // fightGoesOn would be false and the popups would never appear.
        if (phase_ == Phase::Striking && !field_.fightGoesOn(fight_)) {
            return false;
        }
        if (!wait_.advance(dt)) {
            return true;
        }
        switch (phase_) {
            case Phase::Striking:
                if (field_.strike()) {
                    // The whole prize is paid here; the later phases only tell of it. The
                    // artifact's name is kept because its popup comes two steps later.
                    artifact_ = field_.payVictory();
                    phase_ = Phase::Experience;
                    wait_.restart(1);
                } else {
                    wait_.restart(strikeSeconds());
                }
                return true;
            case Phase::Experience:
                field_.showReward(gameText(
                    "battlefield.experience_reward",
                    {{"experience", std::to_string(tunedInt("battlefield.victory_experience"))}}));
                // The word "null" stands for no artifact, so the last popup is skipped and the
                // field is cleared straight after the experience.
                if (artifact_ == "null") {
                    field_.clearAfterVictory(fight_);
                    return false;
                }
                phase_ = Phase::Artifact;
                wait_.restart(1);
                return true;
            case Phase::Artifact:
                field_.showReward(
                    gameText("battlefield.artifact_reward", {{"artifact", artifact_}}));
                field_.clearAfterVictory(fight_);
                return false;
        }
        return false;
    }
    double secondsUntilDue() const override { return wait_.remaining(); }

private:
    enum class Phase { Striking, Experience, Artifact };

    Battlefield& field_;
    std::uint64_t fight_;
    Wait wait_;
    Phase phase_ = Phase::Striking;
    // Empty until the monster is beaten, then the result of payVictory: a name to show or "null".
    std::string artifact_;
};

std::string countdownText(double seconds) {
    // Fractions are dropped and negative time counts as 0. The parts are not padded: 3725.9
    // seconds become "1:2:5".
    const auto whole = static_cast<std::int64_t>(std::max(seconds, 0.0));
    return std::to_string(whole / 3600) + ":" + std::to_string(whole / 60 % 60) + ":" +
           std::to_string(whole % 60);
}

}  // namespace

Battlefield::Battlefield(const Links& links, Pieces pieces)
    : store_(links.store),
      deviceClock_(links.deviceClock),
      rng_(links.rng),
      audio_(links.audio),
      record_(links.record),
      towns_(links.towns),
      artifacts_(links.artifacts),
      taskHost_(links.taskHost),
      pieces_(std::move(pieces)) {}

std::int32_t Battlefield::countOf(const Label& label) const {
    return LabelValue::readInt(label, kFirstNumber, 0);
}

// The labels hold digits only, so a negative count would read back as positive.
void Battlefield::setCount(Label& label, std::string_view key, std::int32_t value) {
    // Values with a key are troop counts, which are capped and stored. Costs and the attack come
    // without a key: they are shown but neither capped at kMostTroops nor stored, since they can
    // be worked out again from the troops.
    value = std::max(value, 0);
    if (!key.empty()) {
        value = std::min(value, kMostTroops);
    }
    LabelValue::write(label, kFirstNumber, 0, value);
    if (!key.empty()) {
        store_.setInt(key, value);
    }
}

// The getters of all six tiers read the number back from the label, so the label is the working
// copy and the store the one that outlives the session. Writing the label without the setter would
// leave the two apart.
std::int32_t Battlefield::farmer() const {
    return countOf(pieces_.army.farmerLabel);
}
void Battlefield::setFarmer(std::int32_t value) {
    setCount(pieces_.army.farmerLabel, kFarmerKey, value);
}
std::int32_t Battlefield::militia() const {
    return countOf(pieces_.army.militiaLabel);
}
void Battlefield::setMilitia(std::int32_t value) {
    setCount(pieces_.army.militiaLabel, kMilitiaKey, value);
}
std::int32_t Battlefield::soldier() const {
    return countOf(pieces_.army.soldierLabel);
}
void Battlefield::setSoldier(std::int32_t value) {
    setCount(pieces_.army.soldierLabel, kSoldierKey, value);
}
std::int32_t Battlefield::knight() const {
    return countOf(pieces_.army.knightLabel);
}
void Battlefield::setKnight(std::int32_t value) {
    setCount(pieces_.army.knightLabel, kKnightKey, value);
}
std::int32_t Battlefield::royalKnight() const {
    return countOf(pieces_.army.royalKnightLabel);
}
void Battlefield::setRoyalKnight(std::int32_t value) {
    setCount(pieces_.army.royalKnightLabel, kRoyalKnightKey, value);
}
std::int32_t Battlefield::warLeader() const {
    return countOf(pieces_.army.warLeaderLabel);
}
void Battlefield::setWarLeader(std::int32_t value) {
    setCount(pieces_.army.warLeaderLabel, kWarLeaderKey, value);
}

// Worked out from the present troops, not read from the label, so a payment does not depend on
// when the label was last refreshed. Troops without a partner are charged too.
std::int32_t Battlefield::normalUpgradeCost() const {
    return armamentCost({farmer(), militia(), soldier()});
}
void Battlefield::setNormalUpgradeCost(std::int32_t value) {
    setCount(pieces_.army.normalUpgradeLabel, "", value);
}
std::int32_t Battlefield::perfectUpgradeCost() const {
    return armamentCost({knight(), royalKnight()});
}
void Battlefield::setPerfectUpgradeCost(std::int32_t value) {
    setCount(pieces_.army.perfectUpgradeLabel, "", value);
}

std::int32_t Battlefield::supporters() const {
    return towns_.totalSupportPeople();
}
// Changes the text alone; the supporters themselves belong to the towns and are used up in
// callFarmers.
void Battlefield::setSupporters(std::int32_t value) {
    pieces_.army.supportPeopleLabel.setText(gameText(
        "battlefield.supporters",
        {{"supporters", std::to_string(value)}, {"people", std::to_string(towns_.totalPeople())}}));
}
std::int32_t Battlefield::callFarmersCost() const {
    return supporters() * tunedInt("battlefield.farmer_price");
}
void Battlefield::setCallFarmersCost(std::int32_t value) {
    setCount(pieces_.army.callFarmerLabel, "", value);
}

std::int32_t Battlefield::attackOfArmy() const {
    // Summed as doubles because six full tiers would reach about 8.1 billion, far beyond 32 bits,
    // and converting such a value unclamped is undefined. The fraction is dropped: one farmer and
    // one militia give 3.5, so the attack is 3.
    const double sum = farmer() * 1.0 + militia() * 2.5 + soldier() * 6.25 + knight() * 15.625 +
                       royalKnight() * 39.0625 + warLeader() * 97.65625;
    return static_cast<std::int32_t>(
        std::min(sum, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}
// This is the strength that strike uses. It is as fresh as the last setAttack, not recomputed from
// the troops.
std::int32_t Battlefield::attack() const {
    return countOf(pieces_.army.attackLabel);
}
void Battlefield::setAttack(std::int32_t value) {
    setCount(pieces_.army.attackLabel, "", value);
}

std::string Battlefield::monsterName() const {
    return pieces_.monster.monsterNameLabel.text();
}
// Keeps the name label, the stored name, the picture and the figure's visibility in step. An empty
// name means an empty field, which makes fighting() false.
void Battlefield::setMonsterName(std::string_view value) {
    pieces_.monster.monsterNameLabel.setText(std::string(value));
    store_.setString(kMonsterNameKey, value);
    // Each great monster has its own icon, named after it (assets/icons.txt).
    if (Image* picture = pieces_.monster.figure.getComponent<Image>(); picture != nullptr) {
        picture->setPicture(value.empty() ? "" : "monster/" + std::string(value));
    }
    pieces_.monster.figure.setActive(!value.empty());
}

DateTime Battlefield::startTime() const {
    // A missing or unreadable start reads as the present moment, so callers that must notice this,
    // such as checkTimeLimit, test the stored text themselves.
    return StoredTimestamp::read(store_.getString(kStartTimeKey), deviceClock_)
        .value_or(deviceClock_.now());
}
void Battlefield::setStartTime(const DateTime& value) {
    store_.setString(kStartTimeKey, StoredTimestamp::encode(value, deviceClock_));
}

bool Battlefield::fighting() const {
    // Both parts are needed: a beaten monster keeps its name while the rewards are shown, and a
    // cleared field may still have health left in the bar after a lost fight.
    return !monsterName().empty() && pieces_.monster.healthBar.current() > 0;
}

std::int32_t Battlefield::health() const {
    return pieces_.monster.healthBar.current();
}

void Battlefield::setHealth(std::int32_t value) {
    pieces_.monster.healthBar.setCurrent(value);
}

void Battlefield::start() {
    bind(pieces_.army.normalUpgradeButton, &Battlefield::upgradeNormally);
    bind(pieces_.army.perfectUpgradeButton, &Battlefield::upgradePerfectly);
    bind(pieces_.army.callFarmerButton, &Battlefield::callFarmers);
    bind(pieces_.army.helpButton, &Battlefield::toggleHelp);
    // init may already have loaded the army for a restored fight. Loading again does no harm,
    // because the setters store each count as they show it.
    loadArmy();
}

void Battlefield::bind(Button& button, void (Battlefield::*action)()) {
    button.onClick.add([this, action] {
        openedByItself_ = false;
        (this->*action)();
    });
}

void Battlefield::loadArmy() {
    const std::pair<void (Battlefield::*)(std::int32_t), std::string_view> tiers[] = {
        {&Battlefield::setFarmer, kFarmerKey},
        {&Battlefield::setMilitia, kMilitiaKey},
        {&Battlefield::setSoldier, kSoldierKey},
        {&Battlefield::setKnight, kKnightKey},
        {&Battlefield::setRoyalKnight, kRoyalKnightKey},
        {&Battlefield::setWarLeader, kWarLeaderKey}};
    // Stored counts are read within 0 to kMostTroops and go through the setters, which fill the
    // labels. The attack is not stored, so it has to be computed after the last tier is in place.
    for (const auto& [write, key] : tiers) {
        (this->*write)(StoredRange::read(store_, key, 0, 0, kMostTroops));
    }
    setAttack(attackOfArmy());
}

void Battlefield::update() {
    const std::int32_t people = supporters();
    setSupporters(people);
    setCallFarmersCost(people * tunedInt("battlefield.farmer_price"));
    setNormalUpgradeCost(normalUpgradeCost());
    setPerfectUpgradeCost(perfectUpgradeCost());
    // The time check comes before the display, so a fight lost in this frame is already shown as
    // lost in it.
    checkTimeLimit();
    showFightState();
}

void Battlefield::onEnable() {
    pieces_.helpPanel.setActive(false);
}

void Battlefield::onDisable() {
    // Once closed, the panel no longer counts as opened by itself, so a later opening by the
    // player does not pass keys on.
    openedByItself_ = false;
}

// The army's buttons only help a fight on the field: the next summon starts from an
// empty army.
void Battlefield::showFightState() {
    const bool underway = fighting();
    for (Button* button : {&pieces_.army.callFarmerButton, &pieces_.army.normalUpgradeButton,
                           &pieces_.army.perfectUpgradeButton}) {
        button->setInteractable(underway);
    }
    pieces_.monster.fightDetails.setActive(underway || lastOutcome_ == Outcome::Won);
    pieces_.monster.fightTimer.setActive(underway);
    pieces_.monster.fightStateLabel.object().setActive(!underway);
    // The line is hidden during a fight, so its text matters only afterwards. The outcome is not
    // stored, and after a restart an empty field reads as having had no fight.
    switch (lastOutcome_) {
        case Outcome::None:
            pieces_.monster.fightStateLabel.setText(gameText("battlefield.no_fight"));
            break;
        case Outcome::Won:
            pieces_.monster.fightStateLabel.setText(gameText("battlefield.fight_won"));
            break;
        case Outcome::Lost:
            pieces_.monster.fightStateLabel.setText(gameText("battlefield.fight_lost"));
            break;
    }
}

void Battlefield::checkTimeLimit() {
    const NetworkClock* clock = NetworkClock::current();
    // Without an answer from the network clock the time is not judged at all, so the device's
    // clock alone cannot end a fight.
    if (!fighting() || clock == nullptr || !clock->ready()) {
        return;
    }
    // A fight without a readable start would read as "now" in every frame and never end,
    // and with an empty army the field would stay taken for good: its ten minutes start
    // over once.
    if (!StoredTimestamp::read(store_.getString(kStartTimeKey, ""), deviceClock_)) {
        Log::write("Battlefield: " + std::string(kStartTimeKey) +
                   " is not a readable time; the fight's ten minutes start from now");
        setStartTime(clock->time);
    }
    // Summoned while the clock ran ahead: the fight gets its ten minutes from now, rather
    // than a countdown of years.
    if (clock->isAhead(startTime())) {
        setStartTime(clock->time);
    }
    // With a limit of 600 seconds and a start 590 seconds ago, 10 remain and the label shows
    // "0:0:10". At exactly 0 the fight is lost.
    const double remaining =
        tunedReal("battlefield.fight_seconds") - (clock->time - startTime()).totalSeconds();
    if (remaining <= 0) {
        loseFight();
    }
    pieces_.monster.timesLabel.setText(countdownText(remaining));
}

void Battlefield::loseFight() {
    // Fights are numbered from 1, so 0 matches no task and the running one stops at its next
    // advance.
    activeFight_ = 0;
    lastOutcome_ = Outcome::Lost;
    // Clearing the name makes fighting() false, which also keeps the time check from declaring the
    // same loss again in the next frame. The troops stay as they are until the next summon empties
    // them.
    setMonsterName("");
    store_.deleteKey(kStartTimeKey);
    // A popup on the closed panel would wait there until it is opened again.
    if (object().activeInHierarchy()) {
        popup(pieces_.tipPopup, gameText("battlefield.fight_failed"), pieces_.monster.popupPlace,
              tunedReal("battlefield.failure_seconds"));
    } else {
        FloatingMessages::showWarning(gameText("battlefield.fight_failed"));
    }
    audio_.play("refusal");
}

void Battlefield::callMonster(const GreatMonsterRow& value) {
    pieces_.monster.figure.setActive(true);
    monsterRow_ = value;
    lastOutcome_ = Outcome::None;
    // A new summon replaces any restored fight, so showFightAtStart must not act on the old one
    // any more.
    restoredFight_ = false;
    clearPopups();
    setMonsterName(monsterRow_.name);
    pieces_.monster.healthBar.setTotal(monsterRow_.health);
    pieces_.monster.healthBar.setCurrent(monsterRow_.health);
    object().setActive(true);
    const NetworkClock* clock = NetworkClock::current();
    setStartTime(clock != nullptr ? clock->time : DateTime::epoch1970());
    // The task waits a strike interval before its first blow, so the army is emptied below before
    // any blow falls. The zeros are stored as well, so a restart does not bring the former army
    // back.
    startFight();
    setFarmer(0);
    setMilitia(0);
    setSoldier(0);
    setKnight(0);
    setRoyalKnight(0);
    setWarLeader(0);
    setAttack(attackOfArmy());
}

void Battlefield::startFight() {
    // The number has to be set before the task is made, because callEvery copies activeFight_ into
    // it. A task of an earlier fight then finds a different number and ends itself.
    fightNumber_ += 1;
    activeFight_ = fightNumber_;
    taskHost_.startTask(callEvery());
}

std::unique_ptr<TimedTask> Battlefield::callEvery() {
    // The task refers back to this panel, so the panel has to outlive it.
    return std::make_unique<FightTask>(*this, activeFight_);
}

void Battlefield::init() {
    const std::string stored = store_.getString(kMonsterNameKey, "");
    const GreatMonsterRow* row = greatMonsterNamed(stored);
    // A name that the table does not know cannot be fought, so it is removed from the label and
    // the store. An empty name is the normal empty field and is not logged.
    if (!stored.empty() && row == nullptr) {
        Log::write("Battlefield: unknown great monster \"" + stored +
                   "\" on the field, field cleared");
        setMonsterName("");
    } else {
        setMonsterName(stored);
        if (row != nullptr) {
            monsterRow_ = *row;
        }
    }
    // Has to come before the calls to fighting() below, which read the bar.
    restoreHealth();
    // setMonsterName shows the figure for any name. If the game was closed after the victory but
    // before the clearing, the name is still stored with 0 health, and the figure has to be hidden
    // again.
    pieces_.monster.figure.setActive(fighting());
    restoredFight_ = fighting();
    if (fighting()) {
        // The fight strikes with the stored army even before the panel first starts.
        loadArmy();
        // The stored start time is left alone, so the time limit goes on counting from the
        // original summon.
        startFight();
    }
}

void Battlefield::showFightAtStart(bool playerBegan) {
    if (!restoredFight_) {
        return;
    }
    // Used up at the first call, so later calls do nothing.
    restoredFight_ = false;
    // An expired fight is lost here, which makes fighting() false below and keeps the panel
    // closed.
    checkTimeLimit();
    // Another panel already up (the death panel) keeps its place on top.
    const World* world = object().world();
    const bool panelOpen = world != nullptr && world->topModal() != nullptr;
    if (fighting() && !playerBegan && !panelOpen) {
        object().setActive(true);
        openedByItself_ = true;
    }
}

void Battlefield::handleKey(Key key) {
    if (!openedByItself_) {
        return;
    }
    // Closed before the key is sent again, so that this panel is no longer in the way when the key
    // is handed out.
    object().setActive(false);
    if (World* world = object().world()) {
        world->dispatchInput({InputEvent::Kind::KeyDown, {}, key});
    }
}

void Battlefield::restoreHealth() {
    // The bar brings the current value into 0..total and stores what it shows.
    pieces_.monster.healthBar.init(std::string(kBloodKey));
}

bool Battlefield::fightGoesOn(std::uint64_t fight) const {
    // The number alone would still match after the monster is beaten, and fighting() alone would
    // let an old task strike a new monster. If task 1 is alive when fight 2 begins, the numbers
    // differ and task 1 ends.
    return fight == activeFight_ && fighting();
}

bool Battlefield::strike() {
    // Read from the label, so troops added since the last blow count in this one. An empty army
    // strikes for 0 and the fight goes on.
    const std::int32_t blow = attack();
    // Seen only while the panel shows: a popup made while it is hidden would never count
    // down.
    if (object().activeInHierarchy()) {
        // Built up in place: GCC 12 warns falsely about "-" + std::to_string(...).
        std::string damage = "-";
        damage += std::to_string(blow);
        popup(pieces_.damagePopup, std::move(damage), pieces_.monster.popupPlace,
              tunedReal("battlefield.hurt_seconds"));
        flashMonster();
    }
    pieces_.monster.healthBar.setCurrent(pieces_.monster.healthBar.current() - blow);
    // A blow may exceed what is left: 50 against 30 health beats the monster whether the bar shows
    // 0 or less.
    const bool beaten = pieces_.monster.healthBar.current() <= 0;
    if (beaten) {
        lastOutcome_ = Outcome::Won;
    }
    return beaten;
}

void Battlefield::flashMonster() {
    auto* picture = pieces_.monster.figure.getComponent<Image>();
    if (picture == nullptr) {
        return;
    }
    // The tint flips between white and red, and an odd number of flips would end on red, so the
    // closing step sets it back to white.
    object().startTask(Countdown::callRepeatedly(
        0.1f, 5, [picture](int) { picture->setTint(picture->tint() == kWhite ? kRed : kWhite); },
        [picture] { picture->setTint(kWhite); }));
}

std::string Battlefield::payVictory() {
    // The panel is opened first, so the reward popups appear where the player can see them and
    // their countdowns run.
    object().setActive(true);
    const std::int32_t fame = tunedInt("battlefield.victory_fame");
    showReward(gameText("battlefield.fame_reward", {{"fame", std::to_string(fame)}}));
    record_.setFame(saturatingSum(record_.fame(), fame));
    // Experience is paid by lowering what is still needed. Its popup follows a second later from
    // the fight task, which reads the same tuned amount.
    record_.setNeedEXP(record_.needEXP() - tunedInt("battlefield.victory_experience"));
    audio_.play("reward");
    // The share is the chance of getting no artifact. Were it 0.7, a draw of 0.5 would give none
    // and a draw of 0.9 would add one.
    if (rng_.value() <= tunedReal("battlefield.no_artifact_share")) {
        return "null";
    }
    return artifacts_.addArtifact(artifacts_.randomName());
}

void Battlefield::showReward(std::string text) {
    // Rewards share the prefab and place of the damage popups, so both count towards the same
    // kMostPopups.
    popup(pieces_.damagePopup, std::move(text), pieces_.monster.popupPlace,
          tunedReal("battlefield.reward_seconds"));
}

void Battlefield::clearAfterVictory(std::uint64_t fight) {
    object().startTask(Countdown::callAfter(1, [this, fight] {
        // Compared with fightNumber_, which never goes back, so a summon made during this second
        // is noticed. If fight 3 was won and fight 4 has begun, the clearing for 3 leaves the
        // field alone.
        if (fight != fightNumber_ || fighting()) {
            return;
        }
        pieces_.monster.figure.setActive(false);
        setMonsterName("");
    }));
}

void Battlefield::toggleHelp() {
    pieces_.helpPanel.setActive(!pieces_.helpPanel.active());
}

void Battlefield::upgradeNormally() {
    const std::int32_t cost = normalUpgradeCost();
    if (record_.commonMaterials() < cost) {
        refuse();
        return;
    }
    record_.setCommonMaterials(record_.commonMaterials() - cost);
    // Merged from the top down, so a troop rises one tier at most for each payment. 5 farmers, 3
    // militia and 2 soldiers become 1 knight, 1 soldier, 3 militia and 1 farmer, and the attack
    // grows from 25 to 30. In each pair of lines the tier above is raised before the remainder is
    // kept, or the pairs would be lost.
    setKnight(saturatingSum(knight(), soldier() / 2));
    setSoldier(soldier() % 2);
    setSoldier(saturatingSum(soldier(), militia() / 2));
    setMilitia(militia() % 2);
    setMilitia(saturatingSum(militia(), farmer() / 2));
    setFarmer(farmer() % 2);
    setAttack(attackOfArmy());
    showTip(gameText("battlefield.armed_normally"));
}

void Battlefield::upgradePerfectly() {
    // Without a pair to merge the armament would take its materials and change nothing.
    if (knight() < 2 && royalKnight() < 2) {
        showTip(gameText("battlefield.nothing_to_arm"));
        audio_.play("refusal");
        return;
    }
    const std::int32_t cost = perfectUpgradeCost();
    if (record_.rareMaterials() < cost) {
        refuse();
        return;
    }
    record_.setRareMaterials(record_.rareMaterials() - cost);
    // The same top-down order: 3 knights and 5 royal knights pay for 8 troops and become 2 war
    // leaders, 2 royal knights and 1 knight.
    setWarLeader(saturatingSum(warLeader(), royalKnight() / 2));
    setRoyalKnight(royalKnight() % 2);
    setRoyalKnight(saturatingSum(royalKnight(), knight() / 2));
    setKnight(knight() % 2);
    setAttack(attackOfArmy());
    showTip(gameText("battlefield.armed_perfectly"));
}

// The threshold holds whatever the cost; the payment stops at 0.
void Battlefield::callFarmers() {
    if (record_.money() < tunedInt("battlefield.farmer_money_threshold")) {
        refuse();
        return;
    }
    // Taken once before the towns are emptied below, since supporters() reads them afresh and
    // would then give 0. The payment, the new farmers and the tip all use this one number.
    const std::int32_t added = supporters();
    record_.setMoney(record_.money() - added * tunedInt("battlefield.farmer_price"));
    setFarmer(saturatingSum(farmer(), added));
    showTip(gameText("battlefield.farmers_called", {{"farmers", std::to_string(added)}}));
    // The supporters have now become farmers; without this the same people could be called again.
    towns_.setTtalSupportPeople(0);
    setAttack(attackOfArmy());
}

void Battlefield::refuse() {
    // The callers come here before they pay or change a troop, so a refusal leaves everything as
    // it was.
    showTip(gameText("battlefield.short_of_means"));
    audio_.play("refusal");
}

void Battlefield::showTip(std::string text) {
    // Tips rise from the panel itself, while clearPopups looks through the monster's popup place.
    popup(pieces_.tipPopup, std::move(text), object(), tunedReal("battlefield.tip_seconds"));
}

// What the last fight left standing (its popups wait while the panel is hidden) is not
// about the new one.
void Battlefield::clearPopups() {
    for (const auto& child : pieces_.monster.popupPlace.children()) {
        if (child->getComponent<FloatingMessages>() != nullptr) {
            child->destroy();
        }
    }
}

Object& Battlefield::popup(const MessagePrefab& prefab, std::string text, Object& place,
                           float seconds) {
    // Gathered in the order of the children, oldest first. Popups already marked as destroyed can
    // still be among the children and must not count towards the limit.
    std::vector<Object*> shown;
    for (const auto& child : place.children()) {
        if (!child->destroyed() && child->getComponent<FloatingMessages>() != nullptr) {
            shown.push_back(child.get());
        }
    }
    // The oldest give way: they are the ones nearly gone.
    for (std::size_t i = 0; i + kMostPopups <= shown.size(); ++i) {
        // Makes room for the new popup: with 8 shown and a limit of 6, the first 3 go and 5 stay,
        // so the new one is the sixth. With 5 or fewer none goes. Adding to i instead of
        // subtracting from the unsigned size avoids a wrap below zero.
        shown[i]->destroy();
    }
    Object& message = FloatingMessages::showWithPrefab(prefab, std::move(text), place);
    // A prefab without a countdown keeps its own behaviour, and the seconds given are then
    // ignored.
    if (auto* countdown = message.getComponent<Countdown>()) {
        countdown->setTimeBeforeDisable(seconds);
    }
    return message;
}
