#pragma once

#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class Battlefield;
class Button;
class Store;

// The main menu's way to the battlefield; it opens only while a great monster is there.
class BattlefieldMenu : public Component {
public:
    explicit BattlefieldMenu(Store& store) : store_(store) {}

    static constexpr std::string_view kShareKey = storekeys::kMenuShare;

    Button* btn_share = nullptr;
    Battlefield* battlefield = nullptr;

    bool canShare() const;
    void setCanShare(bool value);

    void openBattlefield();

protected:
    // The entry is on screen from the start of play, so it brings the field back then.
    void start() override;

private:
    Store& store_;
};
