/*
 * Lays out the truck freight table as a page, and answers which material a page row belongs to and
 * whether a material's route pieces are hidden. dungTrangCuocOto writes the title rows and
 * headings, then one numbered row for each material that has a group, followed by the pieces of
 * its route when it has several segments and they are not hidden. The figures come ready from the
 * BangCuocOto passed in; the cells add display text, formulas that refer to other cells by key,
 * and the edit and click keys that cuoc_oto_edit reads back. Column numbers tie widths, headings
 * and cells together.
 */
#include "sheets/cuoc_oto_sheet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/cuoc_oto_edit.h"
#include "sheets/style.h"
#include "sheets/table_header.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

// One width for each column from kStt to kCuoc. A column added or moved here must also be changed
// in the indexes below and in headings().
constexpr std::array<double, 28> kWidths = {30, 60, 170, 62, 66,  120, 96, 50, 160, 72,
                                            44, 44, 44,  44, 44,  40,  46, 46, 46,  46,
                                            46, 46, 46,  52, 100, 60,  76, 66};

constexpr int kStt = 0;
constexpr int kMaVL = 1;
constexpr int kTen = 2;
constexpr int kMaDM = 3;
constexpr int kDonVi = 4;
constexpr int kNguon = 5;
constexpr int kXe = 6;
constexpr int kCuLy = 7;
constexpr int kDoan = 8;
constexpr int kLyTrinh = 9;
// A band's column is the first column of its group plus the band number counted from 0: band 2 has
// its real km in column 12, its converted km in 18 and its rate in 22.
constexpr int kKm = 10;  // four bands
constexpr int kLoai = 14;
constexpr int kHeSo = 15;
constexpr int kKmQD = 16;  // four bands
constexpr int kDM = 20;    // four bands
constexpr int kQuyDoi = 24;
constexpr int kCaMay = 25;
constexpr int kGiaCa = 26;
constexpr int kCuoc = 27;

// Columns are listed in the order of the indexes above: 7 single ones, 3 for the route, 4 bands, 2
// for the road class, 4 converted bands, 4 rates and 4 closing ones, 28 in all. This holds only
// while dsBacCuLy has four bands. Neighbouring columns of a group repeat the same first text; a
// column standing alone has an empty second text.
std::vector<CotDau> headings()
{
    std::vector<CotDau> columns = {{"STT", ""},
                                   {"Mã hiệu", ""},
                                   {"Tên vật liệu", ""},
                                   {"Mã định mức TT38", ""},
                                   {"Đơn vị (mặc định của định mức)", ""},
                                   {"Nguồn mua", ""},
                                   {"Phương tiện", ""}};
    const std::string route = "Cung đường (km thực)";
    columns.push_back({route, "Cự ly tổng (km)"});
    columns.push_back({route, "Đoạn đường"});
    columns.push_back({route, "Lý trình (km)"});
    for (const BacCuLy& band : dsBacCuLy()) {
        columns.push_back({route, std::string(band.nhan)});
    }
    columns.push_back({route, "Loại đường"});
    columns.push_back({route, "Hệ số kđ"});
    for (const BacCuLy& band : dsBacCuLy()) {
        columns.push_back({"Cự ly quy đổi = km × kđ", std::string(band.nhan)});
    }
    const std::string rates = "Định mức ca máy (ca/đơn vị định mức)";
    columns.push_back({rates, "≤1 km"});
    columns.push_back({rates, "≤10 km"});
    columns.push_back({rates, "≤60 km"});
    columns.push_back({rates, ">60 km (≤60 km × 0,95)"});
    columns.push_back({"Quy đổi đơn vị", ""});
    columns.push_back({"Ca máy (ca/đơn vị định mức)", ""});
    columns.push_back({"Giá ca máy (đ/ca)", ""});
    columns.push_back({"Cước (đ/đơn vị)", ""});
    return columns;
}

// A number with exactly `places` decimals, zero as "0".
std::string fixed(const Decimal& value, int places)
{
    return value.isZero() ? std::string("0") : formatFixed(value, places);
}

