/*
 * Checks the Vietnamese phrases that tell a user what differs between two versions of a document.
 * Each table case derives an older document from one shared base and a newer one from the older,
 * then compares moTaThayDoi with the expected sentence. The phrases come in a fixed order by kind
 * of change, joined by semicolons; past three, the rest are only counted. Differences that have no
 * phrase give the general "sửa số liệu". The last test runs real edits through DocumentHistory and
 * checks the messages after undo and redo.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/document/history.h"
#include "core/document/undo_description.h"

namespace velor {
namespace {

// A parse error is reported but does not stop the test; the caller then works on a default Value.
json::Value read(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value) << parsed.error;
    return parsed.value.value_or(json::Value());
}

// Parsed once and shared by the tests, which is possible because the edits return a new Value and
// leave this one alone. The expected phrases rely on its details: r2 has text but no code, r3 a
// padded name, r5 neither code nor name, and r6 a code without a name. Row indexes start at 0, so
// r1 is row 0.
const json::Value& baseDocument()
{
    static const json::Value document = read(R"({
        "dinhDang": "du-toan/1", "quyUocSo": 1, "ten": "Nhà A", "bangGia": "",
        "gia": {"VL.001": "120000", "NC.001": "250000"},
        "heSoDinhMuc": {"vl": "1", "nc": "1", "m": "1"},
        "luongNC": {"maTinh": "38", "ky": "2026-07", "sha256": "aa", "maVung": "II",
                    "diaBan": "Đông Sơn", "daAp": {}},
        "caMay": {"nguonNL": {"kyXD": "xang-dau/2026-06-01", "cachGia": "tcbc"},
                  "giaNL": {"xang": "23000"}},
        "hangMuc": [
            {"id": "hm1", "ten": "Phần móng", "dong": [
                {"id": "r1", "loai": "congtac", "ma": "AB.11111", "ten": "Đào móng",
                 "klNhap": "10"},
                {"id": "r2", "loai": "diengiai", "ten": "2x3"},
                {"id": "r3", "loai": "congtac", "ten": "  Ghi chú cuối  "},
                {"id": "r4", "loai": "congtac", "ma": "AF.11111", "ten": "Bê tông lót"},
                {"id": "r5", "loai": "congtac", "ten": ""},
                {"id": "r6", "loai": "congtac", "ma": "AF.22222", "ten": ""}
            ]},
            {"id": "hm2", "ten": "Phần thân", "dong": []}
        ]
    })");
    return document;
}

using Edit = json::Value (*)(const json::Value&);

// Stores text, even for prices and factors, just as the base document holds them.
json::Value set(const json::Value& document, std::initializer_list<json::PathStep> path,
                std::string_view text)
{
    return json::setIn(document, path, json::Value(text));
}

// Reaches only the first work item, hm1; the second has no rows in the base document.
json::Value setRow(const json::Value& document, int row, std::string_view field,
                   std::string_view text)
{
    return set(document, {"hangMuc", 0, "dong", row, field}, text);
}

// The id must differ from those already in the list, because added rows are expected to be told
// apart from edited ones.
json::Value appendRow(const json::Value& document, std::string_view id)
{
    return json::updateIn(document, {"hangMuc", 0, "dong"}, [id](const json::Value& rows) {
        return json::Value(rows.asArray()->push_back(
            json::Object{{"id", id}, {"loai", "congtac"}, {"ten", "mới"}}));
    });
}

// Edits are plain function pointers, so the lambdas in the table cannot capture anything and must
// reach shared data through baseDocument().
struct Case {
    const char* name;
    Edit before;  // applied to the base document to give the older one; none keeps it
    Edit after;   // applied to the older document to give the newer one
    const char* description;
};

// Building the table runs no edit; that happens inside the test, where a failure can be reported
// under the case's name.
const Case kCases[] = {
    // Labour wages.
    {"first wage choice", [](const json::Value& d) { return json::eraseIn(d, {"luongNC"}); },
     [](const json::Value& d) {
         // The wages are put back whole, so there is no earlier commune to name after "thay", and
         // the wage document counts as changed too.
         return json::setIn(d, {"luongNC"}, baseDocument().get("luongNC"));
     },
     "chọn xã Đông Sơn (vùng II); đổi văn bản giá nhân công"},
    {"another commune", nullptr,
     [](const json::Value& d) {
         return set(d, {"luongNC", "diaBan"}, "Hoằng Hóa");
     },
     "chọn xã Hoằng Hóa thay Đông Sơn (vùng II)"},
    {"zone chosen without a commune", nullptr,
     [](const json::Value& d) {
         // With the commune name gone, the phrase says "khu vực" in its place, and an empty zone
         // reads "chưa chọn".
         return set(json::eraseIn(d, {"luongNC", "diaBan"}), {"luongNC", "maVung"}, "");
     },
     "chọn khu vực thay Đông Sơn (vùng chưa chọn)"},
    {"new wage version", nullptr,
     [](const json::Value& d) {
         // Province and period stay the same here; a different sha256 alone is enough to report
         // another wage document.
         return set(d, {"luongNC", "sha256"}, "bb");
     },
     "đổi văn bản giá nhân công"},
    {"a version recorded for the first time",
     [](const json::Value& d) {
         return json::eraseIn(d, {"luongNC", "sha256"});
     },
     [](const json::Value& d) {
         // Going from no sha256 to a first one is not told as a new wage document, unlike aa to bb
         // above.
         return set(d, {"luongNC", "sha256"}, "aa");
     },
     "sửa số liệu"},
    {"wage province", nullptr,
     [](const json::Value& d) {
         return set(d, {"luongNC", "maTinh"}, "26");
     },
     "đổi văn bản giá nhân công"},
    {"wage factor", nullptr,
     [](const json::Value& d) {
         return set(d, {"luongNC", "heSo"}, "1,2");
     },
     "hệ số lương 1,2"},
    {"wage factor removed",
     [](const json::Value& d) {
         return set(d, {"luongNC", "heSo"}, "1,2");
     },
     [](const json::Value& d) {
         // A missing factor reads as 1, so removing 1,2 is told as a change to 1.
         return json::eraseIn(d, {"luongNC", "heSo"});
     },
     "hệ số lương 1"},
    {"per-code factor and rounding", nullptr,
     [](const json::Value& d) {
         // Two wage settings changed together give two phrases, neither of which shows the codes
         // or values involved.
         return json::setIn(set(d, {"luongNC", "heSoMa", "NC.001"}, "1,1"), {"luongNC", "lamTron"},
                            -3);
     },
     "hệ số lương riêng từng mã; cách làm tròn đơn giá nhân công"},
    {"applied wages only", nullptr,
     [](const json::Value& d) {
         // The applied wages under daAp get no phrase of their own, so the general one appears.
         return set(d, {"luongNC", "daAp", "NC.001"}, "250000");
     },
     "sửa số liệu"},
    {"wages removed", nullptr, [](const json::Value& d) { return json::eraseIn(d, {"luongNC"}); },
     "sửa số liệu"},

    // Material price table in use.
    {"quarterly table", nullptr,
     [](const json::Value& d) {
         // The base has no giaVL, so the whole path is created. The period 2026-Q3 is shown as
         // "Quý 3/2026".
         return json::setIn(d, {"giaVL", "dangDung"},
                            json::Object{{"tenTinh", "Thanh Hóa"}, {"ky", "2026-Q3"}});
     },
     "áp giá vật liệu công bố Thanh Hóa kỳ Quý 3/2026"},
    {"monthly table", nullptr,
     [](const json::Value& d) {
         // A year and month are turned round, 2026-07 to 07/2026, while the full day in the next
         // case is shown as stored.
         return json::setIn(d, {"giaVL", "dangDung"},
                            json::Object{{"tenTinh", "Nghệ An"}, {"ky", "2026-07"}});
     },
     "áp giá vật liệu công bố Nghệ An kỳ 07/2026"},
    {"table of a day", nullptr,
     [](const json::Value& d) {
         return json::setIn(d, {"giaVL", "dangDung"},
                            json::Object{{"tenTinh", "Huế"}, {"ky", "2026-07-15"}});
     },
     "áp giá vật liệu công bố Huế kỳ 2026-07-15"},

    // Fuel sources.
    {"fuel period", nullptr,
     [](const json::Value& d) {
         // Only the part after the slash is shown: xang-dau/2026-07-01 becomes 2026-07-01.
         return set(d, {"caMay", "nguonNL", "kyXD"}, "xang-dau/2026-07-01");
     },
     "đổi kỳ giá xăng dầu (2026-07-01)"},
    {"newest fuel period", nullptr,
     [](const json::Value& d) {
         // No stored period means the newest one, so erasing the member is a choice to be told,
         // not a loss of data.
         return json::eraseIn(d, {"caMay", "nguonNL", "kyXD"});
     },
     "đổi kỳ giá xăng dầu (mới nhất)"},
    {"fuel zone", nullptr,
     [](const json::Value& d) {
         return set(d, {"caMay", "nguonNL", "vung"}, "2");
     },
     "vùng xăng dầu Vùng 2"},
    {"fuel zone by commune",
     [](const json::Value& d) {
         return set(d, {"caMay", "nguonNL", "vung"}, "2");
     },
     [](const json::Value& d) {
         // Likewise, a missing zone means that the commune decides it.
         return json::eraseIn(d, {"caMay", "nguonNL", "vung"});
     },
     "vùng xăng dầu theo xã"},
    {"price basis divided", nullptr,
     [](const json::Value& d) {
         // Without cachGia the price is told as divided by 1,08, so that is the default reading.
         return json::eraseIn(d, {"caMay", "nguonNL", "cachGia"});
     },
     "lấy giá TCBC / 1,08"},
    {"price basis published",
     [](const json::Value& d) {
         // The base already holds tcbc, so the older document needs another value for the change
         // to exist.
         return set(d, {"caMay", "nguonNL", "cachGia"}, "chia-108");
     },
     [](const json::Value& d) {
         return set(d, {"caMay", "nguonNL", "cachGia"}, "tcbc");
     },
     "lấy nguyên giá TCBC"},
    {"products and electricity", nullptr,
     [](const json::Value& d) {
         return set(set(d, {"caMay", "nguonNL", "matHang", "diezel"}, "Điêzen 0,05S Mức 2"),
                    {"caMay", "nguonNL", "kyDien"}, "dien/2026");
     },
     "đổi mặt hàng xăng dầu; đổi kỳ giá điện"},

    // Typed fuel prices, machine edits and resource prices.
    {"fuel price typed", nullptr,
     [](const json::Value& d) {
         // Typed numbers use a decimal comma; the phrase adds dots between thousands, so 21500,5
         // reads 21.500,5. The price that was absent shows as "(trống)".
         return set(d, {"caMay", "giaNL", "diezel"}, "21500,5");
     },
     "giá nhiên liệu diezel (trống) → 21.500,5"},
    {"fuel price cleared", nullptr,
     [](const json::Value& d) {
         // The whole giaNL object goes, yet the phrase still names the price inside it, xang.
         return json::eraseIn(d, {"caMay", "giaNL"});
     },
     "giá nhiên liệu xang 23.000 → (trống)"},
    {"machine data edited", nullptr,
     [](const json::Value& d) {
         return set(d, {"caMay", "sua", "M101.0101", "soCaNam"}, "250");
     },
     "sửa số liệu máy ở bảng tính giá ca máy"},
    {"typed price", nullptr,
     [](const json::Value& d) {
         // Prices are shown with at most four decimals, rounded: 125000,12345 reads 125.000,1235.
         return set(d, {"gia", "VL.001"}, "125000,12345");
     },
     "giá VL.001 120.000 → 125.000,1235"},
    {"announced price", nullptr,
     [](const json::Value& d) {
         // Announced prices share the wording of typed ones, so the phrase does not tell the two
         // apart.
         return set(d, {"giaThongBao", "VL.002"}, "98765");
     },
     "giá VL.002 (trống) → 98.765"},
    {"machine supplement", nullptr,
     [](const json::Value& d) {
         return set(d, {"buGiaMay", "M.001"}, "5000");
     },
     "bù giá M.001 (trống) → 5.000"},
    {"price phrases in their order", nullptr,
     [](const json::Value& d) {
         // The edits are made in the reverse of the order in which they are told, which shows that
         // the kind of change decides the order. The supplement for M.001 comes fourth and is only
         // counted.
         const json::Value a = set(d, {"buGiaMay", "M.001"}, "1");
         const json::Value b = set(a, {"giaThongBao", "VL.002"}, "2");
         const json::Value c = set(b, {"gia", "VL.001"}, "3");
         return set(c, {"caMay", "giaNL", "dien"}, "4");
     },
     "giá nhiên liệu dien (trống) → 4; giá VL.001 120.000 → 3; giá VL.002 (trống) → 2 "
     "và 1 chỗ khác"},

    // Coefficients and cost rates.
    {"norm coefficients", nullptr,
     [](const json::Value& d) {
         // The phrase names the group only, not which coefficient changed or its value.
         return set(d, {"heSoDinhMuc", "vl"}, "1,1");
     },
     "hệ số định mức"},
    {"cost rates", nullptr,
     [](const json::Value& d) {
         return set(d, {"tyLeChiPhi", "c"}, "6.5");
     },
     "tỷ lệ chi phí"},

    // Work items.
    {"work item added", nullptr,
     [](const json::Value& d) {
         // push_back returns a longer list, and updateIn puts that list into a new document; the
         // one passed in keeps its two items.
         return json::updateIn(d, {"hangMuc"}, [](const json::Value& items) {
             return json::Value(items.asArray()->push_back(
                 json::Object{{"id", "hm3"}, {"ten", "Hạng mục 3"}, {"dong", json::Array()}}));
         });
     },
     "thêm hạng mục Hạng mục 3"},
    {"work item renamed", nullptr,
     [](const json::Value& d) {
         return set(d, {"hangMuc", 1, "ten"}, "Thân nhà");
     },
     "đổi tên hạng mục Phần thân → Thân nhà"},
    {"work item removed", nullptr,
     [](const json::Value& d) {
         // The item takes its six rows with it, but only the item is told; no row count is added.
         return json::eraseIn(d, {"hangMuc", 0});
     },
     "xóa hạng mục Phần móng"},

    // Rows.
    {"rows added", nullptr,
     [](const json::Value& d) { return appendRow(appendRow(d, "n1"), "n2"); }, "thêm 2 dòng"},
    {"row removed", nullptr,
     [](const json::Value& d) {
         return json::eraseIn(d, {"hangMuc", 0, "dong", 1});
     },
     "xóa 1 dòng"},
    {"row replaced by a new one", nullptr,
     [](const json::Value& d) {
         // The number of rows stays at six, so a comparison of sizes would see nothing; the
         // differing ids give one row added and one removed.
         return appendRow(json::eraseIn(d, {"hangMuc", 0, "dong", 3}), "n1");
     },
     "thêm 1 dòng; xóa 1 dòng"},
    {"task edited", nullptr, [](const json::Value& d) { return setRow(d, 0, "klNhap", "12"); },
     "sửa dòng AB.11111 Đào móng"},
    {"label of a row without code is trimmed", nullptr,
     [](const json::Value& d) { return setRow(d, 2, "ghiChu", "x"); }, "sửa dòng Ghi chú cuối"},
    {"code without name", nullptr, [](const json::Value& d) { return setRow(d, 5, "klNhap", "1"); },
     "sửa dòng AF.22222"},
    {"empty row", nullptr, [](const json::Value& d) { return setRow(d, 4, "ghiChu", "x"); },
     "sửa dòng dòng trống"},
    {"the edited row is named as it is now", nullptr,
     [](const json::Value& d) { return setRow(d, 0, "ten", "Đào móng băng"); },
     "sửa dòng AB.11111 Đào móng băng"},
    {"rows moved only", nullptr,
     [](const json::Value& d) {
         // The reference points into d, which eraseIn leaves unchanged, so it stays valid. After
         // the removal five rows remain, and writing at index 5 puts the row at the end.
         const json::Value& first = json::getIn(d, {"hangMuc", 0, "dong", 0});
         return json::setIn(json::eraseIn(d, {"hangMuc", 0, "dong", 0}), {"hangMuc", 0, "dong", 5},
                            first);
     },
     "sửa số liệu"},
    {"five rows edited", nullptr,
     [](const json::Value& d) {
         // Each round builds on the result of the one before, giving five changed rows: three are
         // named and two are counted.
         json::Value out = d;
         for (int row = 0; row < 5; ++row) {
             out = setRow(out, row, "ghiChu", "x");
         }
         return out;
     },
     "sửa dòng AB.11111 Đào móng; sửa dòng 2x3; sửa dòng Ghi chú cuối và 2 chỗ khác"},

    // Order across the families.
    {"wages, rows and project fields in order", nullptr,
     [](const json::Value& d) {
         // Wages come first, then rows, then project fields, although the edits are made the other
         // way round.
         const json::Value a = set(d, {"ten"}, "Nhà B");
         const json::Value b = setRow(a, 0, "klNhap", "1");
         return set(b, {"luongNC", "heSo"}, "1,5");
     },
     "hệ số lương 1,5; sửa dòng AB.11111 Đào móng; tên công trình"},
    {"nothing told", nullptr,
     [](const json::Value& d) {
         // The signatures have no phrase, so a real change here still ends in the general one.
         return set(d, {"chuKy", "cong-trinh"}, "x");
     },
     "sửa số liệu"},
    {"absent is null", nullptr,
     [](const json::Value& d) { return json::Value(d.asObject()->set("inAn", json::Value())); },
     "sửa số liệu"},
};

TEST(UndoDescription, TellsEachKindOfChange)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cases without a first edit start from the base itself.
        const json::Value older = c.before != nullptr ? c.before(baseDocument()) : baseDocument();
        const json::Value newer = c.after(older);
        // Guards the cases that expect the general phrase, where an edit that did nothing could
        // pass unnoticed. It is fatal, so a broken case ends the loop. The inAn case passes it
        // because storing null makes a new document, though the description treats null and absent
        // alike.
        ASSERT_FALSE(newer.sameAs(older));
        EXPECT_EQ(moTaThayDoi(older, newer), c.description);
    }
}

TEST(UndoDescription, NamesEveryProjectField)
{
    const std::pair<const char*, const char*> fields[] = {
        {"ten", "tên công trình"},
        {"diaDiem", "địa điểm"},
        {"thongTin", "thông tin công trình"},
        {"bangGia", "tên bảng giá"},
        {"tmdt", "tổng mức đầu tư"},
        {"thietBi", "chi phí thiết bị"},
        {"truotGia", "dự phòng trượt giá"},
        {"goiThau", "dự toán gói thầu"},
        {"cuocOto", "cước ô tô"},
        {"inAn", "lựa chọn in"},
        {"xuatExcel", "lựa chọn xuất Excel"},
    };
    for (const auto& [field, phrase] : fields) {
        SCOPED_TRACE(field);
        // An object replaces the field whatever it held before, even the text in "ten": for these
        // fields the phrase depends on there being a difference, not on the value.
        const json::Value newer =
            json::setIn(baseDocument(), {field}, json::Object{{"x", "changed"}});
        EXPECT_EQ(moTaThayDoi(baseDocument(), newer), phrase);
    }
}

TEST(UndoDescription, CutsLongRowLabelsAtSixtyCharacters)
{
    // Seventy characters go in and sixty must come out, which is 180 bytes; no ellipsis is added.
    std::string name;
    std::string cut;
    for (int i = 0; i < 70; ++i) {
        name += "ầ";  // three bytes each: a cut by bytes would keep twenty
        if (i < 60) {
            cut += "ầ";
        }
    }
    // The long name is already in the older document, so the note is the only change. Row 2 has no
    // code, so its label is the name alone.
    const json::Value older = setRow(baseDocument(), 2, "ten", name);
    const json::Value newer = setRow(older, 2, "ghiChu", "x");
    EXPECT_EQ(moTaThayDoi(older, newer), "sửa dòng " + cut);
}

TEST(UndoDescription, ListsEveryPhraseForTheCount)
{
    // The price is edited last but told first, ahead of the two project fields.
    const json::Value newer =
        set(set(set(baseDocument(), {"ten"}, "B"), {"bangGia"}, "C"), {"gia", "VL.001"}, "1");
    const std::vector<std::string> phrases = changePhrases(baseDocument(), newer);
    const std::vector<std::string> expected = {"giá VL.001 120.000 → 1", "tên công trình",
                                               "tên bảng giá"};
    EXPECT_EQ(phrases, expected);
    // Equal documents give an empty list here, not the general phrase that moTaThayDoi uses when
    // it has nothing to tell.
    EXPECT_TRUE(changePhrases(baseDocument(), baseDocument()).empty());
}

TEST(UndoDescription, MessageAfterUndoAndRedo)
{
    DocumentHistory history(baseDocument(), [] { return std::int64_t{0}; });
    history.doi([](const json::Value& d) { return setRow(d, 0, "klNhap", "20"); });
    // hoanTac returns an optional, so the report is asserted before it is dereferenced; the same
    // holds for lamLai.
    const std::optional<UndoReport> undone = history.hoanTac();
    ASSERT_TRUE(undone);
    // Undo and redo describe the same edit in the same words; only the opening of the message
    // differs.
    EXPECT_EQ(thongBaoHoanTac(*undone), "Đã hoàn tác: sửa dòng AB.11111 Đào móng");
    const std::optional<UndoReport> redone = history.lamLai();
    ASSERT_TRUE(redone);
    EXPECT_EQ(thongBaoHoanTac(*redone), "Đã làm lại: sửa dòng AB.11111 Đào móng");

    // The edits made inside motBuoc form one step, so a single hoanTac takes back all five rows.
    // Its message is then shortened like the five-row case in the table: three rows named, two
    // counted.
    history.motBuoc([&] {
        for (int row = 0; row < 5; ++row) {
            history.doi([row](const json::Value& d) { return setRow(d, row, "oNhap", "y"); });
        }
    });
    const std::optional<UndoReport> paste = history.hoanTac();
    ASSERT_TRUE(paste);
    EXPECT_EQ(thongBaoHoanTac(*paste),
              "Đã hoàn tác: sửa dòng AB.11111 Đào móng; sửa dòng 2x3; sửa dòng Ghi chú cuối "
              "và 2 chỗ khác");
}

}  // namespace
}  // namespace velor
