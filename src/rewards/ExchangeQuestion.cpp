/*
 * Holds one exchange back until the player answers: ask stores it and opens the panel, accept
 * closes the panel and runs it, and closing in any other way discards it.
 */
#include "rewards/ExchangeQuestion.h"

#include <cassert>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/widgets/Label.h"

void ExchangeQuestion::ask(std::string question, std::function<void()> exchange) {
    assert(questionLabel != nullptr && "wire the question's label");
    questionLabel->setText(std::move(question));
    object().setActive(true);
    pending_ = std::move(exchange);
}

void ExchangeQuestion::accept() {
    // Taken before the panel closes, which forgets it.
    std::function<void()> exchange = std::move(pending_);
    object().setActive(false);
    // Empty when nothing is waiting, so a second accept does nothing.
    if (exchange) {
        exchange();
    }
}

void ExchangeQuestion::cancel() {
    object().setActive(false);
}

void ExchangeQuestion::onDisable() {
    pending_ = nullptr;
    object().setActive(false);
}
