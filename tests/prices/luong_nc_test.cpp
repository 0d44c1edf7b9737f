/*
 * Follows a labour item from its name to a price written into the project document. The name gives
 * a worker group, the chosen region gives that group's wage, and the coefficients and rounding in
 * the settings give the price. Applying writes the prices to `giaThongBao` and the settings to
 * `luongNC`, where `daAp` keeps what was applied. The button state is then found by comparing the
 * document with the settings and rows. Documents and settings are passed on as returned values, so
 * each step must use the result of the one before it, and rows must be computed again after the
 * settings change.
 */
#include "core/prices/luong_nc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/document/undo_description.h"

namespace velor {
namespace {

// Uses EXPECT because gtest's fatal ASSERT macros can only stand in functions returning void.
// After a failed parse the test is already marked as failed and goes on with a default value
// instead of reading an empty optional.
json::Value parsed(std::string_view text)
{
    json::Parsed result = json::parse(text);
    EXPECT_TRUE(result.value.has_value()) << result.error;
    return result.value.value_or(json::Value());
}

// Gives a missing amount a text of its own, so that "no wage" cannot pass for a wage of 0 in a
// comparison.
std::string text(const std::optional<Decimal>& value)
{
    return value ? value->toString() : "none";
}

struct GroupCase {
    const char* name;
    const char* group;  // nullptr: not recognised
};

TEST(WorkerGroup, FirstTestOfTheTableThatHoldsDecides)
{
    const GroupCase cases[] = {
        {"Nhân công nhóm 2", "nhom-2"},
        {"Nhân công bậc 3,5/7 - nhóm 2", "nhom-2"},
        {"NHÂN CÔNG NHÓM 4", "nhom-4"},
        {"Nhân công nhóm3", "nhom-3"},
        {"Nhân công nhóm  1", "nhom-1"},
        // The digit must end a word, and the group needs "nhân công".
        {"Nhân công nhóm 12", nullptr},
        {"Nhân công nhóm 5", nullptr},
        {"Thợ lặn nhóm 2", "tho-lan"},
        {"Kỹ sư nhóm 2", "ky-su-khao-sat"},
        {"Nhân công", nullptr},
        {"Thợ lặn", "tho-lan"},
        {"Thợ lặn bậc 2/4", "tho-lan"},
        {"Kỹ sư", "ky-su-khao-sat"},
        {"Kỹ sư bậc 4/8", "ky-su-khao-sat"},
        {"Nhân công cơ điện mỏ hầm lò", "co-dien-mo"},
        {"Nhân công xây dựng trong hầm lò", "ham-lo"},
        {"Nghệ nhân", "nghe-nhan"},
        {"Thuyền phó", "thuyen-pho"},
        {"Thuyền trưởng", "thuyen-truong"},
        {"Máy trưởng tàu sông", "may-truong-song"},
        {"Máy trưởng tàu biển", "may-truong-bien"},
        {"Máy II tàu biển", "may-truong-bien"},
        {"Máy I", "may-truong-song"},
        {"Kỹ thuật viên cuốc II", "may-truong-song"},
        {"Điện trưởng", "may-truong-song"},
        {"Máy in", nullptr},
        {"Thủy thủ", "thuy-thu"},
        {"Thuỷ thủ", "thuy-thu"},
        {"Thợ máy", "thuy-thu"},
        {"Thợ điện", "thuy-thu"},
        {"Lái xe", "lai-xe"},
        {"Nhân công vận hành máy, điều khiển máy", "van-hanh-may"},
        {"Công nhân điều khiển máy", "van-hanh-may"},
        {"Thợ nề", nullptr},
    };
    for (const GroupCase& c : cases) {
        const std::optional<std::string_view> group = nhomCuaTen(c.name);
        // Both sides turn a missing group into "none", so an unrecognised name is compared like
        // any other.
        EXPECT_EQ(group.value_or("none"), c.group ? c.group : "none") << c.name;
    }
    // Decomposed input is composed before the tests.
    EXPECT_EQ(nhomCuaTen("Tho\xcc\x9b\xcc\xa3 la\xcc\xa3\xcc\x86n").value_or("none"), "tho-lan");
}

// The tests read the resulting rows by position, so the order here must be kept: rows[0] is N02,
// rows[1] N12, rows[2] NX and rows[3] N13.
const std::vector<NhanCongCanTinh> kLabour = {
    {"N02", "Nhân công nhóm 2", "công"},
    {"N12", "Kỹ sư", "công"},
    {"NX", "Nhân công", "công"},
    {"N13", "Thợ lặn", "công"},
};

// The raw string needs the delimiter j because the region's name ends in a bracket followed by a
// quote, which would close a plain raw string early. Wages are stored as text, for two groups
// only.
const char* kRegion = R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)",
    "gia":{"nhom-2":"274000","ky-su-khao-sat":"350000"}})j";

