/*
 * Loads a norms library from JSON text and checks what can be read back: entries in file order,
 * lookup by code, consumption lines, ranked search and the message of a failed load. Many tests
 * share one library, parsed from the fixture on first use; those on lifetime, damaged input and
 * failed loads build their own. A consumption line takes its group, name and unit from the "vatTu"
 * table and its mix from "capPhoi", so the fallbacks for missing or malformed facts are checked
 * through the lines.
 */
#include "core/norms/thu_vien.h"

#include "fixture.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

namespace velor {
namespace {

const ThuVien& library()
{
    // Parsed once, on the first call, and kept until the program ends, so entry pointers taken
    // from it stay valid across tests. A failed load is reported here and leaves an empty library
    // instead of reading an empty optional. EXPECT is needed because ASSERT cannot be used in a
    // function that returns a value.
    static const ThuVien loaded = [] {
        KetQuaTaiDinhMuc result = taiThuVien(fixture::kNorms);
        EXPECT_TRUE(result.loi.empty()) << result.loi;
        return result.thuVien.value_or(ThuVien());
    }();
    return loaded;
}

std::vector<std::string> codesOf(const std::vector<const DinhMuc*>& entries)
{
    std::vector<std::string> codes;
    codes.reserve(entries.size());
    for (const DinhMuc* entry : entries) {
        codes.emplace_back(entry->ma);
    }
    return codes;
}

TEST(ThuVien, ReadsEntriesInFileOrder)
{
    const ThuVien& lib = library();
    ASSERT_TRUE(lib.daTai());
    EXPECT_EQ(lib.bo(), "TT38/2026");
    EXPECT_EQ(lib.soMa(), 13u);
    ASSERT_EQ(lib.ds().size(), 13u);
    EXPECT_EQ(lib.ds().front().ma, "AB.11111");
    EXPECT_EQ(lib.ds().back().ma, "ZZ.00001");

    const DinhMuc& first = lib.ds()[0];
    EXPECT_EQ(first.ten, "Đào đất móng băng bằng thủ công, đất cấp I");
    EXPECT_EQ(first.donVi, "1 m³");
    EXPECT_EQ(first.phuLuc, "PL2");
    EXPECT_EQ(first.chuong, "CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT");
    EXPECT_EQ(first.muc, "AB.111 Đào móng");
    EXPECT_EQ(first.trangPdf, 12);
    EXPECT_TRUE(first.ok);
    EXPECT_FALSE(lib.layMa("AD.32511-1")->ok);
}

TEST(ThuVien, LooksUpTrimmedUpperCasedCodes)
{
    struct Case {
        std::string query;
        const char* found;  // nullptr: nothing
    };
    // Blanks are trimmed and letters upper-cased, then the whole code must match: "AB.1111" is one
    // digit short and "AB.11111x" one character long, and both find nothing.
    const std::vector<Case> cases = {
        {" ab.11111 ", "AB.11111"}, {"af.11213", "AF.11213"}, {"\tAD.32511-1\n", "AD.32511-1"},
        {"AB.1111", nullptr},       {"AB.11111x", nullptr},   {"", nullptr},
    };
    const LayDinhMuc lay = library().lay();
    for (const Case& c : cases) {
        const DinhMuc* entry = library().layMa(c.query);
        // Compares pointers, so the function from lay() must return the very same entry as layMa,
        // and null where layMa gives null.
        EXPECT_EQ(lay(c.query), entry) << c.query;
        if (c.found == nullptr) {
            EXPECT_EQ(entry, nullptr) << c.query;
        } else {
            ASSERT_NE(entry, nullptr) << c.query;
            EXPECT_EQ(entry->ma, c.found);
        }
    }
}

TEST(ThuVien, LookupFunctionKeepsItsLibraryAlive)
{
    // The library is a temporary that is gone once the lambda returns, so only what the lookup
    // function itself holds can keep the entry read below alive.
    const LayDinhMuc lay = [] { return taiThuVien(fixture::kNorms).thuVien->lay(); }();
    const DinhMuc* entry = lay("CA.11310");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ten, "Khoan lấy mẫu đất");
}

TEST(ThuVien, NotLoadedFindsNothing)
{
    const ThuVien none;
    EXPECT_FALSE(none.daTai());
    EXPECT_EQ(none.soMa(), 0u);
    EXPECT_EQ(none.bo(), "");
    EXPECT_EQ(none.layMa("AB.11111"), nullptr);
    EXPECT_EQ(none.lay()("AB.11111"), nullptr);
    EXPECT_TRUE(none.tim("bê tông").empty());
    // An unloaded library answers with an empty list, not with nullopt, which is how thuyetMinh
    // reports a fetch that got no answer.
    EXPECT_EQ(none.thuyetMinh("AB.11111"), std::vector<ThuyetMinh>());
}

TEST(ThuVien, ConsumptionLinesCarryResourceFactsMixesAndRepeatKeys)
{
    const DinhMuc* entry = library().layMa("AF.11213");
    ASSERT_NE(entry, nullptr);
    struct Line {
        const char* key;
        const char* consumptionKey;
        const char* group;
        const char* name;
        const char* unit;
        const char* quantity;
        bool percent;
        std::size_t components;
    };
    // M108.0307 is used on three lines. The first keeps the plain key and the later ones get "#2"
    // and "#3"; the number counts uses of that resource, so the V007 line in between does not
    // advance it. The resource key itself stays the same on all three.
    const std::vector<Line> expected = {
        {"V005", "V005", "VL", "Vữa bê tông mác 200", "m³", "1.025", false, 4},
        {"N001", "N001", "NC", "Nhân công 3,0/7", "công", "1.64", false, 0},
        {"M108.0307", "M108.0307", "M", "Máy trộn bê tông 250 lít", "ca", "0.095", false, 0},
        {"M108.0307", "M108.0307#2", "M", "Máy trộn bê tông 250 lít", "ca", "0.02", false, 0},
        {"V007", "V007", "VL", "Vật liệu khác", "%", "0.5", true, 0},
        {"M108.0307", "M108.0307#3", "M", "Máy trộn bê tông 250 lít", "ca", "0.01", false, 0},
    };
    ASSERT_EQ(entry->haoPhi.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HaoPhi& line = entry->haoPhi[i];
        const Line& want = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line.maVatTu, want.key);
        EXPECT_EQ(line.khoaHaoPhi(), want.consumptionKey);
        // khoa is filled only when it differs from the resource key, as with "M108.0307#2";
        // otherwise it is empty and khoaHaoPhi() gives the resource key. The string_view makes ==
        // compare characters, since two const char* would compare as addresses.
        EXPECT_EQ(line.khoa.empty(), std::string_view(want.key) == want.consumptionKey);
        EXPECT_EQ(line.nhom, want.group);
        EXPECT_EQ(line.ten, want.name);
        EXPECT_EQ(line.donVi, want.unit);
        EXPECT_EQ(line.muc, want.quantity);
        EXPECT_EQ(line.phanTram, want.percent);
        EXPECT_EQ(line.capPhoi.size(), want.components);
    }

