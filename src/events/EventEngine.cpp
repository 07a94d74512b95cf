/*
 * Runs the board's events by rewriting one story text step by step. Landing on a square or
 * pressing a choice picks a table row, runs its handler, turns button tokens into choices, settles
 * a defeat and grants rewards. Handlers, choices and rewards all read and edit the same story, so
 * the order of these steps matters. Edits made during an event are held back and written once at
 * its end. The dice are released when neither a choice nor a pending marker remains. Collections,
 * death and missions are linked after construction, and start() needs the hero already placed.
 */
#include "events/EventEngine.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "board/Dice.h"
#include "board/HeroMovement.h"
#include "board/Square.h"
#include "death/ReviveByWaiting.h"
#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventRewards.h"
#include "events/MissionSlot.h"
#include "events/TownEvents.h"
#include "events/TradeEvents.h"
#include "hero/AwakeningBoost.h"
#include "hero/HeroRecord.h"
#include "hero/LabelValue.h"
#include "hero/SaturatingSum.h"
#include "hero/TextTools.h"
#include "save/StoreKeys.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "ui/ScreenRegistry.h"

std::string EventEngine::openingStory() {
    return gameText("events.opening_story", {{"cr", "\r"}, {"lf", "\n"}});
}

namespace {

using Row = EventRow;

// The names "{随机救星}" and "{随机技能}" draw from.
constexpr std::array<std::string_view, 8> kRescuers = {
    "events.rescuer_priest",   "events.rescuer_warrior", "events.rescuer_mage",
    "events.rescuer_assassin", "events.rescuer_knight",  "events.rescuer_swordsman",
    "events.rescuer_ranger",   "events.rescuer_hunter"};
constexpr std::array<std::string_view, 9> kSkills = {
    "events.random_skill_1", "events.random_skill_2", "events.random_skill_3",
    "events.random_skill_4", "events.random_skill_5", "events.random_skill_6",
    "events.random_skill_7", "events.random_skill_8", "events.random_skill_9"};

// Buttons come out in this order, whatever the order of the tokens in the text.
constexpr std::string_view kTokenPrefix = "{按钮";
constexpr std::string_view kInvestToken = "{按钮投资}";
constexpr std::array<std::string_view, 19> kTokens = {
    "{按钮复活卡}", "{按钮看广告}", "{按钮免费}",     "{按钮购买坐骑}", "{按钮招募}",
    "{按钮购买}",   "{按钮煅造屋}", "{按钮铸造}",     "{按钮酒吧}",     "{按钮大街}",
    "{按钮公会}",   "{按钮钓鱼}",   "{按钮学技能}",   "{按钮进去}",     "{按钮速去}",
    kInvestToken,   "{按钮开发}",   "{按钮挑战魔王}", "{按钮取消}"};
// The common start of the markers that keep the dice held; the death marker is one of them.
constexpr std::string_view kPending = "{处理";
constexpr std::string_view kDeathMarker = "{处理死亡}";
// A square type and choice captions as the board and event tables spell them: the code
// compares them with what it reads back from a square and a pressed button.
constexpr std::string_view kPort = "港口";
constexpr std::string_view kCancel = "取消";
constexpr std::string_view kDevelop = "开发";

// The money price of the mount offer is worded "需要金币", of every other offer "需要金钱".
constexpr std::string_view kMoneyPrice = "需要金[钱币](\\d+)";
// In each of the three price patterns group 1 is the amount, which onChoice reads back from the
// story.
constexpr std::string_view kCommonPrice = "需要普通材料(\\d+)";
constexpr std::string_view kRarePrice = "需要珍稀材料(\\d+)";

constexpr std::string_view kFamePlaceholder = "{得到名声}";

using plaintext::contains;
using plaintext::replaceAll;

// The monster classes as the event table spells its first rows' kinds.
bool isMonsterClass(std::string_view kind) {
    return kind == "小怪" || kind == "精英怪物" || kind == "BOSS";
}

// Rows 0, 1 and 2 are the three monster classes; stronger heroes meet stronger ones.
std::size_t monsterRow(std::int32_t level, float r) {
    float small = tunedReal("events.top_band_small");
    float elite = tunedReal("events.top_band_elite");
    // Bands are tested from the lowest up, so the first top level not exceeded applies; a hero
    // above all three keeps the top band's shares set before.
    if (level <= tunedInt("events.band_1_top_level")) {
        small = tunedReal("events.band_1_small");
        elite = tunedReal("events.band_1_elite");
    } else if (level <= tunedInt("events.band_2_top_level")) {
        small = tunedReal("events.band_2_small");
        elite = tunedReal("events.band_2_elite");
    } else if (level <= tunedInt("events.band_3_top_level")) {
        small = tunedReal("events.band_3_small");
        elite = tunedReal("events.band_3_elite");
    }
    // The boss gets what the two shares leave. With 0.6 and 0.3, a draw of 0.5 gives row 0, 0.7
    // gives row 1 and 0.95 gives row 2.
    if (r < small) {
        return 0;
    }
    return r < small + elite ? 1 : 2;
}

}  // namespace

