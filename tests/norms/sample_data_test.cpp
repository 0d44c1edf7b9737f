/*
 * Loads the sample norms and explanations from the source tree and checks a few known answers. The
 * fixture reads both files afresh for each test, passes the explanations through a callback and
 * keeps the loaded library for the test body. Where the data is absent the tests are skipped, not
 * failed.
 */
#include "core/norms/thu_vien.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velor {
namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(VELOR_SOURCE_DIR) / "data" / "du-lieu" / "tt38-chot";

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as stored. A file that cannot be opened gives an empty
    // string, so callers check that it exists first.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> keysOf(const std::vector<ThuyetMinh>& notes)
{
    std::vector<std::string> keys;
    keys.reserve(notes.size());
    for (const ThuyetMinh& note : notes) {
        keys.push_back(note.ma);
    }
    return keys;
}

class SampleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto norms = kFolder / "tt38-dinh-muc.json";
        if (!std::filesystem::exists(norms)) {
            // Skipping in SetUp also keeps the test body from running on an empty library.
            GTEST_SKIP() << "no sample norms at " << norms;
        }
        const auto notes = kFolder / "tt38-thuyet-minh.json";
        NotesSource source = [notes] {
            if (!std::filesystem::exists(notes)) {
                // Missing explanations are reported as not served, and the norms are still
                // expected to load.
                return NotesFetch{NotesFetch::Outcome::NotServed, {}};
            }
            return NotesFetch{NotesFetch::Outcome::Served, readFile(notes)};
        };
        KetQuaTaiDinhMuc result = taiThuVien(readFile(norms), source);
        ASSERT_TRUE(result.thuVien.has_value()) << result.loi;
        library = *result.thuVien;
    }

    ThuVien library;
};

TEST_F(SampleData, ConcreteFoundationComesFirst)
{
    EXPECT_EQ(library.bo(), "TT38/2026");
    const std::vector<const DinhMuc*> found = library.tim("bê tông móng");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front()->ten, "Bê tông móng, đá 1x2, mác 200");
    // Lookup by code ignores letter case and surrounding spaces.
    EXPECT_NE(library.layMa(" ab.11111 "), nullptr);
}

TEST_F(SampleData, NotesOfTheTwoExampleCodes)
{
    if (!std::filesystem::exists(kFolder / "tt38-thuyet-minh.json")) {
        GTEST_SKIP() << "no sample explanations";
    }
    const auto survey = library.thuyetMinh("CC.21610");
    ASSERT_TRUE(survey.has_value());
    // The order matters: the appendix comes first, then the narrower notes.
    EXPECT_EQ(keysOf(*survey),
              (std::vector<std::string>{"PL1-khao-sat", "CC.21000", "nhom:CC.21600"}));
    const auto digging = library.thuyetMinh("AB.11111");
    ASSERT_TRUE(digging.has_value());
    // Stops here on a wrong count, since the lines below index up to 2.
    ASSERT_EQ(digging->size(), 3u);
    EXPECT_EQ((*digging)[0].ma, "PL2-xay-dung");
    EXPECT_EQ((*digging)[0].loai, "phu-luc");
    EXPECT_EQ((*digging)[1].loai, "chuong");
    EXPECT_EQ((*digging)[1].phamVi, std::vector<std::string>{"AB"});
    EXPECT_EQ((*digging)[2].ma, "AB.11100");
    EXPECT_EQ((*digging)[2].loai, "");
}

}  // namespace
}  // namespace velor
