/*
 * Checks the hand-carry, loading and lifting sheets from stored record to shown cell, priced with
 * the embedded norms. Most tests lay transport records over the sample estimate, then either build
 * a page and read its cells, or call an edit or chooser function and read the record it returns.
 * Edits and choices hand back a new document and leave the one passed in unchanged, so a second
 * step has to start from the returned value. Cells, choosers and row menus are tied together by
 * text keys of tool, field and material, such as `bo:cuLy:V04.0001`.
 */
#include "sheets/van_chuyen_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/document/first_run.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/transport/bang_van_chuyen.h"
#include "core/transport/hop_doan_bo.h"
#include "data/embedded.h"
#include "sheets/van_chuyen_edit.h"

namespace velor::sheets {
namespace {

// Text that does not parse gives a null value instead of an error. A slip in a test's JSON
// therefore shows up as missing fields in later expectations.
json::Value parsed(std::string_view text)
{
    return json::parse(text).value.value_or(json::Value());
}

// The static loads the norms on the first call and keeps them until the program ends, so the
// returned reference stays valid for each lookup built on it.
const ThuVien& carried()
{
    static const KetQuaTaiDinhMuc loaded = taiThuVien(embedded::tt38DinhMuc());
    return *loaded.thuVien;
}

// The sample estimate with the transport records given.
json::Value sample(std::string_view records)
{
    json::Value doc = firstRunDocument(embedded::duAnMau());
    const json::Value extra = parsed(records);
    // All three tools are set, also those that `records` does not name. Transport data in the
    // sample estimate can then not slip into a test's numbers.
    for (const std::string_view tool : {"cuocBo", "bocXep", "lenCao"}) {
        doc = json::setIn(doc, {tool}, extra.get(tool));
    }
    return doc;
}

// Gives the first cell with this key, or null when there is none. The pointer leads into `page`,
// so the page must be a named value that outlives it.
const O* cellOf(const Trang& page, std::string_view key)
{
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            if (cell.khoa.view() == key) {
                return &cell;
            }
        }
    }
    return nullptr;
}

// Collects the matching texts in page order. Columns count from zero, and rows too short to have
// the column are skipped before it is indexed. The match is on the start of the text, so "2 đoạn"
// also finds "2 đoạn (đang ẩn)".
std::vector<std::string> rowsWith(const Trang& page, std::size_t column, std::string_view start)
{
    std::vector<std::string> out;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const Dong& row = page.row(r);
        if (row.o.size() > column && row.o[column].gt.starts_with(start)) {
            out.push_back(row.o[column].gt);
        }
    }
    return out;
}

// Routes are stored apart from the materials: under `nguon:` and the source name when there is a
// source, else under `vl:` and the material code. Both sands name "Bãi A" and so share its two
// legs, while V04.0001 has no source and owns its single leg.
constexpr std::string_view kCarry = R"({"cuocBo":{"giaNC":"300.000",
    "dong":{"V02.0001":{"nguon":"Bãi A"},"V02.0002":{"nguon":"Bãi A"},"V04.0001":{}},
    "tuyen":{"nguon:Bãi A":[{"dai":"4","doDoc":"0","matDuong":"0"},{"dai":"21","doDoc":"1","matDuong":"0"}],
             "vl:V04.0001":[{"dai":"350","doDoc":"0","matDuong":"0"}]}}})";

