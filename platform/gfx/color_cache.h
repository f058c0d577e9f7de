// An exact memo of a costly colour mapping (a nearest-colour search) keyed by a 24-bit value,
// so that converting a deep image searches once per distinct colour, not once per pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

class ColorCache {
public:
    // compute(key) gives the value for a 24-bit key; a null compute means the key itself.
    explicit ColorCache(std::function<std::uint32_t(std::uint32_t)> compute) : compute_(std::move(compute))
    {
        if (compute_)
            slots_.resize(kSlots);
    }

    std::uint32_t operator()(std::uint32_t key)
    {
        if (!compute_)
            return key;
        key &= 0xFFFFFF;
        Slot& s = slots_[(key * 2654435761u) >> (32 - kSlotBits)];
        if (s.tag != (key | kValid)) {  // a miss or a different colour in the same slot
            s.tag = key | kValid;
            s.value = compute_(key);
        }
        return s.value;
    }

private:
    static constexpr int kSlotBits = 14;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static constexpr std::uint32_t kValid = 0x80000000u;
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t value = 0;
    };
    std::function<std::uint32_t(std::uint32_t)> compute_;
    std::vector<Slot> slots_;
};

}  // namespace gfx
