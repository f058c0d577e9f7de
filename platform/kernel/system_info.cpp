// Module, directories, version and clock.
#include "kernel/system_info.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <string>

#include "kernel/home.h"
#include "win/kernel.h"

namespace kernel {
namespace {

// Counts milliseconds from the monotonic clock, so setting the wall clock does not move it: 5 s
// and 250000000 ns give 5250. The cast keeps only what a DWORD holds; with 32 bits the count
// starts again from 0 after about 49.7 days, so take differences in unsigned arithmetic.
DWORD MonotonicTicks()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<DWORD>(static_cast<unsigned long long>(ts.tv_sec) * 1000u + static_cast<unsigned long long>(ts.tv_nsec) / 1000000u);
}

// Atomic, so one thread can swap the source while another reads ticks.
std::atomic<DWORD (*)()> tickSource{MonotonicTicks};

// Copies s with its terminator, or gives the size it needs (terminator counted).
UINT CopyOrNeed(const std::string& s, LPSTR buffer, UINT size)
{
    // The two results differ by the terminator: "abc" with size 3 writes nothing and gives 4, with
    // size 4 it is copied and gives 3.
    if (!buffer || size < s.size() + 1)
        return static_cast<UINT>(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<UINT>(s.size());
}

UINT HomeDirectoryInto(LPSTR buffer, UINT size)
{
    std::string home = HomeDirectory();
    MakeDirectories(home);
    return CopyOrNeed(home, buffer, size);
}

}  // namespace

void SetTickSource(DWORD (*source)()) { tickSource.store(source ? source : MonotonicTicks); }

}  // namespace kernel

int WINAPI GetModuleFileName(HINSTANCE, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    char path[4096];
    // readlink adds no terminator.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n < 0)
        n = 0;
    // A longer path is cut: 10 characters into size 8 copy 7, with the terminator at index 7.
    int copied = static_cast<int>(n) < size ? static_cast<int>(n) : size - 1;
    std::memcpy(buffer, path, static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) { return kernel::HomeDirectoryInto(buffer, size); }
UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size) { return kernel::HomeDirectoryInto(buffer, size); }

DWORD WINAPI GetVersion() { return 0x05000A03; }

DWORD WINAPI GetTickCount() { return kernel::tickSource.load()(); }

DWORD WINAPI GetWinFlags() { return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87; }
