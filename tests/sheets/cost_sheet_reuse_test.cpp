// A cost sheet built again after an edit shares the rows of the tasks the edit left alone with the
// page built before, and is cell for cell the page a build from nothing gives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/costs/dong_don_gia.h"
#include "core/costs/dong_hao_phi.h"
#include "cost_sheets_fixture.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/hao_phi_vt.h"

namespace velor::sheets {
namespace {

// Checks field by field, so a failure names the field as well as the place in `where`. The data
// behind `phu` is compared by content, since equal cells of two builds may hold it at different
// addresses.
void expectSameCell(const O& a, const O& b, const std::string& where)
{
    EXPECT_EQ(a.gt, b.gt) << where;
    EXPECT_EQ(a.khoa, b.khoa) << where;
    EXPECT_EQ(a.ct, b.ct) << where;
    EXPECT_EQ(a.so, b.so) << where;
    EXPECT_EQ(a.dd, b.dd) << where;
    EXPECT_EQ(a.gop, b.gop) << where;
    EXPECT_EQ(a.gopDoc, b.gopDoc) << where;
    EXPECT_EQ(std::tuple(a.biGop, a.xuong, a.bang, a.lienKet, a.suaTay),
              std::tuple(b.biGop, b.xuong, b.bang, b.lienKet, b.suaTay))
        << where;
    // One side null and the other set stops this helper before the dereference below; the caller's
    // loop still goes on to the next cell.
    ASSERT_EQ(a.phu == nullptr, b.phu == nullptr) << where;
    if (a.phu != nullptr) {
        EXPECT_EQ(*a.phu, *b.phu) << where;
    }
}

void expectSamePage(const Trang& a, const Trang& b, std::string_view name)
{
    // The loops run to the sizes of `a` but index `b` too, so unequal row or cell counts must end
    // the comparison first.
    ASSERT_EQ(a.soDong(), b.soDong()) << name;
    for (std::size_t r = 0; r < a.soDong(); ++r) {
        const Dong& x = a.row(r);
        const Dong& y = b.row(r);
        EXPECT_EQ(x.nguon, y.nguon) << name << " row " << r;
        ASSERT_EQ(x.o.size(), y.o.size()) << name << " row " << r;
        for (std::size_t c = 0; c < x.o.size(); ++c) {
            expectSameCell(x.o[c], y.o[c],
                           std::string(name) + " row " + std::to_string(r) + " column " +
                               std::to_string(c));
        }
    }
}

// The first row whose source is the worksheet row `id`.
const Dong* rowOf(const Trang& page, std::string_view id)
{
    // Returns the address of the row object itself, which is what lets a test tell a shared row
    // from an equal copy.
    for (const DongPtr& row : page.dong) {
        if (row->nguon && row->nguon->dongId == id) {
            return row.get();
        }
    }
    return nullptr;
}

struct Sheet {
    std::string_view name;
    std::function<Trang(const json::Value&)> rebuilt;  // through the sheet's memo of rows
    std::function<Trang(const json::Value&)> fresh;    // from the line list, nothing reused
};

// Both ways compute the item from the document. `rebuilt` then makes the page in one call, while
// `fresh` makes the line list first and lays the page out from it.
const Sheet kSheets[] = {
    {"hao-phi-vt",
     [](const json::Value& doc) {
         return dungTrangHaoPhiVatTu(doc, cost_fixture::item(doc), cost_fixture::compute(doc),
                                     cost_fixture::lookup());
     },
     [](const json::Value& doc) {
         const auto lines = lapDongHaoPhi(*cost_fixture::item(doc).get("dong").asArray(),
                                          cost_fixture::compute(doc), cost_fixture::lookup());
         return trangHaoPhiVatTu(doc, cost_fixture::item(doc), *lines);
     }},
    {"don-gia-chi-tiet",
     [](const json::Value& doc) {
         return dungTrangDonGiaChiTiet(doc, cost_fixture::item(doc), cost_fixture::compute(doc),
                                       cost_fixture::lookup());
     },
     [](const json::Value& doc) {
         const auto lines = lapDongDonGia(*cost_fixture::item(doc).get("dong").asArray(),
                                          cost_fixture::compute(doc), doc, cost_fixture::lookup());
         return trangDonGiaChiTiet(doc, cost_fixture::item(doc), *lines);
     }},
};

// Replaces the first match alone. A `from` that is not found is reported and the text comes back
// unchanged, so a case cannot quietly run without its edit.
std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out(text);
    const std::size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        out.replace(at, from.size(), to);
    }
    return out;
}

TEST(CostSheetRows, ARebuildAfterAnEditSharesUnchangedTasksAndEqualsAFreshBuild)
{
    struct Case {
        std::string_view name;
        std::string rows;
        std::string fields;
        std::string_view shared;   // a task whose rows the edit leaves as they were
        std::string_view changed;  // a task whose rows it changes, or empty
    };
    const std::string rows(cost_fixture::kRows);
    const std::string prices(cost_fixture::kPrices);
    // The closing brace in `"klNhap": "20"}` picks t3. Deleting t2 moves t3 from third task to
    // second, so its rows must be new although its own text is the same. The price edit leaves t5
    // alone, which has a typed price and no norm; that case names no changed task, so the last
    // check is skipped.
    const Case cases[] = {
        {"quantity and coefficient of one task",
         replaced(rows, R"("klNhap": "20"})", R"("klNhap": "25", "heSo": {"vl": "3"}})"), prices,
         "t1", "t3"},
        {"a task and its line deleted",
         replaced(
             rows,
             R"({"id": "t2", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "10"},
    {"id": "l", "loai": "diengiai", "ten": "10"},)",
             ""),
         prices, "t1", "t3"},
        {"a price that some tasks use", rows, replaced(prices, R"("1.500")", R"("1.700")"), "t5",
         ""},
    };
    const json::Value before = cost_fixture::document(cost_fixture::kRows);
    for (const Case& c : cases) {
        const json::Value after = cost_fixture::document(c.rows, c.fields);
        for (const Sheet& sheet : kSheets) {
            const std::string name = std::string(sheet.name) + ", " + std::string(c.name);
            // `first` must be built before `second` and stay alive: while its rows exist no new
            // row can get one of their addresses, so the pointer checks below really tell sharing
            // from rebuilding.
            const Trang first = sheet.rebuilt(before);
            const Trang second = sheet.rebuilt(after);
            expectSamePage(second, sheet.fresh(after), name);
            const Dong* kept = rowOf(second, c.shared);
            // Without this check two absent rows would compare equal as null and pass as shared.
            ASSERT_NE(kept, nullptr) << name;
            EXPECT_EQ(kept, rowOf(first, c.shared)) << name << ": " << c.shared << " built again";
            if (!c.changed.empty()) {
                EXPECT_NE(rowOf(second, c.changed), rowOf(first, c.changed)) << name;
            }
        }
    }
}

TEST(CostSheetRows, TheSameLinesGiveTheSameRows)
{
    const json::Value doc = cost_fixture::document(cost_fixture::kRows);
    for (const Sheet& sheet : kSheets) {
        // Two builds of one unedited document must give the same row object for t4, a task with
        // its own consumption.
        const Trang a = sheet.rebuilt(doc);
        const Trang b = sheet.rebuilt(doc);
        ASSERT_EQ(a.soDong(), b.soDong()) << sheet.name;
        EXPECT_EQ(rowOf(a, "t4"), rowOf(b, "t4")) << sheet.name;
        expectSamePage(b, sheet.fresh(doc), sheet.name);
    }
}

}  // namespace
}  // namespace velor::sheets
