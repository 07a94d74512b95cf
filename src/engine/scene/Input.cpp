/*
 * Turns a Key into fixed text, once as the label a player reads and once as the name scripts use.
 * Letters, digits, function keys and focus keys are looked up by position: the distance from the
 * first key of the block picks the table entry, so the enum and the tables must keep the same
 * order. The remaining keys go through a switch, and the script lookup passes the digits on to the
 * label lookup.
 */
#include "engine/scene/Input.h"

#include <array>

namespace {

// Both ends count, hence the + 1: Z lies 25 places after A, which makes 26 letters.
constexpr int kLetters = static_cast<int>(Key::Z) - static_cast<int>(Key::A) + 1;

struct KeyNames {
    const char* label;
    const char* script;
};

constexpr std::array<KeyNames, 3> kFunctionKeys = {
    {{"F10", "f10"}, {"F11", "f11"}, {"F12", "f12"}}};

constexpr std::array<KeyNames, 6> kFocusKeys = {{{"Tab", "tab"},
                                                 {"Shift+Tab", "shift+tab"},
                                                 {"↑", "up"},
                                                 {"↓", "down"},
                                                 {"←", "left"},
                                                 {"→", "right"}}};

// Null for a key outside Tab to Right, so the callers go on to their next case. Left lies 4 places
// after Tab and gets the fifth entry.
const KeyNames* focusKeyNames(Key key) {
    if (key < Key::Tab || key > Key::Right) {
        return nullptr;
    }
    return &kFocusKeys[static_cast<std::size_t>(static_cast<int>(key) -
                                                static_cast<int>(Key::Tab))];
}

// Holds as a table index only for A to Z; both callers test that range first.
int letterIndex(Key key) {
    return static_cast<int>(key) - static_cast<int>(Key::A);
}

}  // namespace

const char* keyLabel(Key key) {
    static constexpr std::array<const char*, kLetters> kUpper = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::array<const char*, 9> kDigits = {"1", "2", "3", "4", "5",
                                                           "6", "7", "8", "9"};
    if (key >= Key::A && key <= Key::Z) {
        return kUpper[static_cast<std::size_t>(letterIndex(key))];
    }
    if (key >= Key::F10 && key <= Key::F12) {
        return kFunctionKeys[static_cast<std::size_t>(static_cast<int>(key) -
                                                      static_cast<int>(Key::F10))]
            .label;
    }
    if (key >= Key::Digit1 && key <= Key::Digit9) {
        return kDigits[static_cast<std::size_t>(static_cast<int>(key) -
                                                static_cast<int>(Key::Digit1))];
    }
    if (const KeyNames* names = focusKeyNames(key)) {
        return names->label;
    }
    switch (key) {
        case Key::Space:
            return "Space";
        case Key::Enter:
            return "Enter";
        case Key::Escape:
            return "Esc";
        // Only Other gets this far. Its label is empty, not null, so it can be printed without a
        // test.
        default:
            return "";
    }
}

const char* keyScriptName(Key key) {
    static constexpr std::array<const char*, kLetters> kLower = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    if (key >= Key::A && key <= Key::Z) {
        return kLower[static_cast<std::size_t>(letterIndex(key))];
    }
    if (key >= Key::F10 && key <= Key::F12) {
        return kFunctionKeys[static_cast<std::size_t>(static_cast<int>(key) -
                                                      static_cast<int>(Key::F10))]
            .script;
    }
    if (const KeyNames* names = focusKeyNames(key)) {
        return names->script;
    }
    switch (key) {
        case Key::Space:
            return "space";
        case Key::Enter:
            return "enter";
        case Key::Escape:
            return "escape";
        // Null here, unlike the empty label: a caller must test for it before reading the name.
        case Key::Other:
            return nullptr;
        default:
            return keyLabel(key);  // the digits read the same
    }
}