TEST(WageRows, CoefficientsAndRoundingAsWorkedByHand)
{
    const json::Value region = parsed(kRegion);
    // 274000 × 1,05 = 287700 → 288000 to thousands; the engineer 350000 × 1,05 = 367500.
    std::vector<DongLuong> rows =
        tinhDongLuong(kLabour, region, parsed(R"({"heSo":"1,05","lamTron":-3})"));
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(text(rows[0].mucLuong), "274000");
    // The settings hold the coefficient as typed, with a decimal comma; the row holds the number
    // read from it.
    EXPECT_EQ(rows[0].heSo.toString(), "1.05");
    EXPECT_EQ(text(rows[0].gia), "288000");
    // 367500 lies exactly halfway between two thousands, so this also fixes that a tie is rounded
    // up.
    EXPECT_EQ(text(rows[1].gia), "368000");
    // No group: no wage; a group the region does not price: no wage either.
    EXPECT_FALSE(rows[2].nhom.has_value());
    EXPECT_EQ(text(rows[2].gia), "none");
    EXPECT_EQ(rows[3].nhom.value_or(""), "tho-lan");
    EXPECT_EQ(text(rows[3].mucLuong), "none");
    EXPECT_EQ(text(rows[3].gia), "none");

    // A code's own 1,1 times the general 1,05 is 1,155: 274000 × 1,155 = 316470 to the đồng,
    // 316500 to hundreds (316470 → 316500), 316470 to tens.
    const char* own = R"({"heSo":"1,05","heSoMa":{"N02":"1,1"}})";
    rows = tinhDongLuong(kLabour, region, parsed(own));
    EXPECT_EQ(rows[0].heSo.toString(), "1.155");
    // The row keeps the code's own coefficient as it was typed, next to the product of both in
    // heSo.
    EXPECT_EQ(rows[0].heSoRieng, "1,1");
    EXPECT_EQ(text(rows[0].gia), "316470");
    // The second argument is a power of ten: -2 rounds to hundreds, -1 to tens, and -3 in the
    // first case above to thousands.
    EXPECT_EQ(text(tinhDongLuong(kLabour, region, datLamTron(parsed(own), -2))[0].gia), "316500");
    EXPECT_EQ(text(tinhDongLuong(kLabour, region, datLamTron(parsed(own), -1))[0].gia), "316470");

    // Without settings the coefficient is 1; an unreadable one counts as 1; no region, no wage.
    EXPECT_EQ(text(tinhDongLuong(kLabour, region, parsed("{}"))[0].gia), "274000");
    EXPECT_EQ(text(tinhDongLuong(kLabour, region, parsed(R"({"heSo":"abc"})"))[0].gia), "274000");
    // A default json::Value stands for "no region chosen"; the row is still there, only without a
    // price.
    EXPECT_EQ(text(tinhDongLuong(kLabour, json::Value(), parsed("{}"))[0].gia), "none");
}

// Fills only what the settings tests need to tell one wage document from another: province, period
// and hash. The remaining fields keep their defaults unless a test sets them.
KyGia period(std::string ky, std::string sha256)
{
    KyGia out;
    out.maTinh = "thanh-hoa";
    out.ky = std::move(ky);
    out.sha256 = std::move(sha256);
    return out;
}

TEST(WageSettings, PeriodAndProvinceChoicesKeepOrClearTheRegion)
{
    const json::Value chosen =
        parsed(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"aa","maVung":"II",
                   "diaBan":"Hà Trung"})");
    KyGia newer = period("2026-07", "bb");
    newer.phienBan = 2;
    // The new document has the same province and period but another hash, as when a newer version
    // is issued. The region and commune stay valid, while hash and version are replaced.
    const json::Value sameCode = doiVanBanLuong(chosen, newer);
    EXPECT_EQ(sameCode.get("maVung").stringOr(), "II");
    EXPECT_EQ(sameCode.get("diaBan").stringOr(), "Hà Trung");
    EXPECT_EQ(sameCode.get("sha256").stringOr(), "bb");
    EXPECT_EQ(sameCode.get("phienBan").numberOr(0), 2);

    // Under another period the regions may be drawn differently, so the region is emptied and the
    // commune removed, and the user has to choose again.
    const json::Value otherCode = doiVanBanLuong(chosen, period("2026-01", "cc"));
    EXPECT_EQ(otherCode.get("maVung").stringOr(), "");
    EXPECT_TRUE(otherCode.get("diaBan").isNull());
    EXPECT_EQ(otherCode.get("ky").stringOr(), "2026-01");

    // Changing the province goes further than changing the period: the wage document itself is
    // dropped too, since it belonged to the old province.
    const json::Value province = doiTinhLuong(chosen, "hue");
    EXPECT_EQ(province.get("maTinh").stringOr(), "hue");
    for (const char* key : {"ky", "sha256", "diaBan"}) {
        EXPECT_TRUE(province.get(key).isNull()) << key;
    }
    EXPECT_EQ(province.get("maVung").stringOr(), "");

    // A first choice takes the chosen document; a recorded one stays as recorded.
    const json::Value first = caiDatBanDau(parsed("{}"), &newer);
    EXPECT_EQ(first.get("sha256").stringOr(), "bb");
    EXPECT_EQ(first.get("maVung").stringOr(), "");
    const json::Value document = parsed(R"({"luongNC":{"maTinh":"thanh-hoa","ky":"2026-07",
        "sha256":"bb","phienBan":2,"maVung":"II","daAp":{"N02":"274000"}}})");
    // The record comes back whole, with its region and `daAp`, even though a document is offered
    // as the choice.
    EXPECT_TRUE(caiDatBanDau(document, &newer).sameAs(document.get("luongNC")));

    // An empty coefficient removes the code's entry, and when that was the last one the `heSoMa`
    // object goes as well, so nothing empty is left behind in the settings.
    EXPECT_TRUE(datHeSoMa(datHeSoMa(parsed("{}"), "N02", "1,1"), "N02", "").get("heSoMa").isNull());
}

