#include "game/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "hero/HeroRecord.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "platform/SaveExchange.h"
#include "platform/Screens.h"
#include "platform/Store.h"
#include "platform/StoredRange.h"
#include "ui/FirstStartHint.h"

namespace {
constexpr int kDefaultVolume = 80;
}  // namespace

SettingsPanel::SettingsPanel(Store& store, Audio& audio, Screens& screens)
    : store_(store), audio_(audio), screens_(screens) {}

void SettingsPanel::applyStored() {
    audio_.setEnabled(StoredRange::read(store_, kSoundKey, 1, 0, 1) > 0);
    const int volume = StoredRange::read(store_, kVolumeKey, kDefaultVolume, 0, 100);
    audio_.setVolume(static_cast<float>(volume) / 100.0f);
    refresh();
}

void SettingsPanel::toggleSound() {
    const bool on = store_.getInt(kSoundKey, 1) <= 0;
    store_.setInt(kSoundKey, on ? 1 : 0);
    applyStored();
}

void SettingsPanel::changeVolume(int deltaPercent) {
    const int volume = std::clamp(store_.getInt(kVolumeKey, kDefaultVolume) + deltaPercent, 0, 100);
    store_.setInt(kVolumeKey, volume);
    applyStored();
}

void SettingsPanel::askNewGame() {
    if (confirm_panel != nullptr) {
        confirm_panel->setActive(true);
    }
}

void SettingsPanel::cancelNewGame() {
    if (confirm_panel != nullptr) {
        confirm_panel->setActive(false);
    }
}

void SettingsPanel::exportSave() {
    if (exchange != nullptr) {
        exchange->exportSave();
    }
}

void SettingsPanel::importSave() {
    if (exchange != nullptr) {
        exchange->importSave();
    }
}

void SettingsPanel::update() {
    if (exchange != nullptr && storage_txt != nullptr) {
        storage_txt->setText(exchange->keepingNote());
    }
}

void SettingsPanel::confirmNewGame() {
    // The sound settings belong to the player, not to the save: they outlive a new game,
    // and so does having seen the first-start hint.
    const int soundOn = store_.getInt(kSoundKey, 1);
    const int volume = store_.getInt(kVolumeKey, kDefaultVolume);
    const bool hintShown = store_.hasKey(FirstStartHint::kKey);
    if (HeroRecord::instance != nullptr) {
        HeroRecord::instance->deleteAll();
    } else {
        store_.deleteAll();
    }
    store_.setInt(kSoundKey, soundOn);
    store_.setInt(kVolumeKey, volume);
    if (hintShown) {
        store_.setInt(FirstStartHint::kKey, 1);
    }
    screens_.show("game");
}

void SettingsPanel::refresh() {
    if (sound_txt != nullptr) {
        sound_txt->setText(audio_.enabled() ? "音效：开" : "音效：关");
    }
    if (volume_txt != nullptr) {
        volume_txt->setText("音量：" +
                            std::to_string(static_cast<int>(audio_.volume() * 100 + 0.5f)) + "%");
    }
    update();
}
