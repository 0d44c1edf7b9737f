/*
 * Checks how tasks and norms turn into lists of materials, labour and machines with quantities,
 * price differences and amounts. Each test writes a small document as text, looks its tasks up in
 * one shared norm library and reads the resulting list by code. The first tests follow the
 * arithmetic of plain, percentage and mix lines and the hiding options. The later ones merge work
 * items, check by identity which results are reused after an edit, and compare a partly reused
 * list with a fresh one.
 */
#include "core/costs/vat_tu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/costs/dong_hao_phi.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/compute_work_item.h"
#include "tests/support/norms_fixture.h"

namespace velor {
namespace {

using test_support::document;
using test_support::parse;
using test_support::text;

// Two priced materials then "other materials" at 2 %; the same with "other materials" also
// before them; plastering with a mortar; a labour and machine task.
const std::string& normsText()
{
    // In a resource line a trailing 1 marks the figure as a percentage: ["VLK", "2", 1] is 2 %,
    // while ["XM", "10"] is 10 units per unit of the task. The position of a line matters, since a
    // percentage is taken on the lines before it.
    static const std::string norms = test_support::carriedNorms(
        R"json(
    ["AB.1", "Hai vật liệu", "1 m³", "PL2", "CHƯƠNG V", "", 1, [["XM", "10"], ["CAT", "4"], ["VLK", "2", 1]], 1],
    ["AB.2", "Vật liệu khác hai lần", "1 m³", "PL2", "CHƯƠNG V", "", 2, [["VLK", "5", 1], ["XM", "10"], ["CAT", "4"], ["VLK", "10", 1]], 1],
    ["AK.1", "Trát tường", "1 m²", "PL2", "CHƯƠNG X", "", 3, [["VUA", "0.02"], ["NC1", "0.2"], ["MTR", "0.01"], ["MK", "2", 1]], 1]
)json",
        R"json("VUA": [["XM", "0.25"], ["CAT", "1.1"]])json");
    return norms;
}

TraMa lookup()
{
    // Static, so that each call looks codes up in the same library: lists are memoised on the
    // identity of their inputs, and the tests call lookup() anew for each list.
    static const ThuVien library = test_support::carriedLibrary(normsText());
    return TraMa(library);
}

// Builds the JSON text of one task row. The arguments are pasted in without escaping, so they must
// hold no quotes or backslashes; the quantity stays text, as if typed.
std::string task(std::string_view id, std::string_view code, std::string_view quantity)
{
    return R"({"id": ")" + std::string(id) + R"(", "loai": "congtac", "ten": "Công tác )" +
           std::string(id) + R"(", "ma": ")" + std::string(code) + R"(", "klNhap": ")" +
           std::string(quantity) + R"("})";
}

std::shared_ptr<const DanhSachVatTu> listOf(const json::Value& doc, std::string_view group,
                                            TuyChonVatTu options = {})
{
    return danhSachVatTuHangMuc(doc, doc.get("hangMuc")[0], lookup(), group, options);
}

// Gives the first entry with the code, or null when the list has none. The pointer leads into the
// list and is valid only while that list lives.
const MucVatTu* entry(const DanhSachVatTu& list, std::string_view code)
{
    for (const MucVatTu& m : list.muc) {
        if (m.ma == code) {
            return &m;
        }
    }
    return nullptr;
}

std::vector<std::string> codes(const DanhSachVatTu& list)
{
    std::vector<std::string> out;
    for (const MucVatTu& m : list.muc) {
        out.push_back(m.ma);
    }
    return out;
}

// The current price is here the published one, so the differences are 2 000 − 1 000 for XM and 1
// 000 − 500 for CAT.
constexpr std::string_view kDifferences =
    R"("gia": {"XM": "1.000", "CAT": "500"}, "giaThongBao": {"XM": "2.000", "CAT": "1.000"})";