// The document of a project whose labour is priced by hand, and the region chosen for it.
const char* kDocument = R"({"gia":{"N02":"200000","NX":"150000"},"giaThongBao":{"NX":"160000"}})";
// Has no coefficient and no rounding, so the prices applied first equal the published wages 274000
// and 350000.
const char* kSettings = R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"aa","maVung":"II"})";

TEST(ApplyWages, WritesPublishedPricesAndRecordInOneDocument)
{
    const json::Value region = parsed(kRegion);
    json::Value document = parsed(kDocument);
    json::Value settings = parsed(kSettings);
    std::vector<DongLuong> rows = tinhDongLuong(kLabour, region, settings);

    // The two flags at the end say whether there is a wage document and whether a region is
    // chosen; the test below switches each off in turn.
    TinhTrangLuong state = tinhTrangLuong(document, settings, rows, true, true);
    EXPECT_EQ(state.nut, NutApDung::Cho);
    EXPECT_EQ(state.soDoi, 2U);  // N02 and N12; NX has no wage, N13 no price for its group
    EXPECT_EQ(state.trangThai, "2 nhân công sẽ đổi giá (tô cam)");
    EXPECT_EQ(goiYNut(state.nut, kGoiYApLuong),
              "Ghi đơn giá nhân công vào giá nhân công của công trình: bấm để ghi (Hoàn tác được)");

    // NX has no price in the rows, so its earlier 160000 stays. The comparisons below are of
    // written text and so also fix the order of the keys: existing ones keep their place and new
    // ones are added at the end.
    document = apDungLuong(document, settings, rows);
    EXPECT_EQ(json::write(document.get("giaThongBao")),
              R"({"NX":"160000","N02":"274000","N12":"350000"})");
    EXPECT_EQ(json::write(document.get("luongNC")),
              R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"aa","maVung":"II",)"
              R"("daAp":{"N02":"274000","N12":"350000"}})");
    // The prices typed by hand are kept apart in `gia` and must survive an apply untouched.
    EXPECT_EQ(json::write(document.get("gia")), R"({"N02":"200000","NX":"150000"})");
    EXPECT_TRUE(giaTuBangLuong(document, "N02"));
    // NX does have a published price, but it is not listed in `daAp`, so it does not count as
    // coming from the wage sheet.
    EXPECT_FALSE(giaTuBangLuong(document, "NX"));

    // Applied: done, and again after a second apply of the same settings.
    state = tinhTrangLuong(document, settings, rows, true, true);
    EXPECT_EQ(state.nut, NutApDung::Xong);
    EXPECT_EQ(state.trangThai, "2 giá nhân công lấy từ bảng lương (chữ xanh)");
    EXPECT_EQ(goiYNut(state.nut, kGoiYApLuong), "Đã áp dụng");
    document = apDungLuong(document, settings, rows);
    // Applying twice must settle: the record written by the second apply still matches the
    // settings.
    EXPECT_EQ(tinhTrangLuong(document, settings, rows, true, true).nut, NutApDung::Xong);

    // Only the rounding changed (to thousands: 274000 and 350000 stay): waiting again.
    const json::Value rounded = datLamTron(settings, -3);
    rows = tinhDongLuong(kLabour, region, rounded);
    state = tinhTrangLuong(document, rounded, rows, true, true);
    EXPECT_EQ(state.soDoi, 0U);
    // No price would change, yet the recorded settings lack the rounding, and that difference
    // alone makes the button wait.
    EXPECT_EQ(state.nut, NutApDung::Cho);

    // A code coefficient keeps the earlier applied wages of the other codes in `daAp`.
    const json::Value own = datHeSoMa(settings, "N02", "1,1");
    rows = tinhDongLuong(kLabour, region, own);
    document = apDungLuong(document, own, rows);
    // 274000 × 1,1 = 301400 for N02; N12 has no coefficient of its own and keeps 350000.
    EXPECT_EQ(json::write(json::getIn(document, {"luongNC", "daAp"})),
              R"({"N02":"301400","N12":"350000"})");
    EXPECT_EQ(json::write(json::getIn(document, {"luongNC", "heSoMa"})), R"({"N02":"1,1"})");
}

