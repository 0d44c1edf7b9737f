/*
 * Keeps the column layout of the worksheet grid as one JSON text in local storage and offers the
 * edits a user can make to it. Reading turns the stored text into a state; the edit functions take
 * that state by value and return the changed copy, so nothing persists until the caller passes the
 * result to `ghiTrangThaiCot`. Hiding lives in three places: the group list `an`, the
 * single-column list `anRieng`, and the `an` flag on a saved column.
 */
#include "ui/worksheet/worksheet_view_state.h"

#include <algorithm>

#include "core/document/json.h"
#include "ui/local_storage.h"

namespace velor::ui {
namespace {

bool contains(const std::vector<std::string>& list, std::string_view text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

json::Value textArray(const std::vector<std::string>& texts)
{
    std::vector<json::Value> items;
    items.reserve(texts.size());
    for (const std::string& text : texts) {
        items.emplace_back(text);
    }
    return json::Array(std::move(items));
}

// Optional parts are left out rather than written as null: `cot` is absent while no column state
// was saved, and a column carries `rong`, `ghim` or `an` only when set. A visible, unpinned column
// without a width is therefore just its `id`.
json::Value toJson(const sheets::TrangThaiCot& state)
{
    json::Object out{{"an", textArray(state.an)}, {"anRieng", textArray(state.anRieng)}};
    if (state.cot) {
        std::vector<json::Value> columns;
        for (const sheets::CotDaLuu& column : *state.cot) {
            json::Object one{{"id", column.id}};
            if (column.rong) {
                // `set` hands back the resulting object, so it has to be assigned.
                one = one.set("rong", *column.rong);
            }
            if (column.ghimTrai) {
                one = one.set("ghim", "trai");
            }
            if (column.an) {
                one = one.set("an", true);
            }
            columns.emplace_back(std::move(one));
        }
        out = out.set("cot", json::Array(std::move(columns)));
    }
    return out;
}

// The saved column state, or one made from the default columns.
std::vector<sheets::CotDaLuu> columnsOf(const sheets::TrangThaiCot& state)
{
    if (state.cot) {
        return *state.cot;
    }
    std::vector<sheets::CotDaLuu> columns;
    for (const sheets::CotCongTrinh& column : sheets::cacCotCongTrinh()) {
        columns.push_back({std::string(column.id), std::nullopt, column.ghimTrai, false});
    }
    return columns;
}

}  // namespace

// Falls back to a default state both when nothing is stored and when the text does not parse as
// JSON, so callers have no error to handle.
sheets::TrangThaiCot docTrangThaiCot()
{
    const std::optional<QString> stored = readStored(QString::fromLatin1(kWorksheetViewKey));
    if (!stored) {
        return {};
    }
    const json::Parsed parsed = json::parse(stored->toStdString());
    return parsed.value ? sheets::trangThaiCotTuJson(*parsed.value) : sheets::TrangThaiCot{};
}

void ghiTrangThaiCot(const sheets::TrangThaiCot& state)
{
    writeStored(QString::fromLatin1(kWorksheetViewKey),
                QString::fromStdString(json::write(toJson(state))));
}

// Widths below 8 are raised to 8, so a drag to 3 stores 8. An unknown `id` changes no width, yet
// the returned state still holds an explicit column list, which fixes the default order from then
// on.
sheets::TrangThaiCot voiRongCot(sheets::TrangThaiCot state, std::string_view id, int width)
{
    std::vector<sheets::CotDaLuu> columns = columnsOf(state);
    for (sheets::CotDaLuu& column : columns) {
        if (column.id == id) {
            column.rong = std::max(8, width);
        }
    }
    state.cot = std::move(columns);
    return state;
}

sheets::TrangThaiCot voiThuTuCot(sheets::TrangThaiCot state, std::string_view id,
                                 std::string_view truoc, bool ghimTrai)
{
    std::vector<sheets::CotDaLuu> columns = columnsOf(state);
    const auto moving = std::find_if(columns.begin(), columns.end(),
                                     [id](const sheets::CotDaLuu& c) { return c.id == id; });
    // Dropping a column on itself, or naming an unknown one, returns the state untouched,
    // including its pinned side.
    if (moving == columns.end() || id == truoc) {
        return state;
    }
    sheets::CotDaLuu column = *moving;
    column.ghimTrai = ghimTrai;
    columns.erase(moving);
    // Looked up only after the erase, which invalidates earlier iterators. With A, B, C, moving C
    // before A gives C, A, B; a `truoc` that matches no column yields `end()`, so the column goes
    // last.
    const auto before = std::find_if(columns.begin(), columns.end(),
                                     [truoc](const sheets::CotDaLuu& c) { return c.id == truoc; });
    columns.insert(before, std::move(column));
    state.cot = std::move(columns);
    return state;
}

sheets::TrangThaiCot anCot(sheets::TrangThaiCot state, std::string_view id)
{
    // Keeps the list free of duplicates when the same column is hidden twice.
    if (!contains(state.anRieng, id)) {
        state.anRieng.emplace_back(id);
    }
    return state;
}

sheets::TrangThaiCot hienHetCot(sheets::TrangThaiCot state)
{
    state.an.clear();
    state.anRieng.clear();
    if (state.cot) {
        for (sheets::CotDaLuu& column : *state.cot) {
            column.an = false;
        }
    }
    return state;
}

// Showing removes the group entry and also the individually hidden columns belonging to it, since
// either one makes `coDaiRongCao` false. Hiding adds just the group entry, and that branch runs
// only when the entry is absent, so it is not added twice.
sheets::TrangThaiCot doiDaiRongCao(sheets::TrangThaiCot state)
{
    if (!coDaiRongCao(state)) {
        std::erase(state.an, "dgtt");
        std::erase_if(state.anRieng, [](const std::string& id) {
            const sheets::CotCongTrinh* column = sheets::cotCongTrinh(id);
            return column != nullptr && column->nhom == "dgtt";
        });
        return state;
    }
    state.an.emplace_back("dgtt");
    return state;
}

bool coDaiRongCao(const sheets::TrangThaiCot& state)
{
    if (contains(state.an, "dgtt")) {
        return false;
    }
    return std::none_of(state.anRieng.begin(), state.anRieng.end(), [](const std::string& id) {
        const sheets::CotCongTrinh* column = sheets::cotCongTrinh(id);
        // Ids that match no known column are ignored.
        return column != nullptr && column->nhom == "dgtt";
    });
}

// Checks the same three places that `hienHetCot` clears, so it is false right after that call.
bool coCotAn(const sheets::TrangThaiCot& state)
{
    const bool savedHidden =
        state.cot && std::any_of(state.cot->begin(), state.cot->end(),
                                 [](const sheets::CotDaLuu& column) { return column.an; });
    return !state.an.empty() || !state.anRieng.empty() || savedHidden;
}

std::vector<std::string> idCotHienThi(const sheets::TrangThaiCot& state)
{
    std::vector<std::string> ids;
    for (const sheets::CotHien& column : sheets::cotHienThi(state)) {
        ids.emplace_back(column.cot->id);
    }
    return ids;
}

}  // namespace velor::ui
