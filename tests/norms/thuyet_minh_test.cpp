/*
 * Checks the notes that belong to a norm code, first on the table read from JSON and then through
 * the library that fetches it. The table picks the notes whose scope covers a code and orders them
 * from broad to narrow. The library calls its notes source on the first request, not at load, and
 * keeps the result unless the fetch got no answer. A scripted source that counts its calls makes
 * both the results and the number of fetches visible.
 */
#include "core/norms/thu_vien.h"
#include "core/norms/thuyet_minh.h"

#include "fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velor {
namespace {

std::vector<std::string> keysOf(const std::vector<ThuyetMinh>& notes)
{
    std::vector<std::string> keys;
    keys.reserve(notes.size());
    for (const ThuyetMinh& note : notes) {
        keys.push_back(note.ma);
    }
    return keys;
}

using Keys = std::vector<std::string>;

TEST(ThuyetMinh, OrdersNotesFromBroadestToNarrowest)
{
    const BangThuyetMinh table = BangThuyetMinh::doc(fixture::kNotes);
    struct Case {
        std::string code;
        Keys keys;
    };
    // CC.21710 gets the note nhom:CC.21600 although it does not start like that key, so the key of
    // a group does not decide what it covers. A section key does: AB.25112 has the AB note but not
    // AB.11100, and CA.2 falls outside CA.10000.
    const std::vector<Case> cases = {
        {"CC.21610", {"PL1-khao-sat", "CC.21000", "nhom:CC.21600"}},
        {"CC.21710", {"PL1-khao-sat", "CC.21000", "nhom:CC.21600"}},
        {"AB.11111", {"PL2-xay-dung", "AB", "AB.11100"}},
        {" ab.11111 ", {"PL2-xay-dung", "AB", "AB.11100"}},
        {"AB.25112", {"PL2-xay-dung", "AB"}},
        {"CA.11310", {"PL1-khao-sat", "CA.10000"}},
        {"CA.2", {"PL1-khao-sat"}},
        {"XX.1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysOf(table.choMa(c.code)), c.keys) << c.code;
    }
}

TEST(ThuyetMinh, NotesCarryTheirFields)
{
    // The table is a temporary that is gone after this statement, so the notes must hold their own
    // text.
    const std::vector<ThuyetMinh> notes = BangThuyetMinh::doc(fixture::kNotes).choMa("CC.21610");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].ten, "PHỤ LỤC 1: KHẢO SÁT");
    EXPECT_EQ(notes[0].loai, "phu-luc");
    EXPECT_EQ(notes[0].phamVi, (Keys{"CA", "CB", "CC"}));
    EXPECT_EQ(notes[1].noiDung, "Thí nghiệm trong phòng.");
    EXPECT_EQ(notes[1].trang, 38);
    // A section note has no kind and no prefix list; both read as empty.
    EXPECT_EQ(notes[1].loai, "");
    EXPECT_TRUE(notes[1].phamVi.empty());
    EXPECT_EQ(notes[2].noiDung, "Nén mẫu đất.\nĐơn vị tính: mẫu.");
    EXPECT_EQ(notes[2].loai, "nhom");
}

TEST(ThuyetMinh, RanksByTheLongestMatchedPrefixAndKeepsFileOrderOnTies)
{
    // Narrower notes score higher by twice the matched prefix length: AB.11 has five characters
    // and adds 10, AB.111 has six and adds 12. A section key counts without its trailing zeros and
    // gets one more, so AB.11100 follows the group for AB.111. Appendix notes ignore the length,
    // so PL2-a and PL2-b tie and keep file order. Entries with empty text or that are no list are
    // left out, and the number 5 among the prefixes is ignored.
    const BangThuyetMinh table = BangThuyetMinh::doc(R"json({"nhom": {
        "AB.11100": ["Mục AB.111", "x", 1],
        "nhom:AB.111": ["Nhóm AB.111", "x", 2, "nhom", ["AB.111"]],
        "nhom:rong": ["Nhóm rộng", "x", 3, "nhom", ["AB", "AB.1111"]],
        "chuong-2": ["Chương", "x", 4, "chuong", ["AB"]],
        "PL2-a": ["Phụ lục a", "x", 5, "phu-luc", ["AB"]],
        "PL2-b": ["Phụ lục b", "x", 6, "phu-luc", ["A"]],
        "AB.10000": ["Mục AB.1", "x", 7],
        "rong": ["Nội dung rỗng", "", 8, "phu-luc", ["AB"]],
        "sai": "không phải danh sách",
        "bon": ["Bốn giá trị", "x", 9, "nhom"],
        "khac": ["Loại khác", "x", 10, "loai-moi", ["AB.11", 5]]
    }})json");
    // PL2-a 0, PL2-b 0, chuong-2 100, AB.10000 201+8, khac 200+10, nhom:AB.111 212,
    // AB.11100 213, nhom:rong 216 (longest prefix AB.1111).
    EXPECT_EQ(keysOf(table.choMa("AB.11111")),
              (Keys{"PL2-a", "PL2-b", "chuong-2", "AB.10000", "khac", "nhom:AB.111", "AB.11100",
                    "nhom:rong"}));
    // "bon" is read as a section note keyed "bon".
    EXPECT_EQ(keysOf(table.choMa("BON")), Keys{});
    EXPECT_EQ(keysOf(table.choMa("bon")), Keys{});
}

