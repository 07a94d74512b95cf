/*
 * Starts loading the game screen, then advances the bar by a fixed step per frame and permits the
 * switch once it is full. The label and image have to be assigned before start().
 */
#include "game/MenuManage.h"

#include <cassert>
#include <string>

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LoadOperation.h"
#include "platform/Screens.h"

namespace {

// Cuts off the fraction: 0.758 becomes 75%.
std::string percent(float fraction) {
    return std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
}

}  // namespace

MenuManage::MenuManage(Screens& screens) : screens_(screens) {}

void MenuManage::start() {
    assert(text != nullptr && image != nullptr && "the loading screen sets its bar and label");
    async = &screens_.loadInBackground("game");
}

void MenuManage::update() {
    if (async == nullptr) {
        return;
    }
    // A held-back load never reports more than 0.9, so 0.9 already means built.
    const float reported = async->progress();
    const float progress = reported < 0.9f ? reported : 1.0f;
    // While the load lags, the bar waits; it moves on only when the reported progress exceeds it.
    if (progress > nowprocess) {
        nowprocess += speed;
    }
    image->setFillAmount(nowprocess);
    text->setText(percent(nowprocess));
    if (text2 != nullptr) {
        text2->setText(percent(progress));
    }
    if (nowprocess >= 1) {
        async->allowSceneActivation = true;
    }
}
