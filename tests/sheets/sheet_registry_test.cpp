// The sheet registry against the window's catalog, the two print catalogs and the workbook's tab
// names, and preparing every built sheet through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cost_sheets_fixture.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {
namespace {

// One catalog row as a sheet must report it. `item` is compared with `theoHangMuc`: true for a
// sheet built once per work item, false for one built once for the whole project.
struct Expected {
    std::string_view group, id, title, tab;
    bool item;
};

// The catalog in the window's order, with each sheet's workbook name.
constexpr Expected kCatalog[] = {
    {"Tổng hợp công trình", "bia-ngoai", "Bìa ngoài", "Bìa ngoài", false},
    {"Tổng hợp công trình", "bia-trong", "Bìa trong", "Bìa trong", false},
    {"Tổng hợp công trình", "thuyet-minh", "Thuyết minh", "Thuyết minh", false},
    {"Tổng hợp công trình", "tmdt", "Tổng mức đầu tư", "TMĐT", false},
    {"Tổng hợp công trình", "th-vl-nc-m", "Tổng hợp vật liệu, nhân công, máy", "Tổng hợp VL,NC,M",
     false},
    {"Tổng hợp công trình", "hang-muc-chung", "Tổng hợp chi phí hạng mục chung", "Hạng mục chung",
     false},
    {"Tổng hợp công trình", "chi-phi-tb", "Tổng hợp chi phí thiết bị", "Chi phí thiết bị", false},
    {"Tổng hợp công trình", "dp-truot-gia", "Dự phòng trượt giá", "DP trượt giá", false},
    {"Tổng hợp công trình", "goi-thau-xd", "Gói thầu thi công xây dựng", "DT gói thầu XD", false},
    {"Tổng hợp công trình", "goi-thau-tb", "Gói thầu mua sắm vật tư, thiết bị", "DT gói thầu TB",
     false},
    {"Tổng hợp công trình", "th-gia-du-thau", "Tổng hợp giá dự thầu", "TH giá dự thầu", false},
    {"Tổng hợp hạng mục", "thdt-hang-muc", "Tổng hợp dự toán hạng mục", "THDT hạng mục", true},
    {"Đấu thầu", "du-thau", "Bảng giá dự thầu", "Dự thầu", true},
    {"Dự toán", "cong-trinh", "Công trình (đo bóc – dự toán)", "Công trình", true},
    {"Dự toán", "hao-phi-vt", "Hao phí vật tư", "Hao phí VT", true},
    {"Dự toán", "don-gia-chi-tiet", "Đơn giá chi tiết", "Đơn giá chi tiết", true},
    {"Dự toán", "phu-luc-vua", "Tổng hợp phụ lục vữa", "Phụ lục vữa", true},
    {"Vật liệu và cước", "vat-lieu", "Vật liệu", "Vật liệu", true},
    {"Vật liệu và cước", "cuoc-oto", "Cước ô tô", "Cước ô tô", false},
    {"Vật liệu và cước", "cuoc-bo", "Cước bộ", "Cước bộ", false},
    {"Vật liệu và cước", "boc-xep", "Bốc xếp", "Bốc xếp", false},
    {"Vật liệu và cước", "vl-len-cao", "Vật liệu vận chuyển lên cao", "VL vận chuyển lên cao",
     false},
    {"Nhân công và máy", "nhan-cong", "Nhân công", "Nhân công", true},
    {"Nhân công và máy", "luong-nc", "Lương nhân công", "Lương nhân công", false},
    {"Nhân công và máy", "may-thi-cong", "Máy thi công", "Máy thi công", true},
    {"Nhân công và máy", "tinh-gia-ca-may", "Tính giá ca máy", "Tính giá ca máy", false},
    {"Nhân công và máy", "nhien-lieu", "Tổng hợp nhiên liệu", "Tổng hợp nhiên liệu", false},
};

TEST(SheetRegistry, HoldsTheCatalogInItsOrderWithGroupsTitlesAndTabNames)
{
    const std::span<const SheetDangKy> all = tatCaSheet();
    // An assertion and not an expectation, because the loop indexes `kCatalog` by the registry's
    // length; a longer registry would read past the array.
    ASSERT_EQ(all.size(), std::size(kCatalog));
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Expected& want = kCatalog[k];
        EXPECT_EQ(all[k].id, want.id) << k;
        EXPECT_EQ(all[k].nhom, want.group) << want.id;
        EXPECT_EQ(all[k].tieuDe, want.title) << want.id;
        EXPECT_EQ(all[k].tenTab, want.tab) << want.id;
        EXPECT_EQ(all[k].theoHangMuc, want.item) << want.id;
        // Compares addresses and not contents: the lookup has to hand back the registry's own
        // entry, so an id that led to a different row would fail here.
        EXPECT_EQ(timSheet(want.id), &all[k]);
    }
    // An unknown id gives null, so a caller must test the result before using it.
    EXPECT_EQ(timSheet("khong-co"), nullptr);
    // The print catalogs name the worksheet without its subtitle.
    EXPECT_EQ(std::string_view(timSheet("cong-trinh")->tenIn), "Công trình");
    // Here the print name equals the title and not the tab name, which is the short "TMĐT"; above,
    // the print name drops the part of the title in parentheses. So `tenIn` can be replaced by
    // neither `tieuDe` nor `tenTab`.
    EXPECT_EQ(std::string_view(timSheet("tmdt")->tenIn), "Tổng mức đầu tư");

