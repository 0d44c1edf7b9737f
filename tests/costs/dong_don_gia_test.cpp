/*
 * Checks lapDongDonGia, which turns the rows of a work item, its computed result and the project
 * document into one flat list of price lines: groups, tasks, resource groups, resources, mix
 * components and the cost build-up. Each test builds a document from JSON text and runs
 * costs_fixture::compute on it first, since the price list takes that result as an argument.
 * describe() writes a line as one text with the fields that matter for its kind, so a whole list
 * compares against plain strings. The expected amounts follow from the norms and prices in
 * fixture.h, so a change there shifts them.
 */
#include "core/costs/dong_don_gia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::text;

// A missing code or unit leaves its blank behind, as in "congtac t3 9  công", where the code is
// empty. Prices and amounts of resources go through text(), which writes "none" for an absent one,
// while group and build-up amounts are plain decimals.
std::string describe(const DongDonGia& d)
{
    switch (d.loai) {
    case LoaiDongDonGia::Nhom:
        return "nhom " + d.id + " " + d.stt + " " + d.ma + " " + d.ten;
    case LoaiDongDonGia::CongTac:
        return "congtac " + d.id + " " + d.stt + " " + d.ma + " " + d.donVi +
               (d.khongCoMa ? " khongCoMa" : "");
    case LoaiDongDonGia::NhomVT:
        return "nhomVT " + d.id + " " + d.nhom + " heSo=" + d.heSo.toString() +
               " tien=" + d.tien.toString();
    case LoaiDongDonGia::VatTu:
        return "vattu " + d.id + " " + d.nhom + " " + d.ma + " muc=" + d.muc +
               (d.phanTram ? "%" : "") + " gia=" + text(d.gia) + " tien=" + text(d.thanhTien);
    case LoaiDongDonGia::CapPhoi:
        return "capphoi " + d.id + " " + d.maVua + "/" + d.ma + " muc=" + d.muc +
               " gia=" + text(d.gia) + " tien=" + text(d.thanhTien);
    case LoaiDongDonGia::ChiPhi:
        return "chiphi " + d.id + " [" + std::string(d.kyHieu) + "] " + d.tien.toString() +
               (d.dam ? " dam" : "") + (d.tyLe.empty() ? "" : " " + d.tyLe + "%");
    }
    // Reached when loai is none of the kinds above; the empty text then stands out in the compared
    // list.
    return {};
}

// Every line, with the cost build-up lines of all tasks but one left out.
std::vector<std::string> described(const std::vector<DongDonGia>& lines, std::string_view keep)
{
    std::vector<std::string> out;
    for (const DongDonGia& d : lines) {
        // The colon closes the task id, so that keeping "t2" would not also keep the lines of a
        // task "t20".
        if (d.loai != LoaiDongDonGia::ChiPhi || d.id.starts_with(std::string(keep) + ":")) {
            out.push_back(describe(d));
        }
    }
    return out;
}

// t1 has its own material factor, t2 a mortar mix, t3 no code but a typed number and labour price,
// and t4 a code that the list reports as khongCoMa. The measurement line l and the total row s
// give no line of their own. The quantities 2 and 10 do not scale the expected amounts, which are
// per unit of the norm.
constexpr std::string_view kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Móng", "sttNhap": "A", "ma": "M1"},
    {"id": "t1", "loai": "congtac", "ten": "x", "ma": "AF.22222", "klNhap": "2",
     "heSo": {"vl": "2"}},
    {"id": "t2", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "10"},
    {"id": "l", "loai": "diengiai", "ten": "10"},
    {"id": "t3", "loai": "congtac", "ten": "Công nhật", "sttNhap": "9", "donVi": "công",
     "klNhap": "1", "donGiaNhap": {"nc": "150.000"}},
    {"id": "t4", "loai": "congtac", "ten": "Lạ", "ma": "XX.1", "klNhap": "1"},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])";

