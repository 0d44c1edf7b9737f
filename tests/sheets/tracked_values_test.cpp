// The tracked values of the changed-value marks over a small norms set, and the words the marks
// show.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/worksheet/change_tracker.h"
#include "sheets/change_mark_texts.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/sheet_registry.h"
#include "sheets/tracked_values.h"
#include "tests/support/norms_fixture.h"

namespace velor::sheets {
namespace {

using test_support::parse;

// Digging: 0,5 công of labour; walling: 2 kg cement, 0,1 công, and 3% other materials.
const ThuVien& library()
{
    static const std::string text = test_support::carriedNorms(R"json(
    ["AB.11111", "Đào đất", "1 m³", "PL2", "CHƯƠNG I", "", 1, [["NC1", "0.5"]], 1],
    ["AE.22222", "Xây tường", "1 m³", "PL2", "CHƯƠNG V", "", 2, [["XM", "2"], ["VLK", "3", 1], ["NC1", "0.1"]], 1]
)json",
                                                               "");
    static const ThuVien loaded = test_support::carriedLibrary(text);
    return loaded;
}

// Full key -> (label, value) of a snapshot.
std::map<std::string, std::pair<std::string, std::string>> flat(const AnhChupTheoDoi& snapshot)
{
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (const auto& group : snapshot) {
        for (const GiaTriTheoDoi& value : group->muc) {
            out[group->tienTo() + value.khoa] = {value.nhan, value.giaTri};
        }
    }
    return out;
}

constexpr std::string_view kOneItem = R"({
    "gia": {"XM": "1500", "NC1": "200000"},
    "hangMuc": [{"id": "hm1", "ten": "Nhà A", "dong": [
        {"id": "h", "loai": "nhom", "ten": "Móng"},
        {"id": "t1", "loai": "congtac", "ma": "AB.11111", "ten": "Đào móng", "klNhap": "10"},
        {"id": "t2", "loai": "congtac", "ten": "Công nhật", "donVi": "công", "klNhap": "2",
         "donGiaNhap": {"nc": "150000"}}]}]})";

TEST(TrackedValuesTest, EveryTrackedValueOfAWorkItem)
{
    const TraMa lookup(library());
    const auto values = flat(giaTriTheoDoi(parse(kOneItem), lookup));
    // Digging: 0,5 × 200 000 = 100 000 a m³, 10 m³; the day work: 150 000 a công, 2 công.
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"cong-trinh|hm1|t1", {"Thành tiền AB.11111 Đào móng", "1000000"}},
        {"cong-trinh|hm1|t2", {"Thành tiền công tác Công nhật", "300000"}},
        {"cong-trinh|hm1|tong", {"Tổng hạng mục", "1300000"}},
        {"don-gia-chi-tiet|hm1|t1", {"Đơn giá AB.11111 Đào móng", "100000"}},
        {"don-gia-chi-tiet|hm1|t2", {"Đơn giá công tác Công nhật", "150000"}},
        {"nhan-cong|hm1|NC1:gia", {"Giá NC1 Nhân công 3,5/7", "200000"}},
        {"nhan-cong|hm1|NC1:kl", {"Khối lượng NC1 Nhân công 3,5/7", "5"}},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(values.contains(key));
        EXPECT_EQ(values.at(key), value);
    }
    // The summary's total is there; materials and machines have no resource.
    EXPECT_TRUE(values.contains("thdt-hang-muc|hm1|tong"));
    EXPECT_EQ(values.size(), expected.size() + 1);
}

TEST(TrackedValuesTest, PercentageLinesAreLeftOutAndSeveralItemsNameTheirs)
{
    const TraMa lookup(library());
    const json::Value doc = parse(R"({
        "gia": {"XM": "1500"},
        "hangMuc": [
          {"id": "a", "ten": "Nhà A", "dong": [
            {"id": "w", "loai": "congtac", "ma": "AE.22222", "ten": "Xây", "klNhap": "4"}]},
          {"id": "b", "ten": "Nhà B", "dong": []}]})");
    const auto values = flat(giaTriTheoDoi(doc, lookup));
    EXPECT_FALSE(values.contains("vat-lieu|a|VLK:gia"));
    EXPECT_FALSE(values.contains("vat-lieu|a|VLK:kl"));
    ASSERT_TRUE(values.contains("vat-lieu|a|XM:kl"));
    // 2 kg a m³, 4 m³.
    EXPECT_EQ(values.at("vat-lieu|a|XM:kl"),
              (std::pair<std::string, std::string>{"Khối lượng XM Xi măng PCB30 (Nhà A)", "8"}));
    // Labour has no price: its value is empty.
    ASSERT_TRUE(values.contains("nhan-cong|a|NC1:gia"));
    EXPECT_EQ(values.at("nhan-cong|a|NC1:gia").second, "");
    ASSERT_TRUE(values.contains("cong-trinh|b|tong"));
    EXPECT_EQ(values.at("cong-trinh|b|tong"),
              (std::pair<std::string, std::string>{"Tổng hạng mục (Nhà B)", "0"}));
}

