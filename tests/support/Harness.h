#pragma once

#include <memory>
#include <vector>

#include "engine/net/HttpGetter.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screens.h"
#include "engine/store/Store.h"
#include "engine/text/TextMeasurer.h"

// A running screen without a window: frames stepped by hand, an in-memory store.
class FixedMeasurer : public TextMeasurer {
public:
    Vec2 measure(std::string_view text, const TextStyle& style, float) const override {
        ++calls;
        return {static_cast<float>(text.size()) * style.fontSize * 0.5f, style.fontSize};
    }
    // Measuring a long text costs: tests count how often it happens.
    mutable std::size_t calls = 0;
};

class EmptyScreen : public ScreenBuilder {
public:
    std::size_t stepCount() const override { return 0; }
    void buildStep(std::size_t, World&) override {}
};

class Harness {
public:
    // With an HTTP client the frames poll it, as the game's frames do. With a measurer the
    // screens measure their text with it instead of the fixed one.
    explicit Harness(std::unique_ptr<Store> store = Store::inMemory(), HttpGetter* http = nullptr,
                     const TextMeasurer* measurer = nullptr)
        : store_(std::move(store)),
          screens_(time_, measurer != nullptr ? *measurer : measurer_),
          frame_(screens_, *store_, http) {
        screens_.registerScreen("test", [] { return std::make_unique<EmptyScreen>(); });
        screens_.show("test");
    }

    World& world() { return *screens_.current(); }
    Object& root() { return world().root(); }
    Store& store() { return *store_; }
    Screens& screens() { return screens_; }
    GameTime& time() { return time_; }
    const FixedMeasurer& measurer() const { return measurer_; }

    void frame(double seconds = 1.0 / 60.0, std::vector<InputEvent> input = {}) {
        frame_.run(seconds, input, nullptr);
    }
    void frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            frame(seconds);
        }
    }

private:
    GameTime time_;
    FixedMeasurer measurer_;
    std::unique_ptr<Store> store_;
    Screens screens_;
    Frame frame_;
};
