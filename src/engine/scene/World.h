#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Hook.h"
#include "engine/scene/GameTime.h"
#include "engine/scene/Input.h"
#include "engine/scene/KeyboardFocus.h"
#include "engine/scene/Object.h"

class Modal;
class Renderer;
class TextMeasurer;

// One screen's object tree and the per-frame passes over it. A world is running while
// it is the shown screen (or the persistent one); objects of a world that is still
// being built in the background are not live yet.
class World {
public:
    World(std::string name, GameTime& time, const TextMeasurer& measurer);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    const std::string& name() const { return name_; }
    Object& root() { return *root_; }
    const Object& root() const { return *root_; }
    const GameTime& time() const { return time_; }
    GameTime& time() { return time_; }
    float deltaTime() const { return static_cast<float>(time_.deltaTime); }
    std::uint64_t frameNumber() const { return time_.frame; }
    const TextMeasurer& measurer() const { return measurer_; }

    bool running() const { return running_; }
    // Starting brings every object of the tree to life (awake, onEnable) in tree order;
    // stopping raises onDisable everywhere.
    void setRunning(bool running);

    // Frame passes, in the order the frame calls them.
    void dispatchInput(const InputEvent& event);
    void runUpdates();
    void runTasks();
    void runTweens();
    void flushDestroyed();
    // Moves every modal panel shown since the last boundary to the top of its parent, in
    // the order they were shown, so that the panel taking the input is the one drawn on top.
    void raiseShownModals();
    // Returns whether the renderer found anything changed on screen.
    bool render(Renderer& renderer, Color clear) const;

    // Moves an object's local position to `target` over `seconds` of game time, then
    // calls onComplete. A new move of the same object replaces the old one.
    void moveTo(Object& object, Vec2 target, double seconds, std::function<void()> onComplete);
    bool tweening() const { return !tweens_.empty(); }

    // Seconds until the next timed task acts; negative when there is none.
    double secondsUntilNextTask() const { return root_->secondsUntilNextTask(); }
    // Seconds until the last timed task due within `limit` acts; negative when none is.
    double latestTaskDueBy(double limit) const { return root_->latestTaskDueBy(limit); }

    // A component came to life that has not started: the next update pass starts it.
    void noteStartDue() { startDue_ = true; }
    // An object came to hold timed tasks or to hold none, or the order of those that hold
    // some may have changed: the next task pass looks for them again.
    void noteTaskHostsChanged() { taskHostsKnown_ = false; }

    bool dirty() const { return dirty_; }
    void markDirty() {
        dirty_ = true;
        ++changes_;
    }
    void clearDirty() { dirty_ = false; }
    // Counts every visible change ever marked, so a frame can tell which of its passes
    // made one.
    std::uint64_t changes() const { return changes_; }

    // The live modal panel drawn over every other; null when none is open.
    Modal* topModal() const;
    // Whether input can reach this object: no modal is open, or it lies inside the top one.
    bool inputReaches(const Object& object) const;

    // The keyboard's focus takes its keys first (Tab, the arrows, and Enter or space on a
    // focused button).
    const KeyboardFocus& focus() const { return focus_; }

    // Keys go to the screen code, which decides what each one presses, unless a modal
    // panel is open: then they go to that panel.
    Hook<Key> onKey;
    // Every button press on this screen, by pointer, key or script, just before its click
    // runs (a session recorder writes them down).
    Hook<Object&> onButtonPressed;

private:
    friend class Object;
    friend class Modal;

    struct Tween {
        Object* object;
        Vec2 from;
        Vec2 to;
        double duration;
        double elapsed;
        std::function<void()> onComplete;
    };

    void scheduleDestroy(Object& object) { pendingDestroy_.push_back(&object); }
    void rememberModal(Modal& modal);
    void forgetModal(const Modal& modal);
    void forgetObject(const Object& object);
    Object* hitTest(Object& node, Vec2 point);
    void findTaskHosts(Object& node);
    static void updateSubtree(Object& node);
    void hover(Object* over);
    static void drawTree(const Object& node, Renderer& renderer);
    // Where `child` of `parent` comes in drawing once the panels waiting to rise have risen.
    std::size_t drawPosition(const Object& parent, const Object& child) const;
    bool drawnOver(const Object& a, const Object& b) const;

    std::string name_;
    GameTime& time_;
    const TextMeasurer& measurer_;
    std::unique_ptr<Object> root_;
    bool running_ = false;
    bool dirty_ = true;
    bool startDue_ = true;
    // The objects that held tasks when last looked for, in tree order; a host destroyed
    // since is null.
    std::vector<Object*> taskHosts_;
    bool taskHostsKnown_ = false;
    std::uint64_t changes_ = 0;
    std::vector<Object*> pendingDestroy_;
    std::vector<Tween> tweens_;
    Object* pressed_ = nullptr;
    Object* hovered_ = nullptr;
    KeyboardFocus focus_;
    // In the order they were shown; the last is on top.
    std::vector<Modal*> modals_;
    // Shown since the last boundary, still to be raised among their siblings.
    std::vector<Modal*> rising_;
};
