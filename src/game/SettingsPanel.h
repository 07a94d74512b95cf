#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class Audio;
class Button;
class HeroRecord;
class Label;
class Object;
class SaveExchange;
class Screens;
class Store;
class TextScale;

// The player's settings: sound on or off and its volume, and the text size, kept in the
// store and applied at once, a new game behind a confirmation, and the save moved to and
// from a file in the save's folder (the path is shown) to play it on another device.
class SettingsPanel : public Component {
public:
    struct Links {
        Store& store;
        HeroRecord& record;
        Audio& audio;
        Screens& screens;
        // Shows a message on the game screen an import rebuilds.
        std::function<void(std::string)> tellOnNextScreen;
        // Where the platform offers export and import; null where the game moves the file.
        SaveExchange* exchange;
    };
    struct Pieces {
        Label& sound;
        Label& volume;
        Label& textSize;
        // With an exchange, how the platform keeps the save; without, the transfer file
        // and what became of the last export or import.
        Label& saveLine;
        Object& newGameConfirm;
        // The parts of the screen whose text the text size scales.
        std::vector<TextScale*> textScales;
    };

    SettingsPanel(Links links, Pieces pieces);

    // A part built after the panel that the text size scales too.
    void addTextScale(TextScale& scale);

    static constexpr std::string_view kSoundKey = storekeys::kSoundOn;
    static constexpr std::string_view kVolumeKey = storekeys::kVolume;
    static constexpr std::string_view kTextSizeKey = storekeys::kTextSize;

    // The text sizes a press of the button goes through, in percent of each text's own.
    static constexpr int kTextSizes[] = {100, 125, 150};
    // The stored text size; absent or any other value is 100 (a bad one is corrected).
    static int storedTextSize(Store& store);

    // The exported save beside the save itself; empty for a save in memory.
    static constexpr std::string_view kTransferFileName = "herodice-export.db";
    static std::filesystem::path transferFile(const Store& store);

    void toggleSound();
    void changeVolume(int deltaPercent);
    // The next text size, after 150 % again 100 %.
    void nextTextSize();
    // Sets the stored size on every part it scales; the screen calls it once all are built.
    void applyTextSize();
    void askNewGame();
    void confirmNewGame();
    void cancelNewGame();
    void exportSave();
    // Checks the file first; the save it replaces is kept beside it, and the game screen
    // is built again on the imported one.
    void importSave();

    // Applies the stored sound settings; the screen calls it when it starts.
    void applyStored();

protected:
    // The platform's answers (a browser granting lasting storage, a copy failing) come while
    // the panel is open.
    void update() override;

private:
    void refresh();
    void tell(const std::string& text);
    // The transfer file; for a save in memory, empty, and the player is told why.
    std::filesystem::path transferFileOrTell();

    Links links_;
    Pieces pieces_;
};
