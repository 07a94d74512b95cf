/*
 * Carries out the player's settings and moves the save in and out. Sound, volume and text size
 * follow one path: the new value is written to the store, then read back and applied, so the store
 * stays the one source for what is heard and shown. Export and import go to the platform's
 * exchange when there is one, otherwise through a file beside the save. An import or a new game
 * ends by showing "game" again, which builds the screen on the changed store.
 */
#include "game/SettingsPanel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <variant>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/services/SaveExchange.h"
#include "engine/store/SaveTransfer.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextScale.h"
#include "hero/HeroRecord.h"
#include "save/GameKeys.h"
#include "tables/GameWords.h"
#include "ui/FirstStartHint.h"

namespace {
// In percent, used wherever the volume key is absent: when applying, when changing and when
// carrying the volume over to a new game.
constexpr int kDefaultVolume = 80;
}  // namespace

namespace {

// The first three refusals name the file so the player can find it. A fine result gives an empty
// text, so the caller checks for that first.
std::string refusal(const SaveFileCheck::Result& check, const std::filesystem::path& file) {
    using Verdict = SaveFileCheck::Verdict;
    switch (check.verdict) {
        case Verdict::Unreadable:
            return gameText("settings_panel.import_unreadable") + "\n" + file.string();
        case Verdict::Damaged:
            return gameText("settings_panel.import_damaged") + "\n" + file.string();
        case Verdict::NotASave:
            return gameText("settings_panel.import_not_a_save") + "\n" + file.string();
        case Verdict::Newer:
            return gameText("settings_panel.import_newer", {{"version", check.detail}});
        case Verdict::TheSaveItself:
            return gameText("settings_panel.import_the_save_itself");
        case Verdict::Fine:
            break;
    }
    return {};
}

}  // namespace

SettingsPanel::SettingsPanel(Links links, Pieces pieces)
    : links_(std::move(links)), pieces_(std::move(pieces)) {}

// Keeps only the pointer, so the part must live as long as the panel uses it. The stored size
// reaches it at the next applyTextSize.
void SettingsPanel::addTextScale(TextScale& scale) {
    pieces_.textScales.push_back(&scale);
}

std::filesystem::path SettingsPanel::transferFile(const Store& store) {
    // An empty path marks a save held in memory, which has no folder to put a file in.
    if (store.path().empty()) {
        return {};
    }
    return store.path().parent_path() / kTransferFileName;
}

std::filesystem::path SettingsPanel::transferFileOrTell() {
    std::filesystem::path file = transferFile(links_.store);
    if (file.empty()) {
        tell(gameText("settings_panel.only_in_memory"));
    }
    return file;
}

void SettingsPanel::exportSave() {
    // Where the platform keeps the save out of the player's reach, it moves the file.
    if (links_.exchange != nullptr) {
        links_.exchange->exportSave();
        return;
    }
    const std::filesystem::path file = transferFileOrTell();
    if (file.empty()) {
        return;
    }
    try {
        links_.store.exportTo(file);
        tell(gameText("settings_panel.exported") + "\n" + file.string());
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        tell(gameText("settings_panel.export_failed") + "\n" + file.string());
    }
}

void SettingsPanel::importSave() {
    if (links_.exchange != nullptr) {
        links_.exchange->importSave();
        return;
    }
    const std::filesystem::path file = transferFileOrTell();
    if (file.empty()) {
        return;
    }
    try {
        const SaveTransfer::Imported imported =
            SaveTransfer::importInto(links_.store, file, GameKeys::used);
        // A refused file ends the import here, with the reason on the save line and the screen
        // left as it is.
        if (!imported.check.fine()) {
            tell(refusal(imported.check, file));
            return;
        }
        // The message is handed on before the switch because this panel's save line belongs to the
        // screen being replaced.
        if (links_.tellOnNextScreen) {
            links_.tellOnNextScreen(gameText("settings_panel.imported",
                                             {{"backup", imported.backup.filename().string()}}));
        }
        links_.screens.show("game");
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        tell(gameText("settings_panel.import_failed") + "\n" + file.string());
    }
}

void SettingsPanel::tell(const std::string& text) {
    // With an exchange the save line shows its keeping note, which update writes again each time,
    // so a message put there would be lost.
    if (links_.exchange == nullptr) {
        pieces_.saveLine.setText(text);
    }
}

void SettingsPanel::applyStored() {
    // An absent sound key counts as on. The volume is stored as 0 to 100 and handed to the audio
    // as 0 to 1, so 80 becomes 0.8.
    links_.audio.setEnabled(StoredRange::read(links_.store, kSoundKey, 1, 0, 1) > 0);
    const int volume = StoredRange::read(links_.store, kVolumeKey, kDefaultVolume, 0, 100);
    links_.audio.setVolume(static_cast<float>(volume) / 100.0f);
    refresh();
}

