/*
 * Steps an empty, windowless screen around a borrowed HTTP client, which must outlive the harness
 * because the frame is given its address.
 */
#pragma once

#include <memory>

#include "platform/Frame.h"
#include "platform/HttpClient.h"
#include "platform/Screens.h"
#include "platform/Store.h"
#include "support/Harness.h"

// A running screen whose frames poll a real HTTP client, as the game's frames do.
class NetHarness {
public:
    explicit NetHarness(HttpClient& http, std::unique_ptr<Store> store = Store::inMemory())
        : store_(std::move(store)), screens_(time_, measurer_), frame_(screens_, *store_, &http) {
        screens_.registerScreen("test", [] { return std::make_unique<EmptyScreen>(); });
        screens_.show("test");
    }

    World& world() { return *screens_.current(); }
    Object& root() { return world().root(); }
    Store& store() { return *store_; }
    GameTime& time() { return time_; }

    void frame(double seconds = 1.0 / 60.0) { frame_.run(seconds, {}, nullptr); }

private:
    // Members are built from top to bottom: the screens need the clock and the measurer first, and
    // the frame needs the screens and the store.
    GameTime time_;
    FixedMeasurer measurer_;
    std::unique_ptr<Store> store_;
    Screens screens_;
    Frame frame_;
};