// Carried rates of sand 0,19 and 0,059: (0,4 × 0,19 + (0,6 × 0,19 + 1,5 × 0,059) × 1,2) × 300 000.
TEST(CuocBoSheet, CostCellsWithTheirFormulaAndTheLegsOfTheFirstSharer)
{
    // The higher rate covers the first 10 m of the whole route, the lower one the rest. The 4 m
    // leg uses 0,4 of it, so the 21 m leg is cut after 6 m into parts 2a (0,6) and 2b (1,5). That
    // makes 0,076 + 0,2025 × 1,2 = 0,319 công, and × 300 000 = 95 700.
    const Trang page = dungTrangCuocBo(sample(kCarry), TraMa(carried()));
    for (const std::string_view code : {"V02.0001", "V02.0002"}) {
        const O* cost = cellOf(page, "cuocBo." + std::string(code));
        ASSERT_NE(cost, nullptr) << code;
        EXPECT_EQ(cost->gt, "95.700") << code;
        ASSERT_EQ(cost->ct.size(), 1U);
        EXPECT_EQ(cost->ct[0], "ROUND({bo." + std::string(code) + ".cong}*{bo." +
                                   std::string(code) + ".gia}*1;0)");
    }
    // The legs show once, under the material listed first; the second says they are hidden.
    EXPECT_EQ(rowsWith(page, 5, "Đoạn "),
              (std::vector<std::string>{"Đoạn 1", "Đoạn 2a", "Đoạn 2b"}));
    // The count is of the stored legs, not of the rows shown: the cut leg still counts as one, so
    // three leg rows go with "2 đoạn".
    EXPECT_EQ(rowsWith(page, 7, "2 đoạn"),
              (std::vector<std::string>{"2 đoạn", "2 đoạn (đang ẩn)"}));
    // 350 m is over the norm's reach: still priced, the distance cell pink with the hint.
    const O* brick = cellOf(page, "cuocBo.V04.0001");
    ASSERT_NE(brick, nullptr);
    EXPECT_FALSE(brick->gt.empty());
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const Dong& row = page.row(r);
        if (row.o.size() > 1 && row.o[1].gt == "V04.0001") {
            EXPECT_EQ(row.o[6].gt, "350");
            ASSERT_TRUE(row.o[6].phu);
            EXPECT_EQ(row.o[6].phu->goiY, "Định mức AM.21000 chỉ áp dụng cho cự ly ≤ 300m");
            // The warning does not lock the cell. It keeps its edit key, so the distance can be
            // typed over in place.
            EXPECT_EQ(row.o[6].sua(), "bo:cuLy:V04.0001");
        }
    }
}

// Two materials share the route from "Bãi A"; each may keep its own hide choice, and the one listed
// second starts hidden because the first already shows the legs.
TEST(CuocBoSheet, TheHideChoiceOfEachMaterialSharingARoute)
{
    // The stored choice is a text: "1" shows the legs, "0" hides them, and no value leaves it to
    // the default. `legCells` lists the count cells in page order, V02.0002 before V02.0001.
    struct Case {
        std::string_view first;   // stored `hienDoan` of V02.0002, listed first; empty for none
        std::string_view second;  // of V02.0001, listed second
        std::vector<std::string> legRows;
        std::vector<std::string> legCells;
    };
    const std::vector<std::string> once{"Đoạn 1", "Đoạn 2a", "Đoạn 2b"};
    const std::vector<std::string> twice{"Đoạn 1", "Đoạn 2a", "Đoạn 2b",
                                         "Đoạn 1", "Đoạn 2a", "Đoạn 2b"};
    const std::string shown = "2 đoạn";
    const std::string hidden = "2 đoạn (đang ẩn)";
    // In the third case the first material hides its legs and the second, with nothing stored,
    // stays hidden too: its default depends on sharing the route, not on whether the legs are
    // visible elsewhere. Only a stored "1" brings them out under the second.
    const std::vector<Case> cases{
        {"", "", once, {shown, hidden}},   {"", "1", twice, {shown, shown}},
        {"0", "", {}, {hidden, hidden}},   {"0", "1", once, {hidden, shown}},
        {"1", "0", once, {shown, hidden}},
    };
    for (const Case& one : cases) {
        json::Value doc = sample(kCarry);
        // An empty text means that the field is not written at all. Storing "" would test a
        // different record from one without a choice.
        if (!one.first.empty()) {
            doc = json::setIn(doc, {"cuocBo", "dong", "V02.0002", "hienDoan"}, one.first);
        }
        if (!one.second.empty()) {
            doc = json::setIn(doc, {"cuocBo", "dong", "V02.0001", "hienDoan"}, one.second);
        }
        const Trang page = dungTrangCuocBo(doc, TraMa(carried()));
        const std::string label =
            "first '" + std::string(one.first) + "', second '" + std::string(one.second) + "'";
        EXPECT_EQ(rowsWith(page, 5, "Đoạn "), one.legRows) << label;
        EXPECT_EQ(rowsWith(page, 7, "2 đoạn"), one.legCells) << label;
    }
    // A single-leg route has no leg rows whatever is stored, and says nothing of hiding.
    const json::Value single =
        json::setIn(sample(kCarry), {"cuocBo", "dong", "V04.0001", "hienDoan"}, "0");
    EXPECT_EQ(rowsWith(dungTrangCuocBo(single, TraMa(carried())), 7, "1 đoạn"),
              (std::vector<std::string>{"1 đoạn"}));
}

