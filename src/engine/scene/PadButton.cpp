/*
 * Ties each gamepad button to a key and a script name through one table, which is indexed by
 * button and searched by name.
 */
#include "engine/scene/PadButton.h"

#include <array>

namespace {

struct PadButtonInfo {
    PadButton button;
    const char* script;
    Key key;
};

// Rows must stay in the order of the enum, since infoOf uses the button's value as the index:
// Start is 4 and reads the fifth row.
constexpr std::array<PadButtonInfo, 10> kButtons = {{
    {PadButton::A, "a", Key::Enter},
    {PadButton::B, "b", Key::Escape},
    {PadButton::X, "x", Key::BackTab},
    {PadButton::Y, "y", Key::Tab},
    {PadButton::Start, "start", Key::F10},
    {PadButton::Back, "back", Key::A},
    {PadButton::Up, "up", Key::Up},
    {PadButton::Down, "down", Key::Down},
    {PadButton::Left, "left", Key::Left},
    {PadButton::Right, "right", Key::Right},
}};

const PadButtonInfo& infoOf(PadButton button) {
    return kButtons[static_cast<std::size_t>(button)];
}

}  // namespace

Key padKey(PadButton button) {
    return infoOf(button).key;
}

const char* padScriptName(PadButton button) {
    return infoOf(button).script;
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (const PadButtonInfo& info : kButtons) {
        if (name == info.script) {
            return info.button;
        }
    }
    return std::nullopt;
}
