// Listing, merging, finding and reading periods, and every way a period file can be refused.

#include "core/prices/doc_ky_gia.h"

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "core/prices/chon_ky.h"
#include "core/prices/chu_ky_kho.h"
#include "core/prices/thu_muc_tinh.h"
#include "price_source.h"

namespace velor {
namespace {

using test::catalogue;
using test::entryText;
using test::hash;
using test::parsed;

// entryText builds one catalogue entry; its last two arguments are the file name and the hash.
// hash('1') begins with its own character, which lets hashes() below tell the entries apart.
const std::string kWage = entryText("thanh-hoa/nhan-cong/2026-07", "thanh-hoa", "Thanh Hóa",
                                    "nhan-cong", "2026-07", "th/nc-2026-07.json", hash('1'));
const std::string kFuel = entryText("toan-quoc/xang-dau/2026-12-03-1500", "toan-quoc", "Toàn quốc",
                                    "xang-dau", "2026-12-03-1500", "tq/xd.json", hash('2'));

// Fills only the carried side (nhung) with a catalogue of two periods and leaves the store side
// (kho) empty. The period files named by the entries are not there, so this source is good for
// listing and not for reading a period.
test::NguonGiaThu carried()
{
    test::NguonGiaThu nguon;
    nguon.nhung["danh-sach.json"] = catalogue(kWage + "," + kFuel);
    return nguon;
}

// Shrinks each period to the first character of its hash, plus "+" when it was downloaded, so that
// one vector comparison checks order, version and origin together. A downloaded period with
// hash('4') shows as "4+" and a carried one with hash('1') as "1". Periods compared this way need
// hashes that differ in their first character.
std::vector<std::string> hashes(const std::vector<KyGia>& list)
{
    std::vector<std::string> out;
    for (const KyGia& ky : list) {
        out.push_back(ky.sha256.substr(0, 1) + (ky.daTai ? "+" : ""));
    }
    return out;
}

// A period file and the message its reading must fail with.
struct Refusal {
    // Raw text of the file; it need not be JSON, and the refusal lists below include plain prose
    // and an empty string.
    std::string file;
    std::string error;
};

// Reads each file as the carried file of the entry and checks its refusal.
void expectRefusals(const KyGia& ky, std::initializer_list<Refusal> refusals)
{
    // An unexpected success ends this helper through ASSERT_FALSE and leaves the later refusals
    // unchecked, since error() can be asked only of a failed result.
    for (const Refusal& refusal : refusals) {
        // A new source for each refusal keeps the text of one case from being read in the next.
        test::NguonGiaThu nguon;
        nguon.nhung[ky.tep] = refusal.file;
        // The expected messages speak of the content and never of a checksum, although the entry's
        // hash was not computed from these bytes. Carried files are judged by what they say; the
        // check against the hash belongs to downloaded files.
        const auto read = docKyGia(nguon, ky);
        ASSERT_FALSE(read) << refusal.file;
        EXPECT_EQ(read.error().message, refusal.error);
    }
}

// One source goes through all the steps, and each step overwrites the same store catalogue, so the
// blocks depend on their order.
TEST(LietKe, CarriedThenDownloaded)
{
    test::NguonGiaThu nguon = carried();
    auto listed = lietKeKyGia(nguon);
    ASSERT_TRUE(listed);
    EXPECT_EQ(hashes(*listed), (std::vector<std::string>{"1", "2"}));

    // A missing, empty or blank local catalogue adds nothing and is no error.
    nguon.kho["danh-sach.json"] = "  \n";
    EXPECT_EQ(hashes(*lietKeKyGia(nguon)), (std::vector<std::string>{"1", "2"}));

    // A downloaded period of the same identifier replaces the carried one in merged lists, and
    // two downloaded versions of one period stay listed; every version stays findable by hash.
    const std::string v3 = entryText("thanh-hoa/nhan-cong/2026-07", "thanh-hoa", "Thanh Hóa",
                                     "nhan-cong", "2026-07", "ky/3.json", hash('3'));
    // v3 and v4 share their identifier with the carried kWage and differ from it in file name and
    // hash, which makes three versions of one period.
    const std::string v4 = entryText("thanh-hoa/nhan-cong/2026-07", "thanh-hoa", "Thanh Hóa",
                                     "nhan-cong", "2026-07", "ky/4.json", hash('4'));
    nguon.kho["danh-sach.json"] = catalogue(v3 + "," + v4);
    listed = lietKeKyGia(nguon);
    ASSERT_TRUE(listed);
    // Listing appends the downloaded entries after the carried ones, in catalogue order, and
    // removes no duplicates. The searches by hash below need the versions that a merged list would
    // hide.
    EXPECT_EQ(hashes(*listed), (std::vector<std::string>{"1", "2", "3+", "4+"}));
    // Versions 1, 3+ and 4+ share one identifier and the one listed last wins, leaving 4+. Thanh
    // Hóa then comes before Toàn quốc by name.
    EXPECT_EQ(hashes(gopKyGia(*listed)), (std::vector<std::string>{"4+", "2"}));
    for (const char c : {'1', '3', '4'}) {
        const KyGia* found = timKyGia(*listed, "thanh-hoa", "nhan-cong", "2026-07", hash(c));
        ASSERT_NE(found, nullptr) << c;
        EXPECT_EQ(found->sha256, hash(c));
    }
    // Without a hash the first listed match is returned. That is the carried version 1, even
    // though the merged list shows 4+ for the same period.
    EXPECT_EQ(timKyGia(*listed, "thanh-hoa", "nhan-cong", "2026-07")->sha256, hash('1'));
    // A hash that matches nothing gives null and does not fall back on the period code. A caller
    // that wants such a fallback has to search again without the hash.
    EXPECT_EQ(timKyGia(*listed, "thanh-hoa", "nhan-cong", "2026-07", hash('9')), nullptr);
    EXPECT_EQ(timKyGia(*listed, "thanh-hoa", "vat-lieu", "2026-07"), nullptr);

    // A broken local catalogue is an error, not an empty list.
    nguon.kho["danh-sach.json"] = "{";
    // The carried catalogue is still good here, yet the whole listing fails, so a damaged store
    // cannot pass for one without downloads.
    EXPECT_EQ(lietKeKyGia(nguon).error().message,
              "File danh sách kỳ giá không đúng định dạng ky-gia/1");
    // The store catalogue is still broken at this point. That the error names the carried file
    // shows that the carried catalogue is reported first when both fail.
    nguon.nhung.clear();
    EXPECT_EQ(lietKeKyGia(nguon).error().message, "/du-lieu/bang-gia/danh-sach.json: 404");
}

TEST(LietKe, MergedOrderAndPeriodsOfAProvince)
{
    std::string entries;
    // Each row holds the province code, province name, kind, period and hash character. The
    // characters run from a to f in input order, so the expected string shows directly how the
    // merge rearranged the rows.
    const std::tuple<const char*, const char*, const char*, const char*, char> rows[] = {
        {"gia-lai", "Gia Lai", "vat-lieu", "2026-07", 'a'},
        {"da-nang", "Đà Nẵng", "vat-lieu", "2026-07", 'b'},
        {"can-tho", "Cần Thơ", "vat-lieu", "2026-06", 'c'},
        {"can-tho", "Cần Thơ", "vat-lieu", "2026-08", 'd'},
        {"can-tho", "Cần Thơ", "nhan-cong", "2026-01", 'e'},
        {"dak-lak", "Đắk Lắk", "vat-lieu", "2026-Q3", 'f'},
    };
    for (const auto& [code, name, loai, ky, h] : rows) {
        // The comma goes before each entry except the first, which keeps a trailing comma out of
        // the JSON array. The entries can share one file name because this test reads no period
        // file.
        entries +=
            (entries.empty() ? "" : ",") + entryText(std::string(code) + "/" + loai + "/" + ky,
                                                     code, name, loai, ky, "a.json", hash(h));
    }
    test::NguonGiaThu nguon;
    nguon.nhung["danh-sach.json"] = catalogue(entries);
    const auto listed = lietKeKyGia(nguon);
    ASSERT_TRUE(listed);
    // By name in Vietnamese order (Đ after D, before G), then kind, then newest period first.
    EXPECT_EQ(hashes(gopKyGia(*listed)), (std::vector<std::string>{"e", "d", "c", "b", "f", "a"}));
    // The leading number of "92-can-tho" is ignored, so it matches the code can-tho. The kind
    // filter drops e, and the newest period comes first although the list holds c before d.
    EXPECT_EQ(hashes(kyCuaTinh(*listed, "92-can-tho", "vat-lieu")),
              (std::vector<std::string>{"d", "c"}));
}

TEST(DocKy, MaterialPeriodFailuresAndWarnings)
{
    // The entry goes through the catalogue check, so the tests start from a period as a listing
    // would deliver it. It is copied out because the checked list is a temporary that ends with
    // this statement.
    const KyGia ky = (*kiemTraDanhSach(
        parsed(catalogue(entryText("ha-noi/vat-lieu/2026-07", "ha-noi", "Hà Nội", "vat-lieu",
                                   "2026-07", "hn/vl.json", hash('5'))))))[0];
    // A fragment without outer braces, so that the cases below can join it with different price
    // lists.
    const std::string header = R"("thongTin":{"maTinh":"ha-noi","ky":"2026-07","ten":"Công bố"})";
    // A row that passes every check. In the province and period cases it rules out a refusal for
    // want of usable rows.
    const std::string good =
        R"({"id":1,"ten":"Xi măng PC40","donVi":"tấn","giaTruocThue":"1450000"})";
    // The first three texts fail on shape: no JSON, no thongTin, and gia as an object instead of
    // an array. The province is compared before the period. "01-ha-noi" passes as ha-noi, which
    // lets the wrong period 2026-08 come to light. In the last case the single row is dropped
    // because "1.500" is no valid price, and a file left without rows is refused.
    expectRefusals(
        ky,
        {
            {"không phải JSON",
             "File kỳ ha-noi/vat-lieu/2026-07 không đúng dạng bảng giá vật liệu"},
            {R"({"gia":[]})", "File kỳ ha-noi/vat-lieu/2026-07 không đúng dạng bảng giá vật liệu"},
            {"{" + header + R"(,"gia":{}})",
             "File kỳ ha-noi/vat-lieu/2026-07 không đúng dạng bảng giá vật liệu"},
            {R"({"thongTin":{"maTinh":"thanh-hoa"},"gia":[)" + good + "]}",
             "File kỳ ha-noi/vat-lieu/2026-07 ghi tỉnh khác (thanh-hoa)"},
            {R"({"thongTin":{"maTinh":"01-ha-noi","ky":"2026-08"},"gia":[)" + good + "]}",
             "File kỳ ha-noi/vat-lieu/2026-07 ghi kỳ khác (2026-08)"},
            {"{" + header + R"(,"gia":[{"id":1,"ten":"A","donVi":"kg","giaTruocThue":"1.500"}]})",
             "File kỳ ha-noi/vat-lieu/2026-07 không có dòng giá nào dùng được"},
        });

    test::NguonGiaThu nguon;
    // Ten rows, of which ids 1 and the first 2 are kept and eight are dropped, each for its own
    // warning below. Row 2 also exercises the clean-up: extra spaces, a numeric price, an empty
    // quyCach and a region that has no name.
    nguon.nhung["hn/vl.json"] =
        "{" + header + R"(,"khuVuc":[{"ma":"KV1","ten":"Nội thành"},{"ma":"KV2"}],"gia":[)" + good +
        R"(,{"id":2,"ten":"  Cát   vàng ","donVi":" m³ ","giaTruocThue":320000,"khuVuc":"KV2",)"
        R"("quyCach":"","noiCungCap":" Mỏ  Sông Lô ","trang":4,"loaiGia":"chan-cong-trinh"})"
        R"(,{"id":2,"ten":"Đá 1x2","donVi":"m³","giaTruocThue":"300000","trang":5})"
        R"(,{"ten":"Không số","donVi":"m³","giaTruocThue":"1"})"
        R"(,{"id":3.5,"ten":"Lẻ","donVi":"m³","giaTruocThue":"1"})"
        R"(,{"id":4,"ten":" ","donVi":"m³","giaTruocThue":"1","trang":"6"})"
        R"(,{"id":5,"ten":"Thép","donVi":"","giaTruocThue":"1"})"
        R"(,{"id":6,"ten":"Gạch","donVi":"viên","giaTruocThue":"1.234","trang":7})"
        R"(,{"id":7,"ten":"Sơn","donVi":"kg","giaTruocThue":0})"
        R"(,{"id":8,"ten":"Ống","donVi":"m","giaTruocThue":"12","khuVuc":"KV3"})"
        "]}";
    const auto read = docKyGia(nguon, ky);
    ASSERT_TRUE(read) << read.error().message;
    // One warning for each dropped row, in file order. The first row with id 2 stays and the
    // second is the duplicate. A row without a number shows "?", the page appears when the file
    // gives one, and a blank name is left out of the text. Zero is refused as a price just as
    // "1.234" is.
    const std::vector<std::string> warnings = {
        "Bỏ dòng 2 (trang 5) Đá 1x2: số dòng trống hoặc trùng",
        "Bỏ dòng ? Không số: số dòng trống hoặc trùng",
        "Bỏ dòng 3.5 Lẻ: số dòng trống hoặc trùng",
        "Bỏ dòng 4 (trang 6): không có tên",
        "Bỏ dòng 5 Thép: không có đơn vị",
        "Bỏ dòng 6 (trang 7) Gạch: giá không hợp lệ \"1.234\"",
        "Bỏ dòng 7 Sơn: giá không hợp lệ \"0\"",
        "Bỏ dòng 8 Ống: khu vực lạ \"KV3\"",
    };
    EXPECT_EQ(read->canhBao, warnings);
    // A region without a name takes its code as name, so KV2 is shown as "KV2" and rows that refer
    // to it still resolve.
    EXPECT_EQ(json::write(read->duLieu.get("khuVuc")),
              R"([{"ma":"KV1","ten":"Nội thành"},{"ma":"KV2","ten":"KV2"}])");
    // Comparing the written text also fixes key order and value types. The price 320000 becomes
    // the string "320000", inner runs of spaces shrink to one, the empty quyCach disappears, and
    // each row gains "nhom":"VL". The keys follow a fixed order: khuVuc comes after loaiGia here
    // although the file has it earlier.
    EXPECT_EQ(
        json::write(read->duLieu.get("gia")),
        R"([{"id":1,"ten":"Xi măng PC40","donVi":"tấn","giaTruocThue":"1450000","nhom":"VL"},)"
        R"({"id":2,"ten":"Cát vàng","donVi":"m³","giaTruocThue":"320000","noiCungCap":"Mỏ Sông Lô",)"
        R"("loaiGia":"chan-cong-trinh","khuVuc":"KV2","trang":4,"nhom":"VL"}])");
    EXPECT_EQ(json::write(read->duLieu.get("thongTin")),
              R"({"maTinh":"ha-noi","ky":"2026-07","ten":"Công bố"})");
}

TEST(DocKy, WagePeriodFailuresAndWarnings)
{
    const KyGia ky = (*kiemTraDanhSach(parsed(catalogue(kWage))))[0];
    // "[1]" is valid JSON but not an object. A file without maTinh counts as another province,
    // hence the empty brackets in the message. In the last case nhom-9 is an unknown group, "0" is
    // no usable price and region III has no prices, so nothing remains and the file is refused.
    expectRefusals(
        ky,
        {
            {"[1]", "File kỳ thanh-hoa/nhan-cong/2026-07 không đúng dạng bảng giá nhân công"},
            {R"({"maTinh":"thanh-hoa","vung":{}})",
             "File kỳ thanh-hoa/nhan-cong/2026-07 không đúng dạng bảng giá nhân công"},
            {"", "File kỳ thanh-hoa/nhan-cong/2026-07 không đúng dạng bảng giá nhân công"},
            {R"({"maTinh":"nghe-an","vung":[{"ma":"II","gia":{"nhom-1":"274000"}}]})",
             "File kỳ thanh-hoa/nhan-cong/2026-07 ghi tỉnh khác (nghe-an)"},
            {R"({"vung":[{"ma":"II","gia":{"nhom-1":"274000"}}]})",
             "File kỳ thanh-hoa/nhan-cong/2026-07 ghi tỉnh khác ()"},
            {R"({"maTinh":"thanh-hoa","vung":[{"ma":"II","gia":{"nhom-9":"274000","nhom-1":"0"}},{"ma":"III"}]})",
             "File kỳ thanh-hoa/nhan-cong/2026-07 không có giá nhân công nào dùng được"},
        });
    test::NguonGiaThu nguon;
    // The second piece uses the raw string delimiter j because its text contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    nguon.nhung["th/nc-2026-07.json"] =
        R"({"maTinh":"38-thanh-hoa","vanBan":"","ngay":"2026-07-10","vung":[)"
        R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)","diaBan":"Các phường A","gia":{"nhom-1":"274000","tho-xay":"1","nhom-2":"1.234"}},)j"
        R"({"ma":"IV","ten":"","diaBan":"Các xã, phường còn lại","gia":{"nhom-1":251000}}]})";
    const auto read = docKyGia(nguon, ky);
    ASSERT_TRUE(read);
    // Only the bad prices are dropped and their region stays, which is why region IV is still
    // found at index 1 below. The region is named by its ten, the group by its code.
    EXPECT_EQ(read->canhBao, (std::vector<std::string>{
                                 "Bỏ giá Khu vực 1 (Vùng II), nhóm lạ \"tho-xay\"",
                                 "Bỏ giá Khu vực 1 (Vùng II), nhom-2: giá không hợp lệ \"1.234\"",
                             }));
    EXPECT_EQ(read->duLieu.get("vanBan").stringOr(), "1/SXD");  // the entry's, the file's is empty
    // A value present in the file is kept; the entry's value serves only where the file's is
    // empty, as with vanBan above.
    EXPECT_EQ(read->duLieu.get("ngay").stringOr(), "2026-07-10");
    // The file says "38-thanh-hoa", and the result carries the plain code without the number.
    EXPECT_EQ(read->duLieu.get("maTinh").stringOr(), "thanh-hoa");
    // The empty ten is replaced by the code IV, and the numeric price 251000 becomes a string, as
    // for materials.
    EXPECT_EQ(
        json::write(read->duLieu.get("vung")[1]),
        R"({"ma":"IV","ten":"IV","diaBan":"Các xã, phường còn lại","gia":{"nhom-1":"251000"}})");
}

TEST(DocKy, FuelPeriodAndMissingFiles)
{
    const KyGia fuel = (*kiemTraDanhSach(parsed(catalogue(kFuel))))[0];
    // Here one bad item refuses the whole file, whereas material rows and wage prices are skipped
    // with a warning. The items fail for an unknown kind, for a price with a fraction ("20.5") and
    // for vung2 given as a number; fuel prices must be strings. The message quotes the item as
    // JSON so that it can be found in the file.
    expectRefusals(
        fuel,
        {
            {R"({"dinhDang":"xang-dau/2","matHang":[]})",
             "File kỳ giá xăng dầu không đúng định dạng xang-dau/1"},
            {R"({"dinhDang":"xang-dau/1"})",
             "File kỳ giá xăng dầu không đúng định dạng xang-dau/1"},
            {R"({"dinhDang":"xang-dau/1","vanBan":"99/TCBC","matHang":[{"loai":"dau-hoa","vung1":"1","vung2":"2"}]})",
             R"(Mặt hàng hỏng trong kỳ 99/TCBC: {"loai":"dau-hoa","vung1":"1","vung2":"2"})"},
            {R"({"dinhDang":"xang-dau/1","vanBan":"99/TCBC","matHang":[{"loai":"xang","vung1":"20.5","vung2":"2"}]})",
             R"(Mặt hàng hỏng trong kỳ 99/TCBC: {"loai":"xang","vung1":"20.5","vung2":"2"})"},
            {R"({"dinhDang":"xang-dau/1","vanBan":"99/TCBC","matHang":[{"loai":"mazut","vung1":"1","vung2":2}]})",
             R"(Mặt hàng hỏng trong kỳ 99/TCBC: {"loai":"mazut","vung1":"1","vung2":2})"},
        });
    test::NguonGiaThu nguon;
    EXPECT_EQ(docKyGia(nguon, fuel).error().message, "/du-lieu/bang-gia/tq/xd.json: 404");
    // daTai decides which side is read: the same entry marked as downloaded is looked up in the
    // store, and its absence gives a message of its own instead of the 404.
    KyGia downloaded = fuel;
    downloaded.daTai = true;
    downloaded.tep = "ky/xd.json";
    EXPECT_EQ(docKyGia(nguon, downloaded).error().message, "Thiếu file kỳ giá đã tải: ky/xd.json");
    const std::string kept =
        R"({"dinhDang":"xang-dau/1","matHang":[{"loai":"diezel","vung1":"18860","vung2":"19240"}]})";
    nguon.kho["ky/xd.json"] = kept;
    // A downloaded file is checked against the entry's hash, so the hash has to be computed from
    // the exact bytes stored above.
    downloaded.sha256 = sha256Hex(kept);
    const auto read = docKyGia(nguon, downloaded);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->duLieu.get("matHang")[0].get("vung2").stringOr(), "19240");
    // The same name with other bytes (a price changed on the disk) is not the version the entry
    // names, and nothing of it is used.
    nguon.kho["ky/xd.json"] = kept.substr(0, kept.size() - 5) + "9\"}]}";
    EXPECT_EQ(docKyGia(nguon, downloaded).error().message,
              "File " + downloaded.ma + " tải về không khớp mã kiểm tra, đã bỏ");
}

