/*
 * Keeps a screen's tree and, as it changes, the live flag of each object and the counts of tasks,
 * updaters and unstarted components below it. A changed shown flag, attachment or destruction is
 * stored first; then liveness is passed down the subtree, and only after that do components hear
 * of it. Counts go the other way, from the changed object up to the top. Timed tasks sit in their
 * host's list and are dropped when it stops being live. Placement is stored relative to the parent
 * and worked out by walking up whenever it is asked for.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/World.h"

Object::Object(std::string name) : name_(std::move(name)) {}

// Runs before the children are freed, as members are destroyed after this body: the world hears of
// a parent before its children.
Object::~Object() {
    if (world_ != nullptr) {
        world_->forgetObject(*this);
    }
}

void Object::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    markDirty();
    refreshSubtree();
}

bool Object::computeLive() const {
    if (world_ == nullptr || !world_->running() || !active_ || destroyed_) {
        return false;
    }
    // Reads the parent's kept flag instead of walking up, so a parent must be brought up to date
    // before its children. Without a parent, only the world's own root is live.
    return parent_ != nullptr ? parent_->live_ : this == &world_->root();
}

const Object* Object::root() const {
    const Object* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return node;
}

void Object::setPosition(Vec2 position) {
    position_ = position;
    markDirty();
}

void Object::setSize(Vec2 size) {
    size_ = size;
    markDirty();
}

void Object::setScale(Vec2 scale) {
    scale_ = scale;
    markDirty();
}

Vec2 Object::worldScale() const {
    Vec2 result = scale_;
    for (const Object* node = parent_; node != nullptr; node = node->parent_) {
        result.x *= node->scale_.x;
        result.y *= node->scale_.y;
    }
    return result;
}

Vec2 Object::worldPosition() const {
    if (parent_ == nullptr) {
        return position_;
    }
    const Vec2 origin = parent_->worldPosition();
    const Vec2 parentScale = parent_->worldScale();
    // The offset is scaled by the ancestors, not by the object's own scale: under a parent at 100
    // with scale 2, a position of 10 lands at 120.
    return {origin.x + position_.x * parentScale.x, origin.y + position_.y * parentScale.y};
}

Rect Object::worldRect() const {
    const Vec2 at = worldPosition();
    const Vec2 factor = worldScale();
    return {at.x, at.y, size_.x * factor.x, size_.y * factor.y};
}

void Object::setWorldPosition(Vec2 target) {
    if (parent_ == nullptr) {
        setPosition(target);
        return;
    }
    const Vec2 origin = parent_->worldPosition();
    const Vec2 parentScale = parent_->worldScale();
    // Undoes worldPosition: a target of 120 under a parent at 100 with scale 2 gives 10. With a
    // parent scale of 0 every offset lands on the same spot, so 0 is stored instead of dividing.
    setPosition({parentScale.x != 0 ? (target.x - origin.x) / parentScale.x : 0,
                 parentScale.y != 0 ? (target.y - origin.y) / parentScale.y : 0});
}

Object& Object::addChild(std::unique_ptr<Object> child) {
    assert(child && child->parent_ == nullptr && "a child can have only one parent");
    Object& ref = *child;
    child->parent_ = this;
    addBelow(&Object::tasksBelow_, ref.tasksBelow_);
    addBelow(&Object::updatersBelow_, ref.updatersBelow_);
    addBelow(&Object::unstartedBelow_, ref.unstartedBelow_);
    children_.push_back(std::move(child));
    // The world has to be set before the refresh, because an object without one is never live.
    ref.setWorldRecursive(world_);
    ref.refreshSubtree();
    markDirty();
    return ref;
}

// -1 means that no task is due within the limit; real waits win over it in the max, so a child's
// -1 changes nothing.
double Object::latestTaskDueBy(double limit) const {
    double latest = -1;
    for (const auto& entry : tasks_) {
        const double due = entry.task->secondsUntilDue();
        if (due <= limit) {
            latest = std::max(latest, due);
        }
    }
    for (const auto& child : children_) {
        if (child->activeInHierarchy() && child->tasksBelow_ != 0) {
            latest = std::max(latest, child->latestTaskDueBy(limit));
        }
    }
    return latest;
}

// Leaves the world and the live flags of the released subtree as they were. setParent relies on
// this: between two live parents of one world the flag never drops, so running tasks survive the
// move.
std::unique_ptr<Object> Object::releaseChild(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Object>& c) { return c.get() == &child; });
    assert(it != children_.end() && "not a child of this object");
    std::unique_ptr<Object> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    addBelow(&Object::tasksBelow_, -owned->tasksBelow_);
    addBelow(&Object::updatersBelow_, -owned->updatersBelow_);
    addBelow(&Object::unstartedBelow_, -owned->unstartedBelow_);
    return owned;
}

void Object::setParent(Object& newParent) {
    assert(parent_ != nullptr && "only attached objects can move");
    // Read before the release, which cuts the object off from the ancestors this is worked out
    // from. Only the place is kept: a new parent of another scale changes the size on screen.
    const Vec2 keep = worldPosition();
    std::unique_ptr<Object> self = parent_->releaseChild(*this);
    newParent.addChild(std::move(self));
    setWorldPosition(keep);
}

void Object::raiseAboveSiblings() {
    if (parent_ == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<Object>>& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<Object>& c) { return c.get() == this; });
    assert(it != siblings.end() && "an object is among its parent's children");
    // The counts stay the same here, so addBelow does not run and the world has to be told
    // directly that the order changed.
    if (parent_->tasksBelow_ > 0 && world_ != nullptr) {
        world_->noteTaskHostsChanged();
    }
    // Moves this object to the end and keeps the others in order: raising B in A B C D gives A C D
    // B.
    std::rotate(it, it + 1, siblings.end());
    markDirty();
}

Object* Object::find(std::string_view name) {
    return const_cast<Object*>(std::as_const(*this).find(name));
}

const Object* Object::find(std::string_view name) const {
    if (name_ == name && !destroyed_) {
        return this;
    }
    for (const auto& child : children_) {
        if (const Object* found = child->find(name)) {
            return found;
        }
    }
    return nullptr;
}

// A new component is counted as an updater and as unstarted from the outset; the forget calls take
// it off again. It joins the list before refreshLive, so code run from there can already find it.
void Object::attachComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    ++ownUpdaters_;
    addBelow(&Object::updatersBelow_, 1);
    addBelow(&Object::unstartedBelow_, 1);
    components_.push_back(std::move(component));
    components_.back()->refreshLive();
    markDirty();
}

void Object::destroy() {
    if (destroyed_) {
        return;
    }
    // Set before the refresh, which then finds the object not live and takes its whole subtree
    // with it. The memory stays until the world frees it.
    destroyed_ = true;
    markDirty();
    refreshSubtree();
    if (world_ != nullptr) {
        world_->scheduleDestroy(*this);
    }
}

void Object::startTask(std::unique_ptr<TimedTask> task) {
    if (!activeInHierarchy()) {
        // A hidden host would stop the task at once anyway.
        return;
    }
    // tasksBelow_ counts hosts, not tasks, so only the first task of a list adds to it.
    if (tasks_.empty()) {
        addBelow(&Object::tasksBelow_, 1);
    }
    tasks_.push_back({std::move(task), world_->frameNumber()});
}

void Object::markDirty() const {
    if (world_ != nullptr) {
        world_->markDirty();
    }
}

void Object::setWorldRecursive(World* world) {
    world_ = world;
    if (world != nullptr && unstartedBelow_ > 0) {
        world->noteStartDue();
    }
    for (auto& child : children_) {
        child->setWorldRecursive(world);
    }
}

// Liveness is asked every frame for every object, so it is kept rather than walked up
// to the root each time. The whole subtree is brought up to date before any lifecycle
// call runs, so a call never sees a stale flag below it.
void Object::refreshSubtree() {
    updateLiveness();
    raiseLifecycle();
}

// Goes from parent to child, as computeLive reads the parent's new flag. Tasks are dropped only on
// the step from live to not live.
void Object::updateLiveness() {
    const bool live = computeLive();
    if (live_ && !live) {
        dropTasks();
    }
    live_ = live;
    for (auto& child : children_) {
        child->updateLiveness();
    }
}

void Object::raiseLifecycle() {
    // Indexes, not iterators: a lifecycle call may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->refreshLive();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->raiseLifecycle();
    }
}

void Object::dropTasks() {
    if (advancingTasks_) {
        // The running task hid or destroyed its own host: finish its step first.
        dropRequested_ = true;
        return;
    }
    clearTasks();
}

void Object::clearTasks() {
    if (!tasks_.empty()) {
        tasks_.clear();
        addBelow(&Object::tasksBelow_, -1);
    }
}

// The count is passed as a pointer to a member, so one walk serves all three. It starts at this
// object, whose own count covers itself too.
void Object::addBelow(int Object::*count, int delta) {
    if (count == &Object::tasksBelow_ && delta != 0 && world_ != nullptr) {
        world_->noteTaskHostsChanged();
    }
    for (Object* node = this; node != nullptr; node = node->parent_) {
        node->*count += delta;
    }
}

void Object::advanceTasks(double dt, std::uint64_t frame) {
    const bool hadTasks = hasTasks();
    advancingTasks_ = true;
    // Indexes, not iterators: a task may start more tasks on this host while it runs.
    for (std::size_t i = 0; i < tasks_.size() && !dropRequested_;) {
        // A task started in frame 7 is passed over while frame is 7 and first advances in frame 8.
        if (tasks_[i].startFrame >= frame) {
            ++i;  // started during this frame: its first wait begins now
            continue;
        }
        // The task is held by pointer, so it stays in place if a task it starts makes the vector
        // grow.
        const bool keep = tasks_[i].task->advance(dt);
        if (keep || dropRequested_) {
            ++i;
        } else {
            // Erasing moves the next task into place i, so i must not go up here.
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    advancingTasks_ = false;
    // The request holds even if the host became live again within the same step: its tasks still
    // go.
    if (dropRequested_) {
        dropRequested_ = false;
        tasks_.clear();
    }
    // The host count falls once, whether the tasks ended by themselves or were dropped together;
    // that is why the list is cleared directly above and not through clearTasks.
    if (hadTasks && tasks_.empty()) {
        addBelow(&Object::tasksBelow_, -1);
    }
}

// -1 stands for no task, so it must not win as the smallest: with an own task due in 3, one child
// at 1.5 and another at -1, the answer is 1.5.
double Object::secondsUntilNextTask() const {
    double soonest = -1;
    for (const auto& entry : tasks_) {
        const double due = entry.task->secondsUntilDue();
        if (soonest < 0 || due < soonest) {
            soonest = due;
        }
    }
    for (const auto& child : children_) {
        if (!child->activeInHierarchy() || child->tasksBelow_ == 0) {
            continue;
        }
        const double due = child->secondsUntilNextTask();
        if (due >= 0 && (soonest < 0 || due < soonest)) {
            soonest = due;
        }
    }
    return soonest;
}
