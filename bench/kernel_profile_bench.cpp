// Start-up reads a few dozen profile keys: each read checks the file's state and looks the key
// up in the cached text. The floor, BM_StatAlone, is that check alone: a stat() of the file.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "windows.h"

namespace {

void BM_GetProfileStringCached(benchmark::State& state)
{
    std::string home = (std::filesystem::temp_directory_path() / "dvbench.XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    setenv("DRAVELIN_HOME", home.c_str(), 1);
    {
        std::ofstream out(home + "/win.ini");
        for (int s = 0; s < state.range(0); ++s) {
            out << "[Section " << s << "]\n";
            for (int k = 0; k < 10; ++k)
                out << "Key" << k << "=value " << k << "\n";
        }
        out << "[Dravelin 1.1]\nZoomed=1\n";
    }
    char buffer[80];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetProfileString("dravelin 1.1", "zoomed", "", buffer, sizeof buffer));
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_GetProfileStringCached)->Arg(10)->Arg(200);

void BM_StatAlone(benchmark::State& state)
{
    std::string home = (std::filesystem::temp_directory_path() / "dvbench.XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string file = home + "/win.ini";
    std::ofstream(file) << "[Dravelin 1.1]\nZoomed=1\n";
    struct stat st;
    for (auto _ : state)
        benchmark::DoNotOptimize(stat(file.c_str(), &st));
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StatAlone);

}  // namespace