    std::vector<std::string_view> groups;
    std::size_t listed = 0;
    for (const NhomSheet& group : nhomSheet()) {
        groups.emplace_back(group.ten);
        for (const SheetDangKy& entry : group.sheets) {
            // The group an entry names for itself must be the one it is listed under; a group
            // whose range reached into its neighbour would fail here.
            EXPECT_EQ(std::string_view(entry.nhom), group.ten) << entry.id;
            ++listed;
        }
    }
    EXPECT_EQ(groups,
              (std::vector<std::string_view>{"Tổng hợp công trình", "Tổng hợp hạng mục", "Đấu thầu",
                                             "Dự toán", "Vật liệu và cước", "Nhân công và máy"}));
    // The groups together hold as many entries as the registry, which catches a range that stops
    // short of its last sheet.
    EXPECT_EQ(listed, all.size());
}

// Ids of the sheets in one of the two print catalogs, for work item sheets or project-wide ones.
// With `tree` it takes the entries marked `InCay::Co` and leaves them in registry order; without
// it, the entries whose `thuTuTuyY` is not `kKhongIn`, sorted by that number.
std::vector<std::string_view> ids(bool item, bool tree)
{
    std::vector<const SheetDangKy*> entries;
    for (const SheetDangKy& entry : tatCaSheet()) {
        if (entry.theoHangMuc == item &&
            (tree ? entry.cay == InCay::Co : entry.thuTuTuyY != kKhongIn)) {
            entries.push_back(&entry);
        }
    }
    if (!tree) {
        // The sort is stable, so two sheets sharing a number would keep their registry order and
        // the expected lists stay deterministic.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto* a, const auto* b) { return a->thuTuTuyY < b->thuTuTuyY; });
    }
    std::vector<std::string_view> out;
    for (const SheetDangKy* entry : entries) {
        // The views refer to the registry's text and not to the local vector, so they stay valid
        // after the return.
        out.emplace_back(entry->id);
    }
    return out;
}

