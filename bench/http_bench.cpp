#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "timeservice/TimeService.h"

// poll() runs every frame; the goal is under 0.05 ms in both states.

static void BM_PollNothingInFlight(benchmark::State& state) {
    HttpClient client;
    for (auto _ : state) {
        client.poll();
    }
}
BENCHMARK(BM_PollNothingInFlight);

static void BM_PollOneRequestOnAHungService(benchmark::State& state) {
    TimeService service([] { return std::int64_t{0}; });
    const std::uint16_t port = service.start();
    service.setMode(TimeServiceMode::Hang);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + std::string(TimeService::kPath) + "?a=1";
    HttpClient client({.timeout = std::chrono::seconds(25)});
    client.get(url, {});
    // Let the request connect and be sent, so the loop measures the waiting state.
    for (int i = 0; i < 50; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        client.poll();
        if (client.inFlight() == 0) {
            client.get(url, {});
        }
    }
}
BENCHMARK(BM_PollOneRequestOnAHungService);
