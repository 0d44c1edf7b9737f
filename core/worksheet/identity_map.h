#pragma once

// A map keyed by object identity (an address), with open addressing: the caches that look up every
// row of a work item on every computation need lookups that cost a probe, not a node visit.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velor {

template <class V>
class IdentityMap {
public:
    std::size_t size() const { return size_; }

    V* find(const void* key)
    {
        if (slots_.empty() || key == nullptr) {
            return nullptr;
        }
        for (std::size_t at = start(key);; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (slot.key == key) {
                return &slot.value;
            }
            if (slot.key == nullptr) {
                return nullptr;
            }
        }
    }

    // Inserts, or replaces the value kept under the key. A null key is not kept.
    void assign(const void* key, V value)
    {
        if (key == nullptr) {
            return;
        }
        if ((size_ + 1) * 2 > slots_.size()) {
            grow();
        }
        for (std::size_t at = start(key);; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (slot.key == nullptr) {
                slot.key = key;
                slot.value = std::move(value);
                ++size_;
                return;
            }
            if (slot.key == key) {
                slot.value = std::move(value);
                return;
            }
        }
    }

    void reserve(std::size_t n)
    {
        while (slots_.size() < n * 2) {
            grow();
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };

    std::size_t mask() const { return slots_.size() - 1; }

    std::size_t start(const void* key) const
    {
        auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x) & mask();
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        size_ = 0;
        for (Slot& slot : old) {
            if (slot.key != nullptr) {
                assign(slot.key, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace velor