TEST(ResourceList, PercentageLineTakesRateOfTheTasksEarlierAmountsAndDifferences)
{
    // XM: 10 × (2 000 − 1 000) = 10 000; CAT: 4 × (1 000 − 500) = 2 000; 2 % of 12 000 = 240.
    // Amounts: 10 × 2 000 + 4 × 1 000 = 24 000; 2 % = 480.
    const json::Value doc = document("[" + task("t", "AB.1", "1") + "]", kDifferences);
    const auto list = listOf(doc, "VL");
    EXPECT_EQ(codes(*list), (std::vector<std::string>{"CAT", "XM", "VLK"}));
    const MucVatTu* other = entry(*list, "VLK");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->phanTram);
    EXPECT_EQ(text(other->tongChenh), "240");
    EXPECT_EQ(other->chenhPhanTram.toString(), "240");
    EXPECT_EQ(other->tienPhanTram.toString(), "480");
    // A percentage line has a rate in place of a quantity and a price, so both stay empty and only
    // its money figures are filled.
    EXPECT_EQ(text(other->kl), "none");
    EXPECT_EQ(text(other->giaHienTai), "none");
    EXPECT_EQ(text(entry(*list, "XM")->tongChenh), "10000");
    EXPECT_EQ(text(entry(*list, "CAT")->tongChenh), "2000");
    EXPECT_EQ(list->tongChenh.toString(), "12240");
}

TEST(ResourceList, PercentageLinesSumOnlyTheLinesBeforeThemInTheirTask)
{
    // 5 % before any material adds nothing; 10 % after both: 10 % of 12 000 per unit; the task
    // quantity 3 makes the lines' quantities 30 and 12, so D = 36 000 and 10 % = 3 600.
    const json::Value doc = document("[" + task("t", "AB.2", "3") + "]", kDifferences);
    const auto list = listOf(doc, "VL");
    const MucVatTu* other = entry(*list, "VLK");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(text(other->tongChenh), "3600");
    // The amounts follow the same rule: 10 × 2 000 + 4 × 1 000 = 24 000 per unit, 72 000 for
    // three, and 10 % of that.
    EXPECT_EQ(other->tienPhanTram.toString(), "7200");
    ASSERT_EQ(other->congTac.size(), 1u);
    EXPECT_EQ(text(entry(*list, "XM")->kl), "30");
}

TEST(ResourceList, CurrentPriceAddsTheAppliedSurchargesToThePublishedPrice)
{
    // The surcharge under cuocOto is added to the published price, not to the base price: 120 000
    // + 15 000 = 135 000, which is 35 000 above the base of 100 000. With no cuocBo in the
    // document that part stays empty rather than 0.
    const json::Value doc = document("[" + task("t", "AB.1", "2") + "]", R"(
        "gia": {"XM": "100.000"}, "giaThongBao": {"XM": "120.000"},
        "cuocOto": {"daAp": {"XM": "15.000"}})");
    const MucVatTu* cement = entry(*listOf(doc, "VL"), "XM");
    ASSERT_NE(cement, nullptr);
    EXPECT_EQ(text(cement->giaGoc), "100000");
    EXPECT_EQ(text(cement->giaThongBao), "120000");
    EXPECT_EQ(text(cement->buGia), "15000");
    EXPECT_EQ(text(cement->cuocBo), "none");
    EXPECT_EQ(text(cement->giaHienTai), "135000");
    EXPECT_EQ(text(cement->chenhLech), "35000");
    EXPECT_EQ(text(cement->kl), "20");
    EXPECT_EQ(text(cement->tongChenh), "700000");  // 20 × 35 000
}

TEST(ResourceList, MixLinesAreListedAsTheirComponents)
{
    // 10 m² × 0,02 m³ of mortar: cement 0,2 × 0,25 = 0,05 kg, sand 0,2 × 1,1 = 0,22 m³.
    const json::Value doc = document("[" + task("t", "AK.1", "10") + "]");
    const auto materials = listOf(doc, "VL");
    EXPECT_EQ(codes(*materials), (std::vector<std::string>{"CAT", "XM"}));
    EXPECT_EQ(text(entry(*materials, "XM")->kl), "0.05");
    EXPECT_EQ(text(entry(*materials, "CAT")->kl), "0.22");
    EXPECT_EQ(codes(*listOf(doc, "NC")), (std::vector<std::string>{"NC1"}));
    EXPECT_EQ(codes(*listOf(doc, "M")), (std::vector<std::string>{"MTR", "MK"}));
}

