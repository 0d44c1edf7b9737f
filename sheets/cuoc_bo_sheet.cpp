// The manual carry sheet "cuoc-bo".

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

// Widths, the enum below and headings() list the same 20 columns in the same order. A column added
// or moved in one must be changed in the other two, or cells land under the wrong title.
constexpr std::array<double, 20> kWidths = {30,  60, 170, 62, 66, 120, 56, 90,  80, 48,
                                            100, 56, 56,  60, 58, 58,  66, 100, 76, 66};
enum Cot {
    kStt,
    kMa,
    kTen,
    kDinhMuc,
    kDonVi,
    kNguon,
    kCuLy,
    kDoan,
    kDoDoc,
    kHeSoDoc,
    kMatDuong,
    kHeSoMat,
    kKhoiDiem,
    kTiepTheo,
    kDm1,
    kDm2,
    kCong,
    kQuyDoi,
    kGia,
    kCuoc
};

// Each entry holds an upper and a lower title. Neighbours with the same upper title form one
// group, and an empty lower title marks a column without a subdivision.
const std::vector<CotDau>& headings()
{
    static const std::vector<CotDau> columns = {
        {"STT", ""},
        {"Mã hiệu", ""},
        {"Tên vật liệu", ""},
        {"Mã định mức TT38", ""},
        {"Đơn vị (mặc định của định mức)", ""},
        {"Nguồn mua", ""},
        {"Cự ly vận chuyển (m)", "Cự ly"},
        {"Cự ly vận chuyển (m)", "Đoạn"},
        {"Thông số địa hình", "Độ dốc"},
        {"Thông số địa hình", "Hệ số dốc"},
        {"Thông số địa hình", "Mặt đường"},
        {"Thông số địa hình", "Hệ số mặt đường"},
        {"Chia cự ly (số lần)", "10m khởi điểm"},
        {"Chia cự ly (số lần)", "10m tiếp theo"},
        {"Định mức nhân công (công/đơn vị định mức)", "10m khởi điểm"},
        {"Định mức nhân công (công/đơn vị định mức)", "10m tiếp theo"},
        {"Công nhân công (công/đơn vị định mức)", ""},
        {"Quy đổi đơn vị", ""},
        {"Giá nhân công nhóm 1 (đ/công)", ""},
        {"Cước (đ/đơn vị)", ""},
    };
    return columns;
}

// Material "X1" with field "cong" gives "bo.X1.cong", the name by which formulas refer to that
// cell.
std::string key(std::string_view code, std::string_view field)
{
    return noi({"bo.", code, ".", field});
}

std::string khoangTu(const Decimal& from, const Decimal& to)
{
    // The OrZero form matters for the first part, which starts at 0: it reads "0 – 10" and not " –
    // 10".
    return formatNumberOrZero(from, 2) + " – " + formatNumberOrZero(to, 2);
}

// Fills the four terrain cells of a row. Grey marks the read-only copy on a material's main row,
// whose tooltips send the user to the leg dialog; part rows use the normal colour and no tooltip.
void diaHinh(cost_sheets::HangBang& cells, int doDoc, int matDuong, bool grey)
{
    const DinhDang style = grey ? mauChu(kMauXam) : DinhDang{};
    // The cast turns a negative index into a huge one, so this single comparison rejects both
    // ends. The four cells then stay blank.
    if (static_cast<std::size_t>(doDoc) >= cacDoDoc().size() ||
        static_cast<std::size_t>(matDuong) >= cacMatDuong().size()) {
        return;  // the carried tables could not be read
    }
    const HeSoDiaHinh& slope = cacDoDoc()[static_cast<std::size_t>(doDoc)];
    const HeSoDiaHinh& surface = cacMatDuong()[static_cast<std::size_t>(matDuong)];
    O slopeLabel = oChu(std::string(slope.nhan), false, style);
    O surfaceLabel = oChu(std::string(surface.nhan), false, style);
    O slopeFactor = oSo(slope.heSo, 2, false, style);
    O surfaceFactor = oSo(surface.heSo, 2, false, style);
    if (grey) {
        datPhu(slopeLabel, "Chỉ hiển thị: đổi độ dốc trong hộp nhập đoạn (bấm ô Đoạn)");
        datPhu(surfaceLabel, "Chỉ hiển thị: đổi mặt đường trong hộp nhập đoạn (bấm ô Đoạn)");
    }
    cells.dat(kDoDoc, std::move(slopeLabel));
    cells.dat(kHeSoDoc, std::move(slopeFactor));
    cells.dat(kMatDuong, std::move(surfaceLabel));
    cells.dat(kHeSoMat, std::move(surfaceFactor));
}

