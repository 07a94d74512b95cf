/*
 * Runs the HTTP client against real servers on the loopback address: a time service that can be
 * up, down or hanging, and a small server that streams bodies of a chosen size. The client has no
 * thread that calls back: get() starts a request and a later poll() runs its completion, so the
 * tests keep polling until the reply they wait for has arrived. They cover errors, timeouts, the
 * bounds on requests and body size, destruction with a request running, and the separate wait for
 * new replies.
 */
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "timeservice/TimeService.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;

// 2020-01-01 00:00:00 UTC in milliseconds since 1970, which the service is made to report so that
// reply bodies can be compared exactly.
constexpr std::int64_t kMillis = 1577836800000;

// Polls until done() or the deadline; returns the longest single poll.
Clock::duration pollUntil(HttpClient& client, const std::function<bool()>& done,
                          Clock::duration deadline = 5s) {
    Clock::duration longest{};
    const auto end = Clock::now() + deadline;
    // Reaching the deadline is not reported, so callers check for themselves that what they waited
    // for has happened.
    while (!done() && Clock::now() < end) {
        const auto before = Clock::now();
        client.poll();
        // Only poll() is timed; the sleep below stays out of the measurement.
        longest = std::max(longest, Clock::now() - before);
        std::this_thread::sleep_for(1ms);
    }
    return longest;
}

std::optional<HttpResponse> fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> response;
    // A refused request gives nullopt at once, since its completion would never run and polling
    // would last until the deadline.
    if (!client.get(url, [&](const HttpResponse& r) { response = r; })) {
        return std::nullopt;
    }
    pollUntil(client, [&] { return response.has_value(); });
    return response;
}

// Gives each test its own running service, so a mode set by one does not carry over to the next.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { port_ = service_.start(); }

    std::string url(std::string_view path = TimeService::kPath) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path) + "?a=1";
    }

    TimeService service_{[] { return kMillis; }};
    std::uint16_t port_ = 0;
};

TEST_F(HttpClientTest, GoodReplyCarriesStatusAndBody) {
    HttpClient client;
    const auto response = fetch(client, url());
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->error, "");
    EXPECT_EQ(response->body, "t=1577836800000");
    // A request has stopped counting against the bound once its completion has run.
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusIsAnError) {
    HttpClient client;
    const auto response = fetch(client, url("/no/such/path"));
    ASSERT_TRUE(response.has_value());
    // The transfer itself worked, but a 404 still counts as a failure; the status is kept so that
    // callers can tell it from a network error.
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->error, "HTTP 404");
}

TEST_F(HttpClientTest, ServiceDownFailsFastWithTheNetworkError) {
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Down));
    HttpClient client;
    const auto started = Clock::now();
    const auto response = fetch(client, url());
    ASSERT_TRUE(response.has_value());
    EXPECT_LT(Clock::now() - started, 1s);  // refused, not waiting for the 2 s connect limit
    EXPECT_FALSE(response->ok);
    // No HTTP reply arrived, so there is no status to report.
    EXPECT_EQ(response->status, 0);
    // Leaves out the first letter so that "Connect" and "connect" both match.
    EXPECT_THAT(response->error, HasSubstr("onnect"));
}

// The first request leaves curl a connection it would reuse; Down must still be refused,
// and closing the service must not stall the thread that switches it.
TEST_F(HttpClientTest, RecoversWhenTheServiceComesBackOnTheSamePort) {
    HttpClient client;
    const auto before = fetch(client, url());
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(before->ok) << before->error;

    const auto switching = Clock::now();
    ASSERT_TRUE(service_.setMode(TimeServiceMode::Down));
    EXPECT_LT(Clock::now() - switching, 500ms);
    const auto down = fetch(client, url());
    ASSERT_TRUE(down.has_value());
    EXPECT_FALSE(down->ok);

    ASSERT_TRUE(service_.setMode(TimeServiceMode::Up));
    // The URL is built from the port stored at set-up, so the service must come back on that same
    // one.
    EXPECT_EQ(service_.port(), port_);
    const auto up = fetch(client, url());
    ASSERT_TRUE(up.has_value());
    EXPECT_TRUE(up->ok) << up->error;
    EXPECT_EQ(up->body, "t=1577836800000");
}

