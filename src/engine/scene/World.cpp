#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Modal.h"
#include "engine/scene/Renderer.h"

World::World(std::string name, GameTime& time, const TextMeasurer& measurer)
    : name_(std::move(name)),
      time_(time),
      measurer_(measurer),
      root_(std::make_unique<Object>(name_)) {
    root_->setSize({960, 640});
    root_->setWorldRecursive(this);
}

World::~World() {
    // Children go first while the world is still whole: their destructors forget
    // themselves here.
    setRunning(false);
    root_.reset();
}

void World::setRunning(bool running) {
    if (running_ == running || !root_) {
        return;
    }
    running_ = running;
    root_->refreshSubtree();
    markDirty();
}

namespace {

// Subtrees where `anythingBelow` finds nothing to do are skipped.
template <typename Visit>
void visitLive(Object& node, const Visit& visit, bool (Object::*anythingBelow)() const) {
    if (!node.activeInHierarchy() || !(node.*anythingBelow)()) {
        return;
    }
    // Sizes taken up front: what a call adds joins from the next frame on.
    const std::size_t componentCount = node.components().size();
    for (std::size_t i = 0; i < componentCount && node.activeInHierarchy(); ++i) {
        visit(*node.components()[i]);
    }
    const std::size_t childCount = node.children().size();
    for (std::size_t i = 0; i < childCount && node.activeInHierarchy(); ++i) {
        visitLive(*node.children()[i], visit, anythingBelow);
    }
}

}  // namespace

void World::runUpdates() {
    if (!running_) {
        return;
    }
    // Every component that is new this frame starts before any update runs, so an
    // update can rely on every registration made in a start. Components that never
    // came to life stay unstarted for good, so the pass runs only when one did.
    if (startDue_) {
        startDue_ = false;
        visitLive(
            *root_, [](Component& component) { component.runStartIfDue(); },
            &Object::unstartedBelow);
    }
    if (root_->activeInHierarchy() && root_->updatersBelow()) {
        updateSubtree(*root_);
    }
}

// The update pass in tree order, over the parts of the tree that have any: most of a
// screen has none, and most of the rest sleeps.
void World::updateSubtree(Object& node) {
    // Sizes taken up front: what a call adds joins from the next frame on.
    if (node.ownUpdaters_ > 0) {
        const std::size_t componentCount = node.components().size();
        for (std::size_t i = 0; i < componentCount && node.activeInHierarchy(); ++i) {
            Component& component = *node.components()[i];
            if (component.isLive()) {
                component.runUpdate();
            }
        }
    }
    const std::size_t childCount = node.children().size();
    for (std::size_t i = 0; i < childCount && node.activeInHierarchy(); ++i) {
        Object& child = *node.children()[i];
        if (child.activeInHierarchy() && child.updatersBelow()) {
            updateSubtree(child);
        }
    }
}

// Most frames no object starts or ends its tasks: the hosts are found in tree order once
// and kept until one does, instead of walked to through the tree every frame. A host that
// takes its first task during the pass is no loss: a task first advances in the frame after
// the one that started it.
void World::runTasks() {
    if (!running_) {
        return;
    }
    if (!taskHostsKnown_) {
        taskHosts_.clear();
        findTaskHosts(*root_);
        taskHostsKnown_ = true;
    }
    for (std::size_t i = 0; i < taskHosts_.size(); ++i) {
        Object* host = taskHosts_[i];
        if (host != nullptr && host->activeInHierarchy() && host->hasTasks()) {
            host->advanceTasks(time_.deltaTime, time_.frame);
        }
    }
}

void World::findTaskHosts(Object& node) {
    if (!node.activeInHierarchy() || !node.tasksBelow()) {
        return;
    }
    if (node.hasTasks()) {
        taskHosts_.push_back(&node);
    }
    // Looked at here rather than in the call: of the board's 38 squares, four hold a task.
    for (const auto& child : node.children()) {
        if (child->activeInHierarchy() && child->tasksBelow()) {
            findTaskHosts(*child);
        }
    }
}