EventEngine::EventEngine(const Links& links)
    : store_(links.store),
      rng_(links.rng),
      record_(links.record),
      dice_(links.dice),
      walk_(links.walk),
      storyLabel_(links.storyLabel),
      choiceButtons_(links.choiceButtons),
      townEvents_(std::make_unique<TownEvents>(*this)),
      tradeEvents_(std::make_unique<TradeEvents>(*this)),
      rewards_(std::make_unique<EventRewards>(*this)) {
    // The town, the guild and the portal show their text as it stands.
    addHandler("eventNULL", [] {});
    addHandler("eventTown", [] {});
    // The handlers refer to helpers this engine owns, so the references last as long as the
    // handlers do.
    TownEvents& town = *townEvents_;
    addHandler("eventInvest", [&town] { town.eventInvest(); });
    addHandler("eventBuyWeapon", [&town] { town.eventBuyWeapon(); });
    addHandler("eventCreateWeapon", [&town] { town.eventCreateWeapon(); });
    addHandler("event20AND80", [&town] { town.event20AND80(); });
    addHandler("event50AND50", [&town] { town.event50AND50(); });
    addHandler("eventTeleport", [&town] { town.eventTeleport(); });
    TradeEvents& trade = *tradeEvents_;
    // Mount, partner, fish and skill offers all run eventBuyHorse; only their eventNew
    // counterparts differ.
    addHandler("eventBuyHorse", [&trade] { trade.eventBuyHorse(); });
    addHandler("eventBuyPartern", [&trade] { trade.eventBuyHorse(); });
    addHandler("eventBuyFish", [&trade] { trade.eventBuyHorse(); });
    addHandler("eventBuySkill", [&trade] { trade.eventBuyHorse(); });
    addHandler("eventNewHorse", [&trade] { trade.eventNewHorse(); });
    addHandler("eventNewPartern", [&trade] { trade.eventNewPartner(); });
    addHandler("eventNewFish", [&trade] { trade.eventNewFish(); });
    addHandler("eventNewSkill", [&trade] { trade.eventNewSkill(); });
}

// Defined here, where the helper types held by unique_ptr are complete.
EventEngine::~EventEngine() = default;

void EventEngine::start() {
    // Puts the stored story, or the opening one on a fresh store, into both the label and the
    // store.
    setStoryText(storyText());
    for (Button* but : choiceButtons_) {
        but->onClick.add([this, but] { onChoice(*but); });
    }
    // The walk, on the same object and added before, has placed the hero by now.
    currentSquare_ = walk_.currentSquare();
    assert(currentSquare_ != nullptr && "the walk starts before the event engine");
    walk_.onArrival.add([this](Square& square) { onArrival(square); });
}

void EventEngine::linkCollections(Skills& skills, Artifacts& artifacts) {
    // Neither list is owned: both must outlive the engine's use of them.
    skills_ = &skills;
    artifacts_ = &artifacts;
}

void EventEngine::linkBoosts(const Boosts& boosts) {
    boosts_ = boosts;
}

