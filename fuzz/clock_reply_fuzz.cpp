// Whatever comes back over the wire to the network clock: status line, headers and body,
// read by the game's HTTP client from a socket and applied by the clock itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/scene/ScreenBuilder.h"
#include "engine/scene/Screens.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "time/NetworkClock.h"

namespace {

using namespace std::chrono_literals;

// Answers every connection with the bytes of the input now running, then closes it.
class RawReplyServer {
public:
    RawReplyServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 16);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    std::uint16_t port() const { return port_; }
    void setReply(std::string bytes) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(bytes);
    }

private:
    void serve() {
        while (true) {
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            // The request is small and comes at once; its end is all that matters.
            std::string request;
            char chunk[1024];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
                const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
                if (got <= 0) {
                    break;
                }
                request.append(chunk, static_cast<std::size_t>(got));
            }
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int socket_;
    std::uint16_t port_ = 0;
    std::mutex mutex_;
    std::string reply_;
};

class EmptyScreen : public ScreenBuilder {
public:
    std::size_t stepCount() const override { return 0; }
    void buildStep(std::size_t, World&) override {}
};

// A screen with nothing but the network clock, asking the raw server.
struct ClockScreen {
    ClockScreen()
        : deviceClock(DateTime(2027, 1, 5, 8, 0, 0, 0, DateTimeKind::Local), 8 * 3600),
          http(HttpClientOptions{.timeout = 500ms, .connectTimeout = 200ms}),
          screens(time, measurer),
          frame(screens, *store, &http) {
        screens.registerScreen("clock", [] { return std::make_unique<EmptyScreen>(); });
        screens.show("clock");
        const std::string url =
            "http://127.0.0.1:" + std::to_string(server.port()) + "/cgi-bin/gts/time5a.pr?a=1";
        Object& host = screens.current()->root().addChild("network_time");
        clock = &host.addComponent<NetworkClock>(&http, url, *store, deviceClock);
    }

    RawReplyServer server;
    GameTime time;
    EstimateTextMeasurer measurer;
    ManualDeviceClock deviceClock;
    std::unique_ptr<Store> store = Store::inMemory();
    HttpClient http;
    Screens screens;
    Frame frame;
    NetworkClock* clock = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every failed request logs a line: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ClockScreen* screen = new ClockScreen();
    screen->server.setReply(std::string(reinterpret_cast<const char*>(data), size));
    // A second of game time sends one request; its answer is applied in the next frame.
    screen->frame.run(1.0, {}, nullptr);
    screen->http.waitForNewReplies(1000ms);
    screen->frame.run(0.0, {}, nullptr);
    return 0;
}