TEST(ThuyetMinh, UnreadableFilesGiveNoNotes)
{
    // doc has no failure result: text that is not JSON and JSON of the wrong shape both give an
    // empty table.
    for (const std::string body : {"", "not json", "[]", "{\"nhom\": []}", "{}"}) {
        EXPECT_EQ(BangThuyetMinh::doc(body).size(), 0u) << body;
    }
}

// A source that counts its calls and answers from a script of outcomes.
struct Script {
    std::vector<NotesFetch::Outcome> outcomes;
    int calls = 0;
};

// The script is shared, so the test can still read the call count after the source has moved into
// a library.
NotesSource scripted(const std::shared_ptr<Script>& script)
{
    return [script] {
        const auto at = static_cast<std::size_t>(script->calls++);
        // Past the end of the script the last outcome repeats, so a surplus fetch shows up in the
        // count instead of reading out of range. The list must not be empty.
        const NotesFetch::Outcome outcome =
            at < script->outcomes.size() ? script->outcomes[at] : script->outcomes.back();
        // The body is filled in for every outcome, so an empty result after NotServed comes from
        // the outcome and not from missing text.
        return NotesFetch{outcome, std::string(fixture::kNotes)};
    };
}

TEST(ThuyetMinh, LibraryFetchesTheFileOnceUnlessTheFetchGotNoAnswer)
{
    using O = NotesFetch::Outcome;
    struct Case {
        std::vector<O> outcomes;
        std::vector<std::optional<std::size_t>> counts;  // per call: notes of CC.21610
        int calls;
    };
    // NotServed is final: the second request still gives 0 notes after one call, although Served
    // is next in the script. NoAnswer gives nullopt and leaves the next request to try again, so
    // NoAnswer then Served takes two calls for three requests.
    const std::vector<Case> cases = {
        {{O::Served}, {3, 3, 3}, 1},
        {{O::NotServed, O::Served}, {0, 0}, 1},
        {{O::NoAnswer, O::Served}, {std::nullopt, 3, 3}, 2},
        {{O::NoAnswer, O::NoAnswer, O::NotServed}, {std::nullopt, std::nullopt, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        auto script = std::make_shared<Script>();
        script->outcomes = c.outcomes;
        const ThuVien lib = *taiThuVien(fixture::kNorms, scripted(script)).thuVien;
        // Loading the library must not touch the source.
        EXPECT_EQ(script->calls, 0);
        for (std::size_t k = 0; k < c.counts.size(); ++k) {
            const auto notes = lib.thuyetMinh("CC.21610");
            ASSERT_EQ(notes.has_value(), c.counts[k].has_value()) << k;
            if (notes) {
                EXPECT_EQ(notes->size(), *c.counts[k]) << k;
            }
        }
        EXPECT_EQ(script->calls, c.calls);
    }
}

TEST(ThuyetMinh, LibraryWithoutSourceOrWithFileBytes)
{
    const ThuVien plain = *taiThuVien(fixture::kNorms).thuVien;
    // Also fails on nullopt, since an empty optional does not equal an empty list.
    EXPECT_EQ(plain.thuyetMinh("CC.21610"), std::vector<ThuyetMinh>());

    const ThuVien withFile =
        *taiThuVien(fixture::kNorms, notesFromBytes(std::string(fixture::kNotes))).thuVien;
    const auto notes = withFile.thuyetMinh("AB.11111");
    ASSERT_TRUE(notes.has_value());
    EXPECT_EQ(keysOf(*notes), (Keys{"PL2-xay-dung", "AB", "AB.11100"}));

    // An exception from the source must not escape; it counts as a fetch without an answer.
    const NotesSource throwing = []() -> NotesFetch { throw std::runtime_error("mạng"); };
    const ThuVien failing = *taiThuVien(fixture::kNorms, throwing).thuVien;
    EXPECT_EQ(failing.thuyetMinh("AB.11111"), std::nullopt);
}

}  // namespace
}  // namespace velor