void EventEngine::linkDeath(ReviveByWaiting& death) {
    death_ = &death;
}

void EventEngine::linkMissions(std::vector<Object*> slots) {
    missions_ = std::move(slots);
}

Skills& EventEngine::skills() const {
    assert(skills_ != nullptr && "link the engine to the skill list");
    return *skills_;
}

Artifacts& EventEngine::artifacts() const {
    assert(artifacts_ != nullptr && "link the engine to the artifact list");
    return *artifacts_;
}

std::string EventEngine::storyText() const {
    // A held-back text goes before the stored one, so the steps of an event see each other's
    // edits.
    return unsettledText_ ? *unsettledText_ : store_.getString(kStoryTextKey, openingStory());
}

void EventEngine::setStoryText(std::string value) {
    if (settling_ > 0) {
        unsettledText_ = std::move(value);
        return;
    }
    writeStory(std::move(value));
}

void EventEngine::writeStory(std::string value) {
    // Stored before the next line moves the value away into the label.
    store_.setString(kStoryTextKey, value);
    storyLabel_.setText(std::move(value));
}

// Scopes nest: onChoice opens one and the startEvent it calls opens another. The count lets only
// the outermost write the text.
EventEngine::SettleStoryAfter::SettleStoryAfter(EventEngine& control) : control_(control) {
    ++control_.settling_;
}

EventEngine::SettleStoryAfter::~SettleStoryAfter() {
    if (--control_.settling_ == 0 && control_.unsettledText_) {
        // Taken out and reset before the write, so anything that asks for the story meanwhile
        // reads the store and not a moved-from string.
        std::string text = std::move(*control_.unsettledText_);
        control_.unsettledText_.reset();
        control_.writeStory(std::move(text));
    }
}

void EventEngine::tellInStory(std::string_view line) {
    std::string text = storyText();
    if (!text.empty()) {
        text += "\n";
    }
    text += line;
    setStoryText(std::move(text));
}

void EventEngine::replaceText(std::string_view placeholder, std::string_view value) {
    std::string text = storyText();
    if (!contains(text, placeholder)) {
        return;
    }
    replaceAll(text, placeholder, value);
    setStoryText(std::move(text));
}

void EventEngine::addHandler(std::string name, std::function<void()> handler) {
    // A second handler under the same name replaces the first.
    handlers_[std::move(name)] = std::move(handler);
}

const EventRow* EventEngine::pickEventRow(std::string_view target) {
    const std::vector<Row>& rows = GameTables::instance().events.rows;
    // A forced row counts from 1, so 1 means rows[0]; 0 or a number past the table leaves the
    // choice to the draw. The row is returned as it is, without the monster class draw below.
    if (forcedEventRow_ >= 1 && static_cast<std::size_t>(forcedEventRow_) <= rows.size()) {
        return &rows[static_cast<std::size_t>(forcedEventRow_ - 1)];
    }
    // Every key contains the empty text, so a square without a type would match any row.
    if (target.empty()) {
        return nullptr;
    }
    std::vector<const Row*> matches;
    for (const Row& row : rows) {
        if (contains(row.keys, target)) {
            matches.push_back(&row);
        }
    }
    if (matches.empty()) {
        return nullptr;
    }
    // The upper bound of range() is exclusive, so the size is never drawn as an index. The list is
    // not empty here, which the draw needs.
    const Row* picked =
        matches[static_cast<std::size_t>(rng_.range(0, static_cast<std::int32_t>(matches.size())))];
    // A monster match only says that there is a fight. Which class is met is drawn anew from the
    // hero's level, and one of the table's first three rows replaces the match.
    if (isMonsterClass(picked->kind)) {
        return &rows[monsterRow(record().level(), rng_.value())];
    }
    return picked;
}

void EventEngine::startEvent(std::string_view custom_type) {
    const SettleStoryAfter settle(*this);
    const Row* row = pickEventRow(custom_type);
    if (row == nullptr) {
        Log::write("EventEngine: no event for \"" + std::string(custom_type) + "\"");
        // Frees the dice, or the player would be left with no event to finish and no way to move
        // on.
        closeEvent();
        return;
    }
    data_ = row;
    // Set before the handler runs, because handlers edit or replace this text.
    setStoryText(row->text);
    runEvent();
}