void World::runTweens() {
    if (tweens_.empty()) {
        return;
    }
    // Completions may start new moves; they join the list for the next frame.
    std::vector<Tween> running = std::move(tweens_);
    tweens_.clear();
    std::vector<std::function<void()>> completions;
    for (Tween& tween : running) {
        tween.elapsed += time_.deltaTime;
        // The same slack as timed waits: thirty frames of 1/60 s fall a hair short of 0.5 s.
        const bool finished = tween.elapsed + Wait::kSlack >= tween.duration;
        const double t = finished ? 1.0 : tween.elapsed / tween.duration;
        const auto ft = static_cast<float>(t);
        tween.object->setPosition({tween.from.x + (tween.to.x - tween.from.x) * ft,
                                   tween.from.y + (tween.to.y - tween.from.y) * ft});
        if (finished) {
            if (tween.onComplete) {
                completions.push_back(std::move(tween.onComplete));
            }
        } else {
            tweens_.push_back(std::move(tween));
        }
    }
    for (auto& completion : completions) {
        completion();
    }
}

void World::moveTo(Object& object, Vec2 target, double seconds, std::function<void()> onComplete) {
    std::erase_if(tweens_, [&](const Tween& tween) { return tween.object == &object; });
    tweens_.push_back({&object, object.position(), target, seconds, 0, std::move(onComplete)});
    markDirty();
}

void World::forgetObject(const Object& object) {
    for (Object*& host : taskHosts_) {
        if (host == &object) {
            host = nullptr;
            taskHostsKnown_ = false;
        }
    }
    std::erase_if(modals_, [&](const Modal* modal) { return &modal->object() == &object; });
    std::erase_if(rising_, [&](const Modal* modal) { return &modal->object() == &object; });
    std::erase_if(tweens_, [&](const Tween& tween) { return tween.object == &object; });
    std::erase(pendingDestroy_, &object);
    focus_.forget(object);
    if (pressed_ == &object) {
        pressed_ = nullptr;
    }
    if (hovered_ == &object) {
        hovered_ = nullptr;
    }
}

void World::flushDestroyed() {
    while (!pendingDestroy_.empty()) {
        Object* object = pendingDestroy_.back();
        pendingDestroy_.pop_back();
        if (Object* parent = object->parent()) {
            // Dropping the owner runs the destructor, which forgets the object here.
            parent->releaseChild(*object);
        }
    }
}

Object* World::hitTest(Object& node, Vec2 point) {
    if (!node.activeInHierarchy()) {
        return nullptr;
    }
    // Later children draw on top, so they are asked first.
    for (std::size_t i = node.children().size(); i-- > 0;) {
        if (Object* hit = hitTest(*node.children()[i], point)) {
            return hit;
        }
    }
    for (const auto& component : node.components()) {
        if (component->isLive() && component->blocksPointer() && node.worldRect().contains(point)) {
            return &node;
        }
    }
    return nullptr;
}

void World::rememberModal(Modal& modal) {
    std::erase(modals_, &modal);
    modals_.push_back(&modal);
    std::erase(rising_, &modal);
    rising_.push_back(&modal);
    markDirty();
}

void World::forgetModal(const Modal& modal) {
    std::erase(modals_, &modal);
    std::erase(rising_, &modal);
    markDirty();
}

// At the boundary rather than when shown: a panel is often shown from inside an update
// or a task, while a pass walks its parent's children by index.
void World::raiseShownModals() {
    for (Modal* modal : std::exchange(rising_, {})) {
        modal->object().raiseAboveSiblings();
    }
}

// Panels of one parent are drawn in the order they were shown (they rise at the
// boundary; one still waiting to rise counts as risen). Across parents the tree decides:
// a panel of a later layer, such as a service's full-window sheet, stays over one shown
// after it in an earlier layer, since that is what the player sees.
std::size_t World::drawPosition(const Object& parent, const Object& child) const {
    const auto rising = std::find_if(rising_.begin(), rising_.end(), [&](const Modal* modal) {
        return &modal->object() == &child;
    });
    const auto& children = parent.children();
    if (rising != rising_.end()) {
        return children.size() + static_cast<std::size_t>(rising - rising_.begin());
    }
    const auto it =
        std::find_if(children.begin(), children.end(),
                     [&](const std::unique_ptr<Object>& c) { return c.get() == &child; });
    return static_cast<std::size_t>(it - children.begin());
}