    const auto mix = entry->haoPhi[0].capPhoi;
    ASSERT_EQ(mix.size(), 4u);
    EXPECT_EQ(mix[0].maVatTu, "V001");
    EXPECT_EQ(mix[0].ten, "Xi măng PC30");
    EXPECT_EQ(mix[0].donVi, "kg");
    EXPECT_EQ(mix[0].muc, "342");
    EXPECT_EQ(mix[3].muc, "185");
    EXPECT_FALSE(mix[3].phanTram);
    // Every use of a mix shows the same composition.
    EXPECT_EQ(library().layMa("AF.11310")->haoPhi[0].capPhoi.data(), mix.data());
}

TEST(ThuVien, ResourceFactsFallBackForUnknownKeysAndNamesWithoutLetters)
{
    struct Case {
        const char* code;
        std::size_t line;
        const char* group;
        const char* name;
        const char* unit;
    };
    // An unknown key such as N999 gets group VL whatever its first letter, its own key as name,
    // and no unit. A known resource whose name has no letter keeps that text with a note after it,
    // as in "777 (…)"; with no text to keep, the note stands alone.
    const std::vector<Case> cases = {
        {"AF.81111", 1, "VL", "N999", ""},
        {"AF.81111", 2, "VL", "777 (dữ liệu thiếu tên, xem PDF)", ""},
        {"ZZ.00001", 0, "M", "12.5 - 3 (dữ liệu thiếu tên, xem PDF)", "ca"},
        {"AK.21120", 0, "VL", "(dữ liệu thiếu tên, xem PDF)", "m"},
    };
    for (const Case& c : cases) {
        const DinhMuc* entry = library().layMa(c.code);
        ASSERT_NE(entry, nullptr);
        // Guards the index below, which would otherwise read past the end of a shorter entry.
        ASSERT_LT(c.line, entry->haoPhi.size());
        const HaoPhi& line = entry->haoPhi[c.line];
        EXPECT_EQ(line.nhom, c.group) << c.code;
        EXPECT_EQ(line.ten, c.name) << c.code;
        EXPECT_EQ(line.donVi, c.unit) << c.code;
    }
}

