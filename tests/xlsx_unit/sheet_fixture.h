#pragma once

// Small export sheets for the workbook tests: a table of three 100-px columns, each cell a shown
// text with, when given, its reference key and link formulas.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "output/xlsx_export.h"
#include "sheets/builder.h"

namespace velor::xlsx::test {

inline sheets::O so(std::string text, std::string khoa = {}, std::vector<std::string> ct = {})
{
    sheets::O cell;
    cell.gt = std::move(text);
    cell.khoa = std::move(khoa);
    cell.ct = std::move(ct);
    return cell;
}

inline SheetXuat sheet(std::string name, std::vector<std::vector<sheets::O>> rows,
                       std::string hangMuc = {})
{
    sheets::SheetBuilder builder = sheets::SheetBuilder::theoDoRong({100, 100, 100});
    for (std::vector<sheets::O>& row : rows) {
        std::vector<sheets::ODat> cells;
        for (std::size_t c = 0; c < row.size(); ++c) {
            cells.push_back({static_cast<int>(c), std::move(row[c])});
        }
        builder.dongBang(std::move(cells));
    }
    SheetXuat out;
    out.ten = std::move(name);
    out.hangMuc = std::move(hangMuc);
    out.trang = builder.ket();
    return out;
}

}  // namespace velor::xlsx::test
