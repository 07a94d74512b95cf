/*
 * Builds the game screen step by step under the world's root object and wires its parts together.
 * The status bar and equipment lines come first because the hero's record is made from their
 * labels; the board then adds the dice, the hero and the event engine. Later steps add panels,
 * clocks and menu entries, and link their results back to the engine or the registry. The steps
 * share member pointers such as record_, control_, menu_ and panels_, which are dereferenced
 * without a check, so they must run in index order. The last step puts the overlays in their final
 * order.
 */
#include "game/GameScreen.h"

#include <array>
#include <functional>
#include <string_view>

#include "awakening/AwakeningCard.h"
#include "awakening/AwakeningPanel.h"
#include "awakening/Awakenings.h"
#include "board/AutoRoll.h"
#include "board/BoardLayout.h"
#include "board/Dice.h"
#include "board/HeroMovement.h"
#include "board/TownData.h"
#include "collections/CollectionPanels.h"
#include "death/Death.h"
#include "death/DeathPanel.h"
#include "devpanel/DeveloperActions.h"
#include "devpanel/DeveloperPanel.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/SaveExchange.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/widgets/TextScale.h"
#include "events/BattleEvents.h"
#include "events/ChoiceReminder.h"
#include "events/EventEngine.h"
#include "events/EventPanel.h"
#include "game/GameMenu.h"
#include "game/SettingsPanel.h"
#include "hero/EnergyTimer.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "hero/StatusDeltas.h"
#include "lifetree/LifeTree.h"
#include "lifetree/LifeTreePanel.h"
#include "missions/MissionsPanel.h"
#include "monsters/BattlefieldMenu.h"
#include "monsters/BattlefieldPanel.h"
#include "monsters/CardListPanel.h"
#include "monsters/CardShop.h"
#include "monsters/CardShopPanel.h"
#include "monsters/MonsterCards.h"
#include "monsters/MonsterPicker.h"
#include "monsters/SummonPanel.h"
#include "rewards/AdConfig.h"
#include "rewards/ShopPanel.h"
#include "rewards/VideoPanel.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/DailyTimer.h"
#include "time/NetworkClock.h"
#include "ui/FirstStartHint.h"
#include "ui/MessagePlace.h"
#include "ui/MessageStack.h"
#include "ui/PanelTextSize.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kFame{250, 170, 110, 255};
constexpr Color kMaterial{215, 210, 235, 255};
constexpr Color kLevel{255, 245, 200, 255};
constexpr Color kLife{250, 140, 150, 255};
constexpr Color kDate{200, 230, 250, 255};
constexpr float kStatusFont = 14;
constexpr float kStatusIcon = 16;
constexpr Color kEnergyTimer{120, 190, 130, 255};
constexpr float kTimerFont = 12;
// The second message template's box.
constexpr Color kSecondMessage{70, 24, 30, 230};
// The icons' credit is one line across the settings box, a size under the theme's small.
constexpr float kCreditFont = 13;

}  // namespace

namespace {
// Must equal the number of entries in the step table. A larger value would leave null member
// pointers at the table's end, and a smaller one does not compile.
constexpr std::size_t kStepCount = 15;
}  // namespace

GameScreen::GameScreen(GameServices& services) : services_(services) {}

// Defined here, where GameMenu is a complete type, because menu_ owns one and destroying it needs
// the full definition.
GameScreen::~GameScreen() = default;

std::size_t GameScreen::stepCount() const {
    return kStepCount;
}

// Runs one step of the build. The index must be below stepCount() and is not checked here; the
// caller goes through 0 to 14 in order, once each, since a step relies on pointers set by those
// before it.
void GameScreen::buildStep(std::size_t index, World& world) {
    using Step = void (GameScreen::*)(Object&);
    // Panels are built after the menu, whose buttons open them; the overlays (panels,
    // the status floats, messages, then tooltips) are raised above everything last.
    static constexpr std::array<Step, kStepCount> kSteps = {
        &GameScreen::buildStatusBar,   &GameScreen::buildEquipment,
        &GameScreen::buildBoard,       &GameScreen::buildMenu,
        &GameScreen::buildCollections, &GameScreen::buildSettings,
        &GameScreen::buildRegistry,    &GameScreen::buildMonsterPanels,
        &GameScreen::buildClocks,      &GameScreen::buildProgression,
        &GameScreen::buildDeath,       &GameScreen::buildMissions,
        &GameScreen::buildRewards,     &GameScreen::buildFirstStartHint,
        &GameScreen::raiseOverlays};
    // Set before the step is called, because the board and registry steps add their key and button
    // handlers through world_.
    world_ = &world;
    std::invoke(kSteps[index], this, world.root());
}

