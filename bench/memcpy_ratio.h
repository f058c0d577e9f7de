// Timing an operation beside a plain memcpy of a comparable number of bytes in the same
// iteration: the counter x_memcpy is (time of the operation) / (time of that memcpy).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

// Runs op each iteration, then a memcpy of `bytes`, timing both; reports the operation's time
// (manual timing) and its ratio to the memcpy.
template <typename Op>
void TimeAgainstMemcpy(benchmark::State& state, std::size_t bytes, const std::string& label, Op&& op)
{
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes, 0xA5);
    using Clock = std::chrono::steady_clock;
    double opSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        op();
        auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        double opTime = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(opTime);
        opSeconds += opTime;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["x_memcpy"] = copySeconds > 0 ? opSeconds / copySeconds : 0;
    state.counters["memcpy_ms"] = benchmark::Counter(copySeconds * 1e3 / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetLabel(label);
}
