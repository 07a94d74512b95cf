#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"
#include "ui/MessagePrefab.h"

class Label;
class Object;

// A floating message: a short text that appears at a place, rises and disappears when
// its countdown runs out.
class FloatingMessages : public Component {
public:
    static constexpr Color kBackground{18, 22, 36, 242};
    static constexpr Color kTextColor{255, 255, 255, 255};
    static constexpr Color kWarningBackground{118, 30, 36, 245};
    static constexpr Color kWarningText{255, 228, 160, 255};

    ~FloatingMessages() override;

    // The first message that started and is not destroyed yet.
    static FloatingMessages* instance;

    Label* text = nullptr;

    // Creates a message from `prefab` showing `content`, centred on `parent`. Its
    // countdown is running, so a display time set on it now counts from here.
    // It sounds "message" as it appears.
    static Object& showWithPrefab(const MessagePrefab& prefab, std::string content, Object& parent);
    // An ordinary message from the configured template and place; null (and a log line)
    // when the game screen has not configured them.
    static Object* show(std::string content);
    // A refusal ("钻石不够"): the same place, in the warning look; it sounds "refusal".
    static Object* showWarning(std::string content);
    // An ordinary message without the message sound, for news that sounds its own (a
    // level-up).
    static Object* showQuietly(std::string content);
    // Takes back the ordinary messages reading `content`, shown or still waiting in the
    // band: news that is no longer true ("无法写入存档" once saving works again) must not
    // hold up the news that replaces it.
    static void withdraw(std::string_view content);
    // Set by the game screen's registry when it starts; empty values switch show off.
    // Without a warning template, warnings take the standard one.
    static void configure(MessagePrefab standard, Object* parent, MessagePrefab warning = {});

    // The standard look: a dark translucent box 420 units wide (unless told otherwise)
    // with centred text that wraps; the box grows downwards when the text needs more
    // lines. riseSpeed is in design units per frame.
    static MessagePrefab standardPrefab(float riseSpeed = 0.6f, float displaySeconds = 1.5f,
                                        Color background = kBackground,
                                        Color textColor = kTextColor, float width = 420);
    // A smaller look for a band of messages (MessageStack): one line of 17 units in a box
    // 26 high (and as wide as the band), keeping still where the band puts it.
    static MessagePrefab compactPrefab(float displaySeconds = 1.5f, Color background = kBackground,
                                       Color textColor = kTextColor, float width = 420);

    void setContent(std::string content);
    void moveUp(float speed);
    void destroyMessage();

protected:
    void start() override;

private:
    static Object& place(const MessagePrefab& prefab, std::string content, Object& parent);
    struct Look {
        float riseSpeed;
        float displaySeconds;
        Color background;
        Color textColor;
        float width;
        float height;
        float fontSize;
        float paddingY;
    };
    static MessagePrefab prefabOf(Look look);
    static Object* showStandard(const MessagePrefab& prefab, std::string content,
                                std::string_view sound);
    void fitBoxToText();

    static MessagePrefab standard_;
    static MessagePrefab warning_;
    static Object* standardParent_;
};