void EventEngine::runEvent() {
    assert(data_ != nullptr && "start an event with setChessEvent");
    const bool handled = runHandler(data_->handler);
    // Has to come before handleDefeat(): the death marker still in the text counts as pending and
    // keeps the dice held until the defeat is settled.
    if (!showChoices()) {
        dice_.release();
    }
    handleDefeat();
    // A row whose handler is missing grants nothing: working out its rewards is the
    // handler's part.
    if (handled) {
        grantRewards();
    } else {
        fillPlaceholders();
    }
    setStoryText(storyText());
}

bool EventEngine::runHandler(const std::string& name) {
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        Log::write("EventEngine: no handler \"" + name + "\"");
        return false;
    }
    handler->second();
    return true;
}

void EventEngine::handleDefeat() {
    std::string text = storyText();
    if (!contains(text, kDeathMarker)) {
        return;
    }
    replaceAll(text, kDeathMarker, "");
    // From this level on a lost fight kills; below it a stranger saves the hero.
    if (record().level() >= tunedInt("events.death_level")) {
        // Stored before die(), so whatever reads the story from there on no longer finds the
        // marker. This branch does not release the dice itself.
        setStoryText(std::move(text));
        assert(death_ != nullptr && "link the engine to the death's countdown");
        death_->die();
        return;
    }
    replaceAll(text, gameText("events.defeat_words"), gameText("events.rescue_sentence"));
    setStoryText(std::move(text));
    // Releases the dice, which the death marker had kept held.
    closeEvent();
}

void EventEngine::grantRewards() {
    fillPlaceholders();
    // fillPlaceholders() leaves the fame placeholder alone, so this step still finds it.
    grantFame();
    rewards_->run();
}

void EventEngine::fillPlaceholders() {
    std::string text = storyText();
    // An empty story is replaced by a notice naming the row's kind, so the player never faces a
    // blank text.
    if (text.empty()) {
        text = gameText("events.unfinished",
                        {{"kind", data_ != nullptr ? data_->kind : std::string()}});
    }
    // Both names are drawn before the early return, so each call takes two draws whether or not
    // the story uses them.
    const std::string& rescuer = gameText(kRescuers[static_cast<std::size_t>(
        rng_.range(0, static_cast<std::int32_t>(kRescuers.size())))]);
    const std::string& skill = gameText(kSkills[static_cast<std::size_t>(
        rng_.range(0, static_cast<std::int32_t>(kSkills.size())))]);
    // Every placeholder starts with a brace: a story without one has nothing to fill, and
    // most have none.
    if (!contains(text, "{")) {
        setStoryText(std::move(text));
        return;
    }
    replaceAll(text, "{换行}", "\n");
    if (currentSquare_ != nullptr) {
        replaceAll(text, "{地方名}", currentSquare_->type());
    }
    replaceAll(text, "{随机技能}", skill);
    replaceAll(text, "{随机救星}", rescuer);
    if (data_ != nullptr) {
        replaceAll(text, "{事件}", data_->kind);
    }
    if (currentSquare_ != nullptr) {
        replaceAll(text, "{城镇等级}", std::to_string(currentSquare_->level()));
        replaceAll(text, "{城镇人口}", std::to_string(currentSquare_->people()));
        replaceAll(text, "{城镇下一等级}", std::to_string(currentSquare_->level() + 1));
        replaceAll(text, "{城镇下一人口}", std::to_string(currentSquare_->nextLevelPeople()));
        replaceAll(text, "{城镇支持人口}", std::to_string(currentSquare_->supportPeople()));
    }
    const std::array<std::pair<std::string_view, const std::string*>, 12> colours = {{
        {"{红1}", &HeroRecord::red_1},
        {"{红2}", &HeroRecord::red_2},
        {"{红3}", &HeroRecord::red_3},
        {"{蓝1}", &HeroRecord::blue_1},
        {"{蓝2}", &HeroRecord::blue_2},
        {"{蓝3}", &HeroRecord::blue_3},
        {"{绿1}", &HeroRecord::green_1},
        {"{绿2}", &HeroRecord::green_2},
        {"{绿3}", &HeroRecord::green_3},
        {"{黄1}", &HeroRecord::yellow_1},
        {"{黄2}", &HeroRecord::yellow_2},
        {"{黄3}", &HeroRecord::yellow_3},
    }};
    for (const auto& [placeholder, tag] : colours) {
        replaceAll(text, placeholder, *tag);
    }
    // One closing placeholder serves all twelve colours.
    replaceAll(text, "{色}", "</color>");
    setStoryText(std::move(text));
}