TEST(ThuVien, SearchesNamesAndCodes)
{
    const ThuVien& lib = library();
    EXPECT_EQ(codesOf(lib.tim("bê tông móng")),
              (std::vector<std::string>{"AF.11213", "AF.11310", "AF.81111"}));
    // A query of digits matches inside codes, so entries from different chapters come back
    // together.
    EXPECT_EQ(codesOf(lib.tim("11310")), (std::vector<std::string>{"AF.11310", "CA.11310"}));
    EXPECT_EQ(codesOf(lib.tim("ab", false, 2)), (std::vector<std::string>{"AB.11111", "AB.11112"}));
    EXPECT_EQ(codesOf(lib.tim("thảm đường", true)), std::vector<std::string>{});
    EXPECT_EQ(codesOf(lib.tim("mặt đường", true)), std::vector<std::string>{"AD.32511-1"});

    // Equal scores: the document's codes first, then codes in order.
    EXPECT_EQ(codesOf(lib.tim("đào đất móng băng")),
              (std::vector<std::string>{"AB.11111", "AB.11112"}));
    // The used codes are normalised too: "ab.11112 " still lifts AB.11112 above AB.11111,
    // reversing the order just above. A code the library does not have, like XX.1, changes
    // nothing.
    const std::vector<std::string> used = {"ab.11112 ", "XX.1"};
    EXPECT_EQ(codesOf(lib.tim("đào đất móng băng", false, 300, used)),
              (std::vector<std::string>{"AB.11112", "AB.11111"}));
}

TEST(ThuVien, AppendixRanks)
{
    // A lower rank sorts first, and PL1 comes after PL2 to PL4 rather than in numeric order. An
    // unknown or empty appendix gets 9, and so does "pl2", because the match is case-sensitive.
    const std::vector<std::pair<std::string, int>> cases = {
        {"PL2", 1}, {"PL3", 2}, {"PL4", 3}, {"PL1", 4}, {"PL5", 5},
        {"PL6", 6}, {"PL7", 9}, {"", 9},    {"pl2", 9},
    };
    for (const auto& [appendix, rank] : cases) {
        EXPECT_EQ(hangPhuLuc(appendix), rank) << appendix;
    }
}

TEST(ThuVien, LoadFailuresGiveTheParserMessage)
{
    struct Case {
        std::string body;
        std::string message;  // empty: any non-empty message
    };
    // The first four bodies only need some message. The others are valid JSON of the wrong shape,
    // where the exact simdjson text is required: a root that is no object, no "ma" field, or a
    // "ma" that is no array.
    const std::vector<Case> cases = {
        {"", ""},
        {"<html>404</html>", ""},
        {"{\"ma\": [", ""},
        {std::string(5000, '[') + std::string(5000, ']'), ""},
        {"[]", simdjson::error_message(simdjson::INCORRECT_TYPE)},
        {"{}", simdjson::error_message(simdjson::NO_SUCH_FIELD)},
        {"{\"ma\": {}}", simdjson::error_message(simdjson::INCORRECT_TYPE)},
        {"{\"ma\": \"AB\"}", simdjson::error_message(simdjson::INCORRECT_TYPE)},
    };
    for (const Case& c : cases) {
        const KetQuaTaiDinhMuc result = taiThuVien(c.body);
        // One body is 10000 brackets long, so the failure output shows just its first 40
        // characters.
        EXPECT_FALSE(result.thuVien.has_value()) << c.body.substr(0, 40);
        EXPECT_FALSE(result.loi.empty()) << c.body.substr(0, 40);
        if (!c.message.empty()) {
            EXPECT_EQ(result.loi, c.message) << c.body;
        }
    }
    EXPECT_EQ(loiTaiDinhMuc(404), "Không đọc được dữ liệu định mức (404)");
    EXPECT_EQ(loiTaiDinhMuc(500), "Không đọc được dữ liệu định mức (500)");
}