// The no-freeze check: a service that never answers must cost the frame loop nothing but
// the request's own timeout.
TEST_F(HttpClientTest, HungServiceTimesOutWhilePollNeverBlocks) {
    service_.setMode(TimeServiceMode::Hang);
    HttpClient client({.timeout = 300ms, .connectTimeout = 200ms});
    std::optional<HttpResponse> response;
    const auto started = Clock::now();
    ASSERT_TRUE(client.get(url(), [&](const HttpResponse& r) { response = r; }));
    const auto longestPoll = pollUntil(client, [&] { return response.has_value(); });
    const auto elapsed = Clock::now() - started;

    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    EXPECT_THAT(response->error, HasSubstr("timed out"));
    // The lower bound shows that the request ended by its 300 ms limit and not by an earlier
    // failure.
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 2s);
    // Well below the 300 ms timeout, so a poll that sat waiting for the reply would fail here.
    EXPECT_LT(longestPoll, 50ms);
}

TEST_F(HttpClientTest, RefusesRequestsBeyondTheInFlightBound) {
    service_.setMode(TimeServiceMode::Hang);
    HttpClient client({.maxInFlight = 2});
    int completed = 0;
    bool extraCalled = false;
    // Adds 1 only for a good reply, so the total of 2 below also proves that both requests
    // succeeded.
    ASSERT_TRUE(client.get(url(), [&](const HttpResponse& r) { completed += r.ok; }));
    ASSERT_TRUE(client.get(url(), [&](const HttpResponse& r) { completed += r.ok; }));
    // A refusal is told by the return value alone; the completion given with it must not run, then
    // or later.
    EXPECT_FALSE(client.get(url(), [&](const HttpResponse&) { extraCalled = true; }));
    EXPECT_EQ(client.inFlight(), 2u);

    // Lets the two waiting requests be answered, which frees their places.
    service_.setMode(TimeServiceMode::Up);
    pollUntil(client, [&] { return client.inFlight() == 0; });
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(extraCalled);
    // There is room again, and an empty completion is accepted.
    EXPECT_TRUE(client.get(url(), {}));
}

TEST_F(HttpClientTest, CompletionMayStartTheNextRequest) {
    // With a bound of one, the inner get() succeeds only if the finished request gives up its
    // place before its completion runs.
    HttpClient client({.maxInFlight = 1});
    std::optional<HttpResponse> second;
    bool restarted = false;
    ASSERT_TRUE(client.get(url(), [&](const HttpResponse&) {
        restarted = client.get(url(), [&](const HttpResponse& r) { second = r; });
    }));
    pollUntil(client, [&] { return second.has_value(); });
    EXPECT_TRUE(restarted);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->ok) << second->error;
}

TEST_F(HttpClientTest, OnlyPlainHttpIsSpoken) {
    HttpClient client;
    // The address is that of the running service, so the scheme is what makes the request fail,
    // and the failure arrives through the completion like other errors.
    const auto response =
        fetch(client, "ftp://127.0.0.1:" + std::to_string(port_) + "/cgi-bin/gts/time5a.pr");
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    EXPECT_THAT(response->error, HasSubstr("not supported"));
}

TEST_F(HttpClientTest, DestructionDropsRunningRequestsSilently) {
    service_.setMode(TimeServiceMode::Hang);
    bool called = false;
    {
        // The inner scope destroys the client while the request still hangs and while the flag its
        // completion would set is still alive.
        HttpClient client;
        ASSERT_TRUE(client.get(url(), [&](const HttpResponse&) { called = true; }));
        // The condition is never true, so this polls for the full 50 ms and the request is under
        // way when the client goes.
        pollUntil(
            client, [] { return false; }, 50ms);
    }
    EXPECT_FALSE(called);
}