// Makes the labels for the hero's values and keeps them for the next step. No record exists yet,
// so the texts given here are what the record will start from.
void GameScreen::buildStatusBar(Object& root) {
    root.setSize(ScreenLayout::screen());
    root.addComponent<Image>("", Color{18, 22, 34, 255});
    Object& bar = UiFactory::makePanel(root, "status_bar", ScreenLayout::place("status_bar"),
                                       Color{34, 30, 46, 255});
    // The equipment step attaches the record and its watchers to this object.
    statusBar_ = &bar;
    auto status = [&](const char* name, const char* text, Color color) {
        return &UiFactory::makeLabel(bar, name, ScreenLayout::place(name, bar.size()), text,
                                     UiFactory::style(kStatusFont, color));
    };
    // A value with its icon ("status/<value>") just in front, in the value's colour.
    auto value = [&](const char* name, const char* icon, const char* text, Color color) {
        // The icon takes its position from the value's place, so the layout must leave 18 free to
        // the left of each such value. A value placed at x 40 gets its icon from 22 to 38, with a
        // gap of 2 before the text.
        const Rect placed = ScreenLayout::place(name, bar.size());
        UiFactory::makeObject(bar, std::string(name) + "_icon",
                              {placed.x - kStatusIcon - 2, placed.y + 4, kStatusIcon, kStatusIcon})
            .addComponent<Image>(std::string("status/") + icon, color);
        return status(name, text, color);
    };
    // The starting texts are the shapes the record reads its values back from and writes
    // them into (HeroRecord's patterns), so they stay beside that code, not in the tables.
    // Number labels carry no colour tags: the hex digits would be read as values. Widths
    // fit ten digits of money, seven of materials, six of diamonds and fame, and the
    // energy timer at its longest, all left of the settings button.
    Label& energy = *value("playtimes_txt", "energy", "精力100/100", Theme::kReady);
    // Stays blank for now: the EnergyTimer that receives this label needs the record, which the
    // next step creates.
    energyTimer_ = &UiFactory::makeLabel(bar, "energy_timer_txt",
                                         ScreenLayout::place("energy_timer_txt", bar.size()), "",
                                         UiFactory::style(kTimerFont, kEnergyTimer));
    Label& diamonds = *value("diamonds_txt", "diamonds", "钻石0", Theme::kDiamond);
    Label& money = *value("money_txt", "money", "金币0", Theme::kGold);
    Label& fame = *value("power_txt", "fame", "名望5", kFame);
    Label& common = *value("normalAssets_txt", "normalAssets", "普通材料0", kMaterial);
    Label& rare = *value("niceAssets_txt", "niceAssets", "稀有材料0", kMaterial);
    Label& level = *status("level_txt", "等级1（升级还需经验10）", kLevel);
    Label& life = *status("life_txt", "生命10/10", kLife);
    Label& date = *status("gametime_txt", "1年1月1日", kDate);
    // Holds the labels until the record can be built. They are matched by position, so this order
    // has to follow the order of the fields in StatusLabels.
    statusLabels_.emplace(
        HeroRecord::StatusLabels{energy, diamonds, money, fame, common, rare, level, life, date});
    // Empty until the clock step hands it to the network clock.
    clockLabel_ = status("show_Text", "", Theme::kDimText);
    // Above the panels (raised with the overlays), so a change made in a panel shows too.
    deltas_ = &UiFactory::makeObject(root, "status_deltas", ScreenLayout::wholeScreen());
}

