// Handle tables: a handle is (generation << 16) | (slot + 1), so a handle to a freed object is
// recognised (its generation no longer matches) instead of reaching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

template <typename T>
class HandleTable {
public:
    // Stores an object and returns its handle value (never 0); 0 when the table is full.
    std::uint32_t add(std::unique_ptr<T> object)
    {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots)
                return 0;
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.object = std::move(object);
        return (static_cast<std::uint32_t>(s.generation) << 16) | (slot + 1);
    }

    T* find(std::uint32_t handle) const
    {
        std::uint32_t slot = (handle & 0xFFFF) - 1;
        if ((handle & 0xFFFF) == 0 || slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == (handle >> 16) ? s.object.get() : nullptr;
    }

    // Frees the object; the slot's next handle gets a new generation.
    std::unique_ptr<T> remove(std::uint32_t handle)
    {
        if (!find(handle))
            return nullptr;
        Slot& s = slots_[(handle & 0xFFFF) - 1];
        std::unique_ptr<T> object = std::move(s.object);
        s.generation = s.generation == 0xFFFF ? 1 : s.generation + 1;
        free_.push_back((handle & 0xFFFF) - 1);
        return object;
    }

    template <typename Fn>
    void forEach(Fn&& fn) const
    {
        for (const Slot& s : slots_)
            if (s.object)
                fn(*s.object);
    }

private:
    static constexpr std::size_t kMaxSlots = 0xFFFF;
    struct Slot {
        std::uint16_t generation = 1;
        std::unique_ptr<T> object;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

template <typename H>
std::uint32_t HandleValue(H h) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h)); }
template <typename H>
H MakeHandle(std::uint32_t v) { return reinterpret_cast<H>(static_cast<std::uintptr_t>(v)); }

}  // namespace gdi