void EventEngine::grantFame() {
    // The placeholder itself grants the fame: a story without it gives none and takes no draw.
    if (!contains(storyText(), kFamePlaceholder)) {
        return;
    }
    const float r = rng_.value();
    const AwakeningBoost* fame = boosts_.fame;
    // Effect times level, in percent: effect 10 at level 3 gives a chance of 0.3. Without a boost
    // the chance is 0 and fame rises by 1.
    const float chance =
        fame != nullptr ? fame->effect() * static_cast<float>(fame->level()) / 100.0f : 0.0f;
    const bool doubled = r < chance;
    replaceText(kFamePlaceholder, doubled ? gameText("events.double_fame") : "1");
    record().setFame(saturatingSum(record().fame(), doubled ? 2 : 1));
}

void EventEngine::fillPrices(std::int32_t, std::int32_t nor, std::int32_t nice, std::int32_t mon) {
    // onChoice parses these numbers back out of the story to charge the hero, so a row's words in
    // front of them have to fit the price patterns.
    std::string text = storyText();
    replaceAll(text, "{需要金钱}", std::to_string(mon));
    replaceAll(text, "{需要基础材料}", std::to_string(nor));
    replaceAll(text, "{需要珍稀材料}", std::to_string(nice));
    setStoryText(std::move(text));
}

bool EventEngine::showChoices() {
    // All are hidden first, because an inactive button counts as free in the search below.
    for (Button* but : choiceButtons_) {
        but->object().setActive(false);
    }
    std::string text = storyText();
    // Without the tokens' common start there is no token to look for, one by one.
    const bool anyToken = contains(text, kTokenPrefix);
    for (const std::string_view token : kTokens) {
        if (!anyToken) {
            break;
        }
        // A town at the top level cannot grow, so the token goes without leaving a button.
        if (token == kInvestToken && currentSquare_ != nullptr &&
            currentSquare_->level() >= Square::topLevel()) {
            replaceAll(text, token, "");
            continue;
        }
        if (!contains(text, token)) {
            continue;
        }
        const auto free = std::find_if(choiceButtons_.begin(), choiceButtons_.end(),
                                       [](const Button* but) { return !but->object().active(); });
        if (free == choiceButtons_.end()) {
            continue;
        }
        replaceAll(text, token, "");
        Label* caption = (*free)->label();
        assert(caption != nullptr && "a choice button needs a caption label");
        // Cuts off the common start and the closing brace: "{按钮购买}" becomes "购买". The caption is
        // more than a label, as onChoice uses it as the key of the next event.
        caption->setText(
            std::string(token.substr(kTokenPrefix.size(), token.size() - kTokenPrefix.size() - 1)));
        (*free)->object().setActive(true);
    }
    setStoryText(text);
    // Looking at the front button is enough, since free buttons are taken from the front of the
    // list. A pending marker also gives true, so runEvent keeps the dice held.
    return contains(text, kPending) ||
           (!choiceButtons_.empty() && choiceButtons_.front()->object().active());
}