void GameScreen::buildEquipment(Object& root) {
    // Widths fit the longest names of the tables: "防具:精良十字军重甲（防御1234）". The
    // starting texts are the shapes the record reads the equipped names back from.
    Object& slots = UiFactory::makeObject(root, "equipment", ScreenLayout::place("equipment"));
    // Places are looked up by the label's name and measured within the equipment object, not the
    // whole screen.
    auto slot = [&](const char* name, const char* text) {
        return &UiFactory::makeLabel(slots, name, ScreenLayout::place(name, slots.size()), text,
                                     UiFactory::style(Theme::kSmallFont, Theme::kText));
    };
    Label& weapon = *slot("weapon_txt", "武器:<b>无</b>（攻击5）");
    Label& shield = *slot("shield_txt", "防具:<b>无</b>（防御2）");
    Label& partner = *slot("partern_txt", "伙伴:<b>无</b>");
    Label& horse = *slot("horse_txt", "坐骑:<b>无</b>");
    // The record and what watches it live on the status bar, built once both lines are.
    Object& bar = *statusBar_;
    // The record needs the status labels as well as the four equipment labels, so this is the
    // earliest point at which it can exist. The board and the steps after it use record_ freely.
    record_ =
        &bar.addComponent<HeroRecord>(services_.store, *statusLabels_,
                                      HeroRecord::EquipmentLabels{weapon, shield, partner, horse});
    // Both watchers take a reference to the record, so they are added after it. One writes to the
    // timer label, the other shows changes in the overlay made with the status bar.
    bar.addComponent<EnergyTimer>(*record_, *energyTimer_);
    bar.addComponent<StatusDeltas>(*record_, *deltas_);
}

// Builds the message band and the registry through which later steps find the messages, the audio,
// the monster cards and the death data. It must follow the settings step, whose panel it uses, and
// precede the monster panels, which read the cards from it.
void GameScreen::buildRegistry(Object& root) {
    Object& registryObject = UiFactory::makeObject(root, "UIContainer", {0, 0, 0, 0});
    const Rect board = ScreenLayout::place("msg_parent");
    Object& messages = UiFactory::makeObject(root, "msg_parent", board);
    // The place first: the stack lays the messages out in the band the place has just set.
    // A status bar along the screen's top keeps them under it; one inside the ring (wide)
    // leaves them the screen's whole height.
    const Rect statusBar = ScreenLayout::place("status_bar");
    // A bar at least as wide as the safe area counts as lying along the top. With a safe width of
    // 400, a 400 wide bar at y 0 and 60 high makes messages start at 60; a 300 wide bar makes them
    // start at 0.
    const bool barAlongTheTop = statusBar.w >= ScreenLayout::safeRect().w;
    const float underStatus = barAlongTheTop ? statusBar.y + statusBar.h : 0;
    messages.addComponent<MessagePlace>(
        Rect{0, underStatus, ScreenLayout::screen().x,
             ScreenLayout::screen().y - underStatus - MessagePlace::kGap},
        board);
    messages.addComponent<MessageStack>();
    messages_ = &messages;
    // The settings panel already exists at this step, so the band's text scale is registered with
    // it directly instead of through textScales_.
    settings_->addTextScale(messages.addComponent<TextScale>());
    ScreenRegistry& registry = registryObject.addComponent<ScreenRegistry>();
    registry_ = &registry;
    // The handler reads the registry's fields when it fires, not now, so it passes on the message
    // templates that are assigned further down.
    registry.onShown.add([](ScreenRegistry& shown) {
        FloatingMessages::configure(shown.standardMessage, shown.messageParent,
                                    shown.warningMessage);
    });
    // FloatingMessages is set up globally and not per screen, so its pointers are cleared when the
    // registry goes. Otherwise they would still refer to this screen's objects.
    registry.onGone.add([] { FloatingMessages::configure(nullptr, nullptr, nullptr); });
    registry.messageParent = &messages;
    // The band's messages are as wide as the band.
    registry.standardMessage = FloatingMessages::compactPrefab(
        1.5f, FloatingMessages::kBackground, FloatingMessages::kTextColor, board.w);
    registry.secondMessage = FloatingMessages::compactPrefab(1.5f, kSecondMessage,
                                                             FloatingMessages::kTextColor, board.w);
    registry.warningMessage = FloatingMessages::compactPrefab(
        1.5f, FloatingMessages::kWarningBackground, FloatingMessages::kWarningText, board.w);
    registry.audio = &services_.audio;
    // The card counts live on the registry's object. Battles, the summon panel, the shop and the
    // developer panel all receive this same component.
    registry.monsterCards = &registryObject.addComponent<MonsterCards>(services_.store);
    // One handler on the world gives the press sound to its buttons, so single buttons need no
    // sound code. It captures the audio service and not the screen.
    Audio* audio = &services_.audio;
    world_->onButtonPressed.add([audio](Object&) { audio->play("press"); });
}

