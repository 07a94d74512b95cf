#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/TimedTask.h"

class World;

// A named node of a screen: a shown flag, ordered children, a placement and components.
// Parents own their children; an object is live (active in hierarchy) while it is shown,
// every ancestor is shown and it hangs under a world's root.
class Object {
public:
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }

    bool active() const { return active_; }
    void setActive(bool active);
    bool activeInHierarchy() const { return live_; }
    bool destroyed() const { return destroyed_; }

    // Placement in design units: position of the top-left corner relative to the
    // parent's, and the size before scaling.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale);
    Vec2 worldPosition() const;
    Vec2 worldScale() const;
    Rect worldRect() const;
    // Moves the object so that its world position becomes `target`.
    void setWorldPosition(Vec2 target);

    Object* parent() const { return parent_; }
    World* world() const { return world_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object& addChild(std::unique_ptr<Object> child);
    // Convenience for screen builders: a new child with that name.
    Object& addChild(std::string name) {
        return addChild(std::make_unique<Object>(std::move(name)));
    }
    // Moves this object (with its subtree) under another parent, keeping its world position.
    void setParent(Object& newParent);
    // Makes this object its parent's last child, drawn over its siblings. Not during a
    // pass over the parent's children.
    void raiseAboveSiblings();

    // The first object in depth-first order (this one included) with that name.
    Object* find(std::string_view name);
    const Object* find(std::string_view name) const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attachComponent(std::move(component));
        return ref;
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& component : components_) {
            // A final class is found by its exact type: a dynamic_cast that fails walks the
            // whole class tree of each component it is tried on.
            if constexpr (std::is_final_v<T>) {
                if (typeid(*component) == typeid(T)) {
                    return static_cast<T*>(component.get());
                }
            } else if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The first component of type T in this subtree, depth first.
    template <typename T>
    T* findComponent() const {
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->findComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Takes effect at the frame boundary; from now on the object counts as hidden.
    void destroy();

    // Starts a timed task on this object. It first advances on the next frame, and is
    // dropped for good when this object stops being live.
    void startTask(std::unique_ptr<TimedTask> task);
    std::size_t taskCount() const { return tasks_.size(); }
    // Whether a frame pass has anything to do in this subtree.
    bool tasksBelow() const { return tasksBelow_ > 0; }
    bool updatersBelow() const { return updatersBelow_ > 0; }
    bool unstartedBelow() const { return unstartedBelow_ > 0; }

    // Children are drawn only inside this object's rect (a scrolling area).
    bool clipsChildren() const { return clipsChildren_; }
    void setClipsChildren(bool clips) { clipsChildren_ = clips; }

    // Something visible about this object changed: the next frame redraws.
    void markDirty() const;

private:
    friend class World;
    friend class Component;

    void attachComponent(std::unique_ptr<Component> component);
    void setWorldRecursive(World* world);
    // Re-evaluates liveness of this subtree after a change of shown flags or attachment.
    void refreshSubtree();
    void updateLiveness();
    void raiseLifecycle();
    bool computeLive() const;
    void dropTasks();
    void advanceTasks(double dt, std::uint64_t frame);
    void clearTasks();
    bool hasTasks() const { return !tasks_.empty(); }
    // Adds delta to a subtree count here and in every ancestor.
    void addBelow(int Object::*count, int delta);
    // A component of this object turned out to have no per-frame work.
    void forgetUpdater() {
        --ownUpdaters_;
        addBelow(&Object::updatersBelow_, -1);
    }
    void rememberUpdater() {
        ++ownUpdaters_;
        addBelow(&Object::updatersBelow_, 1);
    }
    void forgetUnstarted() { addBelow(&Object::unstartedBelow_, -1); }
    const Object* root() const;
    double secondsUntilNextTask() const;
    double latestTaskDueBy(double limit) const;
    std::unique_ptr<Object> releaseChild(Object& child);

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool live_ = false;
    bool clipsChildren_ = false;
    Vec2 position_;
    Vec2 size_;
    Vec2 scale_{1, 1};
    Object* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct RunningTask {
        std::unique_ptr<TimedTask> task;
        std::uint64_t startFrame;
    };
    std::vector<RunningTask> tasks_;
    bool advancingTasks_ = false;
    bool dropRequested_ = false;
    // How many objects of this subtree, this one included, hold timed tasks, and how
    // many of its components may have per-frame work or have not started: the frame
    // passes skip the parts of the tree where these are 0, which is most of it.
    int tasksBelow_ = 0;
    int updatersBelow_ = 0;
    // Of those, the components of this object itself.
    int ownUpdaters_ = 0;
    int unstartedBelow_ = 0;
};
