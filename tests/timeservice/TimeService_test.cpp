/*
 * Runs the time service on a loopback port and talks to it with a real HTTP client. The fixture
 * starts a service on a settable clock, and the tests switch its mode while it runs to see what a
 * client gets: a time, a refusal, silence, nonsense or a date far ahead. Other tests cover a port
 * that is already taken, stopping on a signal and many idle connections. Several checks depend on
 * timing, so their client timeouts and waits have to stay in proportion to each other.
 */
#include "timeservice/TimeService.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "time/TimeReply.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kTimePath = std::string(TimeService::kPath) + "?a=1";

// Opens a new connection for each call, so a result says nothing about connections left from an
// earlier mode. The result is false when no reply came, through a refusal or a timeout. An error
// status such as 404 still counts as a reply, so callers check the status separately.
httplib::Result getTime(std::uint16_t port, std::chrono::milliseconds readTimeout = 2000ms,
                        const std::string& path = kTimePath) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    client.set_read_timeout(readTimeout);
    return client.Get(path.c_str());
}

// A listening socket without SO_REUSEPORT: nobody else can bind its port while it lives.
class PortBlocker {
public:
    // Port 0 lets the kernel pick a free port. Callers must check bound() before relying on the
    // block, since a failed bind or listen does not throw.
    explicit PortBlocker(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 1) == 0;
        // Reads the address back because with port 0 the number is known only after the bind.
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~PortBlocker() { ::close(socket_); }

    bool bound() const { return bound_; }
    std::uint16_t port() const { return port_; }

private:
    int socket_;
    bool bound_ = false;
    std::uint16_t port_ = 0;
};

// The service's clock reads millis_ from the service's side while the test thread writes it, hence
// the atomic. millis_ is declared before service_ so that it is destroyed after it and the clock
// cannot read a dead member.
class TimeServiceTest : public ::testing::Test {
protected:
    void SetUp() override { port_ = service_.start(); }

    std::atomic<std::int64_t> millis_{1577836800000};
    TimeService service_{[this] { return millis_.load(); }};
    std::uint16_t port_ = 0;
};

TEST_F(TimeServiceTest, UpAnswersThePrefixAndTheCurrentMillis) {
    auto first = getTime(port_);
    ASSERT_TRUE(first) << httplib::to_string(first.error());
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, "t=1577836800000");
    EXPECT_EQ(parseTimeReply(first->body), DateTime(2020, 1, 1));

    // This is 1500 ms past the start value, so the second reply must read one second and 500
    // milliseconds past midnight. It also shows that the clock is read again for each request.
    millis_ = 1577836801500;
    auto second = getTime(port_);
    ASSERT_TRUE(second);
    EXPECT_EQ(parseTimeReply(second->body), DateTime(2020, 1, 1, 0, 0, 1, 500));
}

TEST_F(TimeServiceTest, AnswersOnlyTheTimePath) {
    struct Case {
        std::string path;
        int status;
    };
    // The query is optional, but the path has to match exactly. The X in place of the dot catches
    // a path treated as a pattern, and the "/more" case catches a match on the beginning alone.
    const Case cases[] = {
        {kTimePath, 200},
        {std::string(TimeService::kPath), 200},
        {"/", 404},
        {"/cgi-bin/gts/time5aXpr?a=1", 404},
        {"/cgi-bin/gts/time5a.pr/more?a=1", 404},
    };
    for (const Case& c : cases) {
        auto result = getTime(port_, 2000ms, c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
    }
}

// Down must close the listening socket, so that the client sees a failed connection and not a
// timeout. The port number has to survive the closing, because clients keep using the address they
// were given.
TEST_F(TimeServiceTest, DownRefusesConnectionsAndUpReopensTheSamePort) {
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Down));
    auto refused = getTime(port_);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), httplib::Error::Connection);

    ASSERT_TRUE(service_.setMode(TimeServiceMode::Up));
    EXPECT_EQ(service_.port(), port_);
    auto answered = getTime(port_);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->body, "t=1577836800000");
}

// Leaving Down binds the port again, which can fail, so setMode() reports it. The blocker frees
// the port at the end of its scope, and the same call must then succeed: a failed attempt may not
// leave the service stuck.
TEST_F(TimeServiceTest, BackFromDownFailsWhileThePortIsTaken) {
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Down));
    {
        const PortBlocker blocker(port_);
        ASSERT_TRUE(blocker.bound());
        EXPECT_FALSE(service_.setMode(TimeServiceMode::Up));
    }
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Up));
    EXPECT_TRUE(getTime(port_));
}

TEST_F(TimeServiceTest, HangHoldsRequestsUntilTheModeChanges) {
    service_.setMode(TimeServiceMode::Hang);
    auto timedOut = getTime(port_, 200ms);
    EXPECT_FALSE(timedOut);

    // The client waits up to 5 s, longer than the 200 ms and 3 s waits below together. An answer
    // within those waits therefore comes from the mode change and not from the client giving up.
    auto waiting = std::async(std::launch::async, [this] { return getTime(port_, 5000ms); });
    EXPECT_EQ(waiting.wait_for(200ms), std::future_status::timeout);
    service_.setMode(TimeServiceMode::Up);
    ASSERT_EQ(waiting.wait_for(3s), std::future_status::ready);
    auto answered = waiting.get();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->body, "t=1577836800000");
}