// Builds the settings button, its panel and the new-game question inside it, then connects the
// buttons to one SettingsPanel component. The menu, the panels' parent and the record must exist
// already.
void GameScreen::buildSettings(Object& root) {
    Button& open = UiFactory::makeButton(root, "settings_but", ScreenLayout::place("settings_but"),
                                         gameText("settings_panel.title"));
    menu_->bindKey(open, Key::F10);
    menu_->explain(open, gameText("menu.settings_tip"));
    // May be null. The choice between the two save lines below depends on it, and it is also
    // passed on to the settings component.
    SaveExchange* exchange = services_.saveExchange;
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        *panels_, "settings_panel", ScreenLayout::place("settings_panel_box"),
        gameText("settings_panel.title"));
    Object& panel = modal.panel;
    Object& box = modal.box;
    // Places inside the panel are relative to the box's size, so they go through this helper and
    // not through the screen's places.
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    Button& textSize =
        UiFactory::makeButton(box, "text_size_but", inBox("text_size_but"),
                              gameText("settings_panel.text_size", {{"percent", "100"}}));
    Label& soundLabel = UiFactory::makeLabel(box, "sound_txt", inBox("sound_txt"),
                                             gameText("settings_panel.sound_on"),
                                             UiFactory::style(Theme::kHeadingFont));
    Button& toggle = UiFactory::makeButton(box, "sound_toggle", inBox("sound_toggle"),
                                           gameText("settings_panel.sound_toggle"));
    Label& volumeLabel =
        UiFactory::makeLabel(box, "volume_txt", inBox("volume_txt"),
                             gameText("settings_panel.volume", {{"percent", "80"}}),
                             UiFactory::style(Theme::kHeadingFont));
    Button& quieter =
        UiFactory::makeButton(box, "volume_down", inBox("volume_down"),
                              gameText("settings_panel.volume_down"), Theme::kHeadingFont);
    Button& louder =
        UiFactory::makeButton(box, "volume_up", inBox("volume_up"),
                              gameText("settings_panel.volume_up"), Theme::kHeadingFont);
    Button& exportSave = UiFactory::makeButton(box, "export_but", inBox("export_but"),
                                               gameText("settings_panel.export_button"));
    Button& importSave = UiFactory::makeButton(box, "import_but", inBox("import_but"),
                                               gameText("settings_panel.import_button"));
    const Rect saveLine = inBox("transfer_txt");
    const float smallPrint = PanelTextSize::atLeastSmallest(Theme::kSmallFont);
    // Makes exactly one of two labels in the same rectangle. Their names differ, so code that
    // looks one up by name has to know which case applies.
    const auto makeSaveLine = [&]() -> Label& {
        if (exchange != nullptr) {
            // The platform moves the file; the line says how it keeps the save, where the
            // save file's line would stand.
            return UiFactory::makeLabel(
                box, "storage_txt", saveLine, "",
                UiFactory::style(smallPrint, Theme::kText, TextAlign::Center));
        }
        // An empty path means there is no file to name, and the line then says that the save is
        // kept in memory.
        const std::filesystem::path transferFile = SettingsPanel::transferFile(services_.store);
        return UiFactory::makeLabel(
            box, "transfer_txt", saveLine,
            transferFile.empty()
                ? gameText("settings_panel.save_in_memory")
                : gameText("settings_panel.save_file", {{"file", transferFile.string()}}),
            UiFactory::style(smallPrint, Theme::kText, TextAlign::Center));
    };
    Label& saveLineLabel = makeSaveLine();
    Button& newGame = UiFactory::makeButton(box, "newgame_but", inBox("newgame_but"),
                                            gameText("settings_panel.new_game_button"));
    Button& close =
        UiFactory::makeButton(box, "settings_close", inBox("settings_close"), gameText("ui.close"));
    // The keys and a gamepad's buttons, for a player without a mouse.
    UiFactory::makeLabel(box, "controls_txt", inBox("controls_txt"),
                         gameText("settings_panel.controls", {{"lf", "\n"}}),
                         UiFactory::style(smallPrint, Theme::kText));
    // The icon set's licence asks for its credit where the game shows it.
    UiFactory::makeLabel(box, "about_txt", inBox("about_txt"), gameText("settings_panel.about"),
                         UiFactory::style(PanelTextSize::atLeastSmallest(kCreditFont),
                                          Theme::kDimText, TextAlign::Center));

    // The question has no title: its text is the whole box.
    const UiFactory::ModalPanel confirmPanel = UiFactory::makeModalPanel(
        panel, "newgame_confirm", ScreenLayout::place("newgame_confirm_box"), "",
        Theme::kDangerPanel);
    // The question's parent is the settings panel and not panels_, so it belongs to that panel and
    // lies within it.
    Object& confirm = confirmPanel.panel;
    Modal& confirmModal = confirmPanel.modal;
    Object& question = confirmPanel.box;
    TextStyle warning = UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center);
    UiFactory::makeLabel(question, "newgame_question",
                         ScreenLayout::place("newgame_question", question.size()),
                         gameText("settings_panel.new_game_question", {{"lf", "\n"}}), warning);
    Button& yes = UiFactory::makeButton(question, "newgame_yes",
                                        ScreenLayout::place("newgame_yes", question.size()),
                                        gameText("settings_panel.new_game_yes"));
    Button& no = UiFactory::makeButton(question, "newgame_no",
                                       ScreenLayout::place("newgame_no", question.size()),
                                       gameText("settings_panel.new_game_no"));

    // Added once the labels and the question exist, because it takes references to them. By now
    // textScales_ holds the scales of the story panel, the event buttons and the common panels
    // object.
    SettingsPanel& settings = panel.addComponent<SettingsPanel>(
        SettingsPanel::Links{services_.store, *record_, services_.audio, services_.screens,
                             services_.tellOnNextScreen, exchange},
        SettingsPanel::Pieces{soundLabel, volumeLabel, *textSize.label(), saveLineLabel, confirm,
                              textScales_});
    settings_ = &settings;
    Object* panelObject = &panel;
    // The stored settings are applied before the panel is toggled, so it opens with them in force.
    // The same call also runs when this press closes the panel. Capturing settings by reference is
    // fine after this function returns, because it names a component in the world and not a local
    // object.
    open.onClick.add([panelObject, &settings] {
        settings.applyStored();
        panelObject->setActive(!panelObject->active());
    });
    // Closing counts as answering no: a pending question is cancelled before the panel is hidden,
    // so it is not left waiting for the next opening.
    close.onClick.add([panelObject, &settings] {
        settings.cancelNewGame();
        panelObject->setActive(false);
    });
    toggle.onClick.add([&settings] { settings.toggleSound(); });
    textSize.onClick.add([&settings] { settings.nextTextSize(); });
    quieter.onClick.add([&settings] { settings.changeVolume(-10); });
    louder.onClick.add([&settings] { settings.changeVolume(10); });
    newGame.onClick.add([&settings] { settings.askNewGame(); });
    exportSave.onClick.add([&settings] { settings.exportSave(); });
    importSave.onClick.add([&settings] { settings.importSave(); });
    yes.onClick.add([&settings] { settings.confirmNewGame(); });
    no.onClick.add([&settings] { settings.cancelNewGame(); });
    // Escape answers the question with 取消, and closes the panel like 关闭.
    confirmModal.onEscape.add([&settings] { settings.cancelNewGame(); });
    modal.modal.onEscape.add([panelObject, &settings] {
        settings.cancelNewGame();
        panelObject->setActive(false);
    });
    // Applied once during the build as well, so the stored settings count even if the player never
    // opens the panel.
    settings.applyStored();
}

