/*
 * Starts a background load of the screen "game" and, on each update, moves a bar and its
 * percentage one step toward the load's progress. The load may activate only once the bar has
 * reached 1.
 */
#include "game/LoadingProgress.h"

#include <cassert>
#include <string>

#include "engine/scene/LoadOperation.h"
#include "engine/scene/Screens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace {

std::string percent(float fraction) {
    return std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
}

}  // namespace

LoadingProgress::LoadingProgress(Screens& screens) : screens_(screens) {}

void LoadingProgress::start() {
    assert(percentText != nullptr && bar != nullptr && "the loading screen sets its bar and label");
    load = &screens_.loadInBackground("game");
}

void LoadingProgress::update() {
    if (load == nullptr) {
        return;
    }
    // A held-back load never reports more than 0.9, so 0.9 already means built.
    const float reported = load->progress();
    // A reported 0.45 stays 0.45, but 0.9 becomes 1. Without this, small steps would stop just
    // past 0.9 and the load would not be released.
    const float progress = reported < 0.9f ? reported : 1.0f;
    if (progress > shownProgress) {
        shownProgress += speed;
    }
    bar->setFillAmount(shownProgress);
    percentText->setText(percent(shownProgress));
    if (realProgressText != nullptr) {
        realProgressText->setText(percent(progress));
    }
    if (shownProgress >= 1) {
        load->allowSceneActivation = true;
    }
}