TEST(ResourceList, HidingOptions)
{
    const std::string rows = "[" + task("t", "AK.1", "10") + "," + task("tt", "TT.01", "1") + "," +
                             task("z", "AB.1", "0") + "]";
    const json::Value doc = document(
        rows, R"("gia": {"NC1": "200.000", "MTR": "300.000"}, "giaThongBao": {"MTR": "310.000"})");
    const auto labour = listOf(doc, "NC");
    ASSERT_NE(entry(*labour, "NC1"), nullptr);
    EXPECT_EQ(text(entry(*labour, "NC1")->giaHienTai), "200000");
    // NC1 has no published price, so its current price falls back on the base price and the
    // difference is a known 0, which anKhongChenh then hides.
    EXPECT_EQ(text(entry(*labour, "NC1")->chenhLech), "0");
    EXPECT_TRUE(listOf(doc, "NC", {.anKhongChenh = true})->muc.empty());
    // "Máy khác" 2 % after 0,1 ca at a difference of 10 000: 20, so it stays.
    const auto machines = listOf(doc, "M", {.anKhongChenh = true});
    EXPECT_EQ(codes(*machines), (std::vector<std::string>{"MTR", "MK"}));
    EXPECT_EQ(text(entry(*machines, "MK")->tongChenh), "20");

    // The task of quantity 0 gives XM and CAT none; the mortar's components keep them listed.
    const auto withZero = listOf(doc, "VL", {.anKhoiLuong0 = true});
    // VLK comes only from the task of quantity 0 and is dropped, while XM and CAT keep 0,05 and
    // 0,22 from the mortar.
    EXPECT_EQ(codes(*withZero), (std::vector<std::string>{"CAT", "XM"}));
}

TEST(ResourceList, TemporaryTasksAreSkippedOnRequest)
{
    // The second task carries its own resources in vatTuTT, and its code has the prefix in small
    // letters, which must be recognised as temporary too.
    const std::string rows = "[" + task("a", "AB.1", "1") + "," +
                             R"({"id": "tt", "loai": "congtac", "ten": "Tạm", "ma": "tt.1",
                                 "klNhap": "1", "vatTuTT": [{"nhom": "VL", "ma": "TT.VL.001",
                                 "ten": "Vật tư tạm", "donVi": "cái", "muc": "1"}]})" +
                             "]";
    const json::Value doc = document(rows);
    const auto all = listOf(doc, "VL");
    const auto kept = listOf(doc, "VL", {.anTamTinh = true});
    // Looks at the uses and not only at the codes: a resource can be shared with an ordinary task,
    // so an entry may rightly stay while its link to the temporary task must go.
    for (const MucVatTu& m : kept->muc) {
        for (const CongTacDung& t : m.congTac) {
            EXPECT_NE(t.congTac->id, "tt");
        }
    }
    EXPECT_GE(all->muc.size(), kept->muc.size());
}

