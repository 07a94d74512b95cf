#pragma once

#include <string>

#include "engine/base/Geometry.h"

class Button;
class Label;
class Modal;
class Object;

// The full-window screen a simulated platform service puts over the game (a video, a
// payment sheet): a dimmed backdrop that takes every press, a box with a title, a text
// and one or two buttons. It is modal: nothing under it takes a key or a press. Objects are named
// after `name`: `name`, `name + "_title"`, `name + "_text"`, and the buttons by their own names.
struct ServiceOverlay {
    // A screen may name a place for the overlays, under what must stay readable over them
    // (the messages that report what the service did); otherwise they go on top.
    static constexpr const char* kPlace = "service_overlays";

    Object& panel;
    Label& title;
    Label& text;
    Button& primary;
    Button* secondary;
    Modal& modal;

    // Built as the last child of the screen's place for overlays, or of `root` without
    // one, so it is drawn over everything built before it.
    // An empty secondaryName leaves the second button out.
    static ServiceOverlay build(Object& root, const std::string& name, Vec2 screenSize,
                                const std::string& primaryName, const std::string& primaryCaption,
                                const std::string& secondaryName = "",
                                const std::string& secondaryCaption = "");
    static void setCaption(Button& button, std::string caption);
};
