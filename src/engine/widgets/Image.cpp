/*
 * Holds a picture's name, tint and filled part and hands them to the renderer; the setters mark
 * the object dirty only when the value differs.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Renderer.h"

Image::Image(std::string picture, Color tint) : picture_(std::move(picture)), tint_(tint) {}

void Image::setPicture(std::string picture) {
    if (picture == picture_) {
        return;
    }
    picture_ = std::move(picture);
    changed();
}

void Image::setFillAmount(float fill) {
    // Clamped before comparing, so 1.5 on a full bar becomes 1 and changes nothing.
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill == fillAmount_) {
        return;
    }
    fillAmount_ = fill;
    changed();
}

void Image::setTint(Color tint) {
    if (tint == tint_) {
        return;
    }
    tint_ = tint;
    changed();
}

void Image::changed() {
    if (isLive()) {
        object().markDirty();
    }
}

void Image::draw(Renderer& renderer) const {
    renderer.drawPicture(picture_, object().worldRect(), tint_, fillAmount_);
}