// Writes the main row of one material. The caller must have checked that `row.nhom` is not null,
// since it is dereferenced at once.
void dongVatLieu(SheetBuilder& builder, const DongCuocBo& row, int number, bool hidden)
{
    const std::string& code = row.vatLieu.ma;
    const NhomBo& group = *row.nhom;
    // The names asked for must match the entries of `row.thieu` letter for letter, or a missing
    // input goes unmarked.
    const auto missing = [&](std::string_view item) {
        return std::find(row.thieu.begin(), row.thieu.end(), item) != row.thieu.end();
    };
    cost_sheets::HangBang cells(builder);
    cells.dat(kStt, oSo(Decimal(number), 0, false, giua()));
    cells.dat(kMa, oChu(code));
    cells.dat(kTen, oChu(row.vatLieu.ten));
    // The "x" stands for the last digit of two norm codes, the ones ending in 1 and 2 that appear
    // as tooltips on the rate cells further on.
    O norm = oChu(noi({group.ma, "x"}));
    datPhu(norm,
           row.nhomDoan
               ? noi({"Nhóm đoán theo tên vật liệu (vận chuyển ", group.ten, "), bấm để đổi"})
               : noi({"Vận chuyển ", group.ten, ": bấm để đổi nhóm vật liệu"}),
           {}, khoaVanChuyen("bo", "nhom", code));
    cells.dat(kDinhMuc, std::move(norm));
    cells.dat(kDonVi, oChu(std::string(nhanDonVi(group.donVi))));
    O source = oChu(row.nguon);
    // The edit key is built from this material's code, although the legs are shared by the
    // materials with the same source.
    datPhu(source, "Vật liệu cùng nguồn mua dùng chung các đoạn vận chuyển",
           khoaVanChuyen("bo", "nguon", code));
    cells.dat(kNguon, std::move(source));
    const bool noDistance = missing("cự ly");
    // The cell is flagged in two cases: with no distance it is blank, and with one that is too
    // long the number still shows.
    O distance =
        oSo(noDistance ? std::nullopt : std::optional(row.chia.cuLy), 2, noDistance || row.quaXa);
    // No leg at all also counts as single, so a distance can be typed straight into an empty row.
    // With two or more legs the cell is a sum and gets an empty edit key, as a typed total could
    // not be divided among them.
    const bool single = row.doan.size() <= 1;
    datPhu(distance,
           row.quaXa ? kQuaXaBo
           : single ? std::string_view("Cự ly vận chuyển thủ công, mét; bấm ô Đoạn để chia "
                                       "nhiều đoạn")
                    : std::string_view("Tổng cự ly các đoạn"),
           single ? khoaVanChuyen("bo", "cuLy", code) : std::string());
    cells.dat(kCuLy, std::move(distance));
    // The note that legs are hidden appears only for two or more, the only case in which part rows
    // exist to hide.
    O legs = oChu(row.doan.empty() ? std::string("Nhập đoạn")
                  : row.doan.size() == 1
                      ? std::string("1 đoạn")
                      : std::to_string(row.doan.size()) + " đoạn" + (hidden ? " (đang ẩn)" : ""));
    datPhu(legs,
           "Bấm để nhập các đoạn: dài, độ dốc, mặt đường của từng đoạn; bảng tự chia tại mốc 10 m",
           {}, khoaVanChuyen("bo", "doan", code));
    cells.dat(kDoan, std::move(legs));
    // With several legs the terrain differs from part to part, so it is left to the part rows.
    if (row.doan.size() == 1) {
        diaHinh(cells, row.doan[0].doDoc, row.doan[0].matDuong, true);
    }
    if (!noDistance) {
        // The first 10 m counts once for the whole distance, however many legs share it; the part
        // rows show how that one is divided.
        cells.dat(kKhoiDiem, oSo(Decimal(1), 0));
        cells.dat(kTiepTheo, oSo(row.chia.tiepTheo, 2));
    }
    O rate1 = oSo(row.dinhMuc1, 3);
    datPhu(rate1, noi({group.ma, "1"}));
    cells.dat(kDm1, std::move(rate1));
    O rate2 = oSo(row.dinhMuc2, 3);
    datPhu(rate2, noi({group.ma, "2"}));
    cells.dat(kDm2, std::move(rate2));
    // Without a positive distance the labour is blanked, so a computed figure is not shown for a
    // carry that has no length.
    const std::optional<Decimal> labour =
        row.chia.cuLy.sign() > 0 ? row.chia.cong : std::optional<Decimal>();
    O labourCell = oSo(labour, 4);
    labourCell.khoa = key(code, "cong");
    cells.dat(kCong, std::move(labourCell));
    cells.dat(kQuyDoi, van_chuyen::oQuyDoi(row.quyDoi, row.quyDoiGo, nhanDonVi(group.donVi),
                                           row.vatLieu.donVi, khoaVanChuyen("bo", "quyDoi", code),
                                           "tự tính, gõ để đổi (vd. gạch lát tính theo m²)"));
    // The edit key of this cell has no material code, unlike the others in the row: the wage is
    // one value for the whole table, and typing it in any row changes every row.
    O wage = oSo(row.giaNC, 0, missing("giá nhân công nhóm 1"));
    wage.khoa = key(code, "gia");
    datPhu(wage,
           "Đơn giá ngày công nhân công nhóm 1, chung cả bảng: gõ để đè, bỏ trống thì lấy giá "
           "Nhân công nhóm 1 của dự toán",
           khoaVanChuyen("bo", "giaNC"));
    cells.dat(kGia, std::move(wage));
    cells.dat(kCuoc, van_chuyen::oChiPhi(row.cuoc, code, {"cuocBo", "bo", false, false}, row.quyDoi,
                                         row.thieu));
    cells.them(builder, std::nullopt);
}