bool World::drawnOver(const Object& a, const Object& b) const {
    std::vector<const Object*> pathA;
    std::vector<const Object*> pathB;
    for (const Object* node = &a; node != nullptr; node = node->parent()) {
        pathA.push_back(node);
    }
    for (const Object* node = &b; node != nullptr; node = node->parent()) {
        pathB.push_back(node);
    }
    // Walk down from the root while the two paths agree.
    auto itA = pathA.rbegin();
    auto itB = pathB.rbegin();
    while (itA != pathA.rend() && itB != pathB.rend() && *itA == *itB) {
        ++itA;
        ++itB;
    }
    if (itB == pathB.rend()) {
        return itA != pathA.rend();  // a lies inside b: drawn after it
    }
    if (itA == pathA.rend()) {
        return false;  // b lies inside a
    }
    const Object& parent = *(*itA)->parent();
    return drawPosition(parent, **itA) > drawPosition(parent, **itB);
}

Modal* World::topModal() const {
    Modal* top = nullptr;
    for (Modal* modal : modals_) {
        if (top == nullptr || !drawnOver(top->object(), modal->object())) {
            top = modal;
        }
    }
    return top;
}

bool World::inputReaches(const Object& object) const {
    const Modal* top = topModal();
    if (top == nullptr) {
        return true;
    }
    for (const Object* node = &object; node != nullptr; node = node->parent()) {
        if (node == &top->object()) {
            return true;
        }
    }
    return false;
}

void World::hover(Object* over) {
    if (over == hovered_) {
        return;
    }
    if (hovered_ != nullptr) {
        for (const auto& component : hovered_->components()) {
            component->pointerHover(false);
        }
    }
    hovered_ = over;
    if (hovered_ != nullptr) {
        for (const auto& component : hovered_->components()) {
            component->pointerHover(true);
        }
    }
}

void World::dispatchInput(const InputEvent& event) {
    if (!running_) {
        return;
    }
    Modal* top = topModal();
    // Presses look only inside the top panel: its backdrop swallows the rest.
    Object& reachable = top != nullptr ? top->object() : *root_;
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            if (focus_.handleKey(*this, event.key)) {
                break;
            }
            if (top != nullptr) {
                top->handleKey(event.key);
            } else {
                onKey.raise(event.key);
            }
            break;
        case InputEvent::Kind::PointerDown:
            focus_.clear(*this);
            pressed_ = hitTest(reachable, event.point);
            if (pressed_ != nullptr) {
                for (const auto& component : pressed_->components()) {
                    component->pointerDown();
                }
            }
            break;
        case InputEvent::Kind::PointerMove:
            hover(hitTest(reachable, event.point));
            break;
        case InputEvent::Kind::PointerUp: {
            Object* pressed = pressed_;
            pressed_ = nullptr;
            if (pressed != nullptr) {
                const bool over = hitTest(reachable, event.point) == pressed;
                for (std::size_t i = 0; i < pressed->components().size(); ++i) {
                    pressed->components()[i]->pointerUp(over);
                }
            }
            break;
        }
    }
}

void World::drawTree(const Object& node, Renderer& renderer) {
    if (!node.activeInHierarchy()) {
        return;
    }
    for (const auto& component : node.components()) {
        if (component->isLive()) {
            component->draw(renderer);
        }
    }
    if (node.clipsChildren()) {
        renderer.pushClip(node.worldRect());
    }
    for (const auto& child : node.children()) {
        drawTree(*child, renderer);
    }
    if (node.clipsChildren()) {
        renderer.popClip();
    }
}

bool World::render(Renderer& renderer, Color clear) const {
    renderer.beginFrame(clear);
    drawTree(*root_, renderer);
    focus_.draw(*this, renderer);
    return renderer.endFrame();
}
