/*
 * Builds a small page with SheetBuilder and puts a LuoiTrang on it whose handlers write to plain
 * members that a test can read. A change to the document arrives as a function from the old
 * document to the new one; the harness applies it to duAn, notes its key and calls hien, so the
 * view shows stored data again before the handler returns. Cell edits, clicks and chosen rows are
 * only recorded. Tests then compare the document, through entry and handText, with what the model
 * shows.
 */
#pragma once

// Small fixture pages and a harness that plays the window around a sheet view: it applies each
// document change, records the handlers' calls and shows the page again.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document/json.h"
#include "sheets/builder.h"
#include "sheets/titles.h"
#include "ui/sheet_view/luoi_trang.h"

namespace velor::sheet_view_test {

using namespace velor::sheets;
using velor::ui::LuoiTrang;

// The hien calls and entry() use this key, and JSON literals in the tests spell it out, so they
// have to change together.
inline constexpr const char* kKhoa = "thu-nghiem";

inline O text(std::string_view value)
{
    O cell;
    cell.gt = std::string(value);
    return cell;
}

inline O header(std::string_view value)
{
    O cell = text(value);
    cell.dd = ghepKieu({dam(), giua()});
    return cell;
}

inline O locked(std::string_view value)
{
    O cell = text(value);
    cell.lienKet = true;
    return cell;
}

inline O input(std::string_view value, std::string_view key)
{
    O cell = text(value);
    cell.lienKet = true;  // an input cell stays typeable even when locked
    OPhu extra;
    extra.sua = std::string(key);
    cell.phu = phu(extra);
    return cell;
}

inline O chooser(std::string_view value, std::string_view key)
{
    O cell = text(value);
    OPhu extra;
    extra.bam = std::string(key);
    extra.goiY = "Bấm để chọn";
    cell.phu = phu(extra);
    return cell;
}

// Rows: 0 title, 1 header (bold table cells), 2-4 body, 5 a row with a built merge B6:C6,
// 6-9 free text rows.
inline Trang fixture(bool rowsAllowed = false)
{
    SheetBuilder b({40, 200, 120, 120});
    dongTieuDe(b, "BẢNG THỬ");
    b.dongBang({{0, header("STT")}, {1, header("Tên")}, {2, header("Giá")}, {3, header("Chọn")}});
    b.dongBang({{0, text("1")},
                {1, text("Xi măng")},
                {2, input("1.200", "gia.1")},
                {3, chooser("Hà Nội", "tinh.1")}});
    b.dongBang({{0, text("2")}, {1, text("Cát vàng")}, {2, locked("350")}, {3, text("")}});
    b.dongBang({{0, text("3")}, {1, text("Đá 1x2")}, {2, locked("410")}, {3, text("")}});
    O merged = text("Gộp sẵn");
    // One further column joins the cell: column 1 plus 1 covers B and C.
    merged.gop = 1;
    b.dong({{1, merged}});
    // i + 7 is the row number as an address counts it: i = 0 is row index 6, labelled 7, and index
    // 7 is the row of B8.
    for (int i = 0; i < 4; ++i) {
        b.dong({{1, text("Dòng " + std::to_string(i + 7))}});
    }
    Trang page = b.ket();
    page.chenDong = rowsAllowed;
    return page;
}

struct Harness {
    json::Value duAn = json::Object{{"tenCongTrinh", "Thử"}};
    Trang page;
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> clicks;
    std::vector<std::string> keys;
    std::vector<std::size_t> focusedRows;
    json::Value savedTemplates;  // the user's stored signature templates
    // The changed-value report of the sheet by badge key, the badges seen, and the clock.
    std::map<std::string, SoDoi, std::less<>> reported{
        {"th.tong", {"x|h|th.tong", "Giá XM Xi măng", "1500", "1700"}}};
    std::vector<std::string> seen;
    std::int64_t now = 0;
    // Declared last so that it is destroyed first, while the members its handlers write to still
    // exist. The handlers hold this, so a Harness has to stay where it was built.
    std::unique_ptr<LuoiTrang> view;

    // A start that is not an object, such as the default one, leaves the small project above in
    // place.
    explicit Harness(Trang built, json::Value start = {}) : page(std::move(built))
    {
        if (start.isObject()) {
            duAn = std::move(start);
        }
        ui::XuLyLuoi handlers;
        handlers.onDoiDuAn = [this](const std::function<json::Value(const json::Value&)>& update,
                                    const std::string& key) {
            // The new document is in place before hien, so the redraw shows the change. What
            // entry() returned earlier belongs to the replaced document and has to be read again.
            duAn = update(duAn);
            keys.push_back(key);
            view->hien(page, kKhoa, duAn);
        };
        handlers.onSuaO = [this](const std::string& key, const std::string& value) {
            edits.emplace_back(key, value);
        };
        handlers.onBamO = [this](const std::string& key, QRect) { clicks.push_back(key); };
        handlers.onChonDong = [this](std::size_t row) { focusedRows.push_back(row); };
        handlers.moBang = [](const std::string&, const std::string&) {};
        handlers.tenBang = [](const std::string&) { return QStringLiteral("Bảng giá"); };
        handlers.timDau = [this](std::string_view key) -> std::optional<SoDoi> {
            const auto found = reported.find(key);
            return found != reported.end() ? std::optional<SoDoi>(found->second) : std::nullopt;
        };
        handlers.daXemDau = [this](std::string_view key) {
            // The key is copied before its entry is erased, and hien comes last so that timDau no
            // longer finds the badge on the redraw.
            seen.emplace_back(key);
            reported.erase(reported.find(key));
            view->hien(page, kKhoa, duAn);
        };
        // Time stands still until a test sets now, so timed behaviour needs no waiting.
        handlers.dongHo = [this] { return now; };
        handlers.mauChuKy = [this] { return savedTemplates; };
        handlers.ghiMauChuKy = [this](const json::Value& list) { savedTemplates = list; };
        view = std::make_unique<LuoiTrang>(handlers);
        view->resize(1200, 600);
        view->show();
        view->hien(page, kKhoa, duAn);
    }

    const json::Value& entry(std::string_view field) const { return duAn.get(field).get(kKhoa); }
    std::string handText(std::string_view address) const
    {
        // The marker tells an address with no stored text from one that stores an empty text.
        return std::string(entry("noiDungTrang").get(address).stringOr("<none>"));
    }
    std::string shown(std::size_t row, std::size_t column) const
    {
        return view->moHinh().o(row, column).gt;
    }
};

inline std::string writeJson(const json::Value& value)
{
    return json::write(value);
}

}  // namespace velor::sheet_view_test
