// Clients that hold the time service's connections without finishing their requests, and
// the game's own clock asking beside them through the game's HTTP client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "time/TimeReply.h"
#include "timeservice/TimeService.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kRequest =
    "GET " + std::string(TimeService::kPath) + "?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

bool closedByPeer(int fd) {
    char byte = 0;
    const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Keeps `halfSent` connections that sent the request line and nothing more, and `drippers`
// that send their request a byte every 200 ms, opening a new one whenever the service
// drops one, as a client bent on holding the service would; until destroyed.
class Flood {
public:
    Flood(std::uint16_t port, int halfSent, int drippers) : port_(port) {
        const std::string line = kRequest.substr(0, kRequest.find('\n') + 1);
        for (int i = 0; i < halfSent; ++i) {
            held_.push_back({connectTo(port), line, false});
        }
        for (int i = 0; i < drippers; ++i) {
            held_.push_back({connectTo(port), kRequest, true});
        }
        for (Held& each : held_) {
            start(each);
        }
        keeper_ = std::thread([this] { keep(); });
    }
    ~Flood() {
        stopping_ = true;
        keeper_.join();
        for (const Held& each : held_) {
            ::close(each.fd);
        }
    }

private:
    struct Held {
        int fd;
        std::string request;
        bool drips;
        std::size_t sent = 0;
    };

    void start(Held& each) {
        each.sent = each.drips ? 0 : each.request.size();
        if (!each.drips) {
            ::send(each.fd, each.request.data(), each.request.size(), MSG_NOSIGNAL);
        }
    }
    void keep() {
        while (!stopping_) {
            for (Held& each : held_) {
                if (closedByPeer(each.fd)) {
                    ::close(each.fd);
                    each.fd = connectTo(port_);
                    start(each);
                } else if (each.drips && each.sent < each.request.size()) {
                    ::send(each.fd, each.request.data() + each.sent, 1, MSG_NOSIGNAL);
                    ++each.sent;
                }
            }
            std::this_thread::sleep_for(200ms);
        }
    }

    std::uint16_t port_;
    std::vector<Held> held_;
    std::atomic<bool> stopping_{false};
    std::thread keeper_;
};

struct ClockRequests {
    int asked = 0;
    int failed = 0;
};

// The game's clock for `span`: a request every 250 ms through the game's client with its
// usual limits (3 s, four in flight; one that cannot start counts as failed), then waits for
// the last answers.
ClockRequests askTheClock(std::uint16_t port, Clock::duration span) {
    HttpClient client;
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + std::string(TimeService::kPath) + "?a=1";
    ClockRequests counts;
    const auto end = Clock::now() + span;
    auto next = Clock::now();
    while (Clock::now() < end || client.inFlight() > 0) {
        if (Clock::now() >= next && Clock::now() < end) {
            next += 250ms;
            ++counts.asked;
            const bool started = client.get(url, [&](const HttpResponse& response) {
                if (!response.ok || !parseTimeReply(response.body)) {
                    ++counts.failed;
                }
            });
            if (!started) {
                ++counts.failed;
            }
        }
        client.poll();
        std::this_thread::sleep_for(5ms);
    }
    return counts;
}

struct FloodCase {
    const char* name;
    int halfSent;
    int drippers;
};

class TimeServiceFloodTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(TimeServiceFloodTest, EveryClockRequestIsAnsweredWhileTheFloodHolds) {
    TimeService service([] { return std::int64_t{1577836800000}; });
    const std::uint16_t port = service.start();
    const FloodCase& flood = GetParam();
    ClockRequests counts;
    {
        const Flood holding(port, flood.halfSent, flood.drippers);
        std::this_thread::sleep_for(300ms);
        counts = askTheClock(port, 4s);
    }
    std::cout << flood.name << ": " << counts.failed << " of " << counts.asked
              << " clock requests failed\n";
    EXPECT_EQ(counts.failed, 0) << "of " << counts.asked;
    EXPECT_GE(counts.asked, 12);
}

INSTANTIATE_TEST_SUITE_P(TimeService, TimeServiceFloodTest,
                         ::testing::Values(FloodCase{"HalfSent500", 500, 0},
                                           FloodCase{"Drippers8", 0, 8}, FloodCase{"Both", 500, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nobody can listen on the service's port beside it, not even asking to share it.
TEST(TimeServicePort, ASecondBindOnTheSamePortFails) {
    TimeService service([] { return std::int64_t{1577836800000}; });
    const std::uint16_t port = service.start();
    TimeService second([] { return std::int64_t{0}; });
    EXPECT_THROW(second.start("127.0.0.1", port), std::runtime_error);

    for (const int option : {SO_REUSEADDR, SO_REUSEPORT}) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, option, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::listen(fd, 1) == 0;
        ::close(fd);
        EXPECT_FALSE(bound) << "with option " << option;
    }
}

}  // namespace
