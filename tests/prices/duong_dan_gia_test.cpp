// Names of price files and reading them from a store folder without leaving it.

#include "core/prices/duong_dan_gia.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/prices/nguon_gia.h"

namespace velor {
namespace {

namespace fs = std::filesystem;

TEST(TenTepGia, PathRuleAndUnsafeNames)
{
    // These names come close to the reserved ones without being reserved: Windows keeps COM1 to
    // COM9 for devices, so com0 and com10 are ordinary names, as are console and lpt without a
    // digit.
    const char* accepted[] = {"danh-sach.json",
                              "01-thanh-hoa/nhan-cong-2026-07.json",
                              "ky/0123abcd.json",
                              "com0.json",
                              "com10.json",
                              "console.json",
                              "a.b.c",
                              "lpt.json"};
    for (const char* name : accepted) {
        EXPECT_TRUE(laTenTepGia(name)) << name;
    }
    // Refused are an empty name, absolute paths, empty or dot segments and "..", even inside a
    // name. A device name counts in any folder and with any extension, as aux.tar.gz and
    // a/com9.json show. Capitals, spaces, backslashes, underscores and accented letters are
    // refused as well.
    const char* refused[] = {"",
                             "../x",
                             "a/../x",
                             "x..y",
                             "/x",
                             "a//b",
                             "a/",
                             ".",
                             "./a",
                             "ky/./x",
                             "con.json",
                             "con",
                             "nul",
                             "aux.tar.gz",
                             "prn",
                             "com1",
                             "a/com9.json",
                             "lpt1.txt",
                             "ky/lpt9",
                             "A.json",
                             "a b.json",
                             "a\\b.json",
                             "thanh_hoa.json",
                             "giá.json"};
    for (const char* name : refused) {
        EXPECT_FALSE(laTenTepGia(name)) << name;
    }
}

// Gives each test a temporary folder with the store "kho" and a sibling "ngoai" that stands for
// everything outside the store.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random number in the name keeps test runs at the same time from sharing, or removing,
        // one another's folder.
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("velor-kho-" + std::to_string(seed()));
        fs::create_directories(root_ / "kho" / "ky");
        fs::create_directories(root_ / "ngoai");
        write(root_ / "kho" / "ky" / "a.json", "trong kho");
        write(root_ / "ngoai" / "bi-mat.json", "ngoài kho");
    }
    // remove_all deletes symbolic links without following them, so links in the store do not lead
    // it to other folders.
    void TearDown() override { fs::remove_all(root_); }

    static void write(const fs::path& path, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on the disk
        // before a test reads it. Binary mode keeps line ends unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(StoreFolder, ReadsInsideAndNeverOutside)
{
    const fs::path kho = root_ / "kho";
    // Four links: a folder and a file that lead outside, a file that stays inside, and one whose
    // target does not exist.
    fs::create_directory_symlink(root_ / "ngoai", kho / "lien-ket");
    fs::create_symlink(root_ / "ngoai" / "bi-mat.json", kho / "tep-ngoai.json");
    fs::create_symlink(kho / "ky" / "a.json", kho / "tep-trong.json");
    fs::create_symlink(root_ / "khong-co", kho / "hong.json");

    const auto inside = docTepTrongThuMuc(kho, "ky/a.json");
    ASSERT_TRUE(inside);
    // Two steps: the outer result says whether reading was allowed and worked, the inner optional
    // whether the file exists.
    EXPECT_EQ(**inside, "trong kho");
    const auto linkedInside = docTepTrongThuMuc(kho, "tep-trong.json");
    ASSERT_TRUE(linkedInside);
    EXPECT_EQ(**linkedInside, "trong kho");

    // These names satisfy the rule for names, so only following the links reveals that they end
    // outside the store. The message is the same as for a bad name.
    for (const char* name : {"lien-ket/bi-mat.json", "tep-ngoai.json"}) {
        const auto out = docTepTrongThuMuc(kho, name);
        ASSERT_FALSE(out) << name;
        EXPECT_EQ(out.error().message, std::string("tên file kỳ giá không hợp lệ: ") + name);
    }
    // These fail by name alone. "ky/./a.json" would lead to a file inside the store and is refused
    // all the same.
    for (const char* name : {"../ngoai/bi-mat.json", "con.json", "ky/./a.json", "/etc/passwd"}) {
        const auto out = docTepTrongThuMuc(kho, name);
        ASSERT_FALSE(out) << name;
        EXPECT_EQ(out.error().message, std::string("tên file kỳ giá không hợp lệ: ") + name);
    }

    // A missing file is a success without content, so callers can tell "not downloaded" from a
    // failure. A dangling link and a missing store folder count as missing too.
    const auto missing = docTepTrongThuMuc(kho, "ky/b.json");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    const auto dangling = docTepTrongThuMuc(kho, "hong.json");
    ASSERT_TRUE(dangling);
    EXPECT_FALSE(*dangling);
    const auto noStore = docTepTrongThuMuc(root_ / "khong-co-kho", "ky/a.json");
    ASSERT_TRUE(noStore);
    EXPECT_FALSE(*noStore);
    EXPECT_FALSE(docTepTrongThuMuc(kho, "ky"));  // a folder is not a period file
}

// The store's own path has to be resolved as well as the file's. If only the file's were, it would
// end in kho, seem to lie outside kho-lien-ket and be refused.
TEST_F(StoreFolder, TheStoreFolderItselfMayBeALink)
{
    fs::create_directory_symlink(root_ / "kho", root_ / "kho-lien-ket");
    const auto read = docTepTrongThuMuc(root_ / "kho-lien-ket", "ky/a.json");
    ASSERT_TRUE(read);
    EXPECT_EQ(**read, "trong kho");
}

// A carried file that is absent is an error worded like a web server's answer, while an absent
// store file is an empty success.
TEST(NguonGiaTep, CarriedFilesAnswerLikeTheProgramsServer)
{
    const NguonGiaTep nguon(
        [](std::string_view tep) -> std::optional<std::string> {
            if (tep == "danh-sach.json") {
                return std::string("{}");
            }
            return std::nullopt;
        },
        std::nullopt);
    EXPECT_EQ(*nguon.docNhung("danh-sach.json"), "{}");
    const auto missing = nguon.docNhung("toan-quoc/x.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "/du-lieu/bang-gia/toan-quoc/x.json: 404");
    // Without a local store (outside the installed program) every store file is simply absent.
    const auto store = nguon.docKho("danh-sach.json");
    ASSERT_TRUE(store);
    EXPECT_FALSE(*store);
}

}  // namespace
}  // namespace velor
