/*
 * Builds one HTTP request out of bytes that may arrive in pieces of any size. add() gathers them
 * until an empty line ends the headers, refusing early what is too large or cannot be a request
 * line; finish() then checks the request line and has readHeaders() fill the list that header()
 * searches. Once the state has left Reading it is final, and further bytes are ignored.
 */
#include "timeservice/TimeServiceRequest.h"

#include <algorithm>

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
        // Bytes above 0x7f are refused either way: where char is signed they are negative and fail
        // the first test, otherwise the second.
        if (c <= ' ' || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// Ignores the case of the name asked for, as stored names are already lower case. The first of
// several equal names wins, and an absent header looks the same as an empty one.
std::string_view TimeServiceRequest::header(std::string_view name) const {
    for (const auto& [headerName, value] : headers_) {
        if (headerName.size() == name.size() &&
            std::equal(name.begin(), name.end(), headerName.begin(),
                       [](char a, char b) { return lowerCase(a) == b; })) {
            return value;
        }
    }
    return {};
}

TimeServiceRequest::State TimeServiceRequest::add(std::string_view bytes) {
    if (state_ != State::Reading) {
        return state_;
    }
    // Only the new bytes (and the three before them) can complete the end of the headers.
    const std::size_t searchFrom = received_.size() < 3 ? 0 : received_.size() - 3;
    // Cannot wrap: a buffer that reaches mostBytes_ leaves the Reading state. With a limit of 100
    // and 90 bytes held, a piece of 30 adds 10.
    const std::size_t room = mostBytes_ - received_.size();
    received_.append(bytes.substr(0, room));
    const std::size_t end = received_.find("\r\n\r\n", searchFrom);
    const std::size_t bareEnd = received_.find("\n\n", searchFrom);
    // Tested before the size, so a request whose end falls exactly on the limit is still complete.
    if (end != std::string::npos || bareEnd != std::string::npos) {
        return state_ = finish();
    }
    // A first line that is already no request line is refused before the rest arrives.
    const std::size_t lineEnd = received_.find('\n');
    if (lineEnd == std::string::npos && received_.size() >= 8) {
        const std::size_t space = received_.find(' ');
        // The space may be at index 7 at the latest: "OPTIONS " passes, while the eight letters
        // "PROPFIND" with nothing after them yet are refused.
        if (space == std::string::npos || space == 0 || space > 7) {
            return state_ = State::Malformed;
        }
    }
    // A buffer exactly full without an end counts too, since no later byte could fit to finish it.
    if (bytes.size() > room || received_.size() == mostBytes_) {
        lineTooLong_ = lineEnd == std::string::npos;
        return state_ = State::TooLarge;
    }
    return state_;
}

// Every "Name: value" line after the request line, up to the empty line; a line without a
// colon is skipped, as is a folded continuation (obsolete, and nothing here needs one).
void TimeServiceRequest::readHeaders() {
    std::string_view rest(received_);
    rest.remove_prefix(std::min(rest.find('\n'), rest.size()));
    while (!rest.empty()) {
        // Here rest begins with the line feed that ended the previous line; removing it also
        // guarantees progress on an empty line.
        rest.remove_prefix(1);
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(line.size());
        const std::size_t colon = line.find(':');
        if (trimmed(line).empty()) {
            break;
        }
        if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' ||
            line.front() == '\t') {
            continue;
        }
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), lowerCase);
        headers_.emplace_back(std::move(name), std::string(trimmed(line.substr(colon + 1))));
    }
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
    // Equal positions mean a single space, as in "GET /". With more than two, the extra ones land
    // in the target and isTarget() refuses them.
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
    readHeaders();
    // Cleared last: method, target and version are views into this buffer, and readHeaders() reads
    // it too.
    received_.clear();
    received_.shrink_to_fit();
    return State::Complete;
}
