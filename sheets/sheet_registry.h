#pragma once

// The one list of sheets. For every sheet id: its titles (window catalog, print catalog, workbook
// tab), its catalog group, whether it belongs to a work item, where the print catalogs place it,
// and, once it is built, its builder and its edit, click and menu handlers. The window's catalog
// and dispatch, printing, the workbook and the command-line tool all read this list; adding a
// sheet is adding its entry here and writing its builder.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/option_bar.h"
#include "sheets/page.h"
#include "sheets/prepared_sheet.h"
#include "sheets/text_measure.h"

namespace velor::sheets {

// What a builder is given: the document, the sheet's work item (null for a project-wide sheet),
// the code lookup and the worksheet's view state.
struct DauVaoSheet {
    const json::Value& duAn;
    const json::Value* hangMuc = nullptr;
    const TraMa& traMa;
    const TrangThaiCot& view;
    // The view settings of the sheet's option bar switched on (`TichThanh::khoa`).
    std::span<const std::string> xem = {};

    // The computed result of the work item (memoised on the identity of its rows).
    std::shared_ptr<const KetQuaHangMuc> ketQua() const;
    // The work item's id, or "".
    std::string_view hangMucId() const;
};

// One choice a click on a chooser cell offers; choosing it applies `ap` to the document current
// at that moment. A lone choice without a label is no choice: the click applies it at once (a
// tick that toggles).
struct LuaChonO {
    std::string nhan;
    std::function<json::Value(const json::Value&)> ap;
};

// An entry of the sheet's own part of its context menu.
struct LenhSheet {
    std::string nhan;
    std::string goiY;
    bool bat = true;
    std::string khoaDoi;  // the change key of the undo step
    std::function<json::Value(const json::Value&)> ap;
};

using DungSheet = Trang (*)(const DauVaoSheet&);
// A sheet whose printed form needs more than its built page with the overlays of its key (the
// worksheet: its own merges and heights, its grid's widths).
using ChuanBiSheet = SheetDaDung (*)(const DauVaoSheet&, const TextMeasure&);
// (document, edit key, trimmed typed text) -> the new document, or none when nothing changes.
using SuaOSheet = std::optional<json::Value> (*)(const json::Value&, std::string_view,
                                                 std::string_view);
// (document, click key) -> the choices to offer.
using BamOSheet = std::vector<LuaChonO> (*)(const json::Value&, std::string_view);
// (document, code lookup): the lookup serves sheets whose commands work on the project's lists.
using LenhMenuSheet = std::vector<LenhSheet> (*)(const json::Value&, const TraMa&);
// (document, the edit key of the cell the menu is opened on) -> that cell's own entries.
using LenhOSheet = std::vector<LenhSheet> (*)(const json::Value&, std::string_view);
// (document, code lookup) -> what the sheet's option bar says; a sheet with one shows its menu
// entries there as buttons too.
using GhiChuSheet = std::string (*)(const json::Value&, const TraMa&);

// (document) -> the sheet's option bar.
using ThanhSheetFn = ThanhSheet (*)(const json::Value&);
// (the sheet's inputs) -> the figure its option bar shows in bold after its settings.
using TomTatSheet = std::string (*)(const DauVaoSheet&);

// Where the print catalogs put a sheet.
enum class InCay : bool { Khong, Co };  // in the tree catalog (catalog order)
inline constexpr int kKhongIn = -1;

struct SheetDangKy {
    const char* id;
    const char* tieuDe;        // the window's catalog title
    const char* tenIn;         // the print catalog's name
    const char* tenTab;        // the workbook's sheet name
    const char* nhom;          // the catalog group
    bool theoHangMuc;          // needs a work item
    InCay cay;                 // in the tree print catalog
    int thuTuTuyY;             // position in the free print catalog, kKhongIn when not printable
    bool coSan = true;         // offered in the window's catalog
    DungSheet dung = nullptr;  // null while the sheet is still to be built
    ChuanBiSheet chuanBi = nullptr;
    SuaOSheet sua = nullptr;
    BamOSheet bam = nullptr;
    LenhMenuSheet lenhMenu = nullptr;
    LenhOSheet lenhO = nullptr;
    GhiChuSheet ghiChu = nullptr;
    const char* diToi = nullptr;      // the sheet its option bar and menu offer to open
    const char* diToiThem = nullptr;  // a second one, beside it
    const char* diToiCuoi = nullptr;  // and a third, last
    ThanhSheetFn thanh = nullptr;     // a bar of templates, buttons and view settings
    TomTatSheet tomTat = nullptr;     // with `thanh`: a figure of the sheet shown on its bar
    // What a typed cell's change tag starts with ("tmdt:"); the tag is the edit key alone when
    // null. Changes of one tag within a moment form one undo step, so another sheet's key that
    // reads alike must not merge with this sheet's.
    const char* tienToThe = nullptr;
    // The default signature layout is the built page's `kyMacDinh`: it depends on the document.
};

struct NhomSheet {
    const char* ten;
    std::span<const SheetDangKy> sheets;
};

inline constexpr const char* kNhomDuAn = "Tổng hợp công trình";

// Every sheet, in the window's catalog order.
std::span<const SheetDangKy> tatCaSheet();
// The catalog groups in order; the first holds the project-wide sheets.
std::span<const NhomSheet> nhomSheet();
// The entry of an id, or null.
const SheetDangKy* timSheet(std::string_view id);

// The sheets that can be built, of a work item (`theoHangMuc`) or project-wide, in export order:
// the item summary first, then the free print catalog's order.
std::vector<const SheetDangKy*> sheetDungDuoc(bool theoHangMuc);

// The sheet's page built from the document, before its overlays; none when the sheet has no
// builder yet.
std::optional<Trang> dungTrang(const SheetDangKy& sheet, const DauVaoSheet& in);

// The change tag of typing into the cell of that edit key.
std::string theSuaO(const SheetDangKy& sheet, std::string_view editKey);

// The sheet id of a key ("don-gia-chi-tiet:ab12" -> "don-gia-chi-tiet").
std::string_view idCuaKhoa(std::string_view sheetKey);

}  // namespace velor::sheets
