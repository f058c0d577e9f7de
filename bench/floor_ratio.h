// Timing an operation beside its floor, the plainest code doing the same essential work (a bare
// decoding loop, libpng alone), and beside a memcpy of a comparable number of bytes, all three in
// the same iteration: x_floor = time of the operation / time of the floor, x_memcpy likewise.
// Times are the thread's CPU time (user and kernel, page faults included), so that a loaded
// machine's preemption does not land on one of the three and not the others.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

template <typename Op, typename Floor>
void TimeAgainstFloor(benchmark::State& state, std::size_t memcpyBytes, const std::string& label, Op&& op,
                      Floor&& floor)
{
    std::vector<std::uint8_t> from(memcpyBytes, 0x5A), to(memcpyBytes, 0xA5);
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    auto seconds = [](double a, double b) { return b - a; };
    double opSeconds = 0, floorSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const double t0 = now();
        op();
        const double t1 = now();
        floor();
        benchmark::ClobberMemory();
        const double t2 = now();
        std::memcpy(to.data(), from.data(), memcpyBytes);
        benchmark::ClobberMemory();
        const double t3 = now();
        state.SetIterationTime(seconds(t0, t1));
        opSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        copySeconds += seconds(t2, t3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["x_floor"] = floorSeconds > 0 ? opSeconds / floorSeconds : 0;
    state.counters["x_memcpy"] = copySeconds > 0 ? opSeconds / copySeconds : 0;
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1e3 / n);
    state.counters["memcpy_ms"] = benchmark::Counter(copySeconds * 1e3 / n);
    state.SetLabel(label);
}
