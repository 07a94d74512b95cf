#include "rewards/ExchangeQuestion.h"

#include <cassert>
#include <utility>

#include "engine/widgets/Label.h"
#include "engine/scene/Object.h"

void ExchangeQuestion::ask(std::string question, std::function<void()> exchange) {
    assert(question_txt != nullptr && "wire the question's label");
    question_txt->setText(std::move(question));
    object().setActive(true);
    pending_ = std::move(exchange);
}

void ExchangeQuestion::accept() {
    // Taken before the panel closes, which forgets it.
    std::function<void()> exchange = std::move(pending_);
    object().setActive(false);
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