TEST(TrackedValuesTest, UntouchedGroupsAreTheSameObjects)
{
    const TraMa lookup(library());
    const json::Value doc = parse(kOneItem);
    const AnhChupTheoDoi first = giaTriTheoDoi(doc, lookup);
    const AnhChupTheoDoi again = giaTriTheoDoi(doc, lookup);
    ASSERT_EQ(first.size(), again.size());
    // Only the summary's one value is made afresh each time.
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i]->sheetId);
        EXPECT_EQ(first[i] == again[i], first[i]->sheetId != "thdt-hang-muc");
    }
    // A cement price the item does not use leaves its worksheet groups alone, and the marks
    // find nothing changed.
    const json::Value cheaper = json::setIn(doc, {"gia", "XM"}, "1400");
    const AnhChupTheoDoi after = giaTriTheoDoi(cheaper, lookup);
    EXPECT_TRUE(khacBiet(first, after).empty());
    // A labour price changes amounts, unit prices and the labour list.
    const json::Value dearer = json::setIn(doc, {"gia", "NC1"}, "210000");
    const auto changes = khacBiet(first, giaTriTheoDoi(dearer, lookup));
    std::map<std::string, std::size_t> perSheet;
    for (const auto& [sheet, found] : changes) {
        perSheet[sheet] = found.size();
    }
    // t1 and the total; t1's unit price; NC1's price; the summary's total.
    EXPECT_EQ(
        perSheet,
        (std::map<std::string, std::size_t>{
            {"cong-trinh", 2}, {"don-gia-chi-tiet", 1}, {"nhan-cong", 1}, {"thdt-hang-muc", 1}}));
}

// Every value a sheet's report can hold has the cell whose badge shows it: the badge keys of the
// built page are the keys of the sheet's tracked values, no more and no fewer. (The worksheet
// marks its own grid.)
TEST(TrackedValuesTest, EveryTrackedValueHasItsBadgeCell)
{
    const TraMa lookup(library());
    const json::Value doc = parse(R"({
        "gia": {"XM": "1500", "NC1": "200000"},
        "hangMuc": [{"id": "a", "ten": "Nhà A", "dong": [
            {"id": "w", "loai": "congtac", "ma": "AE.22222", "ten": "Xây", "klNhap": "4"},
            {"id": "d", "loai": "congtac", "ma": "AB.11111", "ten": "Đào", "klNhap": "3"}]}]})");
    std::map<std::string, std::set<std::string>> tracked;
    for (const auto& group : giaTriTheoDoi(doc, lookup)) {
        for (const GiaTriTheoDoi& value : group->muc) {
            tracked[group->sheetId].insert(value.khoa);
        }
    }
    // Each task's unit price; cement (not the 3% of other materials), labour; the total.
    const std::map<std::string, std::set<std::string>> expected{
        {"don-gia-chi-tiet", {"w", "d"}},     {"vat-lieu", {"XM:gia", "XM:kl"}},
        {"nhan-cong", {"NC1:gia", "NC1:kl"}}, {"may-thi-cong", {}},
        {"thdt-hang-muc", {"tong"}},
    };
    const json::Value& item = doc.get("hangMuc")[0];
    const TrangThaiCot columns;
    for (const auto& [sheetId, keys] : expected) {
        SCOPED_TRACE(sheetId);
        EXPECT_EQ(tracked[sheetId], keys);
        const SheetDangKy* sheet = timSheet(sheetId);
        ASSERT_NE(sheet, nullptr);
        const Trang page = sheet->dung(DauVaoSheet{doc, &item, lookup, columns});
        std::set<std::string> badges;
        for (const DongPtr& row : page.dong) {
            for (const O& cell : row->o) {
                if (!cell.dau().empty()) {
                    EXPECT_TRUE(badges.insert(std::string(cell.dau())).second) << cell.dau();
                }
            }
        }
        EXPECT_EQ(badges, keys);
    }
}

TEST(ChangeMarkTextsTest, ValuesAsMarksShowThem)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "(trống)"},
        {"0", "0"},
        {"1234567.5", "1.234.567,5"},
        {"-0.00004", "0"},
        {"2.123456", "2,1235"},
        {"abc", "abc"},
        {"1e-7", "0"},
        {"-1500", "-1.500"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(giaTriDau(text), shown) << text;
    }
}

TEST(ChangeMarkTextsTest, BadgeAndSheetListTexts)
{
    const SoDoi cement{"vat-lieu|hm1|XM:gia", "Giá XM Xi măng", "1500", "1700.25"};
    EXPECT_EQ(chuDau(cement), "Giá XM Xi măng: 1.500 → 1.700,25 (đổi do sửa ở bảng khác)");

    BaoCaoDoi report;
    report.lyDo = {{"Vật liệu", "giá XM 1.500 → 1.700"}, {"Công trình", "sửa số liệu"}};
    for (int i = 1; i <= 8; ++i) {
        report.so.push_back(
            {"k" + std::to_string(i), "S" + std::to_string(i), "", std::to_string(i)});
    }
    EXPECT_EQ(goiYBangDoi("Công trình", report),
              "Bảng Công trình bị thay đổi\n"
              "Do giá XM 1.500 → 1.700 ở bảng Vật liệu\n"
              "Do sửa số liệu ở bảng Công trình\n"
              "S1: (trống) → 1\nS2: (trống) → 2\nS3: (trống) → 3\n"
              "S4: (trống) → 4\nS5: (trống) → 5\nS6: (trống) → 6\n"
              "và 2 số khác\n"
              "Mở bảng, rê chuột hoặc chọn từng ô có dấu vàng là đã xem; xem hết thì dấu chấm "
              "than tắt.");
    // Six values or fewer: no remainder line.
    report.so.resize(6);
    EXPECT_EQ(goiYBangDoi("X", report).find("số khác"), std::string::npos);
}

}  // namespace
}  // namespace velor::sheets
