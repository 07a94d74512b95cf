#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;
class LoadOperation;
class Screens;

// The loading screen: builds the game screen in the background while its bar creeps up,
// never ahead of the real progress, and lets the switch happen once the bar is full.
class LoadingProgress : public Component {
public:
    explicit LoadingProgress(Screens& screens);

    Label* percentText = nullptr;
    Label* realProgressText = nullptr;
    float speed = 0.001f;
    Image* bar = nullptr;
    LoadOperation* load = nullptr;
    float shownProgress = 0;

protected:
    void start() override;
    void update() override;

private:
    Screens& screens_;
};
