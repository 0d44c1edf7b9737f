/*
 * Pins the texts and the form that describe a project in its printed dossier. The province phrase
 * is worked out first and then reused in the lines of the legal basis, so both follow the same
 * choice of price table, site or dotted blank. The form is read from the document, changed by hand
 * or by script keys, and written back into a new document. Groups of fields can be switched off,
 * and this decides what is written, whatever text the form still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/costs/can_cu_thuyet_minh.h"
#include "core/costs/thong_tin.h"
#include "core/document/json.h"
#include "tests/support/norms_fixture.h"

namespace velor {
namespace {

using test_support::parse;

TEST(ProvincePhrase, NamesGetTheirKindUnlessTheyAlreadySayIt)
{
    // Outer blanks go and letter case is ignored when a name is matched, but the typed spelling is
    // kept: "hà nội" is found among the cities and stays in small letters. The word "Tỉnh" alone
    // has no name after it, so it is treated as a name and gets the prefix.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Thanh Hóa", "tỉnh Thanh Hóa"},
        {"  Thanh Hóa ", "tỉnh Thanh Hóa"},
        {"Hồ Chí Minh", "thành phố Hồ Chí Minh"},
        {"hà nội", "thành phố hà nội"},
        {"Huế", "thành phố Huế"},
        {"Cần Thơ", "thành phố Cần Thơ"},
        {"Tỉnh Nghệ An", "Tỉnh Nghệ An"},
        {"THÀNH PHỐ Đà Nẵng", "THÀNH PHỐ Đà Nẵng"},
        {"TP. Hải Phòng", "TP. Hải Phòng"},
        {"tp Hồ Chí Minh", "tp Hồ Chí Minh"},
        // "Tpxyz" is a name, not the abbreviation.
        {"Tpxyz", "tỉnh Tpxyz"},
        {"Tỉnh", "tỉnh Tỉnh"},
    };
    for (const auto& [name, phrase] : cases) {
        EXPECT_EQ(tenDiaBan(name), phrase) << name;
    }
}

TEST(ProvincePhrase, TheTableInUseThenTheSiteThenDots)
{
    struct Case {
        std::string_view doc;
        std::string_view phrase;
    };
    // The province name of the table in use wins unless it is blank. Otherwise the end of the site
    // text must be a province: after a dash the last name is taken, while "Thanh Hóa và Nghệ An"
    // matches none and leaves dots to fill in.
    const Case cases[] = {
        {R"({"diaDiem": "Xã Hòa Bình, Thanh Hóa"})", "tỉnh Thanh Hóa"},
        {R"({"diaDiem": "Phường 1, Hồ Chí Minh"})", "thành phố Hồ Chí Minh"},
        {R"({"diaDiem": "Xã Hòa Bình, Thanh Hóa - Nghệ An"})", "tỉnh Nghệ An"},
        {R"({"diaDiem": "Phường 1, Thanh Hóa và Nghệ An"})", "tỉnh ………………"},
        {R"({"diaDiem": "Phường 1, Thanh Hóa và Nghệ An",
             "giaVL": {"dangDung": {"tenTinh": "Hà Nội"}}})",
         "thành phố Hà Nội"},
        {R"({"diaDiem": "Xã Hòa Bình, Thanh Hóa", "giaVL": {"dangDung": {"tenTinh": " "}}})",
         "tỉnh Thanh Hóa"},
        {R"({"diaDiem": "Số 5 đường Lê Lợi"})", "tỉnh ………………"},
        {R"({})", "tỉnh ………………"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diaBanDuAn(parse(c.doc)), c.phrase) << c.doc;
    }
}

TEST(LegalBasis, PriceLineFromTheTableInUseOrDotted)
{
    // Only a date that starts as YYYY-MM-DD is turned round, and a time after it is cut off. Other
    // text comes back as typed, including 2026-7-01 with its one-digit month.
    EXPECT_EQ(ngayVietNam("2026-07-01"), "01/07/2026");
    EXPECT_EQ(ngayVietNam("2026-12-31T08:00"), "31/12/2026");
    EXPECT_EQ(ngayVietNam("1/7/2026"), "1/7/2026");
    EXPECT_EQ(ngayVietNam("2026-7-01"), "2026-7-01");
    EXPECT_EQ(ngayVietNam(""), "");

    const json::Value table = parse(R"({"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa",
        "ky": "2026-07", "vanBan": "số 12/CB-LS", "ngay": "2026-07-01"})");
    // The second argument is a fallback for the province; the table names Thanh Hóa, so Nghệ An
    // does not appear.
    const CanCuThuyetMinh used = canCuThuyetMinh(table, "Nghệ An");
    ASSERT_EQ(used.donGia.size(), 1U);
    EXPECT_EQ(used.donGia[0], "Công bố số 12/CB-LS ngày 01/07/2026 về giá vật liệu xây dựng kỳ "
                              "07/2026 trên địa bàn tỉnh Thanh Hóa.");
    ASSERT_EQ(used.vanBan.size(), 5U);
    EXPECT_EQ(used.vanBan[3], "Nghị định 146/2017/NĐ-CP về thuế GTGT, thuế TNDN; công bố giá vật "
                              "liệu xây dựng trên địa bàn tỉnh Thanh Hóa.");
    ASSERT_EQ(used.dinhMuc.size(), 1U);
    // The document name already begins with "Công bố", so the word is not put in front again as it
    // was for "số 12/CB-LS". The period 2026-Q3 is written as a quarter, where 2026-07 became
    // 07/2026.
    const json::Value named = parse(R"({"tenTinh": "Huế", "ky": "2026-Q3",
        "vanBan": "Công bố giá số 5/2026", "ngay": "15/7/2026"})");
    EXPECT_EQ(
        canCuThuyetMinh(named, "").donGia[0],
        "Công bố giá số 5/2026 ngày 15/7/2026 về giá vật liệu xây dựng kỳ Quý 3/2026 trên địa "
        "bàn thành phố Huế.");

    // Without a table the number and date become dotted blanks and the period is left out, so the
    // line can be completed by hand.
    const CanCuThuyetMinh none = canCuThuyetMinh(json::Value(), "");
    ASSERT_EQ(none.donGia.size(), 1U);
    EXPECT_EQ(none.donGia[0], "Công bố số ………… ngày …/…/…… về giá vật liệu xây dựng trên địa bàn "
                              "tỉnh ……………….");
    // Given the whole project, the function takes the province from the site when no price table
    // is in use.
    EXPECT_EQ(canCuThuyetMinh(parse(R"({"diaDiem": "Phường 1, Hồ Chí Minh"})")).donGia[0],
              "Công bố số ………… ngày …/…/…… về giá vật liệu xây dựng trên địa bàn thành phố Hồ Chí "
              "Minh.");
}

TEST(ProjectInformation, CaptionsOfThePreparedAndTheReviewedDossier)
{
    EXPECT_EQ(nhanHoSo(false).tieuDeBia, "HỒ SƠ DỰ TOÁN");
    EXPECT_EQ(nhanHoSo(true).tieuDeBia, "HỒ SƠ DỰ TOÁN THẨM TRA");
    EXPECT_EQ(nhanHoSo(true).donViKy, "ĐƠN VỊ THẨM TRA");
    EXPECT_EQ(nhanHoSo(false).canCu, "I. Căn cứ lập:");
    EXPECT_TRUE(laThamTra(parse(R"({"thongTin": {"thamTra": true}})")));
    // Only a JSON true marks a reviewed dossier; text that means yes does not.
    EXPECT_FALSE(laThamTra(parse(R"({"thongTin": {"thamTra": "có"}})")));
    EXPECT_FALSE(laThamTra(parse(R"({})")));
}

TEST(ProjectInformation, TheFormOpensWithTheGroupsThatHoldText)
{
    const json::Value doc = parse(R"({"ten": "Nhà A", "diaDiem": "Thanh Hóa",
        "hangMuc": [{"id": "a", "ten": "Móng"}, {"id": "b", "ten": " Thân "}, {"id": "c"}],
        "thongTin": {"goiThau": "Gói 1", "dienThoaiTuVan": "0237", "chuTri": "  ",
                     "chuDauTu": "UBND xã"}})");
    const ThongTinNhap form = thongTinNhap(doc);
    EXPECT_EQ(form.ten, "Nhà A");
    EXPECT_EQ(form.diaDiem, "Thanh Hóa");
    EXPECT_FALSE(form.thamTra);
    // Dự án, Hạng mục (three items), Gói thầu, Địa chỉ điện thoại, Giám đốc chủ trì (blank).
    EXPECT_EQ(form.nhom, (std::array<bool, 5>{false, true, true, true, false}));
    // A blank field is not taken into the form at all, which is why its group stays closed.
    EXPECT_EQ(form.truong.count("chuTri"), 0U);
    // Names are trimmed, and the item without a name leaves no empty place between the separators.
    EXPECT_EQ(tenCacHangMuc(doc), "Móng; Thân");

    // One item is not enough to open this group, while several are. A stored coHangMuc overrides
    // the count both ways: false closes it for two items, true opens it for none.
    EXPECT_FALSE(thongTinNhap(parse(R"({"hangMuc": [{"id": "a"}]})")).nhom[kNhomHangMuc]);
    EXPECT_FALSE(thongTinNhap(parse(R"({"hangMuc": [{"id": "a"}, {"id": "b"}],
        "thongTin": {"coHangMuc": false}})"))
                     .nhom[kNhomHangMuc]);
    EXPECT_TRUE(thongTinNhap(parse(R"({"hangMuc": [], "thongTin": {"coHangMuc": true}})"))
                    .nhom[kNhomHangMuc]);
}

TEST(ProjectInformation, ConfirmingWritesTrimmedFieldsOfTheGroupsThatAreOn)
{
    const json::Value doc = parse(R"({"ten": "Nhà A", "diaDiem": "Huế", "hangMuc": [],
        "thongTin": {"goiThau": "Gói 1", "kySuLap": "An", "khac": 1}})");
    ThongTinNhap form = thongTinNhap(doc);
    ASSERT_TRUE(form.nhom[2]);
    form.nhom[2] = false;  // "Gói thầu" off: its text goes although it is still typed
    form.ten = "   ";      // an empty name keeps the old one
    form.diaDiem = " ";
    form.thamTra = true;
    form.truong["chuDauTu"] = "  Sở Xây dựng ";
    form.truong["tenDuAn"] = "Dự án X";  // its group is off
    form.truong["kySuLap"] = "";
    const json::Value written = ghiThongTin(doc, form);
    EXPECT_EQ(written.get("ten").stringOr(), "Nhà A");
    // A blank site removes the field, unlike a blank project name, because a project must keep a
    // name.
    EXPECT_TRUE(written.get("diaDiem").isNull());
    // The information is rebuilt from the form, so the unknown key khac and the emptied kySuLap
    // disappear. tenDuAn is held back by its closed group, and chuDauTu is written trimmed.
    EXPECT_EQ(json::write(written.get("thongTin")),
              R"({"coHangMuc":false,"thamTra":true,"chuDauTu":"Sở Xây dựng"})");
    EXPECT_EQ(written.get("hangMuc"), doc.get("hangMuc"));

    // When false, thamTra is left out of the record, while coHangMuc is written even then.
    form.thamTra = false;
    form.ten = " Nhà B ";
    form.diaDiem = " Xã Hòa Bình, Thanh Hóa ";
    // The text typed while this group was off is still in the form, so opening the group is enough
    // to have it written.
    form.nhom[0] = true;
    // Starts from doc again and not from the first result, so nothing carries over except through
    // the form.
    const json::Value again = ghiThongTin(doc, form);
    EXPECT_EQ(again.get("ten").stringOr(), "Nhà B");
    EXPECT_EQ(again.get("diaDiem").stringOr(), "Xã Hòa Bình, Thanh Hóa");
    EXPECT_EQ(json::write(again.get("thongTin")),
              R"({"coHangMuc":false,"tenDuAn":"Dự án X","chuDauTu":"Sở Xây dựng"})");
}

TEST(ProjectInformation, ScriptKeysSetTheFormAndSwitchTheirGroupOn)
{
    ThongTinNhap form = thongTinNhap(parse(R"({"ten": "A", "hangMuc": []})"));
    struct Case {
        std::string_view key;
        std::string_view value;
        std::string_view error;
    };
    // The cases run in order on one form, and an empty error means the key was accepted. The bad
    // value for thamTra comes after a good one, so the check below also shows that a refused value
    // leaves the form as it was.
    const Case cases[] = {
        {"thamTra", "co", ""},
        {"coHangMuc", "1", ""},
        {"goiThau", "Gói số 2", ""},
        {"chuTri", "  ", ""},
        {"diaDiem", "Phường 1, Hồ Chí Minh", ""},
        {"thamTra", "có lẽ", "Giá trị của thamTra phải là co hoặc khong: có lẽ"},
        {"giamDoc", "B", "Khóa lạ: giamDoc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(datTruongNhap(form, c.key, c.value), c.error) << c.key;
    }
    EXPECT_TRUE(form.thamTra);
    // coHangMuc and goiThau opened their groups; the blank chuTri was accepted but did not open
    // the last one.
    EXPECT_EQ(form.nhom, (std::array<bool, 5>{false, true, true, false, false}));
    EXPECT_EQ(form.diaDiem, "Phường 1, Hồ Chí Minh");
    EXPECT_EQ(form.truong.at("goiThau"), "Gói số 2");
}

}  // namespace
}  // namespace velor
