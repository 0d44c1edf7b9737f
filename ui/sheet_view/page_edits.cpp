// The sheet view's format, merge, row and column commands, each one document change.

#include <algorithm>

#include <QRandomGenerator>

#include "sheets/overlay_write.h"
#include "sheets/overlays.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/merge_toggle.h"
#include "ui/sheet_view/row_edits.h"

namespace velor::ui {

// Whether the selection is merged or split is settled by doiGop inside the submitted function,
// against the document passed to it, not here. The key, page and selection are captured by value,
// so the function needs nothing from the view when it runs.
void LuoiTrang::gopHoacBoGop()
{
    if (!oChon()) {
        return;
    }
    const Vung selection = vungHoacO();
    submit([key = key_, page = page_,
            selection](const json::Value& doc) { return doiGop(doc, key, page->phu, selection); },
           changeKey("gop"));
}

// Each address travels with the cell's format on the base page, so that ghiDinhDang can weigh the
// new value against it. The menu passes an empty value to switch bold or italic off.
void LuoiTrang::apKieu(sheets::KhoaKieu key, const std::string& value)
{
    if (!oChon()) {
        return;
    }
    const Vung range = vungHoacO();
    std::vector<sheets::OChon> cells;
    const sheets::Trang& base = page_->phu.goc;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            // A selection may reach below the base page, where there is no row to read; those
            // cells go in with a default format.
            cells.push_back(
                {diaChi(r, c), r < base.soDong() ? base.row(r).at(c).dd : sheets::DinhDang()});
        }
    }
    const std::vector<sheets::GiaTriKieu> partial{{key, value}};
    submit([sheet = key_, cells, partial](
               const json::Value& doc) { return sheets::ghiDinhDang(doc, sheet, cells, partial); },
           changeKey("dinhDang"));
}

void LuoiTrang::xoaDinhDang()
{
    const Vung range = vungHoacO();
    std::vector<std::string> addresses;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            addresses.push_back(diaChi(r, c));
        }
    }
    submit([key = key_,
            addresses](const json::Value& doc) { return sheets::xoaDinhDang(doc, key, addresses); },
           changeKey("dinhDang"));
}

// Rows from dongKy on are locked when it is set, otherwise rows past the base page: with dongKy at
// 12, rows 0 to 11 can be edited and row 12 cannot.
bool LuoiTrang::canEditRows(std::size_t row) const
{
    if (!page_->phu.hien.chenDong) {
        return false;
    }
    const std::size_t end = page_->phu.dongKy.value_or(page_->phu.goc.soDong());
    return row < end;
}

// The rows come out ascending and without gaps, which the row menu relies on when it titles itself
// from the first and last.
std::vector<std::size_t> LuoiTrang::selectedRows() const
{
    std::vector<std::size_t> rows;
    if (!oChon()) {
        return rows;
    }
    const Vung range = vungHoacO();
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        rows.push_back(r);
    }
    return rows;
}

void LuoiTrang::chenDongTren()
{
    const auto focused = oChon();
    if (!focused || !canEditRows(focused->first)) {
        return;
    }
    // The random suffix gives each insertion a key of its own, where merging and formatting reuse
    // a fixed one.
    submit([key = key_, built = built_.soDong(), row = focused->first](
               const json::Value& doc) { return chenDongTrong(doc, key, built, row); },
           changeKey("chenDong") + ":" + std::to_string(QRandomGenerator::global()->generate()));
}

void LuoiTrang::xoaDongChon()
{
    std::vector<std::size_t> rows = selectedRows();
    std::erase_if(rows, [this](std::size_t row) { return !canEditRows(row); });
    if (rows.empty()) {
        return;
    }
    // Deleting from the bottom up keeps the remaining numbers valid. With rows 3 and 5, removing 3
    // first would turn the old row 5 into 4, and the next step would delete the wrong row.
    std::sort(rows.rbegin(), rows.rend());
    submit(
        [key = key_, built = built_.soDong(), rows](const json::Value& doc) {
            json::Value result = doc;
            for (const std::size_t row : rows) {
                result = xoaDongTrang(result, key, built, row);
            }
            return result;
        },
        changeKey("xoaDong") + ":" + std::to_string(QRandomGenerator::global()->generate()));
}

void LuoiTrang::datCaoDong(const std::vector<std::size_t>& rows, std::optional<int> height,
                           bool ownStep)
{
    if (rows.empty()) {
        return;
    }
    // Repeated changes to one row share a key naming that row, unless the caller asks for its own
    // step; several rows at once get a fresh key.
    const std::string key =
        rows.size() == 1 && !ownStep
            ? changeKey("caoDong") + ":" + std::to_string(rows.front())
            : changeKey("caoDong") + ":" + std::to_string(QRandomGenerator::global()->generate());
    submit(
        [sheet = key_, rows, height](const json::Value& doc) {
            json::Value result = doc;
            for (const std::size_t row : rows) {
                // Rows are zero-based in the view and one-based in ghiCaoDong, so row 0 is sent as
                // 1. An absent height is passed on as absent, which is how the automatic height is
                // asked for.
                result = sheets::ghiCaoDong(result, sheet, static_cast<int>(row) + 1,
                                            height ? std::optional<double>(*height) : std::nullopt);
            }
            return result;
        },
        key);
}

void LuoiTrang::datRongCot(std::size_t column, std::optional<int> width)
{
    // The grid can show columns beyond the page's own; a width for one of those is ignored.
    if (column >= model_->soCotTrang()) {
        return;
    }
    submit(
        [sheet = key_, column, width](const json::Value& doc) {
            return sheets::ghiRongCot(doc, sheet, static_cast<int>(column) + 1,
                                      width ? std::optional<double>(*width) : std::nullopt);
        },
        changeKey("rongCot"));
}

}  // namespace velor::ui
