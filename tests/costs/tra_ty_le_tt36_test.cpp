/*
 * Checks the lookup of cost rates in tables 3.3, 3.5, 3.6 and 3.7. traBang finds one cell by row
 * key and scale; traTyLeTT36 looks up four rates under a set of conditions and returns with each
 * the text that says where it came from. The remaining tests cover the texts around this: reading
 * a typed scale or rate, writing an amount as a scale, and filling the conditions from stored
 * data. A failed lookup comes back as a message in loi.
 */
#include "core/costs/tra_ty_le_tt36.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/costs/bang_tt36.h"

namespace velor {
namespace {

// nullptr stands for a missing scale, which is a case of its own beside a scale of 0.
std::optional<Decimal> scale(const char* text)
{
    return text == nullptr ? std::nullopt : Decimal::fromCanonical(text);
}

struct TableCase {
    const char* name;
    // A function pointer, as each table is handed out by reference from a function.
    const BangTyLe& (*bang)();
    const char* khoa;
    const char* quyMo;  // nullptr: no scale
    const char* expected;
};

TEST(TraBang, TakesTheFirstThresholdAtOrAboveTheScale)
{
    // A threshold belongs to its own column: 40 still gives 7.3 and 40.001 already 7.1. Above the
    // last threshold the last column applies, so 1000.5 gives 5.8. A missing scale is no error,
    // and a table without thresholds has nothing to compare the scale with.
    const TableCase cases[] = {
        {"3.3 at 40 takes the first column", bang33, "dan-dung", "40", "7.3"},
        {"3.3 just above 40 takes the second", bang33, "dan-dung", "40.001", "7.1"},
        {"3.3 at 0", bang33, "dan-dung", "0", "7.3"},
        {"3.3 at 1000 takes the seventh", bang33, "dan-dung", "1000", "6.0"},
        {"3.3 above 1000 takes the last", bang33, "dan-dung", "1000.5", "5.8"},
        {"3.3 between thresholds, no interpolation", bang33, "ha-tang-ky-thuat", "299.99", "4.8"},
        {"3.3 without scale", bang33, "dan-dung-tu-bo-di-tich", nullptr, "11.6"},
        {"3.5 has no thresholds", bang35, "cong-nghiep-ham", "5000", "6.5"},
        {"3.6 carries the row no kind reaches", bang36, "lap-dat-thiet-bi-duong-day-tram", "1",
         "6.0"},
        {"3.7 linear at 15", bang37, "theo-tuyen", "15", "2.2"},
        {"3.7 linear at 15.5", bang37, "theo-tuyen", "15.5", "2.0"},
        {"3.7 other above 1000", bang37, "con-lai", "1000.01", "0.85"},
    };
    for (const TableCase& c : cases) {
        const GiaTriBang found = traBang(c.bang(), c.khoa, scale(c.quyMo));
        EXPECT_EQ(found.giaTri, c.expected) << c.name;
        EXPECT_EQ(found.loi, "") << c.name;
    }
    // Table 3.7 is keyed by theo-tuyen and con-lai, not by kind of work, so a key that is valid in
    // table 3.3 fails here.
    EXPECT_EQ(traBang(bang37(), "dan-dung", scale("1")).loi, "Bảng 3.7 không có dòng \"dan-dung\"");
}

TEST(TraBang, EveryKindOfTheSelectorHasARowInEveryTable)
{
    ASSERT_EQ(loaiCongTrinh().size(), 9U);
    for (const LoaiCongTrinh& loai : loaiCongTrinh()) {
        // Pointers, because an initializer list cannot hold references. Table 3.7 is left out
        // since its row does not come from the kind.
        for (const BangTyLe* bang : {&bang33(), &bang35(), &bang36()}) {
            const GiaTriBang found = traBang(*bang, loai.khoa, scale("1"));
            EXPECT_EQ(found.loi, "") << loai.khoa;
            // The tables keep rates as text, so a cell that is no number would not show up in loi.
            EXPECT_TRUE(Decimal::fromCanonical(found.giaTri).has_value()) << loai.khoa;
        }
    }
}

struct LookupCase {
    const char* name;
    // Filled in this order: kind, scale for table 3.3, scale for table 3.7, then the flags for
    // report only, mountain area and linear work.
    DieuKienTT36 dieuKien;
    const char* c;
    const char* canCuC;
    const char* lt;
    const char* canCuLt;
};

TEST(TraTyLeTT36, LooksUpTheFourRatesWithTheirBasis)
{
    const std::string b33 = "Bảng 3.3 Phụ lục III TT 36/2026/TT-BXD";
    const std::string mountain = "% × 1,1 (vùng núi, biên giới, trên biển, hải đảo)";
    const std::string b37 = "Bảng 3.7 Phụ lục III TT 36/2026/TT-BXD, ";
    // The mountain factor multiplies the table rate: 7.1 x 1.1 = 7.81 and 6.2 x 1.1 = 6.82. Report
    // only disregards the scale of 5000 and gives 7.3, where the last column has 5.8. For lt the
    // second scale decides: 15 gives 1.1 and 16 gives 1.0.
    const LookupCase cases[] = {
        {"plain",
         {"dan-dung", scale("50"), scale("15"), false, false, false},
         "7.1",
         "",
         "1.1",
         "công trình xây dựng còn lại"},
        {"mountain area",
         {"dan-dung", scale("50"), scale("16"), false, true, false},
         "7.81",
         ": 7,1",
         "1.0",
         "công trình xây dựng còn lại"},
        {"report only takes the first column",
         {"dan-dung", scale("5000"), scale("15.5"), true, false, true},
         "7.3",
         ", cột [3] (chỉ lập báo cáo KT-KT)",
         "2.0",
         "công trình xây dựng theo tuyến"},
        {"report only in a mountain area",
         {"cong-nghiep", scale("5000"), scale("15"), true, true, true},
         "6.82",
         ", cột [3] (chỉ lập báo cáo KT-KT): 6,2",
         "2.2",
         "công trình xây dựng theo tuyến"},
    };
    for (const LookupCase& c : cases) {
        const KetQuaTraTT36 found = traTyLeTT36(c.dieuKien);
        ASSERT_TRUE(found.ketQua.has_value()) << c.name << found.loi;
        const TyLeTT36& r = *found.ketQua;
        EXPECT_EQ(r.tyLe.c, c.c) << c.name;
        const bool vungNui = c.dieuKien.vungNui;
        // In a mountain area canCuC ends with the table rate and the shared tail goes on from
        // there: ": 7,1" is followed by "% × 1,1".
        EXPECT_EQ(r.canCu.c, b33 + c.canCuC + (vungNui ? mountain : "")) << c.name;
        EXPECT_EQ(r.tyLe.lt, c.lt) << c.name;
        EXPECT_EQ(r.canCu.lt, b37 + c.canCuLt) << c.name;
    }
    // The loop does not look at tt and tl, so one more lookup covers them. The rate texts keep the
    // last zero, as in 6.0.
    const TyLeTT36 r =
        *traTyLeTT36({"giao-thong-ham", scale("1"), scale("1"), false, false, false}).ketQua;
    EXPECT_EQ(r.tyLe.tt, "6.5");
    EXPECT_EQ(r.canCu.tt, "Bảng 3.5 Phụ lục III TT 36/2026/TT-BXD");
    EXPECT_EQ(r.tyLe.tl, "6.0");
    EXPECT_EQ(r.canCu.tl, "Bảng 3.6 Phụ lục III TT 36/2026/TT-BXD");
}

TEST(TraTyLeTT36, AnUnknownKindIsAnError)
{
    const KetQuaTraTT36 found = traTyLeTT36({"nha-o", scale("1"), scale("1"), false, false, false});
    EXPECT_FALSE(found.ketQua.has_value());
    // The message names table 3.3; a kind missing from it ends the lookup without any rates.
    EXPECT_EQ(found.loi, "Bảng 3.3 không có dòng \"nha-o\"");
}

TEST(TraTyLeTT36, ReadsScaleAndRateTexts)
{
    // The same texts go through both readers. Comma and point are both decimal marks here, so
    // 40.001 is just over 40, and the grouped 1.000,5 is refused. So are a minus sign, a percent
    // sign, an exponent and a comma without digits on both sides. A rate is not capped at 100, as
    // 1000 passes.
    const struct {
        const char* text;
        const char* quyMo;  // nullptr: invalid
        bool tyLe;
    } cases[] = {
        {"0,41", "0.41", true},      {" 40.001 ", "40.001", true}, {"1000", "1000", true},
        {"", nullptr, false},        {"abc", nullptr, false},      {"-1", nullptr, false},
        {"1,", nullptr, false},      {",5", nullptr, false},       {"1,2,3", nullptr, false},
        {"1.000,5", nullptr, false}, {"7,3%", nullptr, false},     {"1e3", nullptr, false},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> read = docQuyMo(c.text);
        // A missing value becomes the same word on both sides, so one comparison covers valid and
        // invalid texts.
        EXPECT_EQ(read ? read->toString() : "invalid", c.quyMo ? c.quyMo : "invalid") << c.text;
        EXPECT_EQ(tyLeApDungHopLe(c.text), c.tyLe) << c.text;
    }
    EXPECT_EQ(tyLeLuu(" 7,3 "), "7.3");
    // The amount in đồng is divided by 10^9 and rounded to three decimals: 1.23456789 becomes
    // 1,235.
    EXPECT_EQ(quyMoTyText(*Decimal::fromCanonical("410000000")), "0,41");
    EXPECT_EQ(quyMoTyText(*Decimal::fromCanonical("1234567890")), "1,235");
    EXPECT_EQ(quyMoTyText(Decimal()), "0");
}

TEST(DocDieuKienTT36, StartsFromTheProjectScaleWithoutStoredConditions)
{
    // A null value stands for no stored conditions; both scales then start from the project's
    // 0.41.
    const DieuKienTT36 fresh = docDieuKienTT36(json::Value(), scale("0.41"));
    EXPECT_EQ(fresh.loai, "dan-dung");
    EXPECT_EQ(fresh.quyMoTy->toString(), "0.41");
    EXPECT_EQ(fresh.quyMoDuAnTy->toString(), "0.41");
    EXPECT_FALSE(fresh.vungNui);

    // A stored scale wins over the project scale even when it cannot be read: "x" gives no scale,
    // not 0.41. The flag chiBCKTKT is absent and reads as false.
    const json::Value stored = json::Object{
        {"loai", "giao-thong"}, {"quyMoTy", "12,5"}, {"quyMoDuAnTy", "x"}, {"theoTuyen", true}};
    const DieuKienTT36 read = docDieuKienTT36(stored, scale("0.41"));
    EXPECT_EQ(read.loai, "giao-thong");
    EXPECT_EQ(read.quyMoTy->toString(), "12.5");
    EXPECT_FALSE(read.quyMoDuAnTy.has_value());
    EXPECT_TRUE(read.theoTuyen);
    EXPECT_FALSE(read.chiBCKTKT);
}

}  // namespace
}  // namespace velor
