#include "game/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/services/SaveExchange.h"
#include "engine/store/SaveTransfer.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "save/GameKeys.h"
#include "ui/FirstStartHint.h"

namespace {
constexpr int kDefaultVolume = 80;
}  // namespace

namespace {

constexpr const char* kOnlyInMemory = "这局游戏的存档只在内存里，没有存档文件可以导出或导入。";

std::string refusal(const SaveFileCheck::Result& check, const std::filesystem::path& file) {
    using Verdict = SaveFileCheck::Verdict;
    switch (check.verdict) {
        case Verdict::Unreadable:
            return "未导入：找不到或读不了这个文件\n" + file.string();
        case Verdict::Damaged:
            return "未导入：这个文件已损坏\n" + file.string();
        case Verdict::NotASave:
            return "未导入：这个文件不是本游戏的存档\n" + file.string();
        case Verdict::Newer:
            return "未导入：它由更新版本的游戏写入（" + check.detail + "），此版本读不懂";
        case Verdict::TheSaveItself:
            return "未导入：这个文件就是当前的存档";
        case Verdict::Fine:
            break;
    }
    return {};
}

}  // namespace

SettingsPanel::SettingsPanel(Store& store, Audio& audio, Screens& screens,
                             std::function<void(std::string)> tellOnNextScreen)
    : store_(store),
      audio_(audio),
      screens_(screens),
      tellOnNextScreen_(std::move(tellOnNextScreen)) {}

std::filesystem::path SettingsPanel::transferFile() const {
    if (store_.path().empty()) {
        return {};
    }
    return store_.path().parent_path() / kTransferFileName;
}

void SettingsPanel::exportSave() {
    // Where the platform keeps the save out of the player's reach, it moves the file.
    if (exchange != nullptr) {
        exchange->exportSave();
        return;
    }
    const std::filesystem::path file = transferFile();
    if (file.empty()) {
        tell(kOnlyInMemory);
        return;
    }
    try {
        store_.exportTo(file);
        tell("已导出存档到：\n" + file.string());
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        tell("导出失败（磁盘已满或文件夹不可写？）：\n" + file.string());
    }
}

void SettingsPanel::importSave() {
    if (exchange != nullptr) {
        exchange->importSave();
        return;
    }
    const std::filesystem::path file = transferFile();
    if (file.empty()) {
        tell(kOnlyInMemory);
        return;
    }
    try {
        const SaveTransfer::Imported imported =
            SaveTransfer::importInto(store_, file, GameKeys::used);
        if (!imported.check.fine()) {
            tell(refusal(imported.check, file));
            return;
        }
        if (tellOnNextScreen_) {
            tellOnNextScreen_("已导入存档，原来的存档另存为 " +
                              imported.backup.filename().string());
        }
        screens_.show("game");
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        tell("导入失败，当前存档没有改动：\n" + file.string());
    }
}

void SettingsPanel::tell(const std::string& text) {
    if (transferLabel != nullptr) {
        transferLabel->setText(text);
    }
}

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
    if (newGameConfirm != nullptr) {
        newGameConfirm->setActive(true);
    }
}

void SettingsPanel::cancelNewGame() {
    if (newGameConfirm != nullptr) {
        newGameConfirm->setActive(false);
    }
}

void SettingsPanel::update() {
    if (exchange != nullptr && storageLabel != nullptr) {
        storageLabel->setText(exchange->keepingNote());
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
    if (soundLabel != nullptr) {
        soundLabel->setText(audio_.enabled() ? "音效：开" : "音效：关");
    }
    if (volumeLabel != nullptr) {
        volumeLabel->setText("音量：" +
                             std::to_string(static_cast<int>(audio_.volume() * 100 + 0.5f)) + "%");
    }
    update();
}