TEST(SheetRegistry, PlacesTheSheetsInBothPrintCatalogs)
{
    // The first catalog holds just four of the project-wide sheets; the other fourteen appear in
    // the second one below.
    EXPECT_EQ(ids(false, true),
              (std::vector<std::string_view>{"bia-ngoai", "bia-trong", "thuyet-minh", "tmdt"}));
    EXPECT_EQ(ids(true, true),
              (std::vector<std::string_view>{"thdt-hang-muc", "cong-trinh", "vat-lieu", "nhan-cong",
                                             "may-thi-cong"}));
    // The second catalog has an order of its own: `luong-nc`, `tinh-gia-ca-may` and `nhien-lieu`
    // come before the freight sheets, while the registry lists them after.
    EXPECT_EQ(ids(false, false),
              (std::vector<std::string_view>{
                  "bia-ngoai", "bia-trong", "thuyet-minh", "tmdt", "th-vl-nc-m", "hang-muc-chung",
                  "chi-phi-tb", "dp-truot-gia", "goi-thau-xd", "goi-thau-tb", "th-gia-du-thau",
                  "luong-nc", "tinh-gia-ca-may", "nhien-lieu", "cuoc-oto", "cuoc-bo", "boc-xep",
                  "vl-len-cao"}));
    // All nine work item sheets are here. `thdt-hang-muc` opens the first catalog but stands next
    // to last in this one, so a change to one order must not be carried over to the other.
    EXPECT_EQ(ids(true, false),
              (std::vector<std::string_view>{"cong-trinh", "hao-phi-vt", "don-gia-chi-tiet",
                                             "phu-luc-vua", "vat-lieu", "nhan-cong", "may-thi-cong",
                                             "thdt-hang-muc", "du-thau"}));
}

TEST(SheetRegistry, PreparesEveryBuiltSheetByItsKeyAndNothingElse)
{
    const json::Value doc = cost_fixture::document(cost_fixture::kRows);
    const TraMa lookup = cost_fixture::lookup();
    const DoTheoKyTu measure;
    const std::vector<const SheetDangKy*> built = sheetDungDuoc(true);
    // Guards `front()` below, and keeps the loop from passing without having checked a sheet.
    ASSERT_FALSE(built.empty());
    // The item summary leads the export order.
    EXPECT_EQ(std::string_view(built.front()->id), "thdt-hang-muc");
    for (const SheetDangKy* entry : built) {
        // The key joins the sheet's id with the work item's id; `hm1` is the item the fixture's
        // document holds.
        const std::string key = khoaSheet(entry->id, "hm1");
        const std::optional<SheetDaDung> sheet = inSheet(doc, key, lookup, {}, measure);
        ASSERT_TRUE(sheet.has_value()) << key;
        EXPECT_GT(sheet->phu.hien.soDong(), 0u) << key;
        // The screen builds the same page the printed sheet starts from.
        const DauVaoSheet in{doc, &cost_fixture::item(doc), lookup, {}};
        // Unlike `inSheet`, which finds the work item from the key, `dungTrang` is handed the item
        // by pointer, so both ways in are tried on the same data.
        const std::optional<Trang> page = dungTrang(*entry, in);
        ASSERT_TRUE(page.has_value()) << key;
        // The signature row, and on a cover the blank row after it.
        const std::size_t added = sheet->phu.dongKy ? (page->laBia() ? 2u : 1u) : 0u;
        // For a page of 30 rows, `goc` must have 31 when signed, 32 when it is a signed cover, and
        // 30 without a signature.
        EXPECT_EQ(page->soDong() + added, sheet->phu.goc.soDong()) << key;
        // Without its work item a work item's sheet has nothing to build.
        EXPECT_FALSE(inSheet(doc, entry->id, lookup, {}, measure).has_value()) << entry->id;
        // A null item is answered with an empty result here too, so the screen and the print path
        // refuse the same case.
        EXPECT_FALSE(dungTrang(*entry, DauVaoSheet{doc, nullptr, lookup, {}}).has_value());
    }
    // The keys fail for different reasons: a work item sheet without its item, an unknown sheet, a
    // known sheet with an unknown item, and two project-wide sheets given an item they do not
    // take.
    for (const std::string_view key :
         {"du-thau", "khong-co:hm1", "hao-phi-vt:khong-co", "goi-thau-xd:hm1", "tmdt:hm1"}) {
        EXPECT_FALSE(inSheet(doc, key, lookup, {}, measure).has_value()) << key;
    }
}

