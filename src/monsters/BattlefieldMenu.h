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

    Button* shareButton = nullptr;
    Battlefield* battlefield = nullptr;

    bool canShare() const;
    void setCanShare(bool value);

    void openBattlefield();

protected:
    // The entry is on screen from the start of play, so it brings the field back then.
    void start() override;
    // Waits for the network clock's first answer, which tells whether a restored fight is
    // still going on.
    void update() override;

private:
    Store& store_;
    bool clockAnswered_ = false;
    // A key or a press before the clock answered: the player is already at the board.
    bool playerBegan_ = false;
};