// The dialog opens with the box as the sheet shows the legs; "Xong" keeps a changed choice only.
TEST(CuocBoSheet, TheSegmentDialogOpensWithAndStoresTheHideChoice)
{
    const json::Value doc = sample(kCarry);
    const TraMa traMa(carried());
    const BangCuocBo sheet = bangCuocBo(doc, traMa);
    // The dialog is opened from the computed rows, not from the record, because the default of a
    // shared route depends on which material is listed first. Neither material has a stored choice
    // here, yet the boxes differ.
    const HopDoanBo first = moHopDoanBo(sheet.dong, "V02.0002");
    const HopDoanBo second = moHopDoanBo(sheet.dong, "V02.0001");
    EXPECT_FALSE(first.anDoan);
    EXPECT_TRUE(second.anDoan);

    // Saving without a hide choice leaves `hienDoan` out, so the material keeps following the
    // default.
    const json::Value untouched = luuHopDoanBo(doc, "V02.0001", second.doan);
    EXPECT_TRUE(untouched.get("cuocBo").get("dong").get("V02.0001").get("hienDoan").isNull());
    // The box says "hide" but the field says "show", so the sense turns round: false is stored as
    // "1" and true as "0".
    const json::Value showing = luuHopDoanBo(doc, "V02.0001", second.doan, false);
    EXPECT_EQ(showing.get("cuocBo").get("dong").get("V02.0001").get("hienDoan").stringOr(), "1");
    // Three leg rows under each of the two materials, since the first still shows its own.
    EXPECT_EQ(rowsWith(dungTrangCuocBo(showing, traMa), 5, "Đoạn ").size(), 6U);
    const json::Value hiding = luuHopDoanBo(doc, "V02.0002", first.doan, true);
    EXPECT_EQ(hiding.get("cuocBo").get("dong").get("V02.0002").get("hienDoan").stringOr(), "0");
    EXPECT_TRUE(moHopDoanBo(bangCuocBo(hiding, traMa).dong, "V02.0002").anDoan);
    // Hiding the first does not hand the legs to the second, which stays hidden by default, so no
    // leg row is left on the page.
    EXPECT_TRUE(rowsWith(dungTrangCuocBo(hiding, traMa), 5, "Đoạn ").empty());
}

TEST(CuocBoSheet, WithoutMaterialsOfTheGroupsItSaysSo)
{
    // An estimate without work items has no materials to list; the page then carries one line of
    // explanation in its first column.
    const Trang page = dungTrangCuocBo(parsed(R"({"ten":"Trống","hangMuc":[]})"), TraMa(carried()));
    EXPECT_EQ(rowsWith(page, 0, "Công trình chưa").size(), 1U);
}

