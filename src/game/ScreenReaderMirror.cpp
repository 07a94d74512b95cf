/*
 * Turns the visible state of the game into one JSON text and lets a button be pressed by its
 * object's name. Status and story come from the current screen, messages from the current and the
 * persistent world, and panel texts and buttons from the world that has the input. Each call walks
 * the object trees afresh; the only state kept is the last JSON, used to report nothing when
 * nothing changed.
 */
#include "game/ScreenReaderMirror.h"

#include <array>
#include <vector>

#include "engine/base/JsonText.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/scene/World.h"
#include "engine/text/RichText.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "ui/Tooltip.h"

namespace {

// The status bar, in the order it reads on the board. The clock and the energy countdown
// are left out: a value that changes every second would be read out every second.
constexpr std::array<std::string_view, 13> kStatusLabels = {
    "playtimes_txt",  "diamonds_txt", "money_txt", "power_txt",    "normalAssets_txt",
    "niceAssets_txt", "level_txt",    "life_txt",  "gametime_txt", "weapon_txt",
    "shield_txt",     "partern_txt",  "horse_txt"};
constexpr std::string_view kStory = "Proess_Text";

// Removes markup and carriage returns, then trailing spaces and line feeds, so "Gold \r\n" becomes
// "Gold". A text of nothing but these comes out empty, which the callers treat as nothing to read.
std::string plainText(std::string_view rich) {
    std::string plain;
    for (const char c : RichText::plain(rich)) {
        if (c != '\r') {
            plain += c;
        }
    }
    while (!plain.empty() && (plain.back() == '\n' || plain.back() == ' ')) {
        plain.pop_back();
    }
    return plain;
}

// A missing object, a hidden one and one without a label all give an empty text, so callers can
// pass the result of a find unchecked.
std::string labelText(const Object* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return "";
    }
    const Label* label = object->getComponent<Label>();
    return label != nullptr ? plainText(label->text()) : "";
}

// A button's name for a listener: its caption, else what its tooltip says.
std::string buttonText(const Object& object, const Button& button) {
    if (const Label* caption = button.label(); caption != nullptr) {
        std::string text = plainText(caption->text());
        if (!text.empty()) {
            return text;
        }
    }
    const Tooltip* tip = object.getComponent<Tooltip>();
    return tip != nullptr ? tip->text() : "";
}

// Points into the live object tree, so it is good only while that tree stays unchanged, as it does
// within one describe call.
struct Pressable {
    const Object* object;
    std::string text;
};

void collectPressable(const Object& object, const World& world, bool inPanel,
                      std::vector<Pressable>& buttons, std::vector<std::string>& panelTexts) {
    // Floating messages are skipped with all their children because collectMessages gathers them;
    // otherwise a message inside a panel would be read twice.
    if (!object.activeInHierarchy() || object.getComponent<FloatingMessages>() != nullptr) {
        return;
    }
    if (const Button* button = object.getComponent<Button>(); button != nullptr) {
        // A button that cannot be pressed now, or has neither caption nor tooltip text, is left
        // out entirely; its caption does not turn up among the panel texts either.
        if (button->interactable() && world.inputReaches(object)) {
            if (std::string text = buttonText(object, *button); !text.empty()) {
                buttons.push_back({&object, std::move(text)});
            }
        }
        return;  // its caption is its name
    }
    if (inPanel) {
        if (std::string text = labelText(&object); !text.empty()) {
            panelTexts.push_back(std::move(text));
        }
    }
    for (const auto& child : object.children()) {
        collectPressable(*child, world, inPanel, buttons, panelTexts);
    }
}

// Hidden branches are skipped whole. The walk stops at a message object, whose text is read
// through the component's own label pointer.
void collectMessages(const Object& object, std::vector<std::string>& messages) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const FloatingMessages* message = object.getComponent<FloatingMessages>()) {
        if (message->text != nullptr) {
            if (std::string text = plainText(message->text->text()); !text.empty()) {
                messages.push_back(std::move(text));
            }
        }
        return;
    }
    for (const auto& child : object.children()) {
        collectMessages(*child, messages);
    }
}

// The world whose panel is drawn on top: the services' overlays above the game.
World* inputWorld(Screens& screens) {
    // Without a current screen the persistent world is the answer, so the result is never null and
    // describe can dereference it.
    if (screens.persistent().topModal() != nullptr || screens.current() == nullptr) {
        return &screens.persistent();
    }
    return screens.current();
}

// Writes a leading comma, so the object must already hold a member. Key "status" with the texts a
// and b adds ,"status":["a","b"]; an empty list still adds its key with [].
void appendList(std::string& json, std::string_view key, const std::vector<std::string>& list) {
    json += ",\"";
    json += key;
    json += "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        json += (i > 0 ? "," : "") + jsonText(list[i]);
    }
    json += "]";
}

std::string describe(Screens& screens) {
    World* game = screens.current();
    std::vector<std::string> status;
    std::string story;
    std::vector<std::string> messages;
    if (game != nullptr) {
        for (const std::string_view name : kStatusLabels) {
            // Empty entries are dropped and the rest carry no names, so a hidden label moves the
            // later ones up a place.
            if (std::string text = labelText(game->root().find(name)); !text.empty()) {
                status.push_back(std::move(text));
            }
        }
        story = labelText(game->root().find(kStory));
        collectMessages(game->root(), messages);
    }
    collectMessages(screens.persistent().root(), messages);
    std::vector<Pressable> buttons;
    std::vector<std::string> panelTexts;
    World& top = *inputWorld(screens);
    // With a modal open only its subtree is walked and its label texts are kept. Without one the
    // whole world is searched for buttons and the panel list stays empty.
    if (const Modal* panel = top.topModal(); panel != nullptr) {
        collectPressable(panel->object(), top, true, buttons, panelTexts);
    } else {
        collectPressable(top.root(), top, false, buttons, panelTexts);
    }
    std::string json = "{\"story\":" + jsonText(story);
    appendList(json, "status", status);
    appendList(json, "panel", panelTexts);
    appendList(json, "messages", messages);
    json += ",\"buttons\":[";
    // Each button becomes a pair of object name and spoken text; the name is what press looks up.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        json += (i > 0 ? ",[" : "[") + jsonText(buttons[i].object->name()) + "," +
                jsonText(buttons[i].text) + "]";
    }
    return json + "]}";
}

}  // namespace

std::optional<std::string> ScreenReaderMirror::changes(Screens& screens) {
    std::string now = describe(screens);
    // The first call always returns a text, since last_ starts empty and describe gives at least
    // the braces and keys.
    if (now == last_) {
        return std::nullopt;
    }
    last_ = now;
    return now;
}

bool ScreenReaderMirror::press(Screens& screens, std::string_view name) {
    // The world with the input comes first, so its button wins when another world has one of the
    // same name. A world may be tried twice, which only repeats a failed search. The first active
    // match decides the result, even if its press returns false.
    for (World* world : {inputWorld(screens), screens.current(), &screens.persistent()}) {
        if (world == nullptr) {
            continue;
        }
        Object* object = world->root().find(name);
        Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
        if (button != nullptr && object->activeInHierarchy()) {
            return button->press();
        }
    }
    return false;
}