TEST(LapDongDonGia, PricesEveryResourceAndBuildsUpEachTask)
{
    // kPrices is a bare JSON member without braces, so further members can be appended after a
    // comma. The project factor 1,05 multiplies the 2 of t1 to 2.1 and applies alone to t2.
    const json::Value doc = costs_fixture::document(
        kRows, std::string(costs_fixture::kPrices) + R"(, "heSoDinhMuc": {"vl": "1,05"})");
    const auto lines = lapDongDonGia(costs_fixture::rowsOf(doc), costs_fixture::compute(doc), doc,
                                     costs_fixture::lookup());
    // The group amount of t1 is not the sum of its lines: 3 000 + 370 371 + 37 337 = 410 708,
    // times 2.1, would be 862 487. The group also counts the 5 % line that shows no amount. The
    // second VLK gets the id suffix #2 to stay distinct. Numbering counts the tasks, so t4 is 4
    // although t3 shows its typed 9. For t2, T is 2 860 + 40 000 + 3 060 = 45 920.
    const std::vector<std::string> expected = {
        "nhom h A M1 Móng",
        "congtac t1 1 AF.22222 1 m³",
        // 373 371 x 1.15 x 1.05 x 2, from the worksheet.
        "nhomVT t1:VL VL heSo=2.1 tien=901691",
        // Nothing priced yet: no amount.
        "vattu t1:VLK VL VLK muc=5% gia=none tien=none",
        "vattu t1:XM VL XM muc=2 gia=1500 tien=3000",
        "vattu t1:CAT VL CAT muc=3 gia=123457 tien=370371",
        // 10 % of 3 000 + 370 371, rounded; the percentage line above adds nothing.
        "vattu t1:VLK#2 VL VLK muc=10% gia=none tien=37337",
        "nhomVT t1:NC NC heSo=1 tien=200000",
        "vattu t1:NC1 NC NC1 muc=1 gia=200000 tien=200000",
        "congtac t2 2 AK.21120 1 m²",
        "nhomVT t2:VL VL heSo=1.05 tien=2860",
        // The mix price is the sum of its rounded components: 375 + 135 803.
        "vattu t2:VUA VL VUA muc=0.02 gia=136178 tien=2724",
        "capphoi t2:VUA:XM VUA/XM muc=0.25 gia=1500 tien=375",
        "capphoi t2:VUA:CAT VUA/CAT muc=1.1 gia=123457 tien=135803",
        "nhomVT t2:NC NC heSo=1 tien=40000",
        "vattu t2:NC1 NC NC1 muc=0.2 gia=200000 tien=40000",
        "nhomVT t2:M M heSo=1 tien=3060",
        "vattu t2:MTR M MTR muc=0.01 gia=300000 tien=3000",
        "vattu t2:MK M MK muc=2% gia=none tien=60",
        "chiphi t2:T [T] 45920 dam",
        "chiphi t2:GT [GT] 4500 dam",
        "chiphi t2:C [C] 3352 7.3%",
        "chiphi t2:TT [TT] 1148 2.5%",
        "chiphi t2:TL [TL] 2773 dam 5.5%",
        "chiphi t2:G [G] 53193",
        "chiphi t2:GTGT [GTGT] 4255 dam 8%",
        "chiphi t2:Gxd [Gxd] 57448 dam",
        "chiphi t2:LT [LT] 632 dam 1.1%",
        "chiphi t2:TC [] 58080 dam",
        // A typed labour price without a norm still shows its group.
        "congtac t3 9  công",
        "nhomVT t3:NC NC heSo=1 tien=150000",
        "congtac t4 4 XX.1  khongCoMa",
    };
    EXPECT_EQ(described(*lines, "t2"), expected);

    // The filter above kept the build-up of t2 alone, so the amounts of t3 and t4 are gathered
    // here in list order: T, GT, C, TT, TL, G, GTGT, Gxd, LT and the total.
    std::vector<std::string> t3;
    std::vector<std::string> t4;
    for (const DongDonGia& d : *lines) {
        if (d.loai == LoaiDongDonGia::ChiPhi && d.id.starts_with("t3:")) {
            t3.push_back(d.tien.toString());
        }
        if (d.loai == LoaiDongDonGia::ChiPhi && d.id.starts_with("t4:")) {
            t4.push_back(d.tien.toString());
        }
    }
    // With T = 150 000, C 10 950 and TT 3 750 make GT 14 700. TL is 5.5 % of 164 700 = 9 058.5,
    // rounded up to 9 059, which makes G 173 759. LT is 173 759 x 1.1 % x 1.08 = 2 064.
    EXPECT_EQ(t3, (std::vector<std::string>{"150000", "14700", "10950", "3750", "9059", "173759",
                                            "13901", "187660", "2064", "189724"}));
    // A task without norm and typed price keeps its ten build-up lines, at zero, rather than
    // losing them.
    EXPECT_EQ(t4, std::vector<std::string>(10, "0"));
}