TEST(ThuVien, DamagedRowsAndLinesAreSkippedOrReadEmpty)
{
    // Rows and lines are arrays read by position. A row needs a non-empty string as its code;
    // without one it is dropped, while later fields that are missing or of the wrong type just
    // read as empty.
    const KetQuaTaiDinhMuc result = taiThuVien(R"json({
      "bo": 7,
      "vatTu": {"V1": "junk", "V2": ["NC"], "V3": [5, 6, 7], "V4": ["M", "Máy", "ca", "extra"]},
      "capPhoi": {"V1": 5, "V2": [["V3", "1"], "junk", [], [7, "1"]]},
      "ma": [
        5, [], [7, "Tên"], null, [""],
        ["X.1"],
        ["X.2", "Tên", 3, null, {}, [], 1e30, "junk", true],
        ["X.3", "Tên", "1 m", "PL2", "C", "M", 4,
          [["V1"], "junk", [5, "1"], ["V2", 2.5], ["V3", 12, true], ["V4", "1", 0], [], ["V2", "x", 1]],
          1, "extra"],
        ["X.1", "Trùng mã"]
      ]
    })json");
    ASSERT_TRUE(result.thuVien.has_value()) << result.loi;
    const ThuVien& lib = *result.thuVien;
    EXPECT_EQ(lib.bo(), "");
    // The four are X.1, X.2, X.3 and the second X.1: a repeated code still counts as an entry.
    EXPECT_EQ(lib.soMa(), 4u);

    const DinhMuc* shortRow = lib.layMa("X.1");
    ASSERT_NE(shortRow, nullptr);
    // The empty name shows that lookup returns the first of the two X.1 rows, not the later one
    // named "Trùng mã".
    EXPECT_EQ(shortRow->ten, "");
    EXPECT_TRUE(shortRow->haoPhi.empty());
    EXPECT_FALSE(shortRow->ok);

    // A bad field does not shift the ones after it: the page 1e30 does not fit and reads as 0, yet
    // the true in ninth place still sets ok.
    const DinhMuc* wrongTypes = lib.layMa("X.2");
    ASSERT_NE(wrongTypes, nullptr);
    EXPECT_EQ(wrongTypes->donVi, "");
    EXPECT_EQ(wrongTypes->chuong, "");
    EXPECT_EQ(wrongTypes->trangPdf, 0);
    EXPECT_TRUE(wrongTypes->haoPhi.empty());
    EXPECT_TRUE(wrongTypes->ok);

    const DinhMuc* lines = lib.layMa("X.3");
    ASSERT_NE(lines, nullptr);
    // Eight items give five lines: "junk", the line whose key is the number 5, and the empty array
    // are dropped.
    ASSERT_EQ(lines->haoPhi.size(), 5u);
    // Both the facts and the mix of V1 have the wrong type, so it is treated like an unknown
    // resource without a mix.
    const HaoPhi& v1 = lines->haoPhi[0];
    EXPECT_EQ(v1.nhom, "VL");
    EXPECT_EQ(v1.ten, "V1");
    EXPECT_EQ(v1.muc, "");
    EXPECT_TRUE(v1.capPhoi.empty());
    // The facts of V2 hold just a group, so the name falls back to the key. The quantity 2.5 is a
    // JSON number and is kept as text. Of its four mix items only the V3 one has a usable key.
    const HaoPhi& v2 = lines->haoPhi[1];
    EXPECT_EQ(v2.nhom, "NC");
    EXPECT_EQ(v2.ten, "V2");
    EXPECT_EQ(v2.muc, "2.5");
    ASSERT_EQ(v2.capPhoi.size(), 1u);
    EXPECT_EQ(v2.capPhoi[0].maVatTu, "V3");
    EXPECT_EQ(v2.capPhoi[0].nhom, "VL");
    EXPECT_EQ(v2.capPhoi[0].ten, "V3");
    EXPECT_EQ(lines->haoPhi[2].muc, "12");
    // The percent flag may be a boolean or a number: true here and 1 on the last line set it, 0 on
    // the V4 line does not.
    EXPECT_TRUE(lines->haoPhi[2].phanTram);
    EXPECT_EQ(lines->haoPhi[3].ten, "Máy");
    EXPECT_FALSE(lines->haoPhi[3].phanTram);
    EXPECT_EQ(lines->haoPhi[4].khoaHaoPhi(), "V2#2");
    EXPECT_TRUE(lines->haoPhi[4].phanTram);
    // X.2 has no appendix, so it ranks after the PL2 entry.
    EXPECT_EQ(codesOf(lib.tim("tên")), (std::vector<std::string>{"X.3", "X.2"}));
}

TEST(ThuVien, NotesAddressSitsBesideTheNormsFile)
{
    EXPECT_EQ(diaChiThuyetMinh("/du-lieu/tt38-chot/tt38-dinh-muc.json"),
              "/du-lieu/tt38-chot/tt38-thuyet-minh.json");
    // This path comes back unchanged, so a caller can receive the norms address itself as the
    // answer.
    EXPECT_EQ(diaChiThuyetMinh("/khac/dinh-muc.json"), "/khac/dinh-muc.json");
}

}  // namespace
}  // namespace velor
