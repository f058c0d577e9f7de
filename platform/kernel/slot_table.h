// Tables behind the kernel's handles (memory blocks, files). A handle packs a slot number and the
// slot's generation, so a handle that outlived its object no longer matches and is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kernel {

// GenerationBits sets how far the handle values reach: 16 gives 32-bit values; 14 keeps them
// positive ints below 2^30 (file handles).
template <typename T, unsigned GenerationBits = 16>
class SlotTable {
public:
    static constexpr std::uint32_t kSlotMask = 0xFFFF;
    static constexpr std::uint32_t kGenerationLimit = (1u << GenerationBits) - 1;

    // Returns the new entry's handle (never 0), or 0 when every slot is taken.
    std::uint32_t insert(T value)
    {
        std::uint32_t index;
        if (!vacant_.empty()) {
            index = vacant_.back();
            vacant_.pop_back();
        } else if (entries_.size() < kSlotMask) {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            return 0;
        }
        Entry& e = entries_[index];
        e.value.emplace(std::move(value));
        ++live_;
        return (e.generation << 16) | (index + 1);
    }

    T* find(std::uint32_t handle)
    {
        std::uint32_t index = (handle & kSlotMask) - 1;
        if ((handle & kSlotMask) == 0 || index >= entries_.size())
            return nullptr;
        Entry& e = entries_[index];
        return (e.value && e.generation == (handle >> 16)) ? &*e.value : nullptr;
    }

    bool erase(std::uint32_t handle)
    {
        if (!find(handle))
            return false;
        std::uint32_t index = (handle & kSlotMask) - 1;
        Entry& e = entries_[index];
        e.value.reset();
        e.generation = e.generation >= kGenerationLimit ? 1 : e.generation + 1;
        vacant_.push_back(index);
        --live_;
        return true;
    }

    std::size_t size() const { return live_; }

private:
    struct Entry {
        std::uint32_t generation = 1;
        std::optional<T> value;
    };
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> vacant_;
    std::size_t live_ = 0;
};

}  // namespace kernel