void SettingsPanel::toggleSound() {
    // True when the stored value means off, so this is the new state. With no key stored, sound
    // counts as on and the first press writes 0.
    const bool on = links_.store.getInt(kSoundKey, 1) <= 0;
    links_.store.setInt(kSoundKey, on ? 1 : 0);
    applyStored();
}

void SettingsPanel::changeVolume(int deltaPercent) {
    // The sum is clamped before it is stored: 95 and a step of 10 give 100, and 5 with a step of
    // -10 gives 0.
    const int volume =
        std::clamp(links_.store.getInt(kVolumeKey, kDefaultVolume) + deltaPercent, 0, 100);
    links_.store.setInt(kVolumeKey, volume);
    applyStored();
}

int SettingsPanel::storedTextSize(Store& store) {
    constexpr int kOwnSize = kTextSizes[0];
    const auto stored = store.value(kTextSizeKey);
    // An absent key is normal and is answered without writing or logging anything.
    if (!stored) {
        return kOwnSize;
    }
    const auto* number = std::get_if<std::int32_t>(&*stored);
    if (number == nullptr) {
        // A text where the number belongs: corrected and logged as any stored number is.
        return StoredRange::read(store, kTextSizeKey, kOwnSize, kOwnSize, kOwnSize);
    }
    // Only the listed sizes pass. A stored 130 is logged, replaced by 100 in the store and
    // returned as 100, so the next read finds a good value.
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), *number) != std::end(kTextSizes)) {
        return *number;
    }
    StoredRange::logCorrection(kTextSizeKey, std::to_string(*number) + ", not one of 100, 125, 150",
                               kOwnSize);
    store.setInt(kTextSizeKey, kOwnSize);
    return kOwnSize;
}

void SettingsPanel::nextTextSize() {
    // The search relies on storedTextSize returning a listed size; the end pointer would make the
    // step below invalid. From 125 it goes to 150, and from 150 back to 100.
    const int* now =
        std::find(std::begin(kTextSizes), std::end(kTextSizes), storedTextSize(links_.store));
    const int* next = now + 1 == std::end(kTextSizes) ? std::begin(kTextSizes) : now + 1;
    links_.store.setInt(kTextSizeKey, *next);
    applyTextSize();
}

void SettingsPanel::applyTextSize() {
    const int percent = storedTextSize(links_.store);
    for (TextScale* scale : pieces_.textScales) {
        // The factor is relative to each text's own size: 125 percent gives 1.25.
        scale->setFactor(static_cast<float>(percent) / 100.0f);
    }
    pieces_.textSize.setText(
        gameText("settings_panel.text_size", {{"percent", std::to_string(percent)}}));
}

void SettingsPanel::askNewGame() {
    pieces_.newGameConfirm.setActive(true);
}

void SettingsPanel::cancelNewGame() {
    pieces_.newGameConfirm.setActive(false);
}

void SettingsPanel::update() {
    if (links_.exchange != nullptr) {
        pieces_.saveLine.setText(links_.exchange->keepingNote());
    }
}

void SettingsPanel::confirmNewGame() {
    // The sound settings and the text size belong to the player, not to the save: they
    // outlive a new game, and so does having seen the first-start hint.
    const int soundOn = links_.store.getInt(kSoundKey, 1);
    const int volume = links_.store.getInt(kVolumeKey, kDefaultVolume);
    const int textSize = storedTextSize(links_.store);
    const bool hintShown = links_.store.hasKey(FirstStartHint::kKey);
    // Everything to be kept has to be read before this call, as it clears the record's stored
    // data; the lines after it put those values back.
    links_.record.deleteAll();
    links_.store.setInt(kSoundKey, soundOn);
    links_.store.setInt(kVolumeKey, volume);
    // 100 is what an absent key already means, so only another size needs writing. Sound and
    // volume are written back in any case, as 1 and 80 if they were absent.
    if (textSize != kTextSizes[0]) {
        links_.store.setInt(kTextSizeKey, textSize);
    }
    if (hintShown) {
        links_.store.setInt(FirstStartHint::kKey, 1);
    }
    links_.screens.show("game");
}

void SettingsPanel::refresh() {
    // The captions show what the audio holds now, not the store, so applyStored sets the audio
    // first.
    pieces_.sound.setText(
        gameText(links_.audio.enabled() ? "settings_panel.sound_on" : "settings_panel.sound_off"));
    pieces_.volume.setText(gameText(
        "settings_panel.volume",
        {{"percent", std::to_string(static_cast<int>(links_.audio.volume() * 100 + 0.5f))}}));
    // Fills the save line at once when there is an exchange, without waiting for the next update.
    update();
}
