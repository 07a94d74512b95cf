#pragma once

#include <string>

#include "monsters/Battlefield.h"

class Object;

// Builds the battlefield panel: the monster with its health bar and timer on the left,
// the army and its three actions on the right, a help text over both.
class BattlefieldPanel {
public:
    using Links = Battlefield::Links;

    static constexpr const char* kPanelName = "battlefield_panel";

    static Battlefield& build(Object& parent, const Links& links);
    // The help panel's rules, with the battlefield's numbers from balance.tsv.
    static std::string helpText();

private:
    static Battlefield::MonsterSide buildMonster(Object& box, Store& store);
    static Battlefield::ArmySide buildArmy(Object& box);
    static Object& buildHelp(Object& box);
};
