/*
 * Writes typed prices into a document under targets of the form map:code and reads some of them
 * back. The text is stored as typed, and giaHienTai interprets it later. A write returns a new
 * document, so doc can serve several writes from the same starting state.
 */
#include "core/prices/ghi_gia.h"

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "core/prices/gia_hien_tai.h"

namespace velor {
namespace {

json::Value document(std::string_view text)
{
    // Text that does not parse gives a default value, not a test failure.
    return json::parse(text).value.value_or(json::Value());
}

TEST(GhiGiaNhap, StoresTheTextAsTyped)
{
    const json::Value doc = document(R"({"gia": {"V1": "100"}, "hangMuc": []})");
    const json::Value typed = ghiGiaNhap(doc, "giaThongBao:V1", "1.250,5");
    EXPECT_EQ(json::write(typed.get("giaThongBao")), R"({"V1":"1.250,5"})");
    EXPECT_TRUE(typed.get("hangMuc").sameAs(doc.get("hangMuc")));
    EXPECT_EQ(giaHienTai(typed, "V1", "VL")->toString(), "1250.5");

    // Clearing keeps the key with an empty text; the price then falls back from 1250.5 to the base
    // 100.
    const json::Value cleared = ghiGiaNhap(typed, "giaThongBao:V1", "");
    EXPECT_EQ(json::write(cleared.get("giaThongBao")), R"({"V1":""})");
    EXPECT_EQ(giaHienTai(cleared, "V1", "VL")->toString(), "100");

    const json::Value base = ghiGiaNhap(doc, "gia:TT.VL001", "=2x3");
    EXPECT_EQ(json::write(base.get("gia")), R"({"V1":"100","TT.VL001":"=2x3"})");
    const json::Value supplement = ghiGiaNhap(doc, "buGiaMay:M1", " 5 ");
    EXPECT_EQ(json::write(supplement.get("buGiaMay")), R"({"M1":" 5 "})");
}

TEST(GhiGiaNhap, LeavesTheDocumentForOtherTargets)
{
    const json::Value doc = document(R"({"gia": {"V1": "100"}, "luongNC": "x"})");
    // A missing or empty code, a missing map name, or a map that takes no typed price here:
    // nothing is written.
    for (const char* target : {"gia", "gia:", "luongNC:N1", "cuocOto:V1", ":V1", ""}) {
        EXPECT_TRUE(ghiGiaNhap(doc, target, "1").sameAs(doc)) << target;
    }
    // Writing the text that is already there also counts as no change.
    EXPECT_TRUE(ghiGiaNhap(doc, "gia:V1", "100").sameAs(doc));
}

}  // namespace
}  // namespace velor
