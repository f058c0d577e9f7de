#include "kernel/memory_budget.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace kernel {
namespace {

std::size_t Ceiling()
{
    // DRAVELIN_MEMORY_CEILING (bytes) lets scenario tests start the program with a ceiling.
    static std::size_t fromEnvironment = [] {
        const char* text = std::getenv("DRAVELIN_MEMORY_CEILING");
        if (!text || !*text)
            return SIZE_MAX;
        char* end = nullptr;
        unsigned long long value = std::strtoull(text, &end, 10);
        return (end && *end == '\0') ? static_cast<std::size_t>(value) : SIZE_MAX;
    }();
    return fromEnvironment;
}

std::size_t ceiling = Ceiling();
std::size_t reserved = 0;

}  // namespace

bool ReserveMemory(std::size_t bytes)
{
    if (bytes > ceiling || reserved > ceiling - bytes)
        return false;
    reserved += bytes;
    return true;
}

void ReleaseMemory(std::size_t bytes)
{
    reserved = bytes > reserved ? 0 : reserved - bytes;
}

std::size_t SetMemoryCeiling(std::size_t bytes)
{
    std::size_t old = ceiling;
    ceiling = bytes;
    return old;
}

std::size_t ReservedMemory() { return reserved; }

}  // namespace kernel
