#pragma once

// What each cell of the worksheet grid shows: its text, how it is aligned, the visual class it is
// painted in and its tooltip. Plain C++ over the document, the computed work item and the grid's
// addressing, so that the model can build one row's cells on demand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/cell_refs.h"
#include "core/worksheet/grid_rows.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/style.h"

namespace velor::ui {

// The look of a whole row.
enum class KieuDongLuoi : std::uint8_t {
    TieuDe,     // "BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG TÁC XÂY DỰNG"
    ThongTu,    // the italic circular line
    TenDuAn,    // "Công trình: ", "Hạng mục: "
    TenCot,     // the two rows of column names
    CongTac,    // a task
    TamTinh,    // a task with a provisional code
    DienGiai,   // a measurement line
    DauMuc,     // a heading
    DauMucCon,  // a sub-heading
    TongNhom,   // a heading subtotal
    Moi,        // the new row
    Tong,       // "TỔNG HẠNG MỤC"
};

// The look of one cell on top of its row's.
enum class KieuChu : std::uint8_t {
    Thuong,
    GoTay,     // typed over a computed value, or a provisional code (brown)
    CongThuc,  // a measurement formula with its quantity (blue)
    Loi,       // a code not in the norms, a typed text that is no number (red)
    Doi,       // an amount an edit in another sheet changed (the warning colour)
};

struct OLuoi {
    std::string chu;
    std::string goiY;  // tooltip, empty for none
    KieuChu kieu = KieuChu::Thuong;
    bool phai = false;          // numbers: right-aligned
    bool xuong = false;         // the text wraps
    bool gocDo = false;         // the row's note corner
    bool thut = false;          // indented (the description of a measurement line)
    int gop = 1;                // displayed columns this cell spans (title texts, merged cells)
    int gopDoc = 1;             // shown rows this cell spans (merged cells)
    bool biGop = false;         // covered by the span of another cell
    sheets::DinhDang dinhDang;  // the row's hand format of the cell, laid on top
};

// What the cells of one rebuild read. Everything must outlive the calls.
struct NguonLuoi {
    const json::Value* duAn = nullptr;
    const json::Value* hangMuc = nullptr;
    const json::Array* dong = nullptr;
    const KetQuaHangMuc* ketQua = nullptr;
    const std::vector<std::string>* stt = nullptr;  // per work item row, sttTexts
    const BanDoDiaChi* diaChi = nullptr;
    const TraMa* traMa = nullptr;
    const std::vector<std::string>* cot = nullptr;  // displayed column ids
    int soDongHangMuc = 0;                          // number of work item rows (hidden included)
    std::string nhanSttMoi;                         // the STT the new row shows
    std::string_view boDinhMuc;                     // the norms set's name
};

KieuDongLuoi kieuDongLuoi(const NguonLuoi& nguon, const DongLuoi& dong);

// One entry per displayed column.
std::vector<OLuoi> oCuaDong(const NguonLuoi& nguon, const DongLuoi& dong);
// The one cell of a work item row in that column (merges and hand formats left out).
OLuoi oCuaCot(const NguonLuoi& nguon, const DongLuoi& dong, std::string_view cot);

// The address box's placeholder for a computed cell without typed text: "(tổng diễn giải)",
// "(theo công thức)", "(theo định mức)", "(KL × đơn giá)"; empty for other cells.
std::string_view choTrong(const NguonLuoi& nguon, const DongLuoi& dong, std::string_view cot);

// The column's tooltip: upper and lower name joined by " – ", " (không in)" for source columns.
std::string tenDayDuCot(std::string_view cot);

// The task the norm panel shows for a row: the row itself, or the nearest task above a
// measurement line; empty for other rows.
std::string congTacCuaDong(const json::Array& dong, std::size_t viTri);

}  // namespace velor::ui
