// Period codes, labels, provinces, price texts and the checks of a catalogue.

#include "core/prices/ky_gia.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/document/json.h"
#include "core/prices/gia_van_ban.h"
#include "core/prices/tinh.h"
#include "price_source.h"

namespace velor {
namespace {

using test::parsed;

// Checks five shapes of period code: year, year-month, year-quarter, full date, and date with four
// digits of time. Only the month and quarter shapes get a rewritten label; a valid date code is
// shown as it stands. Month 13, quarter 5, hour 25, a one-digit month and a two-digit year are all
// refused.
TEST(KyGia, PeriodCodesAndLabels)
{
    struct Case {
        const char* ky;
        bool valid;
        const char* label;
    };
    const Case cases[] = {
        {"2026", true, "2026"},
        {"2026-07", true, "07/2026"},
        {"2026-Q3", true, "Quý 3/2026"},
        {"2026-12-03", true, "2026-12-03"},
        {"2026-12-03-1500", true, "2026-12-03-1500"},
        {"2026-13", false, "2026-13"},
        {"2026-Q5", false, "2026-Q5"},
        {"2026-7", false, "2026-7"},
        {"2026-12-03-2500", false, "2026-12-03-2500"},
        {"2026-12-03T15:00", false, "2026-12-03T15:00"},
        {"", false, ""},
        {"26-07", false, "26-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(laMaKy(c.ky), c.valid) << c.ky;
        // A refused code comes back unchanged as its own label, so a caller can show any text
        // without testing it first. Thus "2026-13" stays "2026-13", while "2026-07" becomes
        // "07/2026".
        EXPECT_EQ(nhanKy(c.ky), c.label) << c.ky;
    }
}

TEST(KyGia, DateLabels)
{
    // The day keeps its leading zero and the month loses it: 07 becomes 7 while 04 stays 04.
    EXPECT_EQ(nhanNgay("2026-07-04"), "04/7/2026");
    EXPECT_EQ(nhanNgay("2026-12-31"), "31/12/2026");
    // nhanNgay drops a time after the date; nhanHieuLuc, further down, puts it in front.
    EXPECT_EQ(nhanNgay("2026-11-20T15:00"), "20/11/2026");
    EXPECT_EQ(nhanNgay("tháng 7"), "tháng 7");
    // Texts that only begin like a date are shown as written (and never read past their end).
    // Each is copied into a buffer of exactly its length, so that a sanitizer sees a read past it.
    for (const std::string_view text :
         {"2026", "5115", "2026-", "2026-07", "2026-07-0", "2026-07-04x"}) {
        const auto exact = std::make_unique<char[]>(text.size());
        // No terminating zero is copied, so the length of the view is the only end these functions
        // can go by.
        std::memcpy(exact.get(), text.data(), text.size());
        const std::string_view view(exact.get(), text.size());
        EXPECT_EQ(nhanNgay(view), text);
        EXPECT_EQ(nhanHieuLuc(view), text);
        // The length test is needed because "2026", "5115" and "2026-07" are proper period codes.
        // What remains to be refused are the longer near-dates "2026-07-0" and "2026-07-04x".
        EXPECT_FALSE(laMaKy(view) && view.size() > 7);
    }
    EXPECT_EQ(nhanHieuLuc("2026-12-03T15:00"), "15h00 03/12/2026");
    EXPECT_EQ(nhanHieuLuc("2026-12-03"), "03/12/2026");
    // An impossible hour makes the whole text fall back to what was written; the date part alone
    // is not rescued.
    EXPECT_EQ(nhanHieuLuc("2026-12-03T25:00"), "2026-12-03T25:00");
}

TEST(KyGia, KindsAndTheirLabels)
{
    EXPECT_EQ(nhanLoaiGia("vat-lieu"), "Giá vật liệu");
    EXPECT_EQ(nhanLoaiGia("nhan-cong"), "Giá nhân công");
    EXPECT_EQ(nhanLoaiGia("xang-dau"), "Giá xăng dầu");
    EXPECT_EQ(nhanLoaiGia("vung-xang-dau"), "Địa bàn Vùng 2 xăng dầu");
    EXPECT_EQ(nhanLoaiGia("dien"), "Giá điện");
    // "may" is the unknown kind that both catalogue checks below also rely on being refused.
    EXPECT_FALSE(laLoaiGia("may"));
}

TEST(Tinh, ThirtyFourProvincesAndCodeNormalisation)
{
    EXPECT_EQ(dsTinh().size(), 34u);
    // The first and last entries pin the ends of the table, one by its code and the other by its
    // name.
    EXPECT_EQ(dsTinh().front().ma, "an-giang");
    EXPECT_EQ(dsTinh().back().ten, "Vĩnh Long");
    // Blanks at the ends, capitals, a leading number and a leading "tinh-", "tp-" or "thanh-pho-"
    // are dropped. Both prefixes may stand together: "79-tp-ho-chi-minh" loses "79-" and then
    // "tp-". The "thanh-" of "thanh-hoa" must stay, and "hoa-thanh" shows that normalising does
    // not check that the province exists.
    const std::pair<const char*, const char*> cases[] = {
        {"thanh-hoa", "thanh-hoa"},
        {" 01-Thanh-Hoa ", "thanh-hoa"},
        {"tinh-thanh-hoa", "thanh-hoa"},
        {"tp-ha-noi", "ha-noi"},
        {"79-tp-ho-chi-minh", "ho-chi-minh"},
        {"thanh-pho-hue", "hue"},
        {"01-", ""},
        {"hoa-thanh", "hoa-thanh"},
    };
    for (const auto& [code, normalised] : cases) {
        EXPECT_EQ(chuanHoaMaTinh(code), normalised) << code;
    }
    // The lookup normalises its argument, and the number in front does not matter: 38 here and 01
    // above both lead to the same province. The assertion stops the test before the next line
    // would dereference a null pointer.
    ASSERT_NE(timTinh("38-thanh-hoa"), nullptr);
    EXPECT_EQ(timTinh("38-thanh-hoa")->ten, "Thanh Hóa");
    // The code for the whole country is not in the table, so timTinh gives null for it although
    // the lenient catalogue check below accepts it as a province code.
    EXPECT_EQ(timTinh("toan-quoc"), nullptr);
    EXPECT_EQ(timTinh("ha-tay"), nullptr);
}

TEST(Tinh, ProvinceNamedInAText)
{
    // The text is cut into pieces at commas, semicolons and dashes with blanks around them, and
    // the last piece is searched for a province. Names match regardless of case and of repeated
    // blanks, but only as whole words: "Thanh Hóa2" and the "huế" inside "Thuế" give nothing. An
    // empty code means that no single province was found.
    const std::pair<const char*, const char*> cases[] = {
        {"Xã Hà Trung, tỉnh Thanh Hóa", "thanh-hoa"},
        // The last piece decides even when an earlier one names another province.
        {"Công ty ở Hà Nội; công trình tại xã Hà Long – Thanh Hóa", "thanh-hoa"},
        {"Thanh Hóa, Nghệ An", "nghe-an"},
        // A last piece naming two provinces gives none, even though an earlier piece names one.
        {"Hà Nội - Hải Phòng", "hai-phong"},
        {"Đà Nẵng, Hà Nội-Hải Phòng", ""},  // no blanks around the dash: one piece, two names
        {"Đà Nẵng, tuyến Thanh Hóa và Nghệ An", ""},
        {"THANH   HÓA", "thanh-hoa"},
        {"Thanh Hóa2", ""},
        {"Thanh Hoá", ""},  // another placement of the tone mark is another text
        {"Tây Ninh", "tay-ninh"},
        {"Huế", "hue"},
        {"Thuế", ""},
        {"", ""},
        {"Quảng Ninh, Thanh Hóa", "thanh-hoa"},
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(tinhTrongVanBan(text), code) << text;
    }
}

// An accepted price comes back as text, with outer blanks removed; a refused one gives no value.
// Zero, negative numbers, exponents, decimal commas and a dot without digits on both sides are
// refused.
TEST(GiaVanBan, PriceTexts)
{
    struct Case {
        const char* json;
        std::optional<std::string> accepted;
    };
    // A text with one to three digits before the dot and exactly three after it could be a
    // thousands grouping, so "12.345" is refused. "1234.567" passes because four digits cannot be
    // the first group, and "12.5" and "2159.9037" pass because their decimals are not three.
    const Case cases[] = {
        {R"("1234")", "1234"},
        {R"("1234.5")", "1234.5"},
        {"1234", "1234"},
        {R"(" 230000 ")", "230000"},
        {R"("2159.9037")", "2159.9037"},
        {R"("12.5")", "12.5"},
        {R"("1234.567")", "1234.567"},
        {"1.234", "1.234"},  // a number is a number: only texts can hide thousands dots
        {R"("1.234")", std::nullopt},
        {R"("12.345")", std::nullopt},
        {R"("999.999")", std::nullopt},
        {"0", std::nullopt},
        {R"("0")", std::nullopt},
        {R"("0.00")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("-5")", std::nullopt},
        {R"("1,5")", std::nullopt},
        {R"("12.")", std::nullopt},
        {R"(".5")", std::nullopt},
        {R"("1e5")", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(giaHopLe(parsed(c.json)), c.accepted) << c.json;
    }
}

// The strict check gives up the whole list at the first broken entry, whereas the lenient one
// below skips such entries and goes on.
TEST(DanhSach, StrictCheckFailures)
{
    const std::string good =
        test::entryText("ha-noi/vat-lieu/2026-07", "ha-noi", "Hà Nội", "vat-lieu", "2026-07",
                        "ha-noi/vl.json", test::hash('a'));
    struct Case {
        std::string text;
        std::string error;
    };
    // The rows follow the order of the checks: first the format mark and the array, then each
    // entry's code, file and kind, then the file name. The last two rows have a known kind, so
    // only the name can fail: one leaves its folder, the other has a capital letter.
    const Case cases[] = {
        {R"({"dinhDang":"ky-gia/2","ky":[]})",
         "File danh sách kỳ giá không đúng định dạng ky-gia/1"},
        {R"({"dinhDang":"ky-gia/1","ky":{}})",
         "File danh sách kỳ giá không đúng định dạng ky-gia/1"},
        {R"({"dinhDang":"ky-gia/1"})", "File danh sách kỳ giá không đúng định dạng ky-gia/1"},
        {"[]", "File danh sách kỳ giá không đúng định dạng ky-gia/1"},
        {test::catalogue(good + ",\"x\""), "Kỳ giá hỏng trong danh sách: \"x\""},
        {test::catalogue(good + R"(,{"tep":"a.json","loai":"dien"})"),
         R"(Kỳ giá hỏng trong danh sách: {"tep":"a.json","loai":"dien"})"},
        {test::catalogue(R"({"ma":"x","tep":5,"loai":"dien"})"),
         R"(Kỳ giá hỏng trong danh sách: {"ma":"x","tep":5,"loai":"dien"})"},
        {test::catalogue(R"({"ma":"x","tep":"a.json","loai":"may"})"),
         R"(Kỳ giá hỏng trong danh sách: {"ma":"x","tep":"a.json","loai":"may"})"},
        {test::catalogue(R"({"ma":"x","tep":"../a.json","loai":"dien"})"),
         "Tên file kỳ giá không hợp lệ: ../a.json"},
        {test::catalogue(R"({"ma":"x","tep":"A.json","loai":"dien"})"),
         "Tên file kỳ giá không hợp lệ: A.json"},
    };
    for (const Case& c : cases) {
        const auto result = kiemTraDanhSach(parsed(c.text));
        // The assertion must come first, since error() may only be read from a failed result.
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, c.error);
    }
    const auto ok = kiemTraDanhSach(parsed(test::catalogue(good)));
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 1u);
    EXPECT_EQ((*ok)[0].ma, "ha-noi/vat-lieu/2026-07");
    EXPECT_EQ((*ok)[0].soDong, 3);
    EXPECT_FALSE((*ok)[0].daTai);
}

TEST(DanhSach, LenientCheckSkipsBrokenEntriesWithTheirReasons)
{
    const std::string sha = test::hash('b');
    // Entries a to g each carry their fields correctly up to the one under test, so each reaches a
    // later check than the one before it, and f and g both stop at the version. The first literal
    // is wrapped in std::string because two plain literals cannot be joined with +.
    const std::string entries =
        std::string(R"("x",{"loai":"dien"},)") + R"({"ma":"a","loai":"may","maTinh":"ha-noi"},)" +
        R"({"ma":"b","loai":"dien","maTinh":"ha-tay"},)" +
        R"({"ma":"c","loai":"dien","maTinh":"toan-quoc","ky":"2026-7"},)" +
        R"({"ma":"d","loai":"dien","maTinh":"toan-quoc","ky":"2026-07","tep":"a/../b.json"},)" +
        R"({"ma":"e","loai":"dien","maTinh":"toan-quoc","ky":"2026-07","tep":"d.json","sha256":"ABC"},)" +
        R"({"ma":"f","loai":"dien","maTinh":"toan-quoc","ky":"2026-07","tep":"d.json","sha256":")" +
        sha + R"(","phienBan":1.5},)" +
        R"({"ma":"g","loai":"dien","maTinh":"toan-quoc","ky":"2026-07","tep":"d.json","sha256":")" +
        sha + R"(","phienBan":"2"},)" +
        R"({"ma":"h","loai":"vat-lieu","maTinh":"01-Thanh-Hoa","tenTinh":"TH","ky":"2026-Q3","tep":"h.json","sha256":")" +
        sha + R"(","phienBan":2,"soDong":"nhiều"},)" +
        R"({"ma":"i","loai":"dien","maTinh":"toan-quoc","tenTinh":"Cả nước","ky":"2026","tep":"i.json","sha256":")" +
        sha + R"(","vanBan":7})";
    const auto result = kiemTraDanhSachKho(parsed(test::catalogue(entries)));
    ASSERT_TRUE(result);
    const std::vector<std::string> expected = {
        "Bỏ qua kỳ (không có mã): thiếu mã kỳ",
        "Bỏ qua kỳ (không có mã): thiếu mã kỳ",
        "Bỏ qua kỳ a: loại giá \"may\" phần mềm chưa dùng",
        "Bỏ qua kỳ b: mã tỉnh lạ \"ha-tay\"",
        "Bỏ qua kỳ c: kỳ \"2026-7\" không đúng dạng",
        "Bỏ qua kỳ d: tên file không hợp lệ \"a/../b.json\"",
        "Bỏ qua kỳ e: mã sha256 không đúng dạng",
        "Bỏ qua kỳ f: phiên bản \"1.5\" không phải số nguyên",
        "Bỏ qua kỳ g: phiên bản \"2\" không phải số nguyên",
    };
    // Comparing the whole vector also fixes the order of the warnings, which is that of the
    // entries in the catalogue.
    EXPECT_EQ(result->canhBao, expected);
    ASSERT_EQ(result->ky.size(), 2u);
    const KyGia& h = result->ky[0];
    // The code is stored normalised, and the name comes from the province table instead of the
    // "TH" in the entry.
    EXPECT_EQ(h.maTinh, "thanh-hoa");
    EXPECT_EQ(h.tenTinh, "Thanh Hóa");
    // An unreadable row count becomes 0 and does not cost the entry its place, unlike a bad
    // version.
    EXPECT_EQ(h.soDong, 0);
    EXPECT_EQ(h.phienBan, 2);
    EXPECT_EQ(hauToPhienBan(h), ", phiên bản 2");
    const KyGia& i = result->ky[1];
    // With no table entry for the whole country, the name given in the catalogue is kept.
    EXPECT_EQ(i.tenTinh, "Cả nước");
    // A field of the wrong type and a missing field both end up as empty text, without a warning.
    EXPECT_EQ(i.vanBan, "");
    EXPECT_EQ(i.ngay, "");

    // A wrong outer shape still fails as a whole, with a message of its own that differs from the
    // strict check's.
    const auto wrong = kiemTraDanhSachKho(parsed(R"({"dinhDang":"ky-gia/1","ky":null})"));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().message, "Danh sách trên kho giá không đúng định dạng ky-gia/1");
}

}  // namespace
}  // namespace velor
