/*
 * Checks the cost summary of a work item: the sums for materials, labour and machines go in, and
 * lines with number, text, method, symbol and amount come out, along with a total, the total
 * rounded to thousands and its wording. The rates come from the project document, with defaults
 * where it has no usable one. Amounts build on the rounded amounts they refer to. One more test
 * adds up the pre-tax cost over the work items of a project.
 */
#include "core/costs/tong_hop_hang_muc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

// Each text must be one that fromCanonical accepts, since its optional is dereferenced right here.
BaNhom sums(const char* vl, const char* nc, const char* m)
{
    return {*Decimal::fromCanonical(vl), *Decimal::fromCanonical(nc), *Decimal::fromCanonical(m)};
}

TEST(TongHopHangMuc, BuildsTheSummaryLinesFromTheRoundedSums)
{
    const json::Value doc = costs_fixture::parse("{}");
    // Typed amounts may carry decimals: each sum is rounded before the build-up.
    const TongHopHangMuc th = tongHopHangMuc(sums("999999.5", "500000.4", "200000.2"), doc);
    std::vector<std::string> lines;
    for (const DongTongHop& d : th.dong) {
        // Lines without a number start with a bar, as stt is then empty.
        lines.push_back(d.stt + "|" + d.noiDung + "|" + d.cachTinh + "|" + d.kyHieu + "|" +
                        d.giaTri.toString() + (d.dam ? "|dam" : ""));
    }
    const std::string theo = "Theo bảng tính toán, đo bóc khối lượng công trình";
    // T is 1 000 000 + 500 000 + 200 000. TL is 5.5 % of 1 866 600 = 102 663, which makes G 1 969
    // 263. GTGT 157 541.04 becomes 157 541, and LT is 1 969 263 x 1.1 % x 1.08 = 23 395.
    const std::vector<std::string> expected = {
        "I|Chi phí trực tiếp|VL + NC + M|T|1700000|dam",
        "1|Chi phí vật liệu|VLHT|VL|1000000|dam",
        "|- Đơn giá vật liệu|" + theo + "|VLHT|1000000",
        "2|Chi phí nhân công|NCHT|NC|500000|dam",
        "|- Đơn giá nhân công|" + theo + "|NCHT|500000",
        "3|Chi phí máy và thiết bị thi công|MHT|M|200000|dam",
        "|- Đơn giá máy thi công|" + theo + "|MHT|200000",
        "II|Chi phí gián tiếp|C + TT|GT|166600|dam",
        "1|Chi phí chung|T x 7,3%|C|124100",
        "2|Chi phí một số công việc không xác định được khối lượng từ thiết kế|T x 2,5%|TT|42500",
        "III|Thu nhập chịu thuế tính trước|(T + GT) x 5,5%|TL|102663|dam",
        "|Chi phí xây dựng trước thuế|T + GT + TL|G|1969263",
        "IV|Thuế giá trị gia tăng|G x 8%|GTGT|157541|dam",
        "|CHI PHÍ XÂY DỰNG SAU THUẾ|G + GTGT|Gxd|2126804|dam",
        "V|Chi phí nhà tạm để ở và điều hành thi công|G x 1,1% x (1 + 8%)|LT|23395|dam",
    };
    EXPECT_EQ(lines, expected);
    // The total is no line of the list: Gxd 2 126 804 + LT 23 395 = 2 150 199. The wording follows
    // the rounded amount.
    EXPECT_EQ(th.tongCong.toString(), "2150199");
    EXPECT_EQ(th.lamTron.toString(), "2150000");
    EXPECT_EQ(th.bangChu, "Hai triệu một trăm năm mươi nghìn đồng./.");
    EXPECT_EQ(dongBangChu(th), "Bằng chữ: Hai triệu một trăm năm mươi nghìn đồng./.");
}

struct WordsCase {
    const char* name;
    BaNhom tong;
    const char* lamTron;
    const char* line;
};

TEST(TongHopHangMuc, WritesTheRoundedTotalInWords)
{
    // In the negative case T -1 000 000 gives G -1 158 390, Gxd -1 251 061 and LT -13 762, in
    // total -1 264 823, which rounds to -1 265 000.
    const WordsCase cases[] = {
        {"no price at all", sums("0", "0", "0"), "0", "Bằng chữ: (chưa có giá)"},
        // 380 đồng of total rounds down to nothing.
        {"a total under 500 đồng", sums("0", "300", "0"), "0", "Bằng chữ: (chưa có giá)"},
        // 557 đồng of total rounds up to a thousand.
        {"a total of 500 đồng and more", sums("0", "400.4", "40"), "1000",
         "Bằng chữ: Một nghìn đồng./."},
        {"a negative total", sums("-1000000", "0", "0"), "-1265000",
         "Bằng chữ: Âm một triệu hai trăm sáu mươi lăm nghìn đồng./."},
    };
    const json::Value doc = costs_fixture::parse("{}");
    for (const WordsCase& c : cases) {
        const TongHopHangMuc th = tongHopHangMuc(c.tong, doc);
        EXPECT_EQ(th.lamTron.toString(), c.lamTron) << c.name;
        EXPECT_EQ(dongBangChu(th), c.line) << c.name;
    }
    // bangChu words the zero as it is; the text "(chưa có giá)" comes from dongBangChu.
    EXPECT_EQ(tongHopHangMuc(sums("0", "0", "0"), doc).bangChu, "Không đồng./.");
}

TEST(TongHopHangMuc, WritesTheProjectRatesIntoTheMethods)
{
    // "?" is no number, so tt keeps the default 2.5. The text 1.70 is shown with its last zero, as
    // 1,70%.
    const json::Value doc = costs_fixture::parse(
        R"({"tyLeChiPhi": {"c": "6.25", "tt": "?", "tl": "6", "gtgt": "10", "lt": "1.70"}})");
    const TongHopHangMuc th = tongHopHangMuc(sums("1000000", "0", "0"), doc);
    std::vector<std::string> methods;
    for (const DongTongHop& d : th.dong) {
        // A percent sign in the method picks the five lines that apply a rate.
        if (d.cachTinh.find('%') != std::string::npos) {
            methods.push_back(d.kyHieu + " " + d.cachTinh + " " + d.giaTri.toString());
        }
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"C T x 6,25% 62500", "TT T x 2,5% 25000",
                                                 "TL (T + GT) x 6% 65250", "GTGT G x 10% 115275",
                                                 "LT G x 1,70% x (1 + 10%) 21556"}));
}

TEST(ChiPhiTruocThueDuAn, SumsThePreTaxCostOfEveryWorkItem)
{
    // The row id t repeats between items a and b, and item c has no rows and adds nothing. On top
    // of T come GT 98 000 and TL 60 390.
    const json::Value doc = costs_fixture::parse(R"({"hangMuc": [
        {"id": "a", "ten": "A", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "1", "donGiaNhap": {"vl": "1.000.000"}}]},
        {"id": "b", "ten": "B", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "4", "donGiaNhap": {"nc": "250.000"}}]},
        {"id": "c", "ten": "C"}]})");
    // Each item: T 1 000 000 -> G 1 158 390.
    EXPECT_EQ(chiPhiTruocThueDuAn(doc, costs_fixture::lookup()).toString(), "2316780");
}

}  // namespace
}  // namespace velor
