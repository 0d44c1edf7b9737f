#pragma once

// Where the reference keys of a set of sheets (in export order) are: the cells bearing them, the
// named formulas and the named columns, with the lookup rules of link formulas: the referring
// sheet's work item first, then the project-wide sheets; "@<id>" a given work item; "@*" the first
// anywhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheets/page.h"
#include "sheets/reference.h"

namespace velor::sheets {

struct SheetTrongBo {
    std::string khoa;     // sheet key
    std::string hangMuc;  // work item id, empty for a project-wide sheet
    const Trang* trang = nullptr;
    std::size_t soDong = 0;  // rows that count (those exported)
};

struct ViTriO {
    std::size_t sheet = 0;
    std::size_t dong = 0;
    std::size_t cot = 0;
    friend bool operator==(const ViTriO&, const ViTriO&) = default;
};

struct CongThucTen {
    std::size_t sheet = 0;
    std::string_view congThuc;
};

struct CotTen {
    std::size_t sheet = 0;
    std::size_t cot = 0;
    friend bool operator==(const CotTen&, const CotTen&) = default;
};

class ChiMucKhoa {
public:
    // The pages must outlive the index.
    explicit ChiMucKhoa(std::vector<SheetTrongBo> sheets);

    const std::vector<SheetTrongBo>& sheets() const { return sheets_; }

    // The cell a cell reference names when written on a sheet of work item `hangMuc`.
    std::optional<ViTriO> o(const ThamChieu& reference, std::string_view hangMuc) const;
    // The named formula of a key, looked up like a cell.
    std::optional<CongThucTen> congThuc(std::string_view key, std::string_view hangMuc) const;
    // A named column, else the column of the cell bearing the key.
    std::optional<CotTen> cot(std::string_view key, std::string_view hangMuc) const;
    // The first cell bearing the key in each work item and among the project-wide sheets.
    const std::vector<ViTriO>& tatCa(std::string_view key) const;

private:
    static std::string scoped(std::string_view hangMuc, std::string_view key);
    template <class Map>
    static auto lookup(const Map& map, std::string_view key, std::string_view hangMuc) -> const
        typename Map::mapped_type*;

    std::vector<SheetTrongBo> sheets_;
    std::unordered_map<std::string, ViTriO> byItem_;
    std::unordered_map<std::string, ViTriO> anywhere_;
    std::unordered_map<std::string, std::vector<ViTriO>> all_;
    std::unordered_map<std::string, CongThucTen> formulas_;
    std::unordered_map<std::string, CotTen> columns_;
};

}  // namespace velor::sheets
