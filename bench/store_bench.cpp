#include "engine/store/Store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A save of a few hundred keys in a directory of its own, removed afterwards.
class TempSave {
public:
    TempSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "herodice-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        dir_ = pattern;
        store_ = Store::open(dir_ / "save.db");
        for (int i = 0; i < 300; ++i) {
            store_->setInt("WarcraftCardData" + std::to_string(i), i);
        }
        store_->setInt("MONEY", 0);
        store_->setInt("POWER", 0);
        store_->setInt("NEEDEXP", 0);
        store_->setString("DIETIME", "0");
        store_->setString("PROESS_TEXT", "你来到了一座小镇。");
        store_->commit();
        store_->checkpoint();
    }
    ~TempSave() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    Store& store() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Store> store_;
};

void setFrame(Store& store, std::int32_t frame) {
    store.setInt("MONEY", frame);
    store.setInt("POWER", frame / 2);
    store.setInt("NEEDEXP", frame * 3);
    store.setString("DIETIME", std::to_string(638000000000000000LL + frame));
    store.setString("PROESS_TEXT", "你来到了第" + std::to_string(frame) + "座小镇。");
}

// The frame loop's last step for a frame that changed five keys. The goal is a p99
// under 0.5 ms, so every commit is timed and the percentiles are reported as counters.
void BM_CommitFiveChangedKeys(benchmark::State& state) {
    TempSave save;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        setFrame(save.store(), frame);
        save.store().commit();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_CommitFiveChangedKeys)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Most frames change nothing; their commit must cost next to nothing.
void BM_CommitNothingChanged(benchmark::State& state) {
    TempSave save;
    for (auto _ : state) {
        save.store().commit();
    }
}
BENCHMARK(BM_CommitNothingChanged);

void BM_GetIntFromMemory(benchmark::State& state) {
    TempSave save;
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.store().getInt("WarcraftCardData150"));
    }
}
BENCHMARK(BM_GetIntFromMemory);

}  // namespace
