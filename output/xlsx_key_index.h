#pragma once

// Where the reference keys of the exported sheets are, for the link formulas: the cells bearing
// them (the first one per work item, and the first one anywhere), the named formulas and the named
// columns. A key is looked up in the referring sheet's work item first, then among the
// project-wide sheets. The index holds views into the pages, which must outlive it; built for one
// export of pages of many thousand keyed cells, it copies no key.

#include <cstddef>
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
        Map<sheets::ViTriO> cells;
        Map<sheets::CongThucTen> formulas;
        Map<sheets::CotTen> columns;
    };
    const Scope* scope(std::string_view hangMuc) const;
    template <class T>
    static const T* find(const Map<T>& map, std::string_view key);

    std::vector<std::string_view> order_;  // work items, in the order of their first sheet
    Map<Scope> scopes_;
    Map<sheets::ViTriO> anywhere_;
};

}  // namespace velor::xlsx
