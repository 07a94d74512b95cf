#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"

// The ordinary floating messages of a test world, kept on screen long enough to be read.
class MessageLog {
public:
    explicit MessageLog(Object& root) : parent_(root.addChild("msg_parent")) {
        FloatingMessages::configure(FloatingMessages::standardPrefab(0.6f, 1000.0f), &parent_);
    }
    ~MessageLog() { FloatingMessages::configure(nullptr, nullptr); }

    Object& parent() { return parent_; }

    // The texts of the messages still on screen, oldest first.
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (const auto& child : parent_.children()) {
            if (const FloatingMessages* message = child->getComponent<FloatingMessages>();
                message != nullptr && !child->destroyed()) {
                shown.push_back(message->text->text());
            }
        }
        return shown;
    }
    std::string last() const {
        const std::vector<std::string> shown = texts();
        return shown.empty() ? "" : shown.back();
    }

private:
    Object& parent_;
};