// Builds the summon, shop and battlefield panels with their menu entries, after the battles and
// the card list. It needs the cards from the registry and the artifacts linked in the collections
// step.
void GameScreen::buildMonsterPanels(Object& root) {
    MonsterCards& cards = *registry_->monsterCards;
    buildMonsters(root, cards);
    Object* summon = &SummonPanel::build(*panels_, cards).panel;
    Object* shop =
        &CardShopPanel::build(*panels_, root, {services_.store, services_.rng, *record_, cards})
             .object();
    // Found by name: the board step must have left an object called ChessBoard that carries a
    // TownData, since neither result is checked.
    TownData& towns = *root.find("ChessBoard")->getComponent<TownData>();
    Battlefield& field = BattlefieldPanel::build(
        *panels_, {services_.store, services_.deviceClock, services_.rng, services_.audio, *record_,
                   towns, control_->artifacts(), registry_->object()});
    // The cards exist before the battlefield does, so this link can only be filled in now.
    cards.battlefield = &field;
    BattlefieldMenu& menu = UiFactory::makeObject(root, "MenuData", {0, 0, 0, 0})
                                .addComponent<BattlefieldMenu>(services_.store);
    // The menu entry below opens the battlefield through this component, while the summon and shop
    // entries show their panels directly.
    menu.battlefield = &field;
    menu_->addEntry("summon_but", gameText("menu.summon"), Key::Z, gameText("menu.summon_tip"))
        .onClick.add([summon] { summon->setActive(true); });
    menu_
        ->addEntry("cardshop_but", gameText("menu.cardshop"), Key::D, gameText("menu.cardshop_tip"))
        .onClick.add([shop] { shop->setActive(true); });
    menu_
        ->addEntry("battlefield_but", gameText("menu.battlefield"), Key::C,
                   gameText("menu.battlefield_tip"))
        .onClick.add([&menu] { menu.openBattlefield(); });
}