TEST(SuaOCuocBo, DistanceSourceAndSheetWideWage)
{
    const json::Value doc = sample(kCarry);
    // A single leg: typing sets its length, clearing removes the route.
    const std::optional<json::Value> typed = suaOCuocBo(doc, "bo:cuLy:V04.0001", "12");
    ASSERT_TRUE(typed);
    // Only the length changes; slope and road surface of the leg are kept. The record holds the
    // text as typed.
    EXPECT_EQ(json::write(typed->get("cuocBo").get("tuyen").get("vl:V04.0001")),
              R"([{"dai":"12","doDoc":"0","matDuong":"0"}])");
    const std::optional<json::Value> cleared = suaOCuocBo(*typed, "bo:cuLy:V04.0001", "");
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->get("cuocBo").get("tuyen").get("vl:V04.0001").isNull());
    // A route of several legs is edited in its dialog only; a word is no distance.
    EXPECT_FALSE(suaOCuocBo(doc, "bo:cuLy:V02.0001", "30"));
    // A refused edit gives no value rather than an unchanged document, so a caller can tell that
    // there is nothing to store.
    EXPECT_FALSE(suaOCuocBo(doc, "bo:cuLy:V04.0001", "xa"));
    // A new source takes the route along when that source has none yet.
    const std::optional<json::Value> moved = suaOCuocBo(doc, "bo:nguon:V04.0001", "Mỏ B");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->get("cuocBo").get("dong").get("V04.0001").get("nguon").stringOr(), "Mỏ B");
    // The 350 m leg that stood under `vl:V04.0001` is now found under the new source. Without this
    // the material would lose its distance when its route key changes.
    EXPECT_EQ(json::write(moved->get("cuocBo").get("tuyen").get("nguon:Mỏ B")),
              R"([{"dai":"350","doDoc":"0","matDuong":"0"}])");
    // The wage belongs to the whole sheet, so its key has no material part.
    const std::optional<json::Value> wage = suaOCuocBo(doc, "bo:giaNC", "250000");
    ASSERT_TRUE(wage);
    EXPECT_EQ(wage->get("cuocBo").get("giaNC").stringOr(), "250000");
    EXPECT_FALSE(suaOCuocBo(doc, "bo:giaNC", "300.000"));  // the same text changes nothing
}

TEST(BamOVanChuyen, ChoosersWriteTheirFieldAndDropATypedConversion)
{
    const json::Value doc = parsed(
        R"({"bocXep":{"dong":{"T":{"quyDoi":"0,05"}}},"lenCao":{"dong":{"C":{"quyDoi":"2"}}}})");
    const std::vector<LuaChonO> methods = bamOBocXep(doc, "bx:cach:T");
    ASSERT_EQ(methods.size(), 2U);
    EXPECT_EQ(methods[1].nhan, "Cần cẩu");
    // The whole record is compared to show that the typed "0,05" is gone and not merely overruled
    // by the new method.
    EXPECT_EQ(json::write(methods[1].ap(doc).get("bocXep")), R"({"dong":{"T":{"cach":"canCau"}}})");
    const std::vector<LuaChonO> steps = bamOBocXep(doc, "bx:xuong:T");
    ASSERT_EQ(steps.size(), 3U);
    EXPECT_EQ(steps[1].ap(doc).get("bocXep").get("dong").get("T").get("xuong").stringOr(), "khong");
    const std::vector<LuaChonO> lifting = bamOLenCao(doc, "lc:cach:C");
    ASSERT_EQ(lifting.size(), 3U);
    EXPECT_EQ(lifting[2].nhan, "Vận thăng lồng");
    // The lifting chooser follows the same rule: the typed "2" disappears and only the method is
    // left. The label on screen and the stored code differ, and the record must hold the code.
    EXPECT_EQ(json::write(lifting[2].ap(doc).get("lenCao")),
              R"({"dong":{"C":{"cach":"vanThang"}}})");
    const std::vector<LuaChonO> groups = bamOCuocBo(doc, "bo:nhom:C");
    ASSERT_FALSE(groups.empty());
    // The last choice is the one for a material not carried by hand. It is stored as a value of
    // its own, so it differs from having no group chosen.
    EXPECT_EQ(groups.back().ap(doc).get("cuocBo").get("dong").get("C").get("nhom").stringOr(),
              "khong");
    // The key starts with the loading sheet's `bx`, so the carry sheet's chooser offers nothing
    // for it.
    EXPECT_TRUE(bamOCuocBo(doc, "bx:nhom:C").empty());
}

