#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/HttpGetter.h"

// Every request is answered on the next poll with the reply the test set last, or refused
// while `refuse` is set; `asked` counts the requests. With `wakes` set its replies wake
// the loop, as the browser's fetch does.
class ScriptedReplies final : public HttpGetter {
public:
    bool get(std::string, Completion onDone) override {
        ++asked;
        if (refuse) {
            return false;
        }
        waiting_.push_back(std::move(onDone));
        return true;
    }
    std::size_t poll() override {
        std::vector<Completion> due;
        due.swap(waiting_);
        for (const Completion& onDone : due) {
            onDone(reply);
        }
        return due.size();
    }
    std::size_t inFlight() const override { return waiting_.size(); }
    void waitForNewReplies(std::chrono::milliseconds) override {}
    bool wakesOnReply() const override { return wakes; }

    HttpResponse reply;
    bool refuse = false;
    bool wakes = false;
    int asked = 0;

private:
    std::vector<Completion> waiting_;
};
