#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Hook.h"
#include "ui/MessagePrefab.h"

class Audio;
class DieEventplaneData;
class Object;
class ObjectsData;
class PlayerControl;
class TalentsData;
class UISeter;
class WarcraftCardData;

// The game screen's registry of its main components and message templates. Its object
// stays shown for the screen's whole life, so it also hosts tasks that must outlive a
// hidden panel.
class UIContainer : public Component {
public:
    ~UIContainer() override;

    UISeter* uISeter = nullptr;
    PlayerControl* playerControl = nullptr;
    ObjectsData* objectsData = nullptr;
    TalentsData* talentsData = nullptr;
    WarcraftCardData* warcraftCardData = nullptr;
    DieEventplaneData* dieEventplaneData = nullptr;
    Object* msg_parent = nullptr;
    MessagePrefab msg_prefabs1;
    MessagePrefab msg_prefabs2;
    // The look of refusals.
    MessagePrefab msg_warning;
    // Sound effects by name ("dice", "step", "press", "reward", "levelup", "refusal",
    // "message").
    Audio* audio = nullptr;
    // Raised when this registry becomes the shown one and when it goes, so the screen
    // can point what lives outside it (the floating messages) at its templates.
    Hook<UIContainer&> onShown;
    Hook<> onGone;

    // The registry of the shown game screen, or null.
    static UIContainer* find();
    // Plays a sound effect of the shown game screen; nothing while there is none.
    static void playSound(std::string_view effect);

protected:
    void awake() override;

private:
    static UIContainer* shown_;
};