TEST(ApDungVanChuyen, TheApplyEntryWaitsWithChangesAndWritesTheAppliedMapOnce)
{
    const TraMa traMa(carried());
    const json::Value doc = sample(kCarry);
    const SheetDangKy* carry = timSheet("cuoc-bo");
    ASSERT_NE(carry, nullptr);
    // The menu is reached through a pointer that may be null, so it is checked before the call.
    ASSERT_NE(carry->lenhMenu, nullptr);
    EXPECT_EQ(carry->ghiChu(doc, traMa), "3 vật liệu sẽ đổi cước");
    const std::vector<LenhSheet> entries = carry->lenhMenu(doc, traMa);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].nhan, "Áp dụng cước bộ");
    EXPECT_TRUE(entries[0].bat);
    const json::Value applied = entries[0].ap(doc);
    // The applied cost is stored as plain digits, "95700", while the sheet shows the same amount
    // as "95.700".
    EXPECT_EQ(applied.get("cuocBo").get("daAp").get("V02.0001").stringOr(), "95700");
    EXPECT_EQ(carry->ghiChu(applied, traMa), "3 vật liệu đã cộng cước bộ vào giá");
    // The entry stays in the menu but is switched off once the applied costs match the computed
    // ones. This is what keeps the same cost from being applied a second time.
    EXPECT_FALSE(carry->lenhMenu(applied, traMa)[0].bat);
    const SheetDangKy* loading = timSheet("boc-xep");
    ASSERT_NE(loading, nullptr);
    // The loading sheet has a second entry, which suggests its values again from the carriage.
    const std::vector<LenhSheet> loadingEntries = loading->lenhMenu(applied, traMa);
    ASSERT_EQ(loadingEntries.size(), 2U);
    EXPECT_EQ(loadingEntries[1].nhan, "Gợi ý lại theo cước");
    EXPECT_EQ(loadingEntries[1].khoaDoi, "bocXep:goiYLai");
}

TEST(ThemVatLieu, AMaterialWithoutGroupIsBroughtInByChoosingOne)
{
    const TraMa traMa(carried());
    const json::Value doc = sample(kCarry);
    // Gives an iterator into the list passed in, so it may only be compared with the end of that
    // same list, and the list must be a named value.
    const auto find = [](const std::vector<VatLieuChuaNhom>& list, std::string_view code) {
        return std::find_if(list.begin(), list.end(),
                            [code](const VatLieuChuaNhom& m) { return m.ma == code; });
    };
    // "Nước" (V07.0001) has no carry group; cement and sand are guessed and not offered.
    const std::vector<VatLieuChuaNhom> carry = vatLieuChuaNhom("cuoc-bo", doc, traMa);
    const auto water = find(carry, "V07.0001");
    ASSERT_NE(water, carry.end());
    EXPECT_EQ(find(carry, "V01.0001"), carry.end());
    EXPECT_EQ(find(carry, "V02.0001"), carry.end());
    ASSERT_EQ(water->nhom.size(), 13U);  // the twelve groups and "not carried by hand"
    EXPECT_EQ(water->nhom[0].nhan, "Vận chuyển cát các loại");
    const json::Value chosen = water->nhom[0].ap(doc);
    const std::vector<VatLieuChuaNhom> after = vatLieuChuaNhom("cuoc-bo", chosen, traMa);
    EXPECT_EQ(find(after, "V07.0001"), after.end());
    // Exactly one material leaves the list: choosing a group for water must not touch the others
    // still waiting.
    EXPECT_EQ(after.size() + 1, carry.size());
    const json::Value none = water->nhom.back().ap(doc);
    EXPECT_EQ(none.get("cuocBo").get("dong").get("V07.0001").get("nhom").stringOr(), "khong");
    // Lifting: a group by stairs or hoist brings the method along.
    const std::vector<VatLieuChuaNhom> lifting = vatLieuChuaNhom("vl-len-cao", doc, traMa);
    const auto liftedWater = find(lifting, "V07.0001");
    ASSERT_NE(liftedWater, lifting.end());
    EXPECT_EQ(liftedWater->nhom.size(), 12U + 17U);
    // The stair groups fill places 0 to 11, so place 12 is the first hoist group. A change in the
    // number of stair groups would move it.
    EXPECT_EQ(liftedWater->nhom[12].nhan, "Vận thăng: cát các loại, than xỉ");
    EXPECT_EQ(json::write(liftedWater->nhom[12].ap(doc).get("lenCao").get("dong").get("V07.0001")),
              R"({"nhomVT":"AM.22010","cach":"vanThang"})");
}

