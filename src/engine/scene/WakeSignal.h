#pragma once

#include <vector>

class Component;

// Wakes the sleeping components that listen to it: what they wait on has changed (the
// network clock's new second, a value they show). A component listens for as long as
// either of them lives; whichever goes first takes the link with it, and a signal that goes
// wakes its listeners, so none sleeps on for something that can no longer come.
class WakeSignal {
public:
    WakeSignal() = default;
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    ~WakeSignal();

    // Listening twice is listening once.
    void listen(Component& component);
    void forget(const Component& component);
    // Every listener updates in the next update pass that reaches it.
    void raise() const;
    bool heard(const Component& component) const;

private:
    std::vector<Component*> listeners_;
};