TEST(DanhMucTinh, FailuresAndFolders)
{
    struct Case {
        std::string text;
        std::string error;
    };
    // After the two format errors, the modules fail in turn for a number of one digit, capitals in
    // the code, a folder that is not number-code, and a missing name. In the last case each module
    // is valid by itself and the repeated number 02 is the error.
    const Case cases[] = {
        {R"({"dinhDang":"tinh/2","tinh":[]})", "File danh mục tỉnh không đúng định dạng tinh/1"},
        {"nope", "File danh mục tỉnh không đúng định dạng tinh/1"},
        {R"({"dinhDang":"tinh/1","tinh":[{"so":"1","maTinh":"ha-noi","tenTinh":"Hà Nội","thuMuc":"1-ha-noi"}]})",
         R"(Module tỉnh hỏng: {"so":"1","maTinh":"ha-noi","tenTinh":"Hà Nội","thuMuc":"1-ha-noi"})"},
        {R"({"dinhDang":"tinh/1","tinh":[{"so":"02","maTinh":"Ha-Noi","tenTinh":"Hà Nội","thuMuc":"02-Ha-Noi"}]})",
         R"(Module tỉnh hỏng: {"so":"02","maTinh":"Ha-Noi","tenTinh":"Hà Nội","thuMuc":"02-Ha-Noi"})"},
        {R"({"dinhDang":"tinh/1","tinh":[{"so":"02","maTinh":"ha-noi","tenTinh":"Hà Nội","thuMuc":"ha-noi"}]})",
         R"(Module tỉnh hỏng: {"so":"02","maTinh":"ha-noi","tenTinh":"Hà Nội","thuMuc":"ha-noi"})"},
        {R"({"dinhDang":"tinh/1","tinh":[{"so":"02","maTinh":"ha-noi","thuMuc":"02-ha-noi"}]})",
         R"(Module tỉnh hỏng: {"so":"02","maTinh":"ha-noi","thuMuc":"02-ha-noi"})"},
        {R"({"dinhDang":"tinh/1","tinh":[{"so":"02","maTinh":"ha-noi","tenTinh":"Hà Nội","thuMuc":"02-ha-noi"},)"
         R"({"so":"02","maTinh":"hue","tenTinh":"Huế","thuMuc":"02-hue"}]})",
         "Trùng số module tỉnh 02"},
    };
    for (const Case& c : cases) {
        const json::Parsed p = json::parse(c.text);
        // "nope" does not parse, so an empty value goes to the check and gets the same message as
        // a file of another format.
        const auto result = kiemTraDanhMucTinh(p.value.value_or(json::Value()));
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, c.error);
    }
    const auto folders = kiemTraDanhMucTinh(parsed(
        R"({"dinhDang":"tinh/1","tinh":[{"so":"05","maTinh":"hue","tenTinh":"Huế","thuMuc":"05-hue"},)"
        R"({"so":"01","maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","thuMuc":"01-thanh-hoa"}]})"));
    ASSERT_TRUE(folders);
    // The input lists 05 before 01, so finding 01 first shows that the modules come back ordered
    // by number.
    EXPECT_EQ((*folders)[0].thuMuc, "01-thanh-hoa");
    // The prefix "tinh-" is dropped before the search. "toan-quoc" is answered with its own name
    // without being among the modules, while an unknown province is an error that names it.
    EXPECT_EQ(*thuMucCuaTinh(*folders, "tinh-thanh-hoa"), "01-thanh-hoa");
    EXPECT_EQ(*thuMucCuaTinh(*folders, "toan-quoc"), "toan-quoc");
    EXPECT_EQ(thuMucCuaTinh(*folders, "ha-noi").error().message,
              "Chưa có module dữ liệu của tỉnh ha-noi trong danh-muc-tinh.json");
}

