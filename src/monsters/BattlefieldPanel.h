#pragma once

#include <string>

class Audio;
class Battlefield;
class DeviceClock;
class Object;
class Artifacts;
class Rng;
class Store;
class TownData;
class HeroRecord;

// Builds the battlefield panel: the monster with its health bar and timer on the left,
// the army and its three actions on the right, a help text over both.
class BattlefieldPanel {
public:
    struct Links {
        Store& store;
        const DeviceClock& deviceClock;
        Rng& rng;
        Audio& audio;
        HeroRecord& record;
        TownData& towns;
        Artifacts& artifacts;
        // Always shown: the fight goes on there while the panel is closed.
        Object& taskHost;
    };

    static constexpr const char* kPanelName = "battlefield_panel";

    static Battlefield& build(Object& parent, const Links& links);
    // The help panel's rules, with the battlefield's numbers from balance.tsv.
    static std::string helpText();

private:
    static void buildMonster(Object& box, Battlefield& field, Store& store);
    static void buildArmy(Object& box, Battlefield& field);
    static void buildHelp(Object& box, Battlefield& field);
};
