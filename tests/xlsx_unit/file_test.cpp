/*
 * Checks how ghiExcel puts workbook bytes at a path: it returns an empty string on success and a
 * message otherwise. Each fixture test works in a temporary folder made in SetUp and removed in
 * TearDown, so counting the folder's entries reveals a leftover scratch file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "output/xlsx_file.h"

namespace velor::xlsx {
namespace {

namespace fs = std::filesystem;

class GhiExcel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh folder of its own each time, so two runs on one machine never share files.
        std::string pattern =
            (fs::temp_directory_path() /
             (std::string("velor-xlsx-") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-XXXXXX"))
                .string();
        // mkdtemp overwrites the X's in the buffer itself, so the pattern holds the real folder
        // name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string content(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts the top level only; a folder with contents is one entry.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(GhiExcel, ReplacesTheTargetWhateverTheExtensionCase)
{
    for (const char* name : {"a.xlsx", "B.XLSX", "Dự toán.XlSx"}) {
        // Reads the name as UTF-8, whatever the platform's narrow encoding.
        const fs::path target =
            folder_ / fs::path(std::u8string(reinterpret_cast<const char8_t*>(name)));
        const std::string path = reinterpret_cast<const char*>(target.u8string().c_str());
        EXPECT_EQ(ghiExcel(path, "old"), "");
        EXPECT_EQ(ghiExcel(path, "new bytes"), "");
        EXPECT_EQ(content(target), "new bytes") << name;
    }
    EXPECT_EQ(entries(), 3u);
}

TEST_F(GhiExcel, RefusesOtherExtensions)
{
    for (const char* name : {"a.xls", "a", "a.xlsx.bak", "xlsx"}) {
        EXPECT_EQ(ghiExcel((folder_ / name).string(), "x"), kSaiDuoi) << name;
    }
    // A refused name must not leave even an empty file.
    EXPECT_EQ(entries(), 0u);
}

TEST_F(GhiExcel, FailureLeavesTargetAndNoScratch)
{
    // A target that is a non-empty folder cannot be replaced by a file.
    const fs::path target = folder_ / "busy.xlsx";
    fs::create_directories(target / "inside");
    EXPECT_NE(ghiExcel(target.string(), "x"), "");
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(tepTam(target.string())));
    // A folder that does not exist.
    EXPECT_NE(ghiExcel((folder_ / "none" / "a.xlsx").string(), "x"), "");
    // Only busy.xlsx remains: the absent parent folder was not created.
    EXPECT_EQ(entries(), 1u);
}

TEST(TepTam, BesideTheTarget)
{
    EXPECT_EQ(tepTam("/a/Dự toán.xlsx"), "/a/Dự toán.xlsx.tam");
    // The extension is lowercased before ".tam" is added.
    EXPECT_EQ(tepTam("/a/b.XLSX"), "/a/b.xlsx.tam");
}

}  // namespace
}  // namespace velor::xlsx