// Creates the network clock and the daily timer. The progression, death and missions steps use
// them, so they cannot run earlier.
void GameScreen::buildClocks(Object& root) {
    Object& clockObject = UiFactory::makeObject(root, "NetWorkTime", {0, 0, 0, 0});
    NetworkClock& clock = clockObject.addComponent<NetworkClock>(
        services_.http, services_.timeServiceUrl, services_.store, services_.deviceClock);
    // From here on the clock has the status bar's empty label to write to.
    clock.showOn(*clockLabel_);
    clock_ = &clock;
    // The daily hook: resets that happen once a day hang on this one.
    DailyTimer& daily =
        UiFactory::makeObject(root, "daily_callback", {0, 0, 0, 0}).addComponent<DailyTimer>();
    // The timer is created without arguments, so its store key is set separately here. The rewards
    // step finds the timer again by its object's name, so "daily_callback" must stay the same in
    // both places.
    daily.key = storekeys::kDailyResetTimer;
    daily_ = &daily;
}

// Links death and the event engine in both directions. The panel gets callbacks to close an event
// and to add to the story, and the engine gets the death component back.
void GameScreen::buildDeath(Object& root) {
    EventEngine& control = *control_;
    // The callbacks capture the engine by reference. That holds beyond this function because
    // control names the component on the hero's object, not a local copy.
    const DeathPanel::Links links{services_.store,
                                  services_.deviceClock,
                                  *record_,
                                  control.dice(),
                                  [&control] { control.closeEvent(); },
                                  *clock_,
                                  *daily_,
                                  [&control](const std::string& how) { control.tellInStory(how); }};
    const DeathPanel::Built death = DeathPanel::build(root, *panels_, links);
    control.linkDeath(death.time);
    // Kept in the registry for the developer panel, which the rewards step builds later.
    registry_->death = &death.data;
}

// The root goes unused, but the parameter stays because every entry in the step table has the same
// signature.
void GameScreen::buildMissions(Object&) {
    const MissionsPanel::Built missions =
        MissionsPanel::build(*panels_, services_.store, services_.rng, *record_, *clock_);
    // Hands the mission slots to the event engine, so that its events can fill them and report
    // progress to them.
    control_->linkMissions(missions.slots);
    Object* panel = &missions.panel;
    menu_
        ->addEntry("missions_but", gameText("menu.missions"), Key::R, gameText("menu.missions_tip"))
        .onClick.add([panel] { panel->setActive(!panel->active()); });
}

// Builds in order of need: the dice takes the record, the hero takes the dice, and the event
// engine takes the dice, the hero's movement and the story's widgets.
void GameScreen::buildBoard(Object& root) {
    BoardLayout::build(root, services_.store);
    Dice& dice =
        BoardLayout::buildDice(root, ScreenLayout::place("dice_btn"), services_.rng, *record_);
    Object& hero = BoardLayout::buildHero(root, services_.store, *record_, dice);
    HeroMovement& walk = *hero.getComponent<HeroMovement>();
    // Each step signalled by the dice moves the hero through one playerMove() call, so dice and
    // movement need not know each other.
    dice.onStep.add([&walk] { walk.playerMove(); });
    const EventPanel::Parts story = EventPanel::build(root);
    // The settings panel does not exist yet, so the scales are collected here and handed to it
    // when it is built.
    textScales_.push_back(&story.panel->addComponent<TextScale>());
    // Relies on the story panel's build just above having made an object named "event_buttons"
    // under the root.
    textScales_.push_back(&root.find("event_buttons")->addComponent<TextScale>());

    // The engine sits on the hero's object. The battle events are later added to that same object
    // through control_.
    EventEngine& control = hero.addComponent<EventEngine>(
        EventEngine::Links{services_.store, services_.rng, *record_, dice, walk, *story.storyLabel,
                           story.choiceButtons});
    control_ = &control;
    // The engine listens to keys separately from the menu's hotkeys. Both handlers hang on the
    // same world signal, so a key used by one should not be given to the other by accident.
    world_->onKey.add([&control](Key key) { control.handleKey(key); });
    // The dice is off while a choice waits: a press of it is answered, not lost.
    ChoiceReminder& reminder = dice.object().addComponent<ChoiceReminder>(story.choiceButtons);
    dice.button().onRefusedPress.add([&reminder] { reminder.remind(); });

    Button& toggle =
        UiFactory::makeButton(root, "auto_roll_btn", ScreenLayout::place("auto_roll_btn"),
                              gameText("board.auto_off"), Theme::kBodyFont);
    // Lives on the switch's own object and gets the choice buttons besides the dice and the
    // record, so it can take a waiting choice into account.
    AutoRoll& autoRoll = toggle.object().addComponent<AutoRoll>(
        AutoRoll::Links{services_.store, dice, *record_, story.choiceButtons, toggle});
    toggle.onClick.add([&autoRoll] { autoRoll.toggle(); });
}

