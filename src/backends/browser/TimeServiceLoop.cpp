// The browser's TimeServiceLoop: a page cannot listen on a port, so the embedded service
// never starts there (the page's origin answers the clock instead), and listen() says so
// the way a port that cannot be bound does.
#include "timeservice/TimeServiceLoop.h"

#include "engine/base/Log.h"

std::unique_ptr<TimeServiceLoop> TimeServiceLoop::listen(const std::string& host,
                                                         std::uint16_t port, Answer, Limits) {
    Log::write("time service: a browser cannot listen on " + host + ":" + std::to_string(port));
    return nullptr;
}

TimeServiceLoop::~TimeServiceLoop() = default;

void TimeServiceLoop::wakeHeld() {}

std::string TimeServiceLoop::reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}
