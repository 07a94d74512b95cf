#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An event hook: listeners wired by screen code, raised by the component that owns it.
template <typename... Args>
class Hook {
public:
    using Listener = std::function<void(Args...)>;

    void add(Listener listener) { ownList().push_back(std::move(listener)); }
    void clear() { listeners_.reset(); }
    bool empty() const { return !listeners_ || listeners_->empty(); }

    // A listener may add or clear listeners while the hook is raised; it then sees the
    // old list to the end of this raise. The raise holds on to the list it began with and
    // a change while it runs makes a new one, so raising copies nothing (some hooks are
    // raised every frame).
    void raise(Args... args) const {
        if (!listeners_) {
            return;
        }
        const std::shared_ptr<const std::vector<Listener>> raising = listeners_;
        for (const Listener& listener : *raising) {
            listener(args...);
        }
    }

private:
    std::vector<Listener>& ownList() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Listener>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        }
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};