TEST(ResourceList, ProjectListMergesTheWorkItems)
{
    const json::Value doc = parse(R"({
        "gia": {"XM": "1.000", "CAT": "500"}, "giaThongBao": {"XM": "2.000"},
        "hangMuc": [
          {"id": "a", "ten": "A", "dong": [)" +
                                  task("t1", "AB.1", "1") + R"(]},
          {"id": "b", "ten": "B", "dong": [)" +
                                  task("t2", "AB.1", "2") + R"(]}]})");
    const auto project = vatTuDuAn(doc, lookup());
    const DanhSachVatTu& materials = project->nhom[0];
    EXPECT_EQ(codes(materials), (std::vector<std::string>{"CAT", "XM", "VLK"}));
    const MucVatTu* cement = entry(materials, "XM");
    EXPECT_EQ(text(cement->kl), "30");
    EXPECT_EQ(text(cement->tongChenh), "30000");                  // 30 × 1 000
    EXPECT_EQ(text(cement->thanhTien), "60000");                  // 30 × 2 000
    EXPECT_EQ(text(entry(materials, "CAT")->thanhTien), "6000");  // 12 × 500
    // One entry for XM joins both work items, and each use keeps the id of the work item it came
    // from, in document order.
    ASSERT_EQ(cement->congTac.size(), 2u);
    EXPECT_EQ(cement->congTac[1].hangMucId, "b");
    // Per unit of task: difference 10 × 1 000 = 10 000, amount 10 × 2 000 + 4 × 500 = 22 000;
    // three units at 2 %: 600 and 1 320.
    EXPECT_EQ(text(entry(materials, "VLK")->tongChenh), "600");
    EXPECT_EQ(text(entry(materials, "VLK")->thanhTien), "1320");
    EXPECT_EQ(materials.tongChenh.toString(), "30600");
    EXPECT_EQ(materials.thanhTien.toString(), "67320");
}

TEST(ResourceList, MemoisedOnTheIdentityOfItsInputs)
{
    const json::Value doc = parse(R"({"hangMuc": [
          {"id": "a", "ten": "A", "dong": [)" +
                                  task("t1", "AB.1", "1") + R"(]},
          {"id": "b", "ten": "B", "dong": [)" +
                                  task("t2", "AB.1", "2") + R"(]}]})");
    const auto first = listOf(doc, "VL");
    EXPECT_EQ(listOf(doc, "VL").get(), first.get());
    EXPECT_EQ(vatTuDuAn(doc, lookup()).get(), vatTuDuAn(doc, lookup()).get());

    // Another work item's edit keeps this one's list; a price edit makes a new one.
    const json::Value edited = json::setIn(
        doc, {"hangMuc", std::size_t{1}, "dong", std::size_t{0}, "klNhap"}, json::Value("5"));
    // setIn gives a new document that shares all it did not touch, so the first work item is still
    // the same value and its list is found again.
    EXPECT_EQ(listOf(edited, "VL").get(), first.get());
    EXPECT_NE(vatTuDuAn(edited, lookup()).get(), vatTuDuAn(doc, lookup()).get());
    const json::Value priced = json::setIn(doc, {"gia", "XM"}, json::Value("7"));
    EXPECT_NE(listOf(priced, "VL").get(), first.get());
    EXPECT_EQ(text(entry(*listOf(priced, "VL"), "XM")->giaGoc), "7");
}

// A large work item is listed in runs of rows: an edit or an insertion makes new lists for the
// runs that hold it and keeps every other run's, and the merged list is what a fresh computation
// of the edited document gives.
TEST(ResourceList, AnEditRecomputesOnlyItsRun)
{
    // Gives 600 tasks with a heading before each fifty, all of quantity 1 but the one whose number
    // is passed as edited. The number 600 matches no task and so leaves all at 1.
    const auto rowsText = [](std::size_t edited, std::string_view quantity, bool inserted) {
        std::string rows;
        for (std::size_t k = 0; k < 600; ++k) {
            if (k % 50 == 0) {
                rows +=
                    R"({"id": "h)" + std::to_string(k) + R"(", "loai": "nhom", "ten": "Phần"},)";
            }
            if (inserted && k == 100) {
                rows += task("moi", "AB.1", "3") + ",";
            }
            rows += task("t" + std::to_string(k), "AB.1", k == edited ? quantity : "1") + ",";
        }
        rows.pop_back();
        return R"({"gia": {"XM": "1.000", "CAT": "2.000"}, "giaThongBao": {"XM": "1.500"},
                   "hangMuc": [{"id": "a", "ten": "A", "dong": [)" +
               rows + "]}]}";
    };
    const json::Value doc = parse(rowsText(600, "", false));
    const auto before = listOf(doc, "VL");
    ASSERT_GT(before->nguon.size(), 4u);
    // Counts the parts of a later list that the first list did not have, that is, the runs
    // computed anew.
    const auto newParts = [&](const DanhSachVatTu& after) {
        return static_cast<std::size_t>(
            std::count_if(after.nguon.begin(), after.nguon.end(), [&](const auto& part) {
                return std::find(before->nguon.begin(), before->nguon.end(), part) ==
                       before->nguon.end();
            }));
    };

    const json::Value edited = json::setIn(
        doc, {"hangMuc", std::size_t{0}, "dong", std::size_t{307}, "klNhap"}, json::Value("7"));
    const auto after = listOf(edited, "VL");
    EXPECT_EQ(after->nguon.size(), before->nguon.size());
    EXPECT_EQ(newParts(*after), 1u);
    // 599 tasks of 1 m³ and one of 7: cement 10 × 606, sand 4 × 606; the cement's difference
    // 500 × 6 060.
    EXPECT_EQ(text(entry(*after, "XM")->kl), "6060");
    EXPECT_EQ(text(entry(*after, "CAT")->kl), "2424");
    EXPECT_EQ(text(entry(*after, "XM")->tongChenh), "3030000");
    EXPECT_EQ(entry(*after, "XM")->congTac.size(), 600u);
    // Row 307 is the task "t301" (seven headings before it).
    const auto fresh = listOf(parse(rowsText(301, "7", false)), "VL");
    ASSERT_EQ(codes(*fresh), codes(*after));
    // Compares the uses in order as well as the totals: merging reused and new runs must keep the
    // tasks in the order of the document.
    for (std::size_t k = 0; k < fresh->muc.size(); ++k) {
        EXPECT_EQ(fresh->muc[k].kl, after->muc[k].kl) << fresh->muc[k].ma;
        EXPECT_EQ(fresh->muc[k].tongChenh, after->muc[k].tongChenh) << fresh->muc[k].ma;
        ASSERT_EQ(fresh->muc[k].congTac.size(), after->muc[k].congTac.size());
        for (std::size_t t = 0; t < fresh->muc[k].congTac.size(); ++t) {
            EXPECT_EQ(fresh->muc[k].congTac[t].congTac->id, after->muc[k].congTac[t].congTac->id);
        }
    }
    EXPECT_EQ(fresh->tongChenh, after->tongChenh);

    // A task inserted in the middle: the runs after it are the same rows and stay.
    const json::Value longer = parse(rowsText(600, "", true));
    const auto grown = listOf(longer, "VL");
    // 600 tasks of 1 and one of 3: 10 × 603.
    EXPECT_EQ(text(entry(*grown, "XM")->kl), "6030");
    // A fresh document shares no rows with the first: every run is new there, and here only
    // those of the inserted task are, once the same rows are listed from the same values.
    const json::Array& rows = *doc.get("hangMuc")[0].get("dong").asArray();
    // Copying the array keeps the row values themselves, so the rows of doc are recognised again;
    // parsing the same text would give new ones.
    std::vector<json::Value> withNew(rows.begin(), rows.end());
    // Three headings and 100 tasks come before the inserted one, hence index 103 in both arrays.
    withNew.insert(withNew.begin() + 103, longer.get("hangMuc")[0].get("dong")[103]);
    const json::Value inserted = json::setIn(doc, {"hangMuc", std::size_t{0}, "dong"},
                                             json::Value(json::Array(std::move(withNew))));
    const auto insertedList = listOf(inserted, "VL");
    EXPECT_EQ(text(entry(*insertedList, "XM")->kl), "6030");
    // An insertion lengthens the rows, so the runs around it may be divided differently; two new
    // ones are allowed, but the rest must be reused.
    EXPECT_LE(newParts(*insertedList), 2u);
}

// With a repeated id the list agrees with the consumption sheet's lines, and an edit of the first
// row of that id reaches the repeated one in another run as a fresh computation does.
TEST(ResourceList, ARepeatedIdAgreesWithTheConsumptionLines)
{
    // The last row repeats the id t0 with a quantity of its own, 400 rows after the first, far
    // enough to fall in another run.
    const auto documentWith = [](std::string_view first) {
        std::string rows;
        for (std::size_t k = 0; k < 400; ++k) {
            rows += task("t" + std::to_string(k), "AB.1", k == 0 ? first : "1") + ",";
        }
        rows += task("t0", "AB.1", "5");
        return parse(R"({"hangMuc": [{"id": "a", "ten": "A", "dong": [)" + rows + "]}]}");
    };
    const auto cementOfLines = [](const json::Value& doc) {
        const json::Array& rows = *doc.get("hangMuc")[0].get("dong").asArray();
        Decimal sum;
        for (const MucHaoPhi& line :
             *lapDongHaoPhi(rows, computeWorkItem(rows, doc, lookup()), lookup())) {
            if (line.ma == "XM" && line.klHaoPhi) {
                sum += *line.klHaoPhi;
            }
        }
        return sum;
    };
    const json::Value doc = documentWith("1");
    EXPECT_EQ(*entry(*listOf(doc, "VL"), "XM")->kl, cementOfLines(doc));
    const json::Value edited = json::setIn(
        doc, {"hangMuc", std::size_t{0}, "dong", std::size_t{0}, "klNhap"}, json::Value("3"));
    const json::Value fresh = documentWith("3");
    // The edited document must give what its fresh twin gives. A memo that looked only at the rows
    // of each run would miss the effect on the last one, whose own row is untouched.
    EXPECT_EQ(*entry(*listOf(edited, "VL"), "XM")->kl, cementOfLines(fresh));
    EXPECT_EQ(*entry(*listOf(edited, "VL"), "XM")->kl, *entry(*listOf(fresh, "VL"), "XM")->kl);
    // Guards the checks above, which would also hold if the edit had changed nothing.
    EXPECT_NE(*entry(*listOf(edited, "VL"), "XM")->kl, *entry(*listOf(doc, "VL"), "XM")->kl);
}

}  // namespace
}  // namespace velor
