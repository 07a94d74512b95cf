#pragma once

#include <vector>

class Object;
class Renderer;
class WakeSignal;

// A behaviour attached to an object. Components override only the lifecycle calls they
// need; the object and its world call them in the documented order.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    // Disabling raises onDisable at once (when the component was live); enabling raises
    // onEnable when its object is active in the hierarchy.
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: updates run.
    bool isLive() const { return live_; }
    // Its start has run: what it loads there is loaded.
    bool started() const { return started_; }

    // A sleeping component's update is skipped until it is woken: one that waits on time
    // or on a value sleeps after each update (from its own update, as the update pass
    // counts on) and listens to the signal of what it waits on, so a frame pays only for
    // those whose moment came.
    void sleep();
    void wake();
    bool asleep() const { return asleep_; }
    // Wakes this component whenever the signal is raised, for as long as both live.
    void wakeOn(WakeSignal& signal);

protected:
    virtual void awake() {}
    virtual void start() {}
    // The base has no per-frame work: a component that keeps it is not called again,
    // and the update pass skips the parts of the tree left without any.
    virtual void update();
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Widgets draw themselves; behaviours draw nothing.
    virtual void draw(Renderer&) const {}
    // Pointer targets (buttons, blocking panels) take the press at their object's rect;
    // nothing under them sees it.
    virtual bool blocksPointer() const { return false; }
    virtual void pointerDown() {}
    virtual void pointerUp(bool released_over) { (void)released_over; }
    // The pointer came over this object's rect (true) or left it (false).
    virtual void pointerHover(bool over) { (void)over; }

private:
    friend class Object;
    friend class World;
    friend class WakeSignal;

    // Brings live_ in line with the object's state, raising awake/onEnable/onDisable.
    void refreshLive();
    void runStartIfDue();
    void runUpdate() {
        if (updates_) {
            update();
        }
    }

    void signalGone(const WakeSignal& signal);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool updates_ = true;
    bool asleep_ = false;
    std::vector<WakeSignal*> signals_;
};
