#pragma once

#include <string_view>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"
#include "ui/MessagePrefab.h"

class Audio;
class Death;
class Object;
class MonsterCards;

// The game screen's registry of its main components and message templates. Its object
// stays shown for the screen's whole life, so it also hosts tasks that must outlive a
// hidden panel.
class ScreenRegistry : public Component {
public:
    ~ScreenRegistry() override;

    MonsterCards* monsterCards = nullptr;
    Death* death = nullptr;
    Object* messageParent = nullptr;
    MessagePrefab standardMessage;
    MessagePrefab secondMessage;
    // The look of refusals.
    MessagePrefab warningMessage;
    // Sound effects by name ("dice", "step", "press", "reward", "levelup", "refusal",
    // "message").
    Audio* audio = nullptr;
    // Raised when this registry becomes the shown one and when it goes, so the screen
    // can point what lives outside it (the floating messages) at its templates.
    Hook<ScreenRegistry&> onShown;
    Hook<> onGone;

    // The registry of the shown game screen, or null.
    static ScreenRegistry* find();
    // Plays a sound effect of the shown game screen; nothing while there is none.
    static void playSound(std::string_view effect);

protected:
    void awake() override;

private:
    static ScreenRegistry* shown_;
};
