// The lifting sheet "vl-len-cao".

#include <algorithm>
#include <array>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/transport/bang_van_chuyen.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/table_header.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"
#include "sheets/van_chuyen_cells.h"
#include "sheets/van_chuyen_edit.h"
#include "sheets/van_chuyen_sheets.h"

namespace velor::sheets {
namespace {

using van_chuyen::datPhu;
using van_chuyen::oChu;
using van_chuyen::oSo;

// Matched by position with the enumerators of Cot and the entries of headings(): each has 21, so a
// new column has to go into all three at the same place.
constexpr std::array<double, 21> kWidths = {30, 70, 160, 46, 120, 70,  56, 48, 56, 84, 110,
                                            60, 60, 56,  64, 60,  110, 76, 76, 80, 200};
enum Cot {
    kStt,
    kMa,
    kTen,
    kDonVi,
    kCach,
    kDinhMuc,
    kCuLy,
    kKhoiDiem,
    kTiepTheo,
    kDmBo,
    kPhanBo,
    kHeSoTang,
    kNcVt,
    kCaVt,
    kCong,
    kCa,
    kQuyDoi,
    kGia,
    kGiaMay,
    kChiPhi,
    kGhiChu
};

// Each entry pairs an upper heading with a lower one, empty where there is none. The list is built
// on the first call and then shared by reference.
const std::vector<CotDau>& headings()
{
    static const std::vector<CotDau> columns = {
        {"STT", ""},
        {"Mã hiệu", ""},
        {"Tên vật liệu", ""},
        {"Đơn vị", ""},
        {"Cách đưa lên cao", ""},
        {"Mã định mức TT38", ""},
        {"Thủ công theo cầu thang (AM.21000)", "Cự ly trong nhà (m)"},
        {"Thủ công theo cầu thang (AM.21000)", "10m khởi điểm"},
        {"Thủ công theo cầu thang (AM.21000)", "Số lần 10m tiếp theo"},
        {"Thủ công theo cầu thang (AM.21000)", "Định mức KĐ + TT"},
        {"Thủ công theo cầu thang (AM.21000)", "Phân bổ theo tầng"},
        {"Thủ công theo cầu thang (AM.21000)", "Hệ số tầng bình quân"},
        {"Vận thăng lồng (AM.22000)", "Nhân công"},
        {"Vận thăng lồng (AM.22000)", "Ca máy"},
        {"Công nhân công (công/đơn vị định mức)", ""},
        {"Ca vận thăng (ca/đơn vị định mức)", ""},
        {"Quy đổi đơn vị", ""},
        {"Giá nhân công nhóm 1 (đ/công)", ""},
        {"Giá ca máy (đ/ca)", ""},
        {"Chi phí lên cao (đ/đơn vị)", ""},
        {"Ghi chú", ""},
    };
    return columns;
}

// Names a cell of this sheet: code "X" and field "cong" give "lc.X.cong". The cost cell is handed
// the same "lc" prefix, so keep the two alike.
std::string key(std::string_view code, std::string_view field)
{
    return noi({"lc.", code, ".", field});
}

// Searches the list of ways for the label; a way the list does not hold falls through to "Không".
std::string_view nhanCach(CachLenCao cach)
{
    for (const CachDuaLen& one : cacCachLenCao()) {
        if (one.cach == cach) {
            return one.nhan;
        }
    }
    return "Không";
}

// Adds one numbered row. row.cach decides whether the stairs columns, the hoist columns or neither
// are filled, while the labour, shift, cost and note cells are set for every row. A row whose way
// is CauThang must have nhomBo set, because its code is read through the pointer without a test.
void dongVatLieu(SheetBuilder& builder, const DongLenCao& row, const json::Value& lenCao,
                 int number)
{
    const std::string& code = row.vatLieu.ma;
    // Compares by exact text, accents included: the names passed below have to be spelled as in
    // row.thieu, or the cell is not flagged as missing.
    const auto missing = [&](std::string_view item) {
        return std::find(row.thieu.begin(), row.thieu.end(), item) != row.thieu.end();
    };
    cost_sheets::HangBang cells(builder);
    cells.dat(kStt, oSo(Decimal(number), 0, false, giua()));
    cells.dat(kMa, oChu(code));
    cells.dat(kTen, oChu(row.vatLieu.ten));
    cells.dat(kDonVi, oChu(row.vatLieu.donVi));
    O method = oChu(std::string(nhanCach(row.cach)), false,
                    row.cach == CachLenCao::Khong ? mauChu(kMauXam) : DinhDang{});
    std::vector<std::string> labels;
    for (const CachLenCao one : row.cacCach) {
        labels.emplace_back(nhanCach(one));
    }
    // The key is the fourth argument where the tip tells the user to click; cells typed into
    // directly, such as the distance below, pass theirs as the third.
    datPhu(method,
           "Cách có định mức cho vật liệu này: " + van_chuyen::noiDanhSach(labels) +
               "; bấm để chọn",
           {}, khoaVanChuyen("lc", "cach", code));
    cells.dat(kCach, std::move(method));
    O norm = oChu(row.maDinhMuc);
    datPhu(norm, "Bấm để đổi nhóm định mức (cầu thang hoặc vận thăng)", {},
           khoaVanChuyen("lc", "nhom", code));
    cells.dat(kDinhMuc, std::move(norm));
    const bool stairs = row.cach == CachLenCao::CauThang;
    const bool hoist = row.cach == CachLenCao::VanThang;
    if (stairs) {
        O distance = oSo(row.cuLy, 2, missing("cự ly trong nhà"));
        datPhu(distance, "Cự ly vận chuyển trong nhà (đi trên sàn và cầu thang), mét",
               khoaVanChuyen("lc", "cuLy", code));
        cells.dat(kCuLy, std::move(distance));
        // The first 10 m counts once, so the cell shows 1, but only when a distance is known.
        if (row.cuLy) {
            cells.dat(kKhoiDiem, oSo(Decimal(1), 0));
        }
        cells.dat(kTiepTheo, oSo(row.tiepTheo, 2));
        O rates = oChu(formatFixed(row.dinhMuc1, 3) + " + " + formatFixed(row.dinhMuc2, 3), false,
                       phai());
        datPhu(rates, noi({row.nhomBo->ma, "1, ", row.nhomBo->ma, "2"}));
        cells.dat(kDmBo, std::move(rates));
        // The text of the shares is made from the stored record and the number of floors, not from
        // the computed row.
        O shares = oChu(nhanPhanBo(lenCao.get("dong").get(code).get("phanBo"), soTang(lenCao)),
                        missing("phân bổ theo tầng"));
        datPhu(shares, "Bấm để gõ tỷ lệ khối lượng dùng ở từng tầng", {},
               khoaVanChuyen("lc", "phanBo", code));
        cells.dat(kPhanBo, std::move(shares));
        // By the tip's formula, three floors with equal shares give (1 + 1.1 + 1.21) / 3 = 1.103.
        O factor = oSo(row.heSoTang, 3);
        datPhu(factor, "Σ tỷ lệ × 1,1^(tầng − 1) ÷ Σ tỷ lệ");
        cells.dat(kHeSoTang, std::move(factor));
    }
    if (hoist) {
        O labourRate = oSo(row.nhanCong, 3);
        datPhu(labourRate, row.tenMay);
        cells.dat(kNcVt, std::move(labourRate));
        O shiftRate = oSo(row.may, 3);
        datPhu(shiftRate, row.tenMay);
        cells.dat(kCaVt, std::move(shiftRate));
    }
    // Written whatever the way is. For a hoist this repeats the labour rate above, with four
    // decimals instead of three.
    O labour = oSo(row.nhanCong, 4);
    labour.khoa = key(code, "cong");
    cells.dat(kCong, std::move(labour));
    O shifts = oSo(row.may, 3);
    shifts.khoa = key(code, "ca");
    cells.dat(kCa, std::move(shifts));
    if (row.cach != CachLenCao::Khong) {
        cells.dat(kQuyDoi,
                  van_chuyen::oQuyDoi(row.quyDoi, row.quyDoiGo, nhanDonVi(row.donVi),
                                      row.vatLieu.donVi, khoaVanChuyen("lc", "quyDoi", code),
                                      "tự tính, gõ để đổi (vd. gạch theo tấn)"));
        // The cell's own key holds the material's code but the edit key does not: the typed wage
        // is one value for the whole table, so an edit here counts for the other rows too. The
        // hoist's shift price below works the same way.
        O wage = oSo(row.giaNC, 0, missing("giá nhân công nhóm 1"));
        wage.khoa = key(code, "gia");
        datPhu(wage,
               "Giá nhân công nhóm 1 chung cả bảng: gõ để đè, bỏ trống thì lấy giá trong dự toán",
               khoaVanChuyen("lc", "giaNC"));
        cells.dat(kGia, std::move(wage));
    }
    if (hoist) {
        O price = oSo(row.giaMay, 0, missing("giá ca máy"));
        price.khoa = key(code, "giaMay");
        datPhu(price,
               noi({"Giá ca ", row.tenMay,
                    " chung cả bảng: gõ để đè, bỏ trống thì lấy giá hiện tại của máy"}),
               khoaVanChuyen("lc", "giaMay"));
        cells.dat(kGiaMay, std::move(price));
    }
    cells.dat(kChiPhi,
              van_chuyen::oChiPhi(row.chiPhi, code, {"lenCao", "lc", true, row.may.has_value()},
                                  row.quyDoi, row.thieu));
    cells.dat(kGhiChu,
              oChu(row.ghiChu, false, row.daGomVanThang ? mauChu("#d35400") : mauChu(kMauXam)));
    cells.them(builder, std::nullopt);
}

}  // namespace

Trang dungTrangLenCao(const json::Value& duAn, const TraMa& traMa)
{
    const BangLenCao sheet = bangLenCao(duAn, traMa);
    const json::Value& record = duAn.get("lenCao");
    SheetBuilder builder{std::span<const double>(kWidths)};
    van_chuyen::dauTrangVanChuyen(
        builder, kTieuDeLenCao,
        "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng, mục "
        "AM.21000 và AM.22000)",
        duAn);
    // gop counts the further columns a cell covers: from column 0 the label takes 0 to 2, which is
    // why the number of floors goes to column 3.
    O floorsLabel = cost_sheets::oChu("Số tầng công trình:", dam());
    floorsLabel.gop = 2;
    O floors = oSo(Decimal(soTang(record)), 0, false, dam());
    datPhu(floors, "Số tầng của công trình, dùng chia đều khối lượng theo tầng khi chưa gõ phân bổ",
           khoaVanChuyen("lc", "soTang"));
    builder.dong({{0, std::move(floorsLabel)}, {3, std::move(floors)}});
    dauBangHaiDong(builder, headings());
    int number = 0;
    std::size_t without = 0;
    for (const DongLenCao& row : sheet.dong) {
        // Materials with neither group get no row and are only counted. The number rises for kept
        // rows alone: kept, skipped, kept gives rows 1 and 2 and a count of 1.
        if (row.nhomBo == nullptr && row.nhomVT == nullptr) {
            ++without;
            continue;
        }
        dongVatLieu(builder, row, record, ++number);
    }
    const auto across = [&](std::string text) { van_chuyen::dongGhiChu(builder, std::move(text)); };
    if (number == 0) {
        across("Công trình chưa có vật liệu thuộc nhóm có định mức đưa lên cao (AM.21000, "
               "AM.22000)");
    }
    // Independent of the test above: when every material was skipped, both notes appear.
    if (without > 0) {
        across(std::to_string(without) +
               " vật liệu khác TT38 không có định mức đưa lên cao: tự cộng vào giá ở bảng Vật "
               "liệu nếu có phát sinh.");
    }
    van_chuyen::dongChuGiai(builder, kChuGiaiLenCao);
    return builder.ket();
}

}  // namespace velor::sheets
