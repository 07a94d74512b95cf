#include "engine/widgets/TextScale.h"

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"

namespace {

// Hidden labels too: a panel opened later shows its text at the new size at once.
void rescaleBelow(Object& object, float factor) {
    for (const auto& component : object.components()) {
        if (auto* label = dynamic_cast<Label*>(component.get())) {
            label->setTextScale(factor);
        }
    }
    for (const auto& child : object.children()) {
        // A scale further down keeps its own factor for its part.
        if (child->getComponent<TextScale>() == nullptr) {
            rescaleBelow(*child, factor);
        }
    }
}

}  // namespace

// Every label under the scale has its factor already: those shown since took it when they
// showed, the others when it last changed.
void TextScale::setFactor(float factor) {
    if (factor == factor_) {
        return;
    }
    factor_ = factor;
    rescaleBelow(object(), factor);
}

float TextScale::above(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        if (const TextScale* scale = at->getComponent<TextScale>()) {
            return scale->factor();
        }
    }
    return 1;
}
