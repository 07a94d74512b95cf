#pragma once

#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class Audio;
class Button;
class Label;
class Object;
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

    void toggleSound();
    void changeVolume(int deltaPercent);
    void askNewGame();
    void confirmNewGame();
    void cancelNewGame();

    // Applies the stored sound settings; the screen calls it when it starts.
    void applyStored();

private:
    void refresh();

    Store& store_;
    Audio& audio_;
    Screens& screens_;
};