// Streams N bytes under /chunked/N in small chunks without announcing a length, the case a
// size limit announced by the server cannot catch.
class ChunkedServer {
public:
    ChunkedServer() {
        server_.Get(
            R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
                const std::size_t size = std::stoul(request.matches[1]);
                response.set_chunked_content_provider(
                    "text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                        // httplib calls this again and again, with offset as the number of body
                        // bytes sent so far, until done() ends the body. A size of 0 finishes on
                        // the first call.
                        if (offset >= size) {
                            sink.done();
                            return true;
                        }
                        // The last chunk is cut to what remains: 64 bytes go out as six chunks of
                        // 10 and one of 4.
                        const std::string chunk(std::min<std::size_t>(10, size - offset), 'x');
                        return sink.write(chunk.data(), chunk.size());
                    });
            });
        // Binding before the thread starts means the port is known, and stored, before anything
        // else runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns only once the server is running, so the first request and the
        // destructor's stop() both find it listening.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~ChunkedServer() {
        // stop() makes the listening call return, which lets join() finish; destroying a thread
        // that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }

    std::string url(std::size_t size) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/chunked/" + std::to_string(size);
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpClientBodyLimit, ChunkedReplyPastTheLimitIsCutOff) {
    ChunkedServer server;
    HttpClient client({.maxBodyBytes = 64});
    struct Case {
        std::size_t size;
        bool ok;
    };
    // The limit of 64 is inclusive, so 65 is the first size refused. One client serves all four
    // cases, so it must also stay usable after cutting a reply off.
    const Case cases[] = {{0, true}, {64, true}, {65, false}, {1'000'000, false}};
    for (const Case& c : cases) {
        const auto response = fetch(client, server.url(c.size));
        ASSERT_TRUE(response.has_value()) << c.size;
        EXPECT_EQ(response->ok, c.ok) << c.size << ": " << response->error;
        if (c.ok) {
            EXPECT_EQ(response->body, std::string(c.size, 'x'));
        } else {
            EXPECT_EQ(response->error, "reply too large");
            // The bytes received before the cut are dropped, so a partial body cannot be taken for
            // a whole one.
            EXPECT_EQ(response->body, "");
        }
    }
}

}  // namespace

TEST_F(HttpClientTest, WaitingForNewRepliesLeavesTheCompletionToTheNextPoll) {
    HttpClient client;
    std::optional<HttpResponse> response;
    ASSERT_TRUE(client.get(url(), [&](const HttpResponse& r) { response = r; }));
    // Returns once the reply is in, or after 2 s, but leaves the completion waiting for poll().
    client.waitForNewReplies(2s);
    EXPECT_FALSE(response.has_value()) << "completions belong to poll()";
    // One poll is enough, because the wait has already brought the reply in.
    client.poll();
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok) << response->error;
}

TEST_F(HttpClientTest, AHungRequestIsWaitedForOnlyOnce) {
    service_.setMode(TimeServiceMode::Hang);
    // The 5 s timeout far exceeds both waits, so the request is still running through the second
    // one.
    HttpClient client({.timeout = 5s, .connectTimeout = 1s});
    ASSERT_TRUE(client.get(url(), [](const HttpResponse&) {}));
    auto started = Clock::now();
    client.waitForNewReplies(150ms);
    EXPECT_GE(Clock::now() - started, 150ms);
    started = Clock::now();
    // No request was started since the first wait, so this one returns early and a hung service
    // costs its caller the delay once, not on each call.
    client.waitForNewReplies(150ms);
    EXPECT_LT(Clock::now() - started, 100ms) << "nothing new was started";
    service_.setMode(TimeServiceMode::Up);
}
