#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

// A picture widget: a named picture (the name carries meaning: a board square's type is
// read from it), a filled fraction for bars, and a tint.
class Image final : public Component {
public:
    explicit Image(std::string picture = "", Color tint = {});

    const std::string& picture() const { return picture_; }
    void setPicture(std::string picture);

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float fill);

    Color tint() const { return tint_; }
    void setTint(Color tint);

    // A blocking image takes pointer presses over its rect (a modal panel's backdrop).
    void setBlocksPointer(bool blocks) { blocks_ = blocks; }

protected:
    void draw(Renderer& renderer) const override;
    bool blocksPointer() const override { return blocks_; }

private:
    void changed();

    std::string picture_;
    Color tint_;
    float fillAmount_ = 1.0f;
    bool blocks_ = false;
};