TEST(ChonVanBanLuong, ProvinceCandidatesAndVersions)
{
    // Builds a wage entry whose identifier is made of province, kind and period. Entries 1 and 4
    // below therefore count as two versions of one period, although their files and hashes differ.
    const auto wage = [](const char* tinh, const char* ten, const char* ky, char h,
                         const char* tep) {
        return entryText(std::string(tinh) + "/nhan-cong/" + ky, tinh, ten, "nhan-cong", ky, tep,
                         hash(h));
    };
    test::NguonGiaThu nguon;
    nguon.nhung["danh-sach.json"] =
        catalogue(wage("thanh-hoa", "Thanh Hóa", "2026-07", '1', "a.json") + "," +
                  wage("thanh-hoa", "Thanh Hóa", "2026-01", '2', "b.json") + "," +
                  wage("ha-noi", "Hà Nội", "2026-07", '3', "c.json"));
    nguon.kho["danh-sach.json"] =
        catalogue(wage("thanh-hoa", "Thanh Hóa", "2026-07", '4', "d.json"));
    // The full list is passed on, not the merged one, because the version a project was applied
    // with may be one that merging hides.
    const std::vector<KyGia> listed = *lietKeKyGia(nguon);

    // Nothing recorded: the first province by name, unless the project names one of its own.
    LuaChonLuong choice = chonVanBanLuong(parsed("{}"), listed);
    // Thanh Hóa is first in the catalogue, so this choice comes from the order of names and not
    // from the order of the list.
    EXPECT_EQ(choice.maTinh, "ha-noi");
    choice = chonVanBanLuong(parsed(R"({"diaDiem":"Xã Hà Trung, Thanh Hóa"})"), listed);
    EXPECT_EQ(choice.maTinh, "thanh-hoa");
    // The candidates are merged: 4+ replaces 1 for July and January follows. The newest is chosen,
    // and with nothing newer to offer banMoi stays empty.
    EXPECT_EQ(hashes(choice.ungVien), (std::vector<std::string>{"4+", "2"}));
    ASSERT_TRUE(choice.chon);
    EXPECT_EQ(*choice.chon, 0u);
    EXPECT_FALSE(choice.banMoi);

    // The older carried version the document was applied with is put first and chosen, and the
    // newer downloaded one is offered.
    choice =
        chonVanBanLuong(parsed(R"({"luongNC":{"maTinh":"thanh-hoa","ky":"2026-07","sha256":")" +
                               hash('1') + R"("}})"),
                        listed);
    EXPECT_EQ(hashes(choice.ungVien), (std::vector<std::string>{"1", "4+", "2"}));
    EXPECT_EQ(*choice.chon, 0u);
    ASSERT_TRUE(choice.banMoi);
    EXPECT_EQ(choice.banMoi->sha256, hash('4'));
    EXPECT_EQ(nhanVanBanLuong(choice.ungVien[0]), "1/SXD ngày 04/7/2026 của Thanh Hóa");

    // A recorded period code without a known hash.
    choice = chonVanBanLuong(
        parsed(R"({"luongNC":{"maTinh":"thanh-hoa","ky":"2026-01","sha256":"zz"}})"), listed);
    // The hash "zz" matches no version, so the recorded code 2026-01 decides. Taking the newest
    // candidate instead would have given 4+.
    EXPECT_EQ(choice.ungVien[*choice.chon].sha256, hash('2'));
    // A recorded province without periods keeps its name and offers nothing.
    choice = chonVanBanLuong(parsed(R"({"luongNC":{"maTinh":"hue"}})"), listed);
    EXPECT_EQ(choice.maTinh, "hue");
    EXPECT_TRUE(choice.ungVien.empty());
    EXPECT_FALSE(choice.chon);
}

