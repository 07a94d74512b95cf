#pragma once

#include <functional>
#include <utility>
#include <vector>

// An event hook: listeners wired by screen code, raised by the component that owns it.
template <typename... Args>
class Hook {
public:
    using Listener = std::function<void(Args...)>;

    void add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    // A listener may add or clear listeners while the hook is raised; it then sees the
    // old list to the end of this raise.
    void raise(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};
