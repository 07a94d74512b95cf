#pragma once

#include "platform/Component.h"

class Image;
class Label;
class LoadOperation;
class Screens;

// The loading screen: builds the game screen in the background while its bar creeps up,
// never ahead of the real progress, and lets the switch happen once the bar is full.
class MenuManage : public Component {
public:
    explicit MenuManage(Screens& screens);

    Label* text = nullptr;
    Label* text2 = nullptr;
    float speed = 0.001f;
    Image* image = nullptr;
    LoadOperation* async = nullptr;
    float nowprocess = 0;

protected:
    void start() override;
    void update() override;

private:
    Screens& screens_;
};