// Carries the value twice, as text with `places` decimals and as the full Decimal, so rounding for
// display loses nothing. It sets lienKet, which the cells built on number() or text() that take
// typing clear again.
O number(const Decimal& value, int places, const DinhDang& style = phai())
{
    O cell;
    cell.gt = fixed(value, places);
    cell.so = value;
    cell.dd = style;
    cell.lienKet = true;
    return cell;
}

O text(std::string value, const DinhDang& style = {})
{
    O cell = cost_sheets::oChu(std::move(value), style);
    cell.lienKet = true;
    return cell;
}

// Marks a cell whose input is missing by laying the pink background over its style; otherwise the
// style comes back unchanged.
DinhDang pink(const DinhDang& style, bool missing)
{
    return missing ? style.with(KhoaKieu::Nen, kNenHong) : style;
}

// A chooser cell's hooks: opened by a single click.
std::shared_ptr<const OPhu> chooser(std::string clickKey, std::string tip = {})
{
    OPhu hooks;
    hooks.bam = std::move(clickKey);
    hooks.bamMot = true;
    hooks.goiY = std::move(tip);
    return phu(std::move(hooks));
}

bool lacks(const DongCuocOto& row, std::string_view item)
{
    return std::find(row.thieu.begin(), row.thieu.end(), item) != row.thieu.end();
}

// Names a cell so that formulas can refer to it. ref() must spell the same name inside braces:
// key("X", "km0") is "oto.X.km0" and its reference is "{oto.X.km0}".
std::string key(std::string_view code, std::string_view field)
{
    return noi({"oto.", code, ".", field});
}

std::string ref(std::string_view code, std::string_view field)
{
    return noi({"{oto.", code, ".", field, "}"});
}