TEST(TinhCuaDuAn, InOrderWithoutRepeatsOrUnknowns)
{
    // The address gives thanh-hoa, the wage record gives the same province once "38-" is dropped,
    // and the material table gives ha-noi from "tp-ha-noi". A repeated province keeps its first
    // place.
    EXPECT_EQ(tinhCuaDuAn(parsed(R"({"diaDiem":"Xã Hà Trung, Thanh Hóa",)"
                                 R"("luongNC":{"maTinh":"38-thanh-hoa"},)"
                                 R"("giaVL":{"dangDung":{"maTinh":"tp-ha-noi"}}})")),
              (std::vector<std::string>{"thanh-hoa", "ha-noi"}));
    // Hà Tây is no known province, neither as a name in the address nor as a recorded code, so it
    // is left out and the list may be empty.
    EXPECT_EQ(tinhCuaDuAn(parsed(R"({"diaDiem":"Hà Tây","luongNC":{"maTinh":"ha-tay"}})")),
              std::vector<std::string>{});
}

TEST(VungLuongDuAn, TheRecordedWageRegionAndItsDescription)
{
    test::NguonGiaThu nguon;
    nguon.nhung["danh-sach.json"] = catalogue(kWage);
    const std::string wage =
        R"j({"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","vanBan":"5190/SXD-KTVL","vung":[)j"
        R"j({"ma":"II","ten":"Khu vực 1 (Vùng II)","diaBan":"Các phường Hạc Thành","gia":{"nhom-1":"274000"}}]})j";
    nguon.nhung["th/nc-2026-07.json"] = wage;
    // A downloaded version of the same period whose file is never put in the store; the last case
    // below needs that gap.
    const std::string v2 = entryText("thanh-hoa/nhan-cong/2026-07", "thanh-hoa", "Thanh Hóa",
                                     "nhan-cong", "2026-07", "ky/x.json", hash('7'));
    nguon.kho["danh-sach.json"] = catalogue(v2);

    // A project without a wage record is a success that holds nothing, so the outer result is
    // opened here and the inner optional is tested.
    EXPECT_FALSE(*vungLuongDuAn(parsed("{}"), nguon));
    // Returns the description or the error message, so that both outcomes compare as text. Opening
    // the inner optional is valid because each call records a luongNC.
    const auto described = [&](const std::string& luong) {
        const auto result = vungLuongDuAn(parsed(R"({"luongNC":)" + luong + "}"), nguon);
        return result ? (*result)->moTa : result.error().message;
    };
    EXPECT_EQ(described(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":")" + hash('1') +
                        R"(","maVung":"II","diaBan":"Hạc Thành"})"),
              "Thanh Hóa, văn bản 5190/SXD-KTVL, Hạc Thành: Khu vực 1 (Vùng II)");
    // A hash no longer listed falls back on the period code, which finds the carried version.
    EXPECT_EQ(described(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":"cu","maVung":""})"),
              "Thanh Hóa, văn bản 5190/SXD-KTVL: chưa chọn khu vực");
    // No listed period has the code 2026-01 and no hash is recorded, so the answer asks the user
    // to download the period or apply another one.
    EXPECT_EQ(described(R"({"maTinh":"thanh-hoa","ky":"2026-01","maVung":"II"})"),
              "Máy chưa có đúng bản giá nhân công dự toán đã dùng: tải ở Giá công bố theo tỉnh, "
              "hoặc chọn và áp dụng lại ở Lương nhân công.");
    // The hash selects the downloaded version, and its missing file is reported. The carried
    // version of the same period is not used in its place, as its prices may differ.
    EXPECT_EQ(described(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":")" + hash('7') + R"("})"),
              "Không đọc được văn bản giá nhân công (Thiếu file kỳ giá đã tải: ky/x.json)");
}

TEST(BangGiaVatLieuDangDung, TheAppliedTableAsChoiceListsNameIt)
{
    EXPECT_EQ(bangGiaVatLieuDangDung(parsed("{}")), "");
    // A quarter code is spelled out: 2026-Q3 reads "Quý 3/2026", while a month code such as
    // 2026-07 reads "07/2026". The version is added only when it is recorded, as in the next case.
    EXPECT_EQ(
        bangGiaVatLieuDangDung(parsed(
            R"({"giaVL":{"dangDung":{"maTinh":"thanh-hoa","tenTinh":"Thanh Hóa","ky":"2026-Q3"}}})")),
        "Thanh Hóa, kỳ Quý 3/2026");
    EXPECT_EQ(bangGiaVatLieuDangDung(parsed(
                  R"({"giaVL":{"dangDung":{"tenTinh":"Hà Nội","ky":"2026-07","phienBan":2}}})")),
              "Hà Nội, kỳ 07/2026, phiên bản 2");
}

}  // namespace
}  // namespace velor
