/*
 * Drives small object trees frame by frame and checks what lifecycle calls, timed tasks, tweens,
 * pointer input and redraw marks come out. Probes and tasks write into variables the test owns, so
 * a test changes the tree, runs a frame and reads the record. Some effects come inside the call
 * (awake, enable, disable, dropping tasks), others only in a frame (start, update, the removal of
 * a destroyed object), so where a test reads or clears its log is part of what it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Modal.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

// Records the lifecycle calls it receives, in order.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& log, std::string tag = "p")
        : log_(log), tag_(std::move(tag)) {}

protected:
    void awake() override { log_.push_back(tag_ + ".awake"); }
    void start() override { log_.push_back(tag_ + ".start"); }
    void update() override { log_.push_back(tag_ + ".update"); }
    void onEnable() override { log_.push_back(tag_ + ".enable"); }
    void onDisable() override { log_.push_back(tag_ + ".disable"); }

private:
    // Held by reference: the test reads its own vector while the probe goes on writing to it.
    std::vector<std::string>& log_;
    std::string tag_;
};

// Adds one to the test's counter at each advance. It returns true, asking to go on, so only the
// loss of its host can end it.
class CountingTask : public TimedTask {
public:
    explicit CountingTask(int& count) : count_(count) {}
    bool advance(double) override {
        ++count_;
        return true;
    }
    // Zero makes the task due at once, so each frame's task pass advances it.
    double secondsUntilDue() const override { return 0; }

private:
    int& count_;
};

}  // namespace

TEST(ObjectLifecycle, AwakeEnableStartUpdateInOrder) {
    std::vector<std::string> log;  // outlives the screen, which disables its probes last
    Harness h;
    h.root().addChild("a").addComponent<Probe>(log);
    // The root is already live, so awake and enable run inside addComponent, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable"}));
    h.frame();
    h.frame();
    // Two frames give one start and two updates: start belongs to the first frame alone, and the
    // first update follows it in that same frame.
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST(ObjectLifecycle, StartsOfTheFrameRunBeforeAnyUpdate) {
    std::vector<std::string> log;  // outlives the screen, which disables its probes last
    Harness h;
    h.root().addChild("first").addComponent<Probe>(log, "a");
    h.root().addChild("second").addComponent<Probe>(log, "b");
    // Drops the awake and enable entries, leaving only what the frame itself does.
    log.clear();
    h.frame();
    // If each object were started and updated in one go, the log would read a.start, a.update,
    // b.start, b.update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST(ObjectLifecycle, HidingAParentDisablesTheSubtreeAndStopsUpdates) {
    std::vector<std::string> log;  // outlives the screen, which disables its probes last
    Harness h;
    Object& parent = h.root().addChild("parent");
    Object& child = parent.addChild("child");
    child.addComponent<Probe>(log);
    h.frame();
    log.clear();
    parent.setActive(false);
    // The child's own flag stays set. activeInHierarchy also counts the ancestors, so it turns
    // false with the parent.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.active());
    h.frame();
    parent.setActive(true);
    h.frame();
    // The hidden frame adds no entry, and showing the parent again enables the probe without a
    // second awake or start.
    EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "p.enable", "p.update"}));
}

TEST(ObjectLifecycle, DetachedObjectsAreNotLiveUntilAttached) {
    std::vector<std::string> log;  // outlives the screen, which disables its probes last
    Harness h;
    auto detached = std::make_unique<Object>("later");
    detached->addComponent<Probe>(log);
    // Adding a component to an object outside the tree runs none of its lifecycle calls; they wait
    // for the attach below.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(detached->activeInHierarchy());
    // Attaching hands over ownership and runs the delayed awake and enable inside the call.
    h.root().addChild(std::move(detached));
    EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable"}));
}

TEST(ObjectLifecycle, DestroyTakesEffectAtTheFrameBoundary) {
    std::vector<std::string> log;  // outlives the screen, which disables its probes last
    Harness h;
    Object& doomed = h.root().addChild("doomed");
    doomed.addComponent<Probe>(log);
    h.frame();
    log.clear();
    doomed.destroy();
    // The disable comes inside destroy, and find no longer returns the object, yet it still sits
    // in its parent's child list. References to it therefore hold until the frame ends.
    EXPECT_EQ(log, (std::vector<std::string>{"p.disable"}));
    EXPECT_EQ(h.root().find("doomed"), nullptr);
    ASSERT_EQ(h.root().children().size(), 1u);
    h.frame();
    EXPECT_TRUE(h.root().children().empty());
}

TEST(ObjectTree, FindAndPlacement) {
    Harness h;
    Object& panel = h.root().addChild("panel");
    panel.setPosition({100, 50});
    panel.setScale({2, 2});
    Object& item = panel.addChild("item");
    item.setPosition({10, 5});
    item.setSize({20, 10});
    EXPECT_EQ(h.root().find("item"), &item);
    // The parent's scale applies to the child's offset and size: x is 100 + 2 * 10 = 120, y is 50
    // + 2 * 5 = 60, and 20 by 10 becomes 40 by 20.
    const Rect rect = item.worldRect();
    EXPECT_FLOAT_EQ(rect.x, 120);
    EXPECT_FLOAT_EQ(rect.y, 60);
    EXPECT_FLOAT_EQ(rect.w, 40);
    EXPECT_FLOAT_EQ(rect.h, 20);

    Object& other = h.root().addChild("other");
    other.setPosition({300, 300});
    // A new parent must not move the item on screen. Had it kept its local position of 10, 5, it
    // would now appear near 310, 305 instead of 120, 60.
    item.setParent(other);
    EXPECT_EQ(item.parent(), &other);
    EXPECT_FLOAT_EQ(item.worldPosition().x, 120);
    EXPECT_FLOAT_EQ(item.worldPosition().y, 60);
}

// A final class (Label, Button) is looked up by exact type, any other by what it derives
// from: each finds its own among components of other kinds.
TEST(ObjectTree, AComponentIsFoundByItsTypeAmongOthers) {
    // Before the harness: its objects log into it as they go.
    std::vector<std::string> log;
    Harness h;
    Object& object = h.root().addChild("object");
    Probe& probe = object.addComponent<Probe>(log);
    Label& label = object.addComponent<Label>("text", TextStyle{});
    Button& button = object.addComponent<Button>();
    EXPECT_EQ(object.getComponent<Label>(), &label);
    EXPECT_EQ(object.getComponent<Button>(), &button);
    // The label and the button are components too, so a lookup by the base type has several
    // matches; it gives the one added first.
    EXPECT_EQ(object.getComponent<Component>(), &probe);
    const Object& bare = h.root().addChild("bare");
    EXPECT_EQ(bare.getComponent<Label>(), nullptr);
    EXPECT_EQ(bare.getComponent<Button>(), nullptr);
}

TEST(TimedTasks, StartFirstAdvanceOnTheNextFrameAndStopWithTheirHost) {
    Harness h;
    Object& host = h.root().addChild("host");
    int count = 0;
    host.startTask(std::make_unique<CountingTask>(count));
    // Starting a task does not advance it; its first step waits for the frame's task pass.
    EXPECT_EQ(count, 0);
    h.frame();
    EXPECT_EQ(count, 1);
    // Hidden and shown again with no frame between: the tasks must go inside setActive(false),
    // since a later pass would find the host active and miss the change.
    host.setActive(false);
    host.setActive(true);
    h.frame();
    EXPECT_EQ(count, 1) << "a hidden host drops its tasks for good";
    EXPECT_EQ(host.taskCount(), 0u);
}

TEST(TimedTasks, ATaskThatHidesItsOwnHostEndsSafely) {
    Harness h;
    Object& host = h.root().addChild("host");
    struct HideHost : TimedTask {
        Object& host;
        explicit HideHost(Object& o) : host(o) {}
        bool advance(double) override {
            // Hiding the host drops its tasks while the pass is still inside this one. The true
            // returned below asks for another step, which must not bring the task back.
            host.setActive(false);
            return true;
        }
        double secondsUntilDue() const override { return 0; }
    };
    host.startTask(std::make_unique<HideHost>(host));
    h.frame();
    // A second frame would run into the task again if the pass had kept it.
    h.frame();
    EXPECT_EQ(host.taskCount(), 0u);
}

// The passes skip the parts of the tree with nothing to do; whatever the tree goes through,
// what has work must still get it, and the counts must come back to nothing.
class FramePassesSkipIdleParts : public ::testing::Test {
protected:
    // Widgets only: components that keep the base update.
    Object& idleBranch(const std::string& name) {
        // Builds a branch with one label directly below it and another two levels down, so a
        // change at "deeper" has to be passed up through "deep" to reach the branch.
        Object& branch = h_.root().addChild(name);
        branch.addChild(name + ".label").addComponent<Label>();
        branch.addChild(name + ".deep").addChild(name + ".deeper").addComponent<Label>();
        return branch;
    }

    std::vector<std::string> log_;  // outlives the screen, which disables its probes last
    Harness h_;
};

TEST_F(FramePassesSkipIdleParts, AProbeAddedUnderABranchFoundIdleStillUpdates) {
    Object& branch = idleBranch("idle");
    // The first frame runs the labels' starts; after the second the branch has nothing left to do.
    h_.frame();
    h_.frame();
    EXPECT_FALSE(branch.updatersBelow()) << "labels have no per-frame work";
    // The new probe must mark each ancestor as having an updater again, or the pass would go on
    // skipping the branch.
    branch.find("idle.deeper")->addComponent<Probe>(log_);
    h_.frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update"}));
}

TEST_F(FramePassesSkipIdleParts, AProbeUnderAHiddenBranchStartsWhenShown) {
    Object& branch = idleBranch("hidden");
    branch.setActive(false);
    // Under a hidden branch even awake is held back, which the empty log below confirms. Showing
    // the branch brings awake and enable, and the next frame start and update.
    branch.find("hidden.deeper")->addComponent<Probe>(log_);
    h_.frame();
    h_.frame();
    EXPECT_TRUE(log_.empty());
    branch.setActive(true);
    h_.frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update"}));
    // The waiting start was counted on the way up to the root; once it has run, the count must be
    // back at zero.
    EXPECT_FALSE(h_.root().unstartedBelow());
}

TEST_F(FramePassesSkipIdleParts, AnIdleSiblingDoesNotHideAProbe) {
    Object& host = h_.root().addChild("host");
    host.addComponent<Label>();
    // The probe sits between two labels, so neither the first nor the last component alone can
    // decide whether the host has work.
    host.addComponent<Probe>(log_);
    host.addComponent<Label>();
    h_.frame();
    h_.frame();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST_F(FramePassesSkipIdleParts, AMovedProbeUpdatesUnderItsNewParent) {
    Object& from = h_.root().addChild("from");
    Object& probe = from.addChild("probe");
    probe.addComponent<Probe>(log_);
    Object& to = idleBranch("to");
    h_.frame();
    h_.frame();
    // Makes sure the new parent really counts as idle before the move; otherwise the test would
    // show nothing.
    ASSERT_FALSE(to.updatersBelow());
    probe.setParent(to);
    // Clears the log after the move, so only the frame is checked: the probe updates and is not
    // started a second time.
    log_.clear();
    h_.frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"p.update"}));
    // The move takes the probe's count off the old ancestors and adds it to the new ones.
    EXPECT_FALSE(from.updatersBelow());
    EXPECT_TRUE(to.updatersBelow());
}

// The task pass keeps the hosts it found: it must still run them in tree order after one
// rises above its siblings or moves, take a new host from the next frame on and drop a
// destroyed one.
TEST(TaskPassOrder, HostsRunInTreeOrderAsTheTreeChanges) {
    Harness h;
    std::vector<std::string> ran;
    struct Note : TimedTask {
        std::vector<std::string>& ran;
        std::string name;
        Note(std::vector<std::string>& r, std::string n) : ran(r), name(std::move(n)) {}
        bool advance(double) override {
            ran.push_back(name);
            return true;
        }
        double secondsUntilDue() const override { return 0; }
    };
    Object& a = h.root().addChild("a");
    Object& b = h.root().addChild("b");
    Object& c = h.root().addChild("c");
    for (Object* host : {&a, &b, &c}) {
        host->startTask(std::make_unique<Note>(ran, host->name()));
    }
    // Runs one frame and returns a copy of the names noted in it, so each expectation below covers
    // a single frame.
    const auto frame = [&] {
        ran.clear();
        h.frame();
        return ran;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));
    // Raising puts a last among the root's children, and the pass, following tree order, now
    // reaches it last.
    a.raiseAboveSiblings();
    EXPECT_EQ(frame(), (Names{"b", "c", "a"}));
    // The tree is now b with c inside it, then a. The names come out as before, but c's place now
    // depends on b.
    c.setParent(b);
    EXPECT_EQ(frame(), (Names{"b", "c", "a"})) << "a child after its parent";
    Object& d = h.root().addChild("d");
    d.startTask(std::make_unique<Note>(ran, "d"));
    EXPECT_EQ(frame(), (Names{"b", "c", "a", "d"}));
    // Takes c along, as c is now b's child, so neither name shows up even in the frame that
    // removes them.
    b.destroy();
    EXPECT_EQ(frame(), (Names{"a", "d"})) << "a destroyed branch drops its tasks at once";
    EXPECT_EQ(frame(), (Names{"a", "d"})) << "and is gone after the frame's end";
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(frame(), (Names{"d"})) << "a hidden host dropped its task";
}

TEST_F(FramePassesSkipIdleParts, TasksRunWhereverTheyAreStartedMovedOrStartedAgain) {
    Object& first = idleBranch("first");
    Object& second = idleBranch("second");
    Object& host = *first.find("first.deeper");
    int count = 0;
    struct Countdown : TimedTask {
        int& count;
        int left;
        Countdown(int& c, int n) : count(c), left(n) {}
        bool advance(double) override {
            ++count;
            // Goes on while steps are left: a countdown from 2 returns true with 1 left, then
            // false with 0, so it advances exactly twice.
            return --left > 0;
        }
        double secondsUntilDue() const override { return 0; }
    };
    host.startTask(std::make_unique<Countdown>(count, 2));
    h_.frame();
    h_.frame();
    h_.frame();
    EXPECT_EQ(count, 2) << "the task ran its two steps and ended";
    EXPECT_FALSE(h_.root().tasksBelow());
    // A negative answer stands for no waiting task, which zero could not do, since zero means due
    // now.
    EXPECT_LT(h_.world().secondsUntilNextTask(), 0);

    host.startTask(std::make_unique<Countdown>(count, 3));
    h_.frame();
    host.setParent(second);
    h_.frame();
    // Two steps of the first task, one before the move and one after it make 4. One step of this
    // countdown is still left.
    EXPECT_EQ(count, 4) << "the task goes on under its host's new parent";
    EXPECT_FALSE(first.tasksBelow());
    EXPECT_TRUE(second.tasksBelow());

    second.setActive(false);
    EXPECT_FALSE(h_.root().tasksBelow()) << "a hidden host drops its tasks";
    second.setActive(true);
    host.startTask(std::make_unique<Countdown>(count, 1));
    h_.frame();
    // Only the new one-step task ran. Had the dropped countdown come back with its last step, the
    // count would be 6.
    EXPECT_EQ(count, 5);

    host.startTask(std::make_unique<Countdown>(count, 9));
    // Destroyed before the new task has had its first step, so its count must go with the branch
    // and not with the task's own end.
    second.destroy();
    h_.frame();
    EXPECT_FALSE(h_.root().tasksBelow()) << "a destroyed branch takes its count with it";
}

TEST(Tweens, MoveOverTimeThenCallBack) {
    Harness h;
    Object& hero = h.root().addChild("hero");
    bool done = false;
    h.world().moveTo(hero, {100, 0}, 0.5, [&] { done = true; });
    // Half of the 0.5 seconds gives half of the 100 units, with the callback still to come.
    h.frame(0.25);
    EXPECT_FLOAT_EQ(hero.position().x, 50);
    EXPECT_FALSE(done);
    h.frame(0.25);
    EXPECT_FLOAT_EQ(hero.position().x, 100);
    EXPECT_TRUE(done);
}

TEST(Tweens, FollowTheTimeScale) {
    Harness h;
    h.time().timeScale = 5;
    Object& hero = h.root().addChild("hero");
    h.world().moveTo(hero, {100, 0}, 0.5, nullptr);
    // 0.05 seconds at a time scale of 5 count as 0.25, half of the tween's 0.5 seconds, hence x =
    // 50. The null callback is accepted.
    h.frame(0.05);
    EXPECT_FLOAT_EQ(hero.position().x, 50);
}

TEST(Buttons, ClicksReachOnlyTheTopmostShownInteractableButton) {
    Harness h;
    Object& under = h.root().addChild("under");
    under.setSize({100, 100});
    Button& lower = under.addComponent<Button>();
    // Added later, so it lies on top. The point 10, 10 is inside both buttons, while 80, 80 is
    // inside the lower one only.
    Object& over = h.root().addChild("over");
    over.setSize({50, 50});
    Button& upper = over.addComponent<Button>();
    int lowerClicks = 0;
    int upperClicks = 0;
    lower.onClick.add([&] { ++lowerClicks; });
    upper.onClick.add([&] { ++upperClicks; });

    // Sends press and release in one frame, which must still count as a full click.
    auto click = [&](Vec2 at) {
        h.frame(1.0 / 60, {{InputEvent::Kind::PointerDown, at}, {InputEvent::Kind::PointerUp, at}});
    };
    click({10, 10});
    click({80, 80});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1);

    upper.setInteractable(false);
    click({10, 10});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1) << "a disabled button still covers what is under it";

    over.setActive(false);
    click({10, 10});
    EXPECT_EQ(lowerClicks, 2);
    // Pressing from code obeys the same limits as the pointer: this button is disabled and hidden
    // by now, so press reports false.
    EXPECT_FALSE(upper.press());
}

TEST(Buttons, ReleaseOutsideDoesNotClick) {
    Harness h;
    Object& object = h.root().addChild("b");
    object.setSize({50, 50});
    Button& button = object.addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    // The press lands inside the 50 by 50 button and the release at 200, 200 outside it; a click
    // needs both on the button.
    h.frame(1.0 / 60,
            {{InputEvent::Kind::PointerDown, {10, 10}}, {InputEvent::Kind::PointerUp, {200, 200}}});
    EXPECT_EQ(clicks, 0);
}

TEST(Rendering, OnlyChangesMarkTheScreenDirty) {
    Harness h;
    Object& object = h.root().addChild("label");
    Label& label = object.addComponent<Label>("金币0");
    // Adding the label has already marked the screen, so the mark is cleared before the text is
    // set.
    h.world().clearDirty();
    label.setText("金币0");
    EXPECT_FALSE(h.world().dirty());
    label.setText("金币5");
    EXPECT_TRUE(h.world().dirty());
}

namespace {

// Notes every hover change it is told of.
class HoverProbe : public Component {
public:
    std::vector<bool> changes;

protected:
    // Makes the object something the pointer can hit; the hover calls go to what lies under the
    // pointer.
    bool blocksPointer() const override { return true; }
    void pointerHover(bool over) override { changes.push_back(over); }
};

}  // namespace

TEST(Hover, ThePointerComingAndGoingIsToldOnceEach) {
    Harness h;
    Object& target = h.root().addChild("target");
    target.setSize({50, 50});
    HoverProbe& probe = target.addComponent<HoverProbe>();
    auto move = [&](Vec2 to) { h.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, to}}); };
    move({10, 10});
    move({20, 20});
    move({300, 300});
    move({-1, -1});
    // Four moves, two changes: 20, 20 is still inside and -1, -1 is still outside, so neither is
    // told.
    EXPECT_EQ(probe.changes, (std::vector<bool>{true, false}));
}

TEST(Hover, NothingUnderAnOpenModalPanelLightsUp) {
    Harness h;
    Object& target = h.root().addChild("target");
    target.setSize({50, 50});
    HoverProbe& probe = target.addComponent<HoverProbe>();
    // The panel is added after the target and covers it, so the pointer at 10, 10 is over both but
    // must reach only the panel.
    Object& panel = h.root().addChild("panel");
    panel.setSize({960, 640});
    panel.addComponent<Modal>();
    h.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, {10, 10}}});
    EXPECT_TRUE(probe.changes.empty());
}