// Formula text is written with a decimal comma, as the semicolon before the last argument of ROUND
// shows: 1.45 becomes "1,45". All digits are kept, unlike in the displayed cell.
std::string commaNumber(const Decimal& value)
{
    std::string out = value.toPlainString();
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string chainage(const Decimal& from, const Decimal& to)
{
    return noi({fixed(from, 3), " – ", fixed(to, 3)});
}

// Writes the table's rows into the builder. It only refers to the document and the builder, so
// both must outlive it.
class Rows {
public:
    Rows(const json::Value& duAn, SheetBuilder& builder) : duAn_(duAn), builder_(builder) {}

    // Writes a material's main row. The row must have a group, since row.nhom is used without a
    // test; dungTrangCuocOto skips the rows that have none. Cells are gathered in `cells` and
    // reach the builder with the closing call to them().
    void material(const DongCuocOto& row, std::size_t stt, bool hidden)
    {
        cost_sheets::HangBang cells(builder_);
        const bool several = row.cungDuong.size() > 1;
        cells.dat(kStt, text(std::to_string(stt), giua()));
        cells.dat(kMaVL, text(row.ma));
        O name = text(row.ten);
        name.xuong = true;
        cells.dat(kTen, std::move(name));

        O norm = text(row.maDinhMuc, giua());
        norm.phu = chooser(
            khoaBamNhomCuoc(row),
            row.nhomDoan
                ? noi({"Nhóm đoán theo tên vật liệu (vận chuyển ", row.nhom->ten, "), bấm để đổi"})
                : noi({"Vận chuyển ", row.nhom->ten, ": bấm để đổi nhóm vật liệu"}));
        cells.dat(kMaDM, std::move(norm));
        cells.dat(kDonVi, text(std::string(nhanDonViNhom(*row.nhom)), giua()));

        O source = cost_sheets::oChu(nguonCuaVatLieu(duAn_, row.ma), {});
        source.xuong = true;
        source.phu = cost_sheets::phuO("Vật liệu cùng nguồn mua dùng chung một cung đường",
                                       std::nullopt, khoaSuaCuocOto(row.ma, "nguon"));
        cells.dat(kNguon, std::move(source));

        const XeCuoc* xe = row.xeChon();
        O truck = text(xe != nullptr ? xe->tenMay : std::string());
        truck.xuong = true;
        // With one truck or none there is nothing to choose, so the cell gets no click key.
        if (row.dsXe.size() > 1) {
            truck.phu = chooser(khoaBamXeCuoc(row));
        }
        cells.dat(kXe, std::move(truck));

        const bool noRoute = lacks(row, kThieuCungDuong);
        // A zero total is left blank instead of showing "0", and turns pink when the row reports
        // its route as missing.
        O total = row.cuLy.tong.isZero() ? text("", phai()) : number(row.cuLy.tong, 3);
        total.dd = pink(total.dd, noRoute);
        // A total may be typed only for a route of at most one segment; with several it is the sum
        // of the segments and stays read-only.
        if (!several) {
            total.lienKet = false;
            total.phu = cost_sheets::phuO(
                "Gõ cự ly (một loại đường), hoặc bấm ô Đoạn đường để chia nhiều đoạn", std::nullopt,
                khoaSuaCuocOto(row.ma, "cuLy"));
        }
        cells.dat(kCuLy, std::move(total));

        std::string segments = "Nhập cung đường";
        if (!row.cungDuong.empty()) {
            segments = std::to_string(row.cungDuong.size()) + " đoạn";
            if (several && hidden) {
                segments += " (đang ẩn)";
            }
        }
        O route = text(std::move(segments), pink({}, noRoute));
        route.phu = chooser(khoaBamTuyenCuoc(row, hidden),
                            "Bấm để nhập các đoạn đường, ẩn hoặc hiện các đoạn");
        cells.dat(kDoan, std::move(route));
        // The main row spans the whole route, from 0 to the total; the piece rows give the parts
        // in between.
        if (!row.cuLy.tong.isZero()) {
            cells.dat(kLyTrinh, text(chainage(Decimal(), row.cuLy.tong), giua()));
        }

        // Both distance cells are written for each band, but a rate only where the band has
        // distance, so a missing rate shows pink only when it is needed. The formula for the
        // shifts below skips the same bands, otherwise it would refer to rate cells that do not
        // exist.
        for (std::size_t bac = 0; bac < kSoBac; ++bac) {
            const int column = static_cast<int>(bac);
            cells.dat(kKm + column, number(row.cuLy.km[bac], 3));
            O converted = number(row.cuLy.kmQuyDoi[bac], 3);
            converted.khoa = key(row.ma, "km" + std::to_string(bac));
            cells.dat(kKmQD + column, std::move(converted));
            if (row.cuLy.km[bac].isZero()) {
                continue;
            }
            O rate = row.dinhMuc[bac] ? number(*row.dinhMuc[bac], 4) : text("", phai());
            rate.dd = pink(rate.dd, !row.dinhMuc[bac]);
            rate.khoa = key(row.ma, "dm" + std::to_string(bac));
            cells.dat(kDM + column, std::move(rate));
        }

        // A single segment has one class and one factor, so they fit on this row and the class can
        // be typed. With several segments they can differ and appear on the piece rows instead.
        if (row.cungDuong.size() == 1) {
            const int loai = loaiCuaDoan(row.cungDuong.front());
            O roadClass = text("L" + std::to_string(loai), giua());
            roadClass.lienKet = false;
            roadClass.phu =
                cost_sheets::phuO(kGoiYLoaiDuong, std::nullopt, khoaSuaCuocOto(row.ma, "loai"));
            cells.dat(kLoai, std::move(roadClass));
            cells.dat(kHeSo, number(heSoLoaiDuong(loai), 2));
        }

        // Shows the factor with its unit label, or the label alone when no factor is known. The
        // label is for reading only, so the cell is text and the freight formula does not refer to
        // it.
        O conversion =
            text(row.quyDoi ? noi({fixed(*row.quyDoi, 6), " ", row.nhanQuyDoi}) : row.nhanQuyDoi,
                 pink(phai(), lacks(row, kThieuQuyDoi)));
        conversion.lienKet = false;
        conversion.phu = cost_sheets::phuO(
            noi({"Đơn vị định mức trên một đơn vị vật liệu (", row.nhanQuyDoi,
                 "); chữ đơn vị chỉ để đọc. ",
                 row.quyDoiGo ? "Số bạn gõ, xóa trắng để tự tính" : "Tự tính, gõ để đổi"}),
            std::nullopt, khoaSuaCuocOto(row.ma, "quyDoi"));
        cells.dat(kQuyDoi, std::move(conversion));

        O shifts = row.caMay ? number(*row.caMay, 3) : text("", phai());
        shifts.khoa = key(row.ma, "caMay");
        // Shifts are the sum of converted km times rate over the bands in use. With distance in
        // bands 0 and 1, code X gives "{oto.X.km0}*{oto.X.dm0}+{oto.X.km1}*{oto.X.dm1}".
        if (row.caMay) {
            std::string sum;
            for (std::size_t bac = 0; bac < kSoBac; ++bac) {
                if (!row.cuLy.km[bac].isZero()) {
                    sum += noi({sum.empty() ? "" : "+", ref(row.ma, "km" + std::to_string(bac)),
                                "*", ref(row.ma, "dm" + std::to_string(bac))});
                }
            }
            shifts.ct = {sum};
        }
        cells.dat(kCaMay, std::move(shifts));

        O price = row.giaCa ? number(*row.giaCa, 0) : text("", phai());
        // A typed price is blue to set it apart from the machine's own price; pink comes on top
        // when the price is missing.
        price.dd = pink(row.giaCaGo ? ghepKieu({phai(), mauChu(kMauXanhDuong)}) : phai(),
                        lacks(row, kThieuGiaCa));
        price.lienKet = false;
        price.khoa = key(row.ma, "giaCa");
        // Only a price taken from the machine gets a formula pointing at that machine's price. A
        // typed price stays a plain number, so the link cannot replace what was typed.
        if (row.giaCa && !row.giaCaGo && xe != nullptr) {
            price.ct = {noi({"?{vlncm.M.", xe->maMay, ".giaHienTai}"})};
        }
        price.phu = cost_sheets::phuO(row.giaCaGo ? "Giá ca bạn gõ, xóa trắng để lấy giá của máy"
                                                  : "Giá ca của máy, gõ để đổi",
                                      std::nullopt, khoaSuaCuocOto(row.ma, "giaCa"));
        cells.dat(kGiaCa, std::move(price));

        // Freight is shifts times shift price times conversion, rounded to whole đồng: 0.5 ×
        // 1,000,000 × 1.5 gives 750,000. The conversion goes into the formula as a number because
        // its cell has no key. It is read without a test, so a row may carry a freight only
        // together with a conversion.
        O freight = row.cuoc ? number(*row.cuoc, 0, ghepKieu({dam(), phai()}))
                             : text("", ghepKieu({dam(), phai()}));
        freight.khoa = noi({"cuocOto.", row.ma});
        if (row.cuoc) {
            freight.ct = {noi({"ROUND(", ref(row.ma, "caMay"), "*", ref(row.ma, "giaCa"), "*",
                               commaNumber(*row.quyDoi), ";0)"})};
        }
        cells.dat(kCuoc, std::move(freight));
        cells.them(builder_, std::nullopt);
    }

    // Writes one piece of a route, which lies in a single band, so just one km column and one
    // converted column are filled. The number and code cells must stay empty: maVatLieuCuaHang
    // relies on that to climb from a piece to its material.
    void piece(const DoanTheoBac& piece)
    {
        cost_sheets::HangBang cells(builder_);
        cells.dat(kCuLy, number(piece.km, 3));
        std::string label = noi({"Đoạn ", std::to_string(piece.doan), ". ",
                                 piece.ten.empty() ? "Không tên" : piece.ten});
        if (piece.uocTinh) {
            label += " (ước tính)";
        }
        // Both marks can stand together, as in "Đoạn 2. Không tên (ước tính) (tiếp)".
        if (piece.tiep) {
            label += " (tiếp)";
        }
        O name = text(std::move(label), nghieng());
        name.xuong = true;
        if (piece.uocTinh) {
            name.phu = cost_sheets::phuO("Loại đường ước tính, chờ duyệt");
        }
        cells.dat(kDoan, std::move(name));
        cells.dat(kLyTrinh, text(chainage(piece.tu, piece.den), giua()));
        const int band = static_cast<int>(piece.bac);
        cells.dat(kKm + band, number(piece.km, 3));
        cells.dat(kLoai, text("L" + std::to_string(piece.loai), giua()));
        cells.dat(kHeSo, number(piece.heSo, 2));
        cells.dat(kKmQD + band, number(piece.kmQuyDoi, 3));
        cells.them(builder_, std::nullopt);
    }

private:
    const json::Value& duAn_;
    SheetBuilder& builder_;
};

}  // namespace

