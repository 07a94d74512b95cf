#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Label;

// The shop's question before an exchange that would throw away part of what it buys: the
// exchange runs only when the player says yes; 取消, escape or a closed shop change nothing.
class ExchangeQuestion : public Component {
public:
    Label* questionLabel = nullptr;

    // Shows the question over the shop; `exchange` waits for the answer.
    void ask(std::string question, std::function<void()> exchange);
    void accept();
    void cancel();

protected:
    // Closing the shop closes its question too, or it would come back with the shop and
    // nothing left to answer.
    void onDisable() override;

private:
    std::function<void()> pending_;
};