// Builds the talent and artifact lists with their menu entries. It runs before the monster panels
// because they ask the engine for its artifacts.
void GameScreen::buildCollections(Object& root) {
    const CollectionPanels::Built lists =
        CollectionPanels::build(root, *panels_, *record_, services_.rng);
    // Until this call the engine has no lists from this screen, so artifacts() should not be used
    // in an earlier step.
    control_->linkCollections(lists.skills, lists.artifacts);
    Button& talents =
        menu_->addEntry("talent_but", gameText("menu.talent"), Key::J, gameText("menu.talent_tip"));
    Button& artifacts = menu_->addEntry("objects_but", gameText("menu.objects"), Key::Q,
                                        gameText("menu.objects_tip"));
    Object* talentsPanel = &lists.talents.panel;
    Object* artifactsPanel = &lists.objects.panel;
    // These panels go through their own toggle function instead of a plain change of their active
    // state.
    talents.onClick.add([talentsPanel] { CollectionPanels::toggle(*talentsPanel); });
    artifacts.onClick.add([artifactsPanel] { CollectionPanels::toggle(*artifactsPanel); });
}

void GameScreen::buildMenu(Object& root) {
    // Under the panels: an open panel covers the banner like the rest of the board.
    UiFactory::makeObject(root, SimulatedAdsService::kBannerPlace,
                          ScreenLayout::place(SimulatedAdsService::kBannerPlace));
    // The common parent of the panels. It must exist before the collections step, the first to
    // build into it.
    panels_ = &UiFactory::makeObject(root, "panels", ScreenLayout::wholeScreen());
    // One scale on the parent serves the panels as a group, so a new panel built under panels_
    // needs no entry of its own.
    textScales_.push_back(&panels_->addComponent<TextScale>());
    tooltips_ = &UiFactory::makeObject(root, "tooltips", ScreenLayout::wholeScreen());
    // The strip is sized from the layout before any entry is added, since addEntry places its
    // buttons relative to that size.
    menu_ = std::make_unique<GameMenu>(
        UiFactory::makeObject(root, "menu", ScreenLayout::place("menu")), *tooltips_);
    // The dice and the switch beside it are built with the board, before the menu.
    menu_->explain(*root.find("dice_btn")->getComponent<Button>(), gameText("menu.dice_tip"));
    // This button was made outside the strip, so bind() gives it the key and tip that addEntry
    // would give a menu entry.
    menu_->bind(*root.find("auto_roll_btn")->getComponent<Button>(), Key::A,
                gameText("menu.auto_roll_tip"));
}

// The awakening boosts and the life tree. The boosts are restored once the network clock
// is set, since their countdowns run on it.
void GameScreen::buildProgression(Object&) {
    // The boosts need the record and the store; the clock they wait for was made one step earlier.
    const AwakeningPanel::Built boosts = AwakeningPanel::build(*panels_, *record_, services_.store);
    // Passed by position as fame, experience, money. Swapping two of them would still compile if
    // their types match, but would link the wrong boost.
    control_->linkBoosts(
        {&boosts.awakenings.fame(), &boosts.awakenings.exp(), &boosts.awakenings.money()});
    Awakenings* awakenings = &boosts.awakenings;
    // Captures the component by pointer, so the handler can fire long after this step has
    // returned.
    clock_->onReady.add([awakenings] { awakenings->onGameStart(); });
    Object* boostPanel = &boosts.panel;
    menu_->addEntry("wakeup_but", gameText("menu.wakeup"), Key::X, gameText("menu.wakeup_tip"))
        .onClick.add([boostPanel] { boostPanel->setActive(true); });

    // The second template's look; the message band stacks the rewards of one harvest.
    const LifeTreePanel::Built tree =
        LifeTreePanel::build(*panels_, {services_.store, *record_, services_.rng, *registry_->audio,
                                        FloatingMessages::compactPrefab(1.5f, kSecondMessage),
                                        *registry_->messageParent});
    // Like the boosts' entry, this one only ever shows its panel; a second press does not hide it.
    Object* treePanel = &tree.panel;
    menu_->addEntry("life_but", gameText("menu.life"), Key::M, gameText("menu.life_tip"))
        .onClick.add([treePanel] { treePanel->setActive(true); });
}