namespace {

const DongCuocOto* rowOfCode(const BangCuocOto& bang, std::string_view ma)
{
    for (const DongCuocOto& row : bang.dong) {
        if (row.ma == ma) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

// Finds the material of a page row by climbing from it to the nearest row whose second cell is the
// code of a material with a group. With a material on row 7 and its pieces on 8 and 9, row 9
// passes over 8 and returns the code on 7. A row past the end, or one with no material above it,
// gives empty text.
std::string maVatLieuCuaHang(const Trang& trang, std::size_t dong, const BangCuocOto& bang)
{
    if (dong >= trang.soDong()) {
        return {};
    }
    // Testing before the decrement lets k run from dong down to 0 without the unsigned counter
    // wrapping.
    for (std::size_t k = dong + 1; k-- > 0;) {
        const std::string& code = trang.row(k).at(1).gt;
        if (const DongCuocOto* row = rowOfCode(bang, code);
            row != nullptr && row->nhom != nullptr) {
            return code;
        }
        // A row above the table, or a material's own row, ends the search.
        if (!trang.row(k).at(0).gt.empty()) {
            break;
        }
    }
    return {};
}

// `dong` is an index into bang.dong, not a page row, and must be in range. A stored "1" or "0"
// decides first. Without one, a route of several segments is hidden when an earlier material
// shares its route key: if entries 0 and 3 share a route, 0 shows the pieces and 3 hides them.
bool anDoanCuocOto(const BangCuocOto& bang, std::size_t dong)
{
    const DongCuocOto& row = bang.dong[dong];
    const std::string_view set = row.caiDat.get("hienDoan").stringOr();
    if (set == "1") {
        return false;
    }
    if (set == "0") {
        return true;
    }
    if (row.cungDuong.size() <= 1) {
        return false;
    }
    for (std::size_t k = 0; k < dong; ++k) {
        // Materials without a group are not drawn, so they must not count as having shown the
        // route already.
        if (bang.dong[k].nhom != nullptr && bang.dong[k].khoaTuyen == row.khoaTuyen) {
            return true;
        }
    }
    return false;
}

// Builds the page from top to bottom. `bang` should be worked out from the same document, since
// the source names and the project name are read from duAn while the figures come from bang.
Trang dungTrangCuocOto(const json::Value& duAn, const BangCuocOto& bang)
{
    SheetBuilder builder{std::span<const double>(kWidths)};
    dongTieuDe(builder, kTieuDeCuocOto);
    O basis = cost_sheets::oChu(std::string(kCanCuCuocOto), ghepKieu({nghieng(), giua()}));
    basis.gop = builder.soCot() - 1;
    builder.dong({{0, std::move(basis)}});
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    dauBangHaiDong(builder, headings());
    Rows rows(duAn, builder);
    // Counts only the rows drawn, so the numbering has no gaps where materials are skipped; k
    // remains the index that anDoanCuocOto needs.
    std::size_t number = 0;
    for (std::size_t k = 0; k < bang.dong.size(); ++k) {
        const DongCuocOto& row = bang.dong[k];
        if (row.nhom == nullptr) {
            continue;
        }
        const bool hidden = anDoanCuocOto(bang, k);
        rows.material(row, ++number, hidden);
        if (row.cungDuong.size() > 1 && !hidden) {
            for (const DoanTheoBac& piece : row.theoBac) {
                rows.piece(piece);
            }
        }
    }
    // With no material drawn, one line of text across all columns takes the place of the table
    // body.
    if (number == 0) {
        O none = cost_sheets::oChu(std::string(kChuaCoVatLieuAM), nghieng());
        none.gop = builder.soCot() - 1;
        builder.dongBang({{0, std::move(none)}});
    }
    return builder.ket();
}

}  // namespace velor::sheets
