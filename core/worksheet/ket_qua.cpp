/*
 * Finds a row's computed result by its id through a hash table filled once in the constructor.
 * Filling and look-up probe from the same hash in the same steps, so a stored id is met before a
 * free slot.
 */
#include "core/worksheet/ket_qua.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace velor {

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint64_t);

// Unused bytes stay zero, so "ab" and "ab\0" share a prefix and only the length differs.
std::uint64_t prefixOf(std::string_view id)
{
    std::uint64_t prefix = 0;
    std::memcpy(&prefix, id.data(), std::min(id.size(), kPrefix));
    return prefix;
}

}  // namespace

// At least half the slots stay free, which ends every probe: 3 ids get 8 slots, none get 2.
ChiMucDong::ChiMucDong(std::vector<std::string_view> ids)
    : ids_(std::move(ids)), slots_(std::bit_ceil(ids_.size() * 2 + 2))
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t position = 0; position < ids_.size(); ++position) {
        const std::string_view id = ids_[position];
        const std::uint64_t prefix = prefixOf(id);
        for (std::size_t at = std::hash<std::string_view>()(id) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.position == 0) {
                slot = Slot{prefix, static_cast<std::uint32_t>(position + 1),
                            static_cast<std::uint32_t>(id.size())};
                break;
            }
            if (matches(slot, id, prefix)) {
                // The slot keeps the earlier row's position.
                repeated_ = true;
                break;
            }
        }
    }
}

bool ChiMucDong::matches(const Slot& slot, std::string_view id, std::uint64_t prefix) const
{
    // Longer ids can share their first 8 bytes, so their text is compared too.
    return slot.prefix == prefix && slot.length == id.size() &&
           (id.size() <= kPrefix || ids_[slot.position - 1] == id);
}

std::optional<std::size_t> ChiMucDong::find(std::string_view id) const
{
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t prefix = prefixOf(id);
    for (std::size_t at = std::hash<std::string_view>()(id) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == 0) {
            return std::nullopt;
        }
        if (matches(slot, id, prefix)) {
            return slot.position - 1;
        }
    }
}

const KetQuaDong* KetQuaHangMuc::kq(std::string_view id) const
{
    if (!chiMuc) {
        return nullptr;
    }
    // theoDong must have an entry for each indexed position; the pointer lasts no longer than this
    // result.
    const std::optional<std::size_t> position = chiMuc->find(id);
    return position ? &theoDong[*position] : nullptr;
}

}  // namespace velor
