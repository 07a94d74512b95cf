#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The time service's reading of one request, as its bytes come in: the request line and
// the headers up to the empty line, nothing after. A request that is not a plain GET or
// HEAD line, or that grows past its limit (kMostBytes unless told) before its end, is refused
// without waiting for more.
class TimeServiceRequest {
public:
    enum class State { Reading, Complete, Malformed, TooLarge };

    // A real client's request is well under a hundred bytes; a line and a few headers of
    // a proxy fit in two kilobytes.
    static constexpr std::size_t kMostBytes = 2048;

    explicit TimeServiceRequest(std::size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    // Takes the next bytes; returns the state they lead to. Bytes given once the request
    // is complete or refused are ignored.
    State add(std::string_view bytes);

    State state() const { return state_; }
    // Set once Complete: the method and the target's path, without its query.
    const std::string& method() const { return method_; }
    const std::string& path() const { return path_; }
    // Set once Complete: the value of the first header of that name (any case), its
    // surrounding spaces trimmed; empty when there is none.
    std::string_view header(std::string_view name) const;
    // Set once TooLarge: the limit came before the end of the request line itself, so the
    // target is what is too long (414), not the headers (431).
    bool lineTooLong() const { return lineTooLong_; }

private:
    State finish();
    void readHeaders();

    std::size_t mostBytes_;
    State state_ = State::Reading;
    bool lineTooLong_ = false;
    std::string received_;
    std::string method_;
    std::string path_;
    std::vector<std::pair<std::string, std::string>> headers_;  // names in lower case
};
