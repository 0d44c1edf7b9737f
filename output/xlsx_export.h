#pragma once

// Exporting prepared sheets to one Excel workbook (.xlsx) that looks like the printed sheets and,
// in the linking mode, keeps the sheets' arithmetic as spreadsheet formulas across the sheets.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "output/xlsx_zip.h"
#include "sheets/page.h"
#include "sheets/style.h"

namespace velor::xlsx {

enum class CachXuat { LienKet, SoChet };

// "lien-ket" or "so-chet"; nothing for another text.
std::optional<CachXuat> cachXuatTheoTen(std::string_view name);

// Page margins in millimetres.
struct LeTrang {
    double tren = 20;
    double duoi = 20;
    double trai = 30;
    double phai = 15;
};

// One sheet as prepared for printing.
struct SheetXuat {
    std::string ten;                                   // the workbook name before cleaning
    std::string hangMuc;                               // work item id, empty when project-wide
    sheets::Trang trang;                               // the shown page
    std::optional<sheets::Trang> nen;                  // the base page; the shown page when absent
    std::map<std::string, sheets::DinhDang> dinhDang;  // cell address -> format override
    std::vector<int> caoDong;                          // laid-out row heights; `cao` or 26 past it
    std::vector<std::size_t> dauTrang;  // first row of each printed page after the first
    json::Value chuKy;                  // the signature layout in effect, or null
    LeTrang le;
    std::string khung;  // PNG bytes of a cover's frame, or empty
};

struct ThongKe {
    std::size_t congThuc = 0;    // cells written as formulas
    std::size_t thieuNguon = 0;  // numbers left as values: a referenced source was not exported
    std::size_t khongKhop = 0;   // numbers left as values: no link formula gave the shown number
    friend bool operator==(const ThongKe&, const ThongKe&) = default;
};

struct KetQuaXuat {
    std::string tep;                    // the .xlsx bytes
    std::vector<std::string> tenSheet;  // the workbook sheet names, in order
    ThongKe thongKe;
};

// How a running export is followed and stopped.
struct TheoDoiXuat {
    // After each written sheet: (sheets written, sheets in all).
    std::function<void(std::size_t, std::size_t)> tienDo;
    // Asked between pieces of a sheet; true stops the export.
    std::function<bool()> dung;
    unsigned luong = 1;  // threads compressing the parts
};

struct KetQuaGhi {
    std::vector<std::string> tenSheet;  // the workbook sheet names, in order
    ThongKe thongKe;
    bool daDung = false;  // stopped when asked: what was written is no workbook
};

// The workbook of the sheets in the given order, written to `out` part by part as the rows are
// made. Formula failures never stop the export; they only turn cells into values and show in the
// statistics.
KetQuaGhi xuatExcel(std::span<const SheetXuat> sheets, CachXuat cach, NoiGhi& out,
                    const TheoDoiXuat& theoDoi = {});

// The same workbook as bytes.
KetQuaXuat xuatExcel(std::span<const SheetXuat> sheets, CachXuat cach);

// "Đã lưu <n> sheet vào <path>", then one line per non-zero count.
std::string thongBaoKetQua(std::size_t soSheet, std::string_view path, const ThongKe& thongKe);

inline constexpr std::string_view kKhongCoSheet = "Không có sheet nào dựng được để xuất.";

}  // namespace velor::xlsx
