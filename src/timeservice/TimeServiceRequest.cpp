#include "timeservice/TimeServiceRequest.h"

namespace {

bool isTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A target is printable ASCII without spaces; it starts at the root.
bool isTarget(std::string_view target) {
    if (target.empty() || target.front() != '/') {
        return false;
    }
    for (const char c : target) {
        if (c <= ' ' || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

TimeServiceRequest::State TimeServiceRequest::add(std::string_view bytes) {
    if (state_ != State::Reading) {
        return state_;
    }
    // Only the new bytes (and the three before them) can complete the end of the headers.
    const std::size_t searchFrom = received_.size() < 3 ? 0 : received_.size() - 3;
    const std::size_t room = mostBytes_ - received_.size();
    received_.append(bytes.substr(0, room));
    const std::size_t end = received_.find("\r\n\r\n", searchFrom);
    const std::size_t bareEnd = received_.find("\n\n", searchFrom);
    if (end != std::string::npos || bareEnd != std::string::npos) {
        return state_ = finish();
    }
    // A first line that is already no request line is refused before the rest arrives.
    const std::size_t lineEnd = received_.find('\n');
    if (lineEnd == std::string::npos && received_.size() >= 8) {
        const std::size_t space = received_.find(' ');
        if (space == std::string::npos || space == 0 || space > 7) {
            return state_ = State::Malformed;
        }
    }
    if (bytes.size() > room || received_.size() == mostBytes_) {
        lineTooLong_ = lineEnd == std::string::npos;
        return state_ = State::TooLarge;
    }
    return state_;
}

TimeServiceRequest::State TimeServiceRequest::finish() {
    std::string_view line(received_);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // METHOD SP TARGET SP HTTP/1.x
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == 0 || lastSpace == firstSpace) {
        return State::Malformed;
    }
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    for (const char c : method) {
        if (!isTokenChar(c)) {
            return State::Malformed;
        }
    }
    if (!isTarget(target) || (version != "HTTP/1.0" && version != "HTTP/1.1")) {
        return State::Malformed;
    }
    method_ = std::string(method);
    path_ = std::string(target.substr(0, target.find('?')));
    received_.clear();
    received_.shrink_to_fit();
    return State::Complete;
}
