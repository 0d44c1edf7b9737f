#pragma once

// The computed numbers of one work item.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

// One value per cost group: materials, labour, machines.
struct BaNhom {
    Decimal vl;
    Decimal nc;
    Decimal m;

    Decimal& operator[](std::size_t g) { return g == 0 ? vl : g == 1 ? nc : m; }
    const Decimal& operator[](std::size_t g) const { return g == 0 ? vl : g == 1 ? nc : m; }
    friend bool operator==(const BaNhom&, const BaNhom&) = default;
};

struct KetQuaDong {
    std::optional<Decimal> kl;  // quantity; none for headings, subtotal rows and unreadable rows
    BaNhom donGia;              // unit direct cost
    BaNhom thanhTien;           // amount
    bool khongCoMa = false;     // a task whose code has no norm entry

    friend bool operator==(const KetQuaDong&, const KetQuaDong&) = default;
};

// Row id -> position in the row list; the first of repeated ids wins. The ids are views into the
// rows' texts, which the owner keeps alive.
class ChiMucDong {
public:
    explicit ChiMucDong(std::vector<std::string_view> ids);
    std::optional<std::size_t> find(std::string_view id) const;
    std::string_view idAt(std::size_t position) const { return ids_[position]; }
    std::size_t size() const { return ids_.size(); }
    // Whether some id is repeated: without, the id at a position finds that position.
    bool coIdLap() const { return repeated_; }

private:
    // By open addressing. A slot keeps its id's length and first bytes, which decide for the
    // short ids the program makes, so that a look-up reads no id text (memory far apart).
    struct Slot {
        std::uint64_t prefix = 0;
        std::uint32_t position = 0;  // + 1, 0 for a free slot
        std::uint32_t length = 0;
    };
    bool matches(const Slot& slot, std::string_view id, std::uint64_t prefix) const;
    std::vector<std::string_view> ids_;
    bool repeated_ = false;
    std::vector<Slot> slots_;
};

struct VetTinh;  // what a computation after an edit builds on (work_item_passes.h)

// The result of one work item. Immutable; shared by every sheet that asks for it.
struct KetQuaHangMuc {
    json::Array dong;  // the rows computed (kept so that ids stay valid)
    std::shared_ptr<const ChiMucDong> chiMuc;
    std::vector<KetQuaDong> theoDong;  // per row, in row order
    BaNhom tong;                       // sums of the amounts of all task rows
    bool vongLap = false;  // the cell references did not settle, or typed texts form a circle
    std::shared_ptr<const VetTinh> vet;

    // The result of the row with that id, or nullptr.
    const KetQuaDong* kq(std::string_view id) const;
};

}  // namespace velor
