#pragma once

#include "platform/Component.h"
#include "save/StoreKeys.h"

class Audio;
class Button;
class Label;
class Object;
class SaveExchange;
class Screens;
class Store;

// The player's settings: sound on or off and its volume, kept in the store and applied at
// once, and a new game behind a confirmation.
class SettingsPanel : public Component {
public:
    SettingsPanel(Store& store, Audio& audio, Screens& screens);

    static constexpr std::string_view kSoundKey = storekeys::kSoundOn;
    static constexpr std::string_view kVolumeKey = storekeys::kVolume;

    Label* sound_txt = nullptr;
    Label* volume_txt = nullptr;
    Object* confirm_panel = nullptr;
    // Where the platform offers export and import, and the line on how it keeps the save.
    SaveExchange* exchange = nullptr;
    Label* storage_txt = nullptr;

    void toggleSound();
    void changeVolume(int deltaPercent);
    void askNewGame();
    void confirmNewGame();
    void cancelNewGame();
    void exportSave();
    void importSave();

    // Applies the stored sound settings; the screen calls it when it starts.
    void applyStored();

protected:
    // The platform's answers (a browser granting lasting storage, a copy failing) come while
    // the panel is open.
    void update() override;

private:
    void refresh();

    Store& store_;
    Audio& audio_;
    Screens& screens_;
};