void EventEngine::onChoice(Button& but) {
    const SettleStoryAfter settle(*this);
    const std::string text = storyText();
    // Prices come from the story the player sees, so they must be read before anything below
    // replaces it.
    const std::int32_t money = LabelValue::readInt(text, kMoneyPrice, 1);
    const std::int32_t common = LabelValue::readInt(text, kCommonPrice, 1);
    const std::int32_t rare = LabelValue::readInt(text, kRarePrice, 1);
    assert(but.label() != nullptr && "a choice button needs a caption label");
    // A copy, because startEvent() may give this very button a new caption while the old one is
    // still its search key.
    const std::string label = but.label()->text();
    // Checked before the prices, so a hero who cannot pay can still cancel, and cancelling costs
    // nothing.
    if (label == kCancel) {
        closeEvent();
        return;
    }
    // All three prices must be covered before any is taken.
    if (!canPay(money, common, rare)) {
        setStoryText(gameText("events.refusal"));
        ScreenRegistry::playSound("refusal");
        closeEvent();
        return;
    }
    pay(money, common, rare);
    // Developing changes the square at once; every other caption leads on to an event looked up by
    // that caption.
    if (label == kDevelop) {
        invest();
        return;
    }
    startEvent(label);
}

bool EventEngine::canPay(std::int32_t money, std::int32_t common, std::int32_t rare) const {
    const HeroRecord& hero = record();
    return hero.money() >= money && hero.commonMaterials() >= common &&
           hero.rareMaterials() >= rare;
}

// Subtracts without a check of its own, so canPay() must have passed for the same amounts.
void EventEngine::pay(std::int32_t money, std::int32_t common, std::int32_t rare) {
    HeroRecord& hero = record();
    hero.setMoney(hero.money() - money);
    hero.setCommonMaterials(hero.commonMaterials() - common);
    hero.setRareMaterials(hero.rareMaterials() - rare);
}

void EventEngine::invest() {
    assert(currentSquare_ != nullptr && "an investment happens on a town");
    // Raised before the text is filled in, so a level placeholder shows the new level: a town at 2
    // reads 3.
    currentSquare_->setLevel(currentSquare_->level() + 1);
    setStoryText(gameText("events.invested"));
    grantRewards();
    closeEvent();
}

// Leaves the story as it is, so the last text stays readable after the choices are gone.
void EventEngine::closeEvent() {
    for (Button* but : choiceButtons_) {
        but->object().setActive(false);
    }
    dice_.release();
}

void EventEngine::onArrival(Square& square) {
    // Set before startEvent(), because handlers and placeholders read the square from here.
    currentSquare_ = &square;
    // Nothing is fought on the port, where arrivals are otherwise counted: landing there
    // is the arrival.
    if (square.type() == kPort) {
        for (Object* slot : missions_) {
            if (slot->active()) {
                MissionSlot* mission = slot->getComponent<MissionSlot>();
                assert(mission != nullptr && "every mission slot carries its mission");
                mission->arriveAt(kPort);
            }
        }
    }
    startEvent(square.type());
}

// Counts shown buttons only: with the first hidden and the next two shown, position 0 is the
// second button. Gives nullptr when fewer are shown.
Button* EventEngine::shownButton(std::size_t position) const {
    for (Button* but : choiceButtons_) {
        if (!but->object().active()) {
            continue;
        }
        if (position == 0) {
            return but;
        }
        --position;
    }
    return nullptr;
}

void EventEngine::handleKey(Key key) {
    if (key == Key::Space || key == Key::Enter) {
        dice_.pressButton();
        return;
    }
    // Escape works only while a cancel choice is shown. It goes through press(), so the button's
    // own checks apply as they do to a click.
    if (key == Key::Escape) {
        for (Button* but : choiceButtons_) {
            if (but->object().active() && but->label() != nullptr &&
                but->label()->text() == kCancel) {
                but->press();
                return;
            }
        }
        return;
    }
    // Relies on Digit1 to Digit9 being consecutive in Key: Digit3 gives 2, the third shown button.
    // Keys on either side of that run are dropped by the next test.
    const int digit = static_cast<int>(key) - static_cast<int>(Key::Digit1);
    if (digit < 0 || key > Key::Digit9) {
        return;
    }
    if (Button* but = shownButton(static_cast<std::size_t>(digit))) {
        but->press();
    }
}