TEST_F(TimeServiceTest, StopReleasesHungRequestsPromptly) {
    service_.setMode(TimeServiceMode::Hang);
    auto waiting = std::async(std::launch::async, [this] { return getTime(port_, 5000ms); });
    // Gives the request time to reach the service, so that stop() finds it held.
    std::this_thread::sleep_for(100ms);
    const auto started = Clock::now();
    service_.stop();
    // The 2 s bound is well under the client's 5 s timeout, so a stop() that merely waited for the
    // client to leave would fail here.
    EXPECT_LT(Clock::now() - started, 2s);
    ASSERT_EQ(waiting.wait_for(3s), std::future_status::ready);
    auto result = waiting.get();
    // A dropped connection and an error status are both acceptable; only a normal answer is not.
    EXPECT_TRUE(!result || result->status != 200);
}

// The status stays 200, so a client can notice the bad reply only by parsing the body.
TEST_F(TimeServiceTest, GarbageAnswersABodyThatIsNoTime) {
    service_.setMode(TimeServiceMode::Garbage);
    auto result = getTime(port_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(parseTimeReply(result->body).has_value());
}

// Ten years here means 3650 days. The calendar years 2020 to 2029 have 3653, so the result falls
// three days short of 2030-01-01.
TEST_F(TimeServiceTest, FutureAnswersAWellFormedTimeTenYearsAheadUntilUpAgain) {
    service_.setMode(TimeServiceMode::Future);
    auto ahead = getTime(port_);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->status, 200);
    // 3650 days after 2020-01-01; 2020, 2024 and 2028 are leap years.
    EXPECT_EQ(parseTimeReply(ahead->body), DateTime(2029, 12, 29));
    service_.setMode(TimeServiceMode::Up);
    auto back = getTime(port_);
    ASSERT_TRUE(back);
    EXPECT_EQ(parseTimeReply(back->body), DateTime(2020, 1, 1));
}

// start() must hand out a usable port number even while the service is down, since the later
// switch to Up opens that same port.
TEST(TimeServiceStart, DownBeforeStartKeepsThePortClosedUntilUp) {
    TimeService service([] { return std::int64_t{1577836800000}; });
    service.setMode(TimeServiceMode::Down);
    const std::uint16_t port = service.start();
    ASSERT_NE(port, 0);
    EXPECT_FALSE(getTime(port));
    ASSERT_TRUE(service.setMode(TimeServiceMode::Up));
    EXPECT_TRUE(getTime(port));
}

// A taken port at the start is an exception, unlike the false that setMode() returns when
// reopening fails.
TEST(TimeServiceStart, ThrowsWhenThePortIsTaken) {
    const PortBlocker blocker(0);
    ASSERT_TRUE(blocker.bound());
    TimeService service([] { return std::int64_t{0}; });
    EXPECT_THROW(service.start("127.0.0.1", blocker.port()), std::runtime_error);
}

TEST(TimeServiceStart, RunUntilSignalServesUntilTerminated) {
    TimeService service([] { return std::int64_t{1577836800000}; });
    std::promise<std::uint16_t> listening;
    std::atomic<int> received{0};
    // runUntilSignal() blocks until a signal comes, so it needs its own thread. The promise
    // carries the port out once the service listens, which also keeps the signal below from being
    // sent too early.
    std::thread runner([&] {
        received = service.runUntilSignal("127.0.0.1", 0,
                                          [&](std::uint16_t port) { listening.set_value(port); });
    });
    auto portReady = listening.get_future();
    ASSERT_EQ(portReady.wait_for(3s), std::future_status::ready);
    const std::uint16_t port = portReady.get();
    EXPECT_TRUE(getTime(port));

    // Aims the signal at the runner thread. By default SIGTERM would end the whole test process,
    // so this relies on runUntilSignal() having taken charge of it.
    pthread_kill(runner.native_handle(), SIGTERM);
    runner.join();
    EXPECT_EQ(received, SIGTERM);
    EXPECT_FALSE(getTime(port));
}

// The words are matched in lower case only. An unknown or empty word gives no mode instead of a
// default one.
TEST(TimeServiceModeNames, ParseTheDriverWords) {
    EXPECT_EQ(TimeService::parseMode("up"), TimeServiceMode::Up);
    EXPECT_EQ(TimeService::parseMode("down"), TimeServiceMode::Down);
    EXPECT_EQ(TimeService::parseMode("hang"), TimeServiceMode::Hang);
    EXPECT_EQ(TimeService::parseMode("garbage"), TimeServiceMode::Garbage);
    EXPECT_EQ(TimeService::parseMode("future"), TimeServiceMode::Future);
    EXPECT_EQ(TimeService::parseMode("Up"), std::nullopt);
    EXPECT_EQ(TimeService::parseMode(""), std::nullopt);
}

}  // namespace

namespace {

// The caller owns the returned descriptor and has to close it. Nothing is sent on it.
int connectIdle(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

}  // namespace

// Connections that open and then say nothing must not take the game's own clock away.
TEST_F(TimeServiceTest, IdleConnectionsDoNotStarveARealRequest) {
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(connectIdle(port_));
    }
    std::this_thread::sleep_for(200ms);
    // Past the moment the kernel gives up waiting for their requests and hands them over.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The first request goes out at once and the others 1.2 s apart, so they fall both before
        // and after the idle connections are handed over.
        std::this_thread::sleep_for(attempt == 0 ? 0ms : 1200ms);
        const auto begun = Clock::now();
        const httplib::Result reply = getTime(port_, 2000ms);
        ASSERT_TRUE(reply) << "attempt " << attempt << ": " << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, 200);
        // Stricter than the client's 2 s read timeout, so an answer that comes but was held up
        // behind the idle connections fails too.
        EXPECT_LT(Clock::now() - begun, 1500ms) << "attempt " << attempt;
    }
    for (int fd : idle) {
        ::close(fd);
    }
    const auto stopping = Clock::now();
    service_.stop();
    EXPECT_LT(Clock::now() - stopping, 2s) << "stopping waits for no idle connection";
}