// Under the panels, which the overlays raise above it: an open panel covers the hint.
void GameScreen::buildFirstStartHint(Object& root) {
    FirstStartHint::buildIfFirstStart(root, services_.store);
}

// A service's overlay (a video, a payment sheet) covers the panels and the status floats,
// but not the messages that say what it paid.
void GameScreen::raiseOverlays(Object& root) {
    // Last, when every label it scales is built: those shown later take it as they show.
    settings_->applyTextSize();
    // The order of these calls is the order of the layers from back to front: panels, status
    // changes, service overlay, messages, tooltips. A new overlay has to be inserted at the height
    // where it should appear.
    panels_->setParent(root);
    deltas_->setParent(root);
    // Created here and not raised like the others, because no earlier step needs it; its place
    // among these calls sets its height.
    UiFactory::makeObject(root, ServiceOverlay::kPlace, ScreenLayout::wholeScreen());
    messages_->setParent(root);
    tooltips_->setParent(root);
}

// The battles, which need the card counts, and the list of the cards they bring.
void GameScreen::buildMonsters(Object& root, MonsterCards& cards) {
    // The picker gets the shared random generator, the same one that the dice and the event engine
    // draw from.
    MonsterPicker& monsters = UiFactory::makeObject(root, "MonstyData", {0, 0, 0, 0})
                                  .addComponent<MonsterPicker>(services_.rng);
    // Added beside the event engine on the hero's object. It takes the engine, the picker and the
    // cards by reference, so all three must exist first.
    control_->object().addComponent<BattleEvents>(*control_, monsters, cards);
    Object* panel = &CardListPanel::build(*panels_, cards);
    menu_->addEntry("cards_but", gameText("menu.cards"), Key::K, gameText("menu.cards_tip"))
        .onClick.add([panel] { panel->setActive(!panel->active()); });
}

// Builds the shop and, when an ads service is present, the video panel and the developer tools. It
// comes after the clock, death and registry steps because it uses what they made.
void GameScreen::buildRewards(Object& root) {
    // Opens a hidden panel and closes an open one. The panel is captured by reference, so pass an
    // object that lives in the world and not a temporary.
    auto toggles = [](Button& button, Object& panel) {
        button.onClick.add([&panel] { panel.setActive(!panel.active()); });
    };
    toggles(menu_->addEntry("shop_but", gameText("menu.shop"), Key::S, gameText("menu.shop_tip")),
            ShopPanel::build(*panels_, *record_, services_.purchases).panel);
    // Without an ads service the step ends here with the shop already in place. The video entry,
    // the test entry and the developer panel are then not created.
    if (services_.ads == nullptr) {
        return;
    }
    // Receives the daily timer from the clock step, looked up by its object's name.
    const VideoPanel::Built video =
        VideoPanel::build(root, *panels_,
                          {services_.store, services_.rng, services_.deviceClock, *services_.ads,
                           services_.adsSettings},
                          *record_, root.find("daily_callback")->getComponent<DailyTimer>());
    toggles(
        menu_->addEntry("video_but", gameText("menu.video"), Key::V, gameText("menu.video_tip")),
        video.panel);
    Button& test =
        menu_->addEntry("test_but", gameText("menu.test"), Key::F12, gameText("menu.test_tip"));
    // The button is handed over before init() runs, so that init() can already reach it.
    video.adConfig.testBut = &test.object();
    video.adConfig.init();
    // Reads the cards and the death data from the registry, so both the registry and the death
    // steps must have filled them in.
    DeveloperActions& developer = DeveloperPanel::build(
        *panels_, {*record_, *control_, *registry_->monsterCards, video.rewardedVideo,
                   registry_->death, services_.deviceClock});
    test.onClick.add([&developer] { developer.togglePanel(); });
}
