/*
 * Checks how typed unit costs of a provisional task become priced resources. taoCongTac takes a
 * typed cost out of the row's donGiaNhap, links a key such as TT.VL001 in vatTuTT and writes a
 * price under that key in the document's gia, chosen so that the computed unit cost stays as
 * typed. trangThaiTaoCongTac takes the same inputs and tells whether this can be done and which
 * hint to show.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands_fixture.h"
#include "core/worksheet/make_prices.h"

namespace velor {
namespace {

using fixture::document;

// Builds a document with the single task t1. The text in fields goes straight after klNhap inside
// the row, so it must begin with a comma; documentFields holds members of the document itself and
// begins without one.
json::Value provisional(const char* fields, const char* documentFields = "")
{
    return document(std::string(R"([{"id": "t1", "loai": "congtac", "ma": "TT", "ten": "Cửa",
      "klNhap": "1")") + fields +
                        "}]",
                    documentFields);
}

// The typed 100.000 means 100000, and 100000 / 1.1 is about 90909.09. The whole price 90909 times
// 1.1 gives 99999.9, which rounds to 100000, so that price is stored and the computation returns
// the typed cost.
TEST(CommandsPrices, FirstCandidateReproducingTheTypedUnitCost)
{
    const json::Value doc = provisional(R"(, "donGiaNhap": {"vl": "100.000"})",
                                        R"("heSoDinhMuc": {"vl": "1,1", "nc": "1", "m": "1"})");
    const KetQuaTaoCongTac made = taoCongTac(doc, "hm1", "t1", fixture::lookup());
    ASSERT_EQ(made.daTao, std::vector<std::string>{"VL"});
    const json::Value& row = dongHangMuc(made.duAn, "hm1")[0];
    EXPECT_EQ(row.get("vatTuTT").get("vl").stringOr(), "TT.VL001");
    EXPECT_TRUE(row.get("donGiaNhap").isNull());
    EXPECT_EQ(made.duAn.get("gia").get("TT.VL001").stringOr(), "90909");
    const auto result = fixture::compute(made.duAn);
    EXPECT_EQ(result->kq("t1")->donGia.vl.toString(), "100000");
    EXPECT_EQ(trangThaiTaoCongTac(doc, "hm1", "t1", fixture::lookup()).goiY,
              "Tạo vật liệu cùng tên công tác từ đơn giá đã gõ; đơn giá, thành tiền của dòng "
              "giữ nguyên");
}

// With a coefficient of 0 no price can give back 5.000, so NC lands in boQua while VL goes
// through. The row already has TT.VL001: the key is reused, its price becomes 1000 and the old
// giaThongBao entry of 7 is dropped.
TEST(CommandsPrices, ZeroCoefficientSkipsItsGroup)
{
    const json::Value doc = provisional(
        R"(, "donGiaNhap": {"vl": "1.000", "nc": "5.000"}, "heSo": {"nc": "0"},
            "vatTuTT": {"vl": "TT.VL001"})",
        R"("giaThongBao": {"TT.VL001": "7"})");
    const KetQuaTaoCongTac made = taoCongTac(doc, "hm1", "t1", fixture::lookup());
    EXPECT_EQ(made.daTao, std::vector<std::string>{"VL"});
    EXPECT_EQ(made.boQua, std::vector<std::string>{"NC"});
    const json::Value& row = dongHangMuc(made.duAn, "hm1")[0];
    EXPECT_EQ(row.get("donGiaNhap").get("nc").stringOr(), "5.000");  // stays typed
    EXPECT_TRUE(row.get("vatTuTT").get("nc").isNull());
    EXPECT_EQ(made.duAn.get("gia").get("TT.VL001").stringOr(), "1000");
    EXPECT_TRUE(made.duAn.get("giaThongBao").get("TT.VL001").isNull());
    const TrangThaiTaoCongTac state = trangThaiTaoCongTac(doc, "hm1", "t1", fixture::lookup());
    EXPECT_TRUE(state.duoc);
    EXPECT_EQ(state.goiY,
              "Tạo vật liệu cùng tên công tác từ đơn giá đã gõ; đơn giá, thành tiền của dòng giữ "
              "nguyên. Đơn giá nhân công có số lẻ dưới đồng hoặc hệ số bằng 0 nên chưa tạo được, "
              "vẫn là số gõ tay");
}

// Three rows with nothing to make: a cost with a fraction, a row already made with no new cost
// typed, and a cost of zero. The hint differs, but taoCongTac hands back the same document for all
// three.
TEST(CommandsPrices, DisabledStates)
{
    struct Case {
        const char* fields;
        const char* hint;
    };
    const Case cases[] = {
        {R"(, "donGiaNhap": {"m": "10,5"})",
         "Đơn giá máy có số lẻ dưới đồng hoặc hệ số bằng 0 nên chưa tạo được, vẫn là số gõ tay"},
        {R"(, "vatTuTT": {"vl": "TT.VL001"})",
         "Dòng này đã tạo; gõ đè đơn giá mới ở cột Đơn giá rồi bấm lại để cập nhật giá"},
        {R"(, "donGiaNhap": {"vl": "0"})", "Gõ đơn giá tạm tính vào cột Đơn giá trước"},
    };
    for (const Case& c : cases) {
        const json::Value doc = provisional(c.fields);
        const TrangThaiTaoCongTac state = trangThaiTaoCongTac(doc, "hm1", "t1", fixture::lookup());
        EXPECT_FALSE(state.duoc) << c.fields;
        EXPECT_EQ(state.goiY, c.hint) << c.fields;
        EXPECT_TRUE(taoCongTac(doc, "hm1", "t1", fixture::lookup()).duAn.sameAs(doc));
    }
}

TEST(CommandsPrices, NumberSharedWithAnotherRowIsReplaced)
{
    const json::Value doc = document(R"([
      {"id": "t1", "loai": "congtac", "ma": "TT1", "klNhap": "1", "vatTuTT": {"vl": "TT.VL002"},
       "donGiaNhap": {"vl": "500"}},
      {"id": "t2", "loai": "congtac", "ma": "TT2", "klNhap": "1", "vatTuTT": {"vl": "TT.VL002"},
       "donGiaNhap": {"nc": "300"}},
      {"id": "t3", "loai": "congtac", "ma": "TT3", "klNhap": "1", "vatTuTT": {"vl": "TT.VL005"},
       "donGiaNhap": {"vl": "800", "nc": "200"}}
    ])",
                                     R"("gia": {"TT.VL002": "400", "TT.M007": "1"})");
    // t2 shares TT.VL002 with t1, so it can't keep number 2. The highest number in use counts
    // across kinds and includes the keys in gia: TT.M007 makes the next one 8.
    const KetQuaTaoCongTac shared = taoCongTac(doc, "hm1", "t2", fixture::lookup());
    EXPECT_EQ(dongHangMuc(shared.duAn, "hm1")[1].get("vatTuTT").get("nc").stringOr(), "TT.NC008");
    // No other row uses number 5, so the labour key of t3 takes it too instead of a fresh number.
    const KetQuaTaoCongTac own = taoCongTac(doc, "hm1", "t3", fixture::lookup());
    const json::Value& row = dongHangMuc(own.duAn, "hm1")[2];
    EXPECT_EQ(row.get("vatTuTT").get("vl").stringOr(), "TT.VL005");
    EXPECT_EQ(row.get("vatTuTT").get("nc").stringOr(), "TT.NC005");
    EXPECT_EQ(own.duAn.get("gia").get("TT.NC005").stringOr(), "200");
    EXPECT_TRUE(laMaTamTinh(row));
    EXPECT_FALSE(laMaTamTinh(dongHangMuc(own.duAn, "hm1")[0].get("x")));
}

}  // namespace
}  // namespace velor