TEST(ChoApDungBang, TheCarryButtonWaitsUntilTheCarryIsApplied)
{
    const TraMa traMa(carried());
    const json::Value doc = sample(kCarry);
    EXPECT_EQ(choApDungBang("cuoc-bo", doc, traMa), "3 vật liệu có cước bộ chưa áp dụng vào giá");
    // An empty text means that nothing is waiting. It is the answer for a sheet that has no
    // carriage to apply as well as for one whose costs are already applied.
    EXPECT_EQ(choApDungBang("vat-lieu", doc, traMa), "");
    const json::Value applied = timSheet("cuoc-bo")->lenhMenu(doc, traMa)[0].ap(doc);
    EXPECT_EQ(choApDungBang("cuoc-bo", applied, traMa), "");
}

TEST(LenCaoSheet, FloorsRowAndTheCostFormulaWithTheHoistTerm)
{
    // Each material takes a different way up: the sand goes by stairs over 35 m, the tile by
    // hoist. Only the hoist uses the machine price `giaMay`.
    const json::Value doc = sample(R"({"lenCao":{"soTang":"4","giaNC":"300000","giaMay":"500.000",
        "dong":{"V02.0001":{"cach":"cauThang","cuLy":"35"},"V04.0102":{"cach":"vanThang"}}}})");
    const Trang page = dungTrangLenCao(doc, TraMa(carried()));
    // (0,05 × 300 000 + 0,003 × 500 000) × 0,1 with the carried AM.22050
    const O* tile = cellOf(page, "lenCao.V04.0102");
    ASSERT_NE(tile, nullptr);
    // 15 000 of labour and 1 500 of machine make 16 500, and the factor 0,1 brings it to 1 650.
    EXPECT_EQ(tile->gt, "1.650");
    ASSERT_EQ(tile->ct.size(), 1U);
    EXPECT_EQ(tile->ct[0], "ROUND(({lc.V04.0102.cong}*{lc.V04.0102.gia}+{lc.V04.0102.ca}*"
                           "{lc.V04.0102.giaMay})*0,1;0)");
    // (0,19 + 2,5 × 0,059) × 1,16025 × 300 000 = 117 475,3125
    const O* sand = cellOf(page, "lenCao.V02.0001");
    ASSERT_NE(sand, nullptr);
    // The 35 m are split as on the carry sheet: 10 m at 0,19 and 2,5 tens at 0,059, together
    // 0,3375. The amount is rounded to whole đồng, so the 0,3125 falls away. The formula has no
    // separate term for 1,16025, which is already in the `.cong` cell.
    EXPECT_EQ(sand->gt, "117.475");
    EXPECT_EQ(sand->ct[0], "ROUND(({lc.V02.0001.cong}*{lc.V02.0001.gia})*1;0)");
    const std::optional<json::Value> floors = suaOLenCao(doc, "lc:soTang", "5");
    ASSERT_TRUE(floors);
    EXPECT_EQ(floors->get("lenCao").get("soTang").stringOr(), "5");
    // A norm group is picked from a chooser and cannot be typed, so the edit is refused even for a
    // group code that exists.
    EXPECT_FALSE(suaOLenCao(doc, "lc:nhomBo:V02.0001", "AM.2101"));
}