TEST(ApplyWages, OffWithoutDocumentOrRegionAndPricesRightWhenNotFromTheSheet)
{
    const json::Value document = parsed(kDocument);
    const json::Value settings = parsed(kSettings);
    const std::vector<DongLuong> rows = tinhDongLuong(kLabour, parsed(kRegion), settings);
    // Empty rows and a false last flag are the state before a region is chosen; the message then
    // names the missing region.
    TinhTrangLuong state = tinhTrangLuong(document, settings, {}, true, false);
    EXPECT_EQ(state.nut, NutApDung::Tat);
    EXPECT_EQ(state.trangThai, "Chưa chọn khu vực");
    EXPECT_EQ(goiYNut(state.nut, kGoiYApLuong), "Chưa có gì để áp dụng");
    EXPECT_EQ(tinhTrangLuong(document, settings, rows, false, true).nut, NutApDung::Tat);

    // Prices typed equal to the wages, and the settings recorded: nothing to do.
    const json::Value typed = parsed(R"({"giaThongBao":{"N02":"274000","N12":"350000"},
        "luongNC":{"maTinh":"thanh-hoa","ky":"2026-07","sha256":"aa","maVung":"II"}})");
    state = tinhTrangLuong(typed, settings, rows, true, true);
    EXPECT_EQ(state.nut, NutApDung::Xong);
    // `typed` has the right prices but no `daAp`, so the text says that they agree with the
    // document, not that they were taken from the wage sheet as in the test above.
    EXPECT_EQ(state.trangThai, "Giá đang dùng đã đúng theo văn bản");
    // Without rows there is nothing to report, so the text is empty even though both flags are
    // true.
    EXPECT_EQ(tinhTrangLuong(typed, settings, {}, true, true).trangThai, "");

    // The settings differ: another commune, another hash recorded, no record at all.
    EXPECT_TRUE(caiDatKhacDuAn(typed, chonKhuVucLuong(settings, "II", "Hà Trung")));
    EXPECT_TRUE(caiDatKhacDuAn(typed, json::setIn(settings, {"sha256"}, json::Value("bb"))));
    EXPECT_TRUE(caiDatKhacDuAn(parsed("{}"), settings));
    EXPECT_FALSE(caiDatKhacDuAn(typed, settings));
    // A missing value compares as empty.
    EXPECT_FALSE(caiDatKhacDuAn(typed, json::setIn(settings, {"heSo"}, json::Value(""))));
}

}  // namespace
}  // namespace velor

namespace velor {
namespace {

// What the undo message and the restore comparison say of an apply: the commune and region, the
// wage document, then each published price written.
TEST(ApplyWages, TheChangeIsToldAsTheWagePhrases)
{
    const json::Value before = parsed(R"({"giaThongBao":{}})");
    const json::Value settings = parsed(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"aa",
                                            "maVung":"II","diaBan":"Hạc Thành"})");
    // Only one labour item, so that the message ends in a single price phrase.
    const std::vector<DongLuong> rows = tinhDongLuong(
        {{"N02", "Nhân công nhóm 2", "công"}},
        parsed(R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)","gia":{"nhom-2":"274000"}})j"), settings);
    const json::Value after = apDungLuong(before, settings, rows);
    // The phrases are joined with semicolons in the order place, document, prices. A price that
    // was missing before is shown as "(trống)", and the dots in 274.000 are only for display,
    // since the document stores 274000.
    EXPECT_EQ(moTaThayDoi(before, after), "chọn xã Hạc Thành (vùng II); đổi văn bản giá nhân "
                                          "công; giá N02 (trống) → 274.000");
    const json::Value rounded = datLamTron(settings, -3);
    // Applying with no rows records the new rounding and leaves the price of N02 in place;
    // otherwise the message would also have to tell of that price.
    EXPECT_EQ(moTaThayDoi(after, apDungLuong(after, rounded, tinhDongLuong({}, {}, rounded))),
              "cách làm tròn đơn giá nhân công");
}

}  // namespace
}  // namespace velor