// Adds one row per part of the distance below the material's main row. A leg that crosses the 10 m
// mark is split in two, "a" up to the mark and "b" after it, so there can be more rows than legs.
void dongPhan(SheetBuilder& builder, const DongCuocBo& row)
{
    for (const PhanTuyenBo& part : row.chia.phan) {
        cost_sheets::HangBang cells(builder);
        const std::string n = std::to_string(part.doan);
        // `phan` is 0 for an undivided leg, giving "Đoạn 1", and a letter otherwise, as in "Đoạn
        // 2a".
        O label = oChu(noi({"Đoạn ", n, part.phan == 0 ? "" : std::string(1, part.phan)}), false,
                       nghieng());
        // Every part opens the same editor: the key names the material, not the leg.
        datPhu(label,
               part.phan == 'a'
                   ? noi({"Phần của đoạn ", n, " bù cho đủ 10m khởi điểm; bấm để sửa các đoạn"})
               : part.phan == 'b' ? noi({"Phần sau mốc 10 m của đoạn ", n,
                                         ": tính 10m tiếp theo; bấm để sửa các đoạn"})
                                  : std::string("Bấm để sửa các đoạn"),
               {}, khoaVanChuyen("bo", "doan", row.vatLieu.ma));
        cells.dat(kNguon, std::move(label));
        // The length is the difference of the two marks, so a part from 6 to 10 shows 4. The flag
        // is raised when the leg has no length of its own.
        cells.dat(kCuLy, oSo(part.den - part.tu, 2, !part.coDai));
        cells.dat(kDoan, oChu(khoangTu(part.tu, part.den)));
        diaHinh(cells, part.doDoc, part.matDuong, false);
        O share = oSo(part.khoiDiem, 2);
        datPhu(share, "Số lần 10m khởi điểm theo tỷ lệ mét trong 10 m đầu");
        cells.dat(kKhoiDiem, std::move(share));
        cells.dat(kTiepTheo, oSo(part.tiepTheo, 2));
        // This figure gets no reference key; formulas refer to the labour on the material's main
        // row.
        O labour = oSo(part.cong, 4);
        datPhu(labour, "Công vận chuyển của dòng này");
        cells.dat(kCong, std::move(labour));
        cells.them(builder, std::nullopt);
    }
}

}  // namespace

// Computes the whole table first, then lays it out from top to bottom: title, two-line header,
// materials with their parts, messages and legend. The builder appends in call order, so the order
// of the steps is the order on the page.
Trang dungTrangCuocBo(const json::Value& duAn, const TraMa& traMa)
{
    const BangCuocBo sheet = bangCuocBo(duAn, traMa);
    SheetBuilder builder{std::span<const double>(kWidths)};
    van_chuyen::dauTrangVanChuyen(
        builder, kTieuDeCuocBo,
        "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng, mục "
        "AM.21000)",
        duAn);
    builder.trong();
    dauBangHaiDong(builder, headings());
    // Counts the materials printed, apart from the index `k`, so skipped rows leave no gap in the
    // numbering.
    int number = 0;
    for (std::size_t k = 0; k < sheet.dong.size(); ++k) {
        const DongCuocBo& row = sheet.dong[k];
        // Materials without a carrying group have no norm to show, and dongVatLieu could not read
        // their group.
        if (row.nhom == nullptr) {
            continue;
        }
        // Needs the index in the full list, skipped rows included, and not the printed number.
        const bool hidden = anDoanCuocBo(sheet.dong, k);
        dongVatLieu(builder, row, ++number, hidden);
        if (row.doan.size() > 1 && !hidden) {
            dongPhan(builder, row);
        }
    }
    if (!loiNhomVanChuyen().empty()) {
        O error = cost_sheets::oChu(loiNhomVanChuyen(), mauChu(kMauDo));
        // With 20 columns this is 19, the columns to the right of the first, so the message runs
        // across the whole table.
        error.gop = builder.soCot() - 1;
        builder.dongBang({{0, std::move(error)}});
    }
    // Tests the printed count and not the list size, so the note also appears when materials exist
    // but none has a carrying group.
    if (number == 0) {
        van_chuyen::dongGhiChu(builder, "Công trình chưa có vật liệu thuộc định mức vận chuyển "
                                        "thủ công AM.21");
    }
    van_chuyen::dongChuGiai(builder, kChuGiaiCuocBo);
    return builder.ket();
}

}  // namespace velor::sheets