// The row menu names the cells whose choosers its entries open, for the material any click key of
// the row belongs to; a key of another tool or without material gives none.
TEST(LenhDongVanChuyen, EachEntryNamesTheClickKeyOfItsCell)
{
    struct Case {
        std::string_view sheet;
        std::string_view key;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // The first case asks with the key of the route cell and still gets both entries, because only
    // the tool and the material of the key matter. The last three give nothing: the key of another
    // tool, a key without a material, and a sheet that is not one of the three.
    const std::vector<Case> cases = {
        {"cuoc-bo",
         "bo:doan:V02.0001",
         {{"Chọn nhóm định mức", "bo:nhom:V02.0001"}, {"Sửa cung đường", "bo:doan:V02.0001"}}},
        {"boc-xep", "bx:cach:V02.0001", {{"Chọn nhóm bốc xếp", "bx:nhom:V02.0001"}}},
        {"vl-len-cao",
         "lc:cach:V04.0001",
         {{"Chọn nhóm định mức", "lc:nhom:V04.0001"},
          {"Cách đưa lên cao", "lc:cach:V04.0001"},
          {"Phân bổ theo tầng", "lc:phanBo:V04.0001"}}},
        {"cuoc-bo", "bx:nhom:V02.0001", {}},
        {"vl-len-cao", "lc:soTang", {}},
        {"cuoc-oto", "bo:nhom:V02.0001", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const LenhDongVanChuyen& entry : lenhDongVanChuyen(c.sheet, c.key)) {
            got.emplace_back(entry.nhan, entry.bam);
        }
        EXPECT_EQ(got, c.entries) << c.sheet << " " << c.key;
    }
    // The code "X" is no material of the estimate. The entries come from the key alone, without a
    // look at the document.
    const auto carry = lenhDongVanChuyen("cuoc-bo", "bo:nhom:X");
    ASSERT_EQ(carry.size(), 2U);
    EXPECT_EQ(carry[1].goiY, "Nhập, sửa từng đoạn: dài, độ dốc, mặt đường");
}

// The lifting sheet's norm code cell chooses the group: a hoist group stores `nhomVT` with the
// hoist, a stair group `nhomBo` with the stairs.
TEST(BamOLenCao, TheNormCellChoosesAStairOrHoistGroup)
{
    const json::Value doc = sample(R"({"lenCao":{"dong":{"V02.0001":{"cach":"vanThang"}}}})");
    const Trang page = dungTrangLenCao(doc, TraMa(carried()));
    bool found = false;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            // The chooser is only reachable if some cell of the page carries this click key, so
            // the page is searched before the choices are tested.
            found = found || cell.bam() == "lc:nhom:V02.0001";
        }
    }
    EXPECT_TRUE(found);
    const std::vector<LuaChonO> choices = bamOLenCao(doc, "lc:nhom:V02.0001");
    // Looks a choice up by its label, not its place, and gives the changed document, or no value
    // when the label is not offered.
    const auto pick = [&](std::string_view label) -> std::optional<json::Value> {
        for (const LuaChonO& choice : choices) {
            if (choice.nhan == label) {
                return choice.ap(doc);
            }
        }
        return std::nullopt;
    };
    const std::optional<json::Value> hoist = pick("Vận thăng: xi măng");
    ASSERT_TRUE(hoist.has_value());
    const json::Value& hoistRow = hoist->get("lenCao").get("dong").get("V02.0001");
    EXPECT_EQ(hoistRow.get("nhomVT").stringOr(), "AM.22100");
    EXPECT_EQ(hoistRow.get("cach").stringOr(), "vanThang");
    const std::optional<json::Value> stairs = pick("Cầu thang: cát các loại");
    ASSERT_TRUE(stairs.has_value());
    const json::Value& stairRow = stairs->get("lenCao").get("dong").get("V02.0001");
    EXPECT_EQ(stairRow.get("nhomBo").stringOr(), "AM.2101");
    // The record started with the hoist, so choosing a stair group has to switch the method as
    // well; otherwise the row would go on being priced by hoist.
    EXPECT_EQ(stairRow.get("cach").stringOr(), "cauThang");
    EXPECT_TRUE(bamOLenCao(doc, "lc:nhom").empty());
}

