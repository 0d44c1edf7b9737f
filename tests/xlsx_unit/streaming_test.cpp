// The workbook streamed part by part: blocks compressed apart join into one stream whatever the
// thread count, the file written as it is made equals the bytes made in memory, and a stopped
// export leaves an earlier file of that name as it was.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "output/xlsx_export.h"
#include "output/xlsx_file.h"
#include "output/xlsx_zip.h"
#include "tests/xlsx_unit/sheet_fixture.h"
#include "tests/xlsx_unit/zip_reader.h"

namespace velor::xlsx {
namespace {

namespace fs = std::filesystem;

// Text that compresses like sheet XML does: repeating tags around changing numbers.
std::string xmlLike(std::size_t size)
{
    std::string out;
    std::uint32_t state = 12345;
    while (out.size() < size) {
        state = state * 1103515245u + 12345u;
        out += "<c r=\"B" + std::to_string(out.size() % 9973) + "\" s=\"" +
               std::to_string(state % 40) + "\"><v>" + std::to_string(state >> 7) + "</v></c>";
    }
    out.resize(size);
    return out;
}

std::string package(const std::vector<PhanGoi>& parts, unsigned threads)
{
    std::string out;
    NoiGhiChuoi sink(out);
    GoiZip zip(sink, threads);
    for (const PhanGoi& part : parts) {
        zip.moPhan(part.ten);
        // Handed over in uneven pieces, as rows come.
        for (std::size_t at = 0; at < part.noiDung.size(); at += 70001) {
            zip.them(std::string_view(part.noiDung).substr(at, 70001));
        }
        zip.dongPhan();
    }
    zip.ketThuc();
    return out;
}

// A part deflated in one go, as a package of one small part holds it.
std::string deflatedWhole(const std::string& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(GoiZip, BlocksJoinIntoOneStreamWhateverTheThreadCount)
{
    const std::vector<PhanGoi> parts{
        {"large.xml", xmlLike(kKhoiNen * 5 / 2)},
        {"exact.xml", xmlLike(kKhoiNen)},
        {"empty.xml", {}},
        {"small.xml", xmlLike(5000)},
    };
    const std::string one = package(parts, 1);
    for (const unsigned threads : {2u, 4u, 7u}) {
        EXPECT_EQ(package(parts, threads), one) << threads << " threads";
    }
    EXPECT_EQ(dongGoiZip(parts), one);
    const std::vector<test::ZipPart> read = test::readZip(one);
    ASSERT_EQ(read.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(read[i].name, parts[i].ten);
        EXPECT_EQ(read[i].bytes, parts[i].noiDung) << parts[i].ten;
        EXPECT_TRUE(read[i].crcMatches) << parts[i].ten;
    }
    // A part within one block is deflated exactly as in one go: 30 header bytes and the name.
    const std::string small = deflatedWhole(parts[3].noiDung);
    const std::size_t at = one.find("small.xml") + std::string("small.xml").size();
    EXPECT_EQ(one.substr(at, small.size()), small);
}

// A compressor whose third block fails, as the deflate workers do when memory runs out.
std::atomic<int> blocksCompressed = 0;
bool failWithBadAlloc = true;
GoiZip::Khoi failingThird(const std::string& bytes, bool)
{
    if (++blocksCompressed == 3) {
        if (failWithBadAlloc) {
            throw std::bad_alloc();
        }
        throw std::runtime_error("deflate");
    }
    return GoiZip::Khoi{"x", 0, bytes.size()};
}

TEST(GoiZip, FailureOnAWorkerReachesTheCaller)
{
    const std::string large = xmlLike(kKhoiNen * 6);
    for (const bool badAlloc : {true, false}) {
        for (const unsigned threads : {1u, 2u, 4u}) {
            blocksCompressed = 0;
            failWithBadAlloc = badAlloc;
            std::string out;
            NoiGhiChuoi sink(out);
            const auto write = [&] {
                GoiZip zip(sink, threads, failingThird);
                zip.moPhan("large.xml");
                zip.them(large);
                zip.dongPhan();
                zip.ketThuc();
            };
            if (badAlloc) {
                EXPECT_THROW(write(), std::bad_alloc) << threads << " threads";
            } else {
                EXPECT_THROW(write(), std::runtime_error) << threads << " threads";
            }
            // Nothing past the failed block was written: the end record never was.
            EXPECT_EQ(out.find("PK\x05\x06"), std::string::npos) << threads << " threads";
        }
    }
}

using test::sheet;
using test::so;
// Three sheets, the first of several megabytes of XML; the last refers to a formula cell of the
// second, which is written (and its formula text let go) before the last is.
std::vector<SheetXuat> book()
{
    std::vector<std::vector<sheets::O>> rows;
    for (int r = 1; r <= 30000; ++r) {
        const std::string n = std::to_string(r);
        rows.push_back(
            {so("Dòng " + n), so(n, "a" + n), so(std::to_string(2 * r), {}, {"{a" + n + "}*2"})});
    }
    return {sheet("Lớn", std::move(rows)),
            sheet("Tính", {{so("Tổng"), so("6", "tt", {"{a1}+{a2}+{a3}"})}}),
            sheet("Cuối", {{so("Lại"), so("6", {}, {"{tt}"})}})};
}

std::string formulaOf(const std::string& worksheet)
{
    const std::size_t from = worksheet.find("<f>");
    const std::size_t to = worksheet.find("</f>", from);
    return from == std::string::npos ? std::string() : worksheet.substr(from, to - from);
}

// A sheet written after the one it refers to sees that sheet's formula cells as formulas still,
// though their texts were let go: the rounding it writes around them is the same either way.
TEST(StreamedBook, LaterSheetsStillSeeFormulasOfWrittenSheets)
{
    const auto source = [] {
        return sheet("Nguồn", {{so("1,35", "p"), so("4,05", "q", {"{p}*3"})}});
    };
    const auto user = [] {
        return sheet("Dùng", {{so("Làm tròn"), so("4,1", {}, {"ROUND({q};1)"})}});
    };
    const std::vector<SheetXuat> after{source(), user()};
    const std::vector<SheetXuat> before{user(), source()};
    const auto after_ = test::partsByName(xuatExcel(after, CachXuat::LienKet).tep);
    const auto before_ = test::partsByName(xuatExcel(before, CachXuat::LienKet).tep);
    const std::string later = formulaOf(after_.at("xl/worksheets/sheet2.xml"));
    const std::string earlier = formulaOf(before_.at("xl/worksheets/sheet1.xml"));
    // The source cell computes its value, so the rounding is fed its exact decimals first: those
    // of a typed 1,35 retyped with up to 4 decimals, times 3.
    EXPECT_EQ(later, "<f>ROUND(ROUND('Nguồn'!B1,4),1)");
    EXPECT_EQ(later, earlier);
}

class StreamedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("velor-xlsx-stream-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string content(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

TEST_F(StreamedFile, EqualsTheBytesMadeInMemory)
{
    const std::vector<SheetXuat> sheets = book();
    const KetQuaXuat inMemory = xuatExcel(sheets, CachXuat::LienKet);
    const std::map<std::string, std::string> parts = test::partsByName(inMemory.tep);
    ASSERT_GT(parts.at("xl/worksheets/sheet1.xml").size(), 3 * kKhoiNen);
    EXPECT_NE(parts.at("xl/worksheets/sheet3.xml").find("<f>'Tính'!B1</f><v>6</v>"),
              std::string::npos);
    EXPECT_NE(parts.at("xl/worksheets/sheet1.xml").find("<f>B30000*2</f><v>60000</v>"),
              std::string::npos);
    EXPECT_EQ(inMemory.thongKe, (ThongKe{30002, 0, 0}));

    const fs::path target = folder_ / "Dự toán.xlsx";
    put(target, "earlier");
    for (const unsigned threads : {1u, 4u}) {
        std::vector<std::pair<std::size_t, std::size_t>> steps;
        TheoDoiXuat following;
        following.luong = threads;
        following.tienDo = [&](std::size_t done, std::size_t all) {
            steps.emplace_back(done, all);
        };
        const KetQuaGhiTep written =
            ghiExcel(target.string(), sheets, CachXuat::LienKet, following);
        EXPECT_EQ(written.loi, "");
        EXPECT_FALSE(written.daDung);
        EXPECT_EQ(written.thongKe, inMemory.thongKe);
        EXPECT_EQ(written.tenSheet, inMemory.tenSheet);
        EXPECT_EQ(content(target), inMemory.tep) << threads << " threads";
        const std::vector<std::pair<std::size_t, std::size_t>> expected{{1, 3}, {2, 3}, {3, 3}};
        EXPECT_EQ(steps, expected);
        EXPECT_FALSE(fs::exists(tepTam(target.string())));
    }
}

TEST_F(StreamedFile, StopLeavesTheEarlierFileAndNoScratch)
{
    const std::vector<SheetXuat> sheets = book();
    const fs::path target = folder_ / "a.xlsx";
    struct Case {
        const char* name;
        int asks;    // the stop is asked for from this ask on,
        int sheets;  // or once this many sheets are written
    };
    for (const Case c : {Case{"at once", 0, 99}, Case{"inside the first sheet", 3, 99},
                         Case{"after the first sheet", 999, 1}}) {
        put(target, "earlier");
        int asks = 0;
        int done = 0;
        bool scratchSeen = false;
        TheoDoiXuat following;
        following.tienDo = [&](std::size_t written, std::size_t) {
            done = static_cast<int>(written);
        };
        following.dung = [&] {
            scratchSeen = scratchSeen || fs::exists(tepTam(target.string()));
            return asks++ >= c.asks || done >= c.sheets;
        };
        const KetQuaGhiTep written =
            ghiExcel(target.string(), sheets, CachXuat::LienKet, following);
        EXPECT_TRUE(written.daDung) << c.name;
        EXPECT_EQ(written.loi, "") << c.name;
        EXPECT_EQ(content(target), "earlier") << c.name;
        EXPECT_FALSE(fs::exists(tepTam(target.string()))) << c.name;
        EXPECT_TRUE(scratchSeen) << c.name;
    }
}

TEST_F(StreamedFile, ThrownFailureLeavesNoScratch)
{
    // As when memory runs out halfway: the failure reaches the caller, the file stays as it was.
    const std::vector<SheetXuat> sheets = book();
    const fs::path target = folder_ / "a.xlsx";
    put(target, "earlier");
    TheoDoiXuat following;
    following.tienDo = [](std::size_t, std::size_t) { throw std::bad_alloc(); };
    EXPECT_THROW(ghiExcel(target.string(), sheets, CachXuat::LienKet, following), std::bad_alloc);
    EXPECT_EQ(content(target), "earlier");
    EXPECT_FALSE(fs::exists(tepTam(target.string())));
}

TEST_F(StreamedFile, FailureLeavesTheTarget)
{
    const std::vector<SheetXuat> sheets = book();
    EXPECT_EQ(ghiExcel((folder_ / "a.xls").string(), sheets, CachXuat::SoChet).loi, kSaiDuoi);
    const KetQuaGhiTep missing =
        ghiExcel((folder_ / "none" / "a.xlsx").string(), sheets, CachXuat::SoChet);
    EXPECT_NE(missing.loi, "");
    // A target that is a non-empty folder cannot be replaced by the finished file.
    const fs::path busy = folder_ / "busy.xlsx";
    fs::create_directories(busy / "inside");
    EXPECT_NE(ghiExcel(busy.string(), sheets, CachXuat::SoChet).loi, "");
    EXPECT_TRUE(fs::is_directory(busy / "inside"));
    EXPECT_FALSE(fs::exists(tepTam(busy.string())));
}

}  // namespace
}  // namespace velor::xlsx
