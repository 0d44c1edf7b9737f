#pragma once

// Where the reference keys of the exported sheets are, for the link formulas: the cells bearing
// them (the first one per work item, and the first one anywhere), the named formulas and the named
// columns. A key is looked up in the referring sheet's work item first, then among the
// project-wide sheets. The index holds views into the pages, which must outlive it. A large
// workbook has millions of keyed cells, so the cells are kept in one open-addressing table of
// 12-byte slots that copies no key: a slot names the cell, whose own key is compared.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheets/key_index.h"
#include "sheets/page.h"
#include "sheets/reference.h"

namespace velor::xlsx {

class ChiMucXuat {
public:
    explicit ChiMucXuat(const std::vector<sheets::SheetTrongBo>& sheets);

    std::optional<sheets::ViTriO> o(const sheets::ThamChieu& reference,
                                    std::string_view hangMuc) const;
    std::optional<sheets::CongThucTen> congThuc(std::string_view key,
                                                std::string_view hangMuc) const;
    std::optional<sheets::CotTen> cot(std::string_view key, std::string_view hangMuc) const;
    // The first cell bearing the key in each work item and among the project-wide sheets.
    std::vector<sheets::ViTriO> tatCa(std::string_view key) const;

private:
    template <class T>
    using Map = std::unordered_map<std::string_view, T>;
    struct Scope {
        std::uint32_t id = 0;
        Map<sheets::CongThucTen> formulas;
        Map<sheets::CotTen> columns;
    };
    // The first cell of a key within one work item; the work item is that of the cell's sheet.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t row = 0;
        std::uint16_t sheet = kEmpty;
        std::uint16_t column = 0;
    };
    static constexpr std::uint16_t kEmpty = 0xffff;

    const Scope* scope(std::string_view hangMuc) const;
    template <class T>
    static const T* find(const Map<T>& map, std::string_view key);
    static std::uint64_t hashOf(std::uint32_t scope, std::string_view key);
    std::size_t home(std::uint64_t hash) const;
    std::string_view keyAt(const Slot& slot) const;
    // The slot of the key in the work item, or the empty slot where it would go.
    std::size_t probe(std::uint32_t scope, std::string_view key) const;
    std::optional<sheets::ViTriO> cell(std::uint32_t scope, std::string_view key) const;

    std::vector<const sheets::Trang*> pages_;
    std::vector<std::uint32_t> sheetScope_;  // the work item of each sheet
    std::vector<std::string_view> order_;    // work items, in the order of their first sheet
    Map<Scope> scopes_;
    std::vector<Slot> slots_;
};

}  // namespace velor::xlsx