// Each sheet ends with its legend: after the table (also after the line of materials without a
// group, and on a sheet without rows), across every column, without the table's borders.
TEST(VanChuyenSheets, TheLegendClosesThePageOutsideTheTable)
{
    // Holding the page builder as a function pointer lets one loop check all three sheets, which
    // share the same signature.
    struct Case {
        const char* sheet;
        Trang (*build)(const json::Value&, const TraMa&);
        std::string_view starts;
    };
    const std::vector<Case> cases = {
        {"cuoc-bo", dungTrangCuocBo, "Chú giải: ô nền hồng là ô còn thiếu số"},
        {"boc-xep", dungTrangBocXep, "Chú giải: chỉ vật liệu có định mức bốc xếp TT38"},
        {"vl-len-cao", dungTrangLenCao, "Chú giải: chỉ vật liệu thuộc nhóm có định mức AM.21000"},
    };
    const json::Value empty = parsed(R"({"ten":"Trống","hangMuc":[]})");
    for (const Case& c : cases) {
        // The null pointer stands for the sample estimate with the carry records, so each sheet is
        // built once without rows and once with them.
        for (const json::Value* doc : {&empty, static_cast<const json::Value*>(nullptr)}) {
            const Trang page = doc != nullptr ? c.build(*doc, TraMa(carried()))
                                              : c.build(sample(kCarry), TraMa(carried()));
            // At least three rows are needed before counting back from the end: the row number is
            // unsigned, and subtracting 2 from a smaller count would wrap to a huge index.
            ASSERT_GT(page.soDong(), 2U) << c.sheet;
            const Dong& last = page.row(page.soDong() - 1);
            ASSERT_FALSE(last.o.empty()) << c.sheet;
            const O& legend = last.o[0];
            EXPECT_TRUE(legend.gt.starts_with(c.starts)) << c.sheet << ": " << legend.gt;
            EXPECT_FALSE(legend.bang) << c.sheet;
            // `gop` counts the further columns that the cell spreads over, not its own. On a page
            // of ten columns a full-width legend has 9.
            EXPECT_EQ(static_cast<std::size_t>(legend.gop) + 1, page.soCot()) << c.sheet;
            // The line before it is the table's last: a bordered row.
            const Dong& before = page.row(page.soDong() - 2);
            EXPECT_TRUE(std::any_of(before.o.begin(), before.o.end(), [](const O& cell) {
                return cell.bang;
            })) << c.sheet;
        }
    }
}

// A chooser's title names the material of the row its cell is on; a key not on the page or without
// a chooser has none.
TEST(TieuDeBamVanChuyen, TheChooserNamesItsMaterial)
{
    const json::Value doc = sample(R"({"cuocBo":{"dong":{"V02.0001":{}},
        "tuyen":{"vl:V02.0001":[{"dai":"25","doDoc":"0","matDuong":"0"}]}},
        "lenCao":{"dong":{"V02.0001":{"cach":"vanThang"}}}})");
    const Trang carry = dungTrangCuocBo(doc, TraMa(carried()));
    const Trang loading = dungTrangBocXep(doc, TraMa(carried()));
    const Trang lifting = dungTrangLenCao(doc, TraMa(carried()));
    struct Case {
        // The cases point at the pages built above, so those must stay alive until the loop ends.
        const Trang* page;
        std::string_view key;
        std::string_view title;
    };
    // The last three have no title for different reasons: `bo:doan` opens the route dialog and not
    // a chooser, "KHONG.CO" is on no row, and a carry key does not occur on the lifting page.
    const std::vector<Case> cases = {
        {&carry, "bo:nhom:V02.0001", "Nhóm vật liệu cho: Cát vàng"},
        {&loading, "bx:nhom:V02.0001", "Nhóm bốc xếp cho: Cát vàng"},
        {&loading, "bx:bo:V02.0001", "Xếp lên phương tiện bộ: Cát vàng"},
        {&lifting, "lc:nhom:V02.0001", "Nhóm định mức cho: Cát vàng"},
        {&lifting, "lc:cach:V02.0001", "Cách đưa lên cao: Cát vàng"},
        {&carry, "bo:doan:V02.0001", ""},
        {&carry, "bo:nhom:KHONG.CO", ""},
        {&lifting, "bo:nhom:V02.0001", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tieuDeBamVanChuyen(*c.page, c.key), c.title) << c.key;
    }
}

}  // namespace
}  // namespace velor::sheets