TEST(LapDongDonGia, ReadsACoefficientThatRefersToACellAsTheWorksheetDid)
{
    // Row a has no code and no price, so it gives no resource group; its typed quantity 1,5 is
    // what {a!kl} in t refers to. That is why a single group is expected.
    const json::Value doc = costs_fixture::document(R"([
        {"id": "a", "loai": "congtac", "ten": "x", "klNhap": "1,5"},
        {"id": "t", "loai": "congtac", "ten": "x", "ma": "AF.11111", "klNhap": "1",
         "heSo": {"vl": "{a!kl}"}}])",
                                                    costs_fixture::kPrices);
    const auto result = costs_fixture::compute(doc);
    const auto lines =
        lapDongDonGia(costs_fixture::rowsOf(doc), result, doc, costs_fixture::lookup());
    std::vector<std::string> groups;
    for (const DongDonGia& d : *lines) {
        if (d.loai == LoaiDongDonGia::NhomVT) {
            groups.push_back(describe(d));
        }
    }
    // 218 x 1 500 x 1.1 x 1.5, from the worksheet.
    EXPECT_EQ(groups, std::vector<std::string>{"nhomVT t:VL VL heSo=1.5 tien=539550"});
}

TEST(LapDongDonGia, LabelsShowTheRatesWithDecimalCommas)
{
    // The stored rates use a decimal point, the labels a comma. "x" is no number, so tt falls back
    // to 2.5, and tl, absent from the record, to 5.5. The gtgt rate shows up twice: in its own
    // label and in the factor (1 + 10%) of LT.
    const json::Value doc = costs_fixture::document(
        kRows, std::string(costs_fixture::kPrices) +
                   R"(, "tyLeChiPhi": {"c": "6.25", "tt": "x", "gtgt": "10", "lt": "2.2"})");
    const auto lines = lapDongDonGia(costs_fixture::rowsOf(doc), costs_fixture::compute(doc), doc,
                                     costs_fixture::lookup());
    std::vector<std::string> labels;
    for (const DongDonGia& d : *lines) {
        if (d.loai == LoaiDongDonGia::ChiPhi && d.id.starts_with("t2:")) {
            labels.push_back(d.ten);
        }
    }
    const std::vector<std::string> expected = {
        "Chi phí trực tiếp (VL + NC + M)",
        "Chi phí gián tiếp (C + TT)",
        "Chi phí chung (T x 6,25%)",
        "Chi phí một số công việc không xác định được khối lượng từ thiết kế (T x 2,5%)",
        "Thu nhập chịu thuế tính trước ((T + GT) x 5,5%)",
        "Chi phí xây dựng trước thuế (T + GT + TL)",
        "Thuế giá trị gia tăng (G x 10%)",
        "CHI PHÍ XÂY DỰNG SAU THUẾ (G + GTGT)",
        "Chi phí nhà tạm để ở và điều hành thi công (G x 2,2% x (1 + 10%))",
        "Tổng cộng (Gxd + LT)",
    };
    EXPECT_EQ(labels, expected);
}

TEST(LapDongDonGia, AsksAgainForFreeAndFollowsTheRates)
{
    const json::Value doc = costs_fixture::document(kRows, costs_fixture::kPrices);
    const auto result = costs_fixture::compute(doc);
    const TraMa traMa = costs_fixture::lookup();
    const auto first = lapDongDonGia(costs_fixture::rowsOf(doc), result, doc, traMa);
    // Compares what the two calls return as it is, not the lists read through *first as further
    // down.
    EXPECT_EQ(lapDongDonGia(costs_fixture::rowsOf(doc), result, doc, traMa), first);

    // Another document with the same rows, prices and rates reads the same.
    const json::Value renamed = json::setIn(doc, {"ten"}, "Khác");
    // The renamed document goes through compute again, so the answer may not hinge on being given
    // the very same document.
    EXPECT_EQ(lapDongDonGia(costs_fixture::rowsOf(renamed), costs_fixture::compute(renamed),
                            renamed, traMa),
              first);

    // Sets a rate record that holds c alone. No norm factor is set in this document, so T of t2 is
    // 2 724 + 40 000 + 3 060 = 45 784; 7.3 % of it is 3 342 and 10 % is 4 578.
    const json::Value rated = json::setIn(doc, {"tyLeChiPhi"}, json::Object{{"c", "10"}});
    const auto again =
        lapDongDonGia(costs_fixture::rowsOf(rated), costs_fixture::compute(rated), rated, traMa);
    ASSERT_NE(again, first);
    const auto general = [](const std::vector<DongDonGia>& lines) {
        for (const DongDonGia& d : lines) {
            if (d.id == "t2:C") {
                return d.tien.toString();
            }
        }
        // Wrapped in std::string because both returns of the lambda must deduce the same type.
        return std::string("missing");
    };
    EXPECT_EQ(general(*first), "3342");
    EXPECT_EQ(general(*again), "4578");
}

}  // namespace
}  // namespace velor
