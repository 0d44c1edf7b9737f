/*
 * Maps a row id to its position through a hash table with linear probing, then picks the row's
 * result by that position. The table is filled once in the constructor, and the ids must be in the
 * same order as the results.
 */
#include "core/worksheet/ket_qua.h"

#include <bit>
#include <functional>

namespace velor {

// There are at least twice as many slots as ids, rounded up to a power of two so that masking
// works; 3 ids give 8 slots. A free slot always remains, which is what ends a probe for an unknown
// id.
ChiMucDong::ChiMucDong(std::vector<std::string_view> ids)
    : ids_(std::move(ids)), slots_(std::bit_ceil(ids_.size() * 2 + 2), 0)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t position = 0; position < ids_.size(); ++position) {
        for (std::size_t at = std::hash<std::string_view>()(ids_[position]) & mask;;
             at = (at + 1) & mask) {
            if (slots_[at] == 0) {
                slots_[at] = static_cast<std::uint32_t>(position + 1);
                break;
            }
            if (ids_[slots_[at] - 1] == ids_[position]) {
                break;
            }
        }
    }
}

std::optional<std::size_t> ChiMucDong::find(std::string_view id) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>()(id) & mask;; at = (at + 1) & mask) {
        if (slots_[at] == 0) {
            return std::nullopt;
        }
        if (ids_[slots_[at] - 1] == id) {
            return slots_[at] - 1;
        }
    }
}

const KetQuaDong* KetQuaHangMuc::kq(std::string_view id) const
{
    if (!chiMuc) {
        return nullptr;
    }
    const std::optional<std::size_t> position = chiMuc->find(id);
    return position ? &theoDong[*position] : nullptr;
}

}  // namespace velor
