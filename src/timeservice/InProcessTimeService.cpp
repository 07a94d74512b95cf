#include "timeservice/InProcessTimeService.h"

#include <utility>

#include "timeservice/TimeService.h"

InProcessTimeService::InProcessTimeService(std::function<std::int64_t()> wallClockMillis)
    : wallClockMillis_(std::move(wallClockMillis)) {}

bool InProcessTimeService::get(std::string url, Completion onDone) {
    if (url.find(TimeService::kPath) == std::string::npos) {
        return false;
    }
    // Read now, as the service reads its clock when the request reaches it: within the
    // frame that sent it, since a headless frame waits for its replies.
    HttpResponse response;
    response.ok = true;
    response.status = 200;
    response.body = TimeService::replyAt(wallClockMillis_());
    waiting_.push_back({std::move(response), std::move(onDone)});
    return true;
}

std::size_t InProcessTimeService::poll() {
    // A completion may ask again: that request waits for the next poll, as on the wire.
    std::vector<Answer> answering = std::move(waiting_);
    waiting_.clear();
    for (const Answer& answer : answering) {
        answer.onDone(answer.response);
    }
    return answering.size();
}