// The investment total tags typing with its own prefix, which its line properties use too; the
// other sheets' tags are their edit keys, as the cost rates' "tyLe:" + key.
TEST(SheetRegistry, TagsATypedCellByItsSheet)
{
    struct Case {
        std::string_view sheet, editKey, tag;
    };
    constexpr Case kCases[] = {
        {"tmdt", "tyLe:giam-sat-tc", "tmdt:tyLe:giam-sat-tc"},
        {"tmdt", "giaTriSau:qlda", "tmdt:giaTriSau:qlda"},
        {"tmdt", "tt:loaiThietKe", "tmdt:tt:loaiThietKe"},
        {"don-gia-chi-tiet", "tyLe:C", "tyLe:C"},
        {"thdt-hang-muc", "tyLe:TL", "tyLe:TL"},
        {"dp-truot-gia", "chiSo:2024", "chiSo:2024"},
    };
    for (const Case& c : kCases) {
        const SheetDangKy* entry = timSheet(c.sheet);
        ASSERT_NE(entry, nullptr) << c.sheet;
        // `tyLe:` keys occur on several sheets, so the `tmdt:` in front is what tells the
        // investment total's rates from those of the others.
        EXPECT_EQ(theSuaO(*entry, c.editKey), c.tag) << c.sheet;
    }
}

TEST(SheetRegistry, PreparesTheProjectWideSheetsByTheirIdAlone)
{
    const json::Value doc = cost_fixture::document(cost_fixture::kRows);
    const TraMa lookup = cost_fixture::lookup();
    const DoTheoKyTu measure;
    std::vector<std::string_view> built;
    // `false` asks for the project-wide sheets; their ids are gathered along the way so that the
    // order can be compared after the loop.
    for (const SheetDangKy* entry : sheetDungDuoc(false)) {
        built.emplace_back(entry->id);
        const std::optional<SheetDaDung> sheet = inSheet(doc, entry->id, lookup, {}, measure);
        ASSERT_TRUE(sheet.has_value()) << entry->id;
        EXPECT_GT(sheet->phu.hien.soDong(), 0u) << entry->id;
        // The null item that a work item sheet refuses is the normal input here.
        const std::optional<Trang> page = dungTrang(*entry, DauVaoSheet{doc, nullptr, lookup, {}});
        ASSERT_TRUE(page.has_value()) << entry->id;
        // The signature row, and on a cover the blank row after it.
        const std::size_t added = sheet->phu.dongKy ? (page->laBia() ? 2u : 1u) : 0u;
        EXPECT_EQ(page->soDong() + added, sheet->phu.goc.soDong()) << entry->id;
        // A project-wide sheet has no key of a work item.
        EXPECT_FALSE(inSheet(doc, khoaSheet(entry->id, "hm1"), lookup, {}, measure).has_value());
    }
    // All eighteen project-wide sheets can be built, and they come in the order of the second
    // print catalog and not of the registry. A new project-wide sheet therefore has to be added to
    // both lists.
    EXPECT_EQ(built, (std::vector<std::string_view>{
                         "bia-ngoai", "bia-trong", "thuyet-minh", "tmdt", "th-vl-nc-m",
                         "hang-muc-chung", "chi-phi-tb", "dp-truot-gia", "goi-thau-xd",
                         "goi-thau-tb", "th-gia-du-thau", "luong-nc", "tinh-gia-ca-may",
                         "nhien-lieu", "cuoc-oto", "cuoc-bo", "boc-xep", "vl-len-cao"}));
}

}  // namespace
}  // namespace velor::sheets
