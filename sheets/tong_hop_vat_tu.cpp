// The per-work-item summaries "vat-lieu", "nhan-cong" and "may-thi-cong": one layout whose price
// columns depend on the group.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/costs/vat_tu.h"
#include "core/prices/ghi_gia.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"
#include "sheets/typed_store.h"
#include "sheets/vat_tu_cells.h"
#include "sheets/vat_tu_sheets.h"

namespace velor::sheets {
namespace {

using vat_tu::exactSum;
using vat_tu::khoa;
using vat_tu::ngoac;

// The price columns a summary can show. A variant picks some of them and sets their order, and the
// headers, the cells and the current-price formula follow that order.
enum class CotGia { Goc, ThongBao, BuGia, CuocOto, CuocBo, BocXep, LenCao, HienTai };

// Ties a haulage or handling column of the material sheet to its heading, its formula reference
// and its hint, so that tenCot and priceCell need no case for each one.
struct CotCuoc {
    CotGia cot;
    std::string_view ten;
    std::string_view truong;  // the entry's key field
    std::string_view bang;    // the key of the applied value on its tool's sheet
    std::string_view goiY;
};

// The first row's key field is "buGia", not "cuocOto": for a material the truck haulage is held in
// the entry's buGia, the same field the machine sheet shows under "Bù giá".
constexpr std::array<CotCuoc, 4> kCuoc = {{
    {CotGia::CuocOto, "Cước ô tô", "buGia", "cuocOto",
     "Cước ô tô đã áp dụng (bảng Cước ô tô, nút Áp dụng cước)"},
    {CotGia::CuocBo, "Cước bộ", "cuocBo", "cuocBo",
     "Cước bộ đã áp dụng (bảng Cước bộ, nút Áp dụng cước bộ)"},
    {CotGia::BocXep, "Bốc xếp", "bocXep", "bocXep",
     "Chi phí bốc xếp đã áp dụng (bảng Bốc xếp, nút Áp dụng bốc xếp)"},
    {CotGia::LenCao, "Lên cao", "lenCao", "lenCao",
     "Chi phí vận chuyển lên cao đã áp dụng (bảng Vật liệu vận chuyển lên cao, nút Áp dụng lên "
     "cao)"},
}};

// What sets one group's sheet apart from the others: titles, price columns, template and buttons.
// The layout code itself is shared.
struct BienThe {
    std::string_view nhom;
    std::string_view tieuDe;
    std::string_view tong;
    // The order is binding: the base price stands first because entry() leaves column 0 of this
    // list out of the sum, and the current price stands after the columns it adds up.
    std::vector<CotGia> cot;
    std::string_view mau;  // the one template
    std::string_view anKhongChenh;
    std::vector<NutThanh> nut;
};

constexpr std::string_view kTongHop = "Tổng hợp vật liệu, nhân công, máy";

// A button that names a sheet to open: the id goes into the fourth field, and the hint and the
// last field stay empty.
NutThanh moBang(std::string_view nhan, std::string_view bang, bool dam = false)
{
    return NutThanh{std::string(nhan), {}, dam, std::string(bang), {}};
}

// The variants are built once, at the first call, and live until the program ends, so callers may
// keep the reference. They are picked by position, so their order must agree with the index
// chiSoNhom gives for each group.
const BienThe& bienThe(std::string_view nhom)
{
    static const std::array<BienThe, 3> variants = {{
        {"VL",
         "BẢNG TỔNG HỢP VẬT LIỆU VÀ CHÊNH LỆCH GIÁ",
         "Tổng vật liệu:",
         {CotGia::Goc, CotGia::ThongBao, CotGia::CuocOto, CotGia::CuocBo, CotGia::BocXep,
          CotGia::LenCao, CotGia::HienTai},
         "Chênh lệch theo giá thông báo",
         "Ẩn VL không chênh",
         {NutThanh{"Lắp giá vật liệu",
                   "Lấy giá vật liệu từ bảng giá công bố của tỉnh",
                   false,
                   {},
                   std::string(kHopLapGiaVL)},
          moBang("Cước ô tô", "cuoc-oto", true), moBang("Cước bộ", "cuoc-bo"),
          moBang("Bốc xếp", "boc-xep"), moBang("Lên cao", "vl-len-cao"),
          moBang(kTongHop, kSheetThVlNcM)}},
        {"NC",
         "BẢNG TỔNG HỢP NHÂN CÔNG VÀ CHÊNH LỆCH GIÁ",
         "Cộng nhân công:",
         {CotGia::Goc, CotGia::ThongBao},
         "Bảng chuẩn",
         "Ẩn NC không chênh",
         {moBang("Tính lương", "luong-nc", true), moBang(kTongHop, kSheetThVlNcM)}},
        {"M",
         "BẢNG TỔNG HỢP MÁY THI CÔNG VÀ CHÊNH LỆCH GIÁ",
         "Cộng Máy:",
         {CotGia::Goc, CotGia::ThongBao, CotGia::BuGia, CotGia::HienTai},
         "Bảng chuẩn",
         "Ẩn máy không chênh",
         {moBang("Tính giá ca máy", "tinh-gia-ca-may", true),
          moBang("Tổng hợp nhiên liệu", "nhien-lieu"), moBang(kTongHop, kSheetThVlNcM)}},
    }};
    return variants[cost_sheets::chiSoNhom(nhom)];
}

// Labour has no separate current-price column, so its published price is headed "Giá hiện tại".
// The haulage headings come from kCuoc through the default case.
std::string_view tenCot(const BienThe& v, CotGia c)
{
    switch (c) {
    case CotGia::Goc:
        return "Giá gốc";
    case CotGia::ThongBao:
        return v.nhom == "NC" ? "Giá hiện tại" : "Giá thông báo";
    case CotGia::BuGia:
        return "Bù giá";
    case CotGia::HienTai:
        return "Giá hiện tại";
    default:
        for (const CotCuoc& cuoc : kCuoc) {
            if (cuoc.cot == c) {
                return cuoc.ten;
            }
        }
    }
    return {};
}

// Column positions shared by the header, the entry rows and the task rows; column 0 holds the
// ordinal. They must agree with the five fixed widths at the start of dungTrangVatTu's list.
constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kKhoiLuong = 4;
constexpr int kGia = 5;  // the first price column

// The published price cell: typed, else the base price in grey; the labour group's is its current
// price and bears the price key.
O publishedCell(const json::Value& duAn, const MucVatTu& m)
{
    const vat_tu::Kieu& k = vat_tu::kieu();
    // The difference formula in entry() reads "gia.<group>.<code>". Materials and machines put
    // that key on their current-price cell; labour has no such column, so the key has to sit here
    // or the formula would point at nothing.
    const std::string key = m.nhom == "NC" ? noi({"gia.NC.", m.ma}) : khoa("vt", m, "giaThongBao");
    const std::string_view typed = vat_tu::giaDaGo(duAn, "giaThongBao", m.ma);
    const std::string optional = noi({"?{vlncm.", m.nhom, ".", m.ma, ".giaThongBao}"});
    if (m.giaThongBao) {
        // A price applied by a tool gets its own style and hint; without a tool the cell is plain
        // and right-aligned.
        const std::optional<vat_tu::NguonGiaCongCu> tool = vat_tu::nguonGiaCongCu(duAn, m);
        O cell = vat_tu::oGiaGo(m.giaThongBao, typed, tool ? k.xanh : k.phaiK, key, "giaThongBao",
                                m.ma, tool ? std::string_view(tool->goiY) : std::string_view());
        cell.ct = {optional};
        // A tool may name no sheet, and then just the optional reference stays. Otherwise the cell
        // also refers to the tool's value and links to its sheet, while "giaThongBao:<code>", the
        // form suaGiaVatTu accepts, is passed along with the link.
        if (tool && !tool->bang.empty()) {
            cell.ct = {optional, ngoac(tool->khoa)};
            cell.phu = cost_sheets::phuO(tool->goiY, Nguon{std::string(tool->bang), {}, {}},
                                         noi({"giaThongBao:", m.ma}));
        }
        return cell;
    }
    O cell =
        vat_tu::oGiaGo(m.giaGoc, {}, k.xam, key, "giaThongBao", m.ma, vat_tu::kGoiYChuaThongBao);
    // With neither a published nor a base price the cell would be blank, so text the user typed
    // that gave no price is shown as it stands.
    if (!m.giaGoc) {
        cell.gt = std::string(typed);
    }
    cell.ct = {optional, ngoac(khoa("vt", m, "giaGoc"))};
    return cell;
}

// Writes the rows of the entries into the builder. It holds references only, so the document, the
// variant and the builder must outlive it.
class Dung {
public:
    Dung(const json::Value& duAn, const BienThe& variant, SheetBuilder& builder)
        : duAn_(duAn), v_(variant), builder_(builder)
    {
    }

    // The two closing columns follow the price columns. Materials have seven, so the difference is
    // in column 5 + 7 = 12 and its total in 13; labour has two, which gives 7 and 8. The header
    // reaches the same places as last - 1 and last.
    int cotChenh() const { return kGia + static_cast<int>(v_.cot.size()); }
    int cotTong() const { return cotChenh() + 1; }

    // "Hiện công tác": one italic grey row per consuming task under its entry.
    void tasks(const MucVatTu& m)
    {
        const DinhDang style = ghepKieu({nghieng(), mauChu(kMauXam)});
        const DinhDang right = ghepKieu({style, phai()});
        for (const CongTacDung& task : m.congTac) {
            O name = cost_sheets::oChu(task.congTac->ten, style);
            name.xuong = true;
            builder_.dongBang({{kMa, cost_sheets::oChu(task.congTac->ma, style)},
                               {kTen, std::move(name)},
                               {kKhoiLuong, cost_sheets::oSo(task.kl, 4, right)}});
        }
    }

    // Gathers the cells of one resource and adds the row at the end. The cells refer to each other
    // by key, so the price, difference and total formulas work whatever columns the variant has.
    void entry(std::size_t number, const MucVatTu& m)
    {
        const vat_tu::Kieu& k = vat_tu::kieu();
        cost_sheets::HangBang row(builder_);
        vat_tu::datDinhDanh(row, number, m, "vt");
        O quantity = cost_sheets::oSo(m.kl, 4, k.phaiK);
        const std::string total = khoa("vt", m, "tongChenh");
        // A percentage entry has no prices or difference to show, just its quantity and total. The
        // total still bears its key, because such an entry can be the first or last of the list,
        // where the SUM range of the closing row begins or ends.
        if (m.phanTram) {
            O difference = cost_sheets::oSo(m.tongChenh, 0, k.phaiK);
            difference.khoa = total;
            row.dat(cotTong(), std::move(difference));
            row.dat(kKhoiLuong, std::move(quantity));
            row.them(builder_, std::nullopt);
            return;
        }
        quantity.khoa = khoa("vt", m, "kl");
        // This id, and "<code>:gia" further down, must stay the same as the ids resourceGroup
        // gives in tracked_values.cpp, since a changed value is matched to its cell by them.
        datDau(quantity, m.ma + ":kl");
        // Adds up the worksheet quantities of this group whose code equals the row's code. The
        // formula rounds to 6 places although the cell is written with 4.
        quantity.ct = DanhSachCongThuc::ghep(
            {"ROUND({SUMIF|hp.ma|", khoa("vt", m, "ma"), "|hp.", m.nhom, "};6)"});
        row.dat(kKhoiLuong, std::move(quantity));
        std::vector<std::string> sumKeys;
        for (std::size_t c = 0; c < v_.cot.size(); ++c) {
            const int column = kGia + static_cast<int>(c);
            O cell = priceCell(m, v_.cot[c]);
            // Collects the keys the current price adds up. The base price is left out, as the
            // published cell already falls back to it and it would count twice. The key must be
            // read before the cell is moved into the row.
            if (c > 0 && v_.cot[c] != CotGia::HienTai) {
                sumKeys.emplace_back(cell.khoa.view());
            }
            // By now the addends are known: for a machine the published price and "Bù giá", for a
            // material the published price and the four haulage columns, joined as "{a}+{b}".
            if (v_.cot[c] == CotGia::HienTai) {
                std::string formula;
                for (const std::string& part : sumKeys) {
                    formula += formula.empty() ? ngoac(part) : "+" + ngoac(part);
                }
                cell.ct = {exactSum(formula)};
            }
            if (c + 1 == v_.cot.size()) {
                // The last price column holds the current price (labour's is its published one).
                datDau(cell, m.ma + ":gia");
            }
            row.dat(column, std::move(cell));
        }
        const std::string price = noi({"gia.", m.nhom, ".", m.ma});
        O difference = cost_sheets::oSo(m.chenhLech, 4, k.phaiK);
        difference.khoa = khoa("vt", m, "chenh");
        // Current price minus base price. A resource without a published price or additions
        // therefore comes out at zero.
        difference.ct = {exactSum(noi({ngoac(price), "-", ngoac(khoa("vt", m, "giaGoc"))}))};
        row.dat(cotChenh(), std::move(difference));
        O sum = cost_sheets::oSo(m.tongChenh, 0, k.phaiK);
        sum.khoa = total;
        // The total is rounded to whole đồng from the unrounded product: a quantity of 12.5 and a
        // difference of 1500.3 give 18753.75, hence 18754.
        sum.ct = {
            noi({"ROUND(", ngoac(khoa("vt", m, "kl")), "*", ngoac(khoa("vt", m, "chenh")), ";0)"})};
        row.dat(cotTong(), std::move(sum));
        row.them(builder_, std::nullopt);
    }

private:
    // Makes the cell for one column. Typed and computed prices are handled in the switch; the
    // haulage columns fall through to the table below it.
    O priceCell(const MucVatTu& m, CotGia column) const
    {
        const vat_tu::Kieu& k = vat_tu::kieu();
        switch (column) {
        case CotGia::Goc:
            return vat_tu::oGiaGo(m.giaGoc, vat_tu::giaDaGo(duAn_, "gia", m.ma), k.phaiK,
                                  khoa("vt", m, "giaGoc"), "gia", m.ma);
        case CotGia::ThongBao:
            return publishedCell(duAn_, m);
        case CotGia::BuGia:
            return vat_tu::oGiaGo(m.buGia, vat_tu::giaDaGo(duAn_, "buGiaMay", m.ma), k.phaiK,
                                  khoa("vt", m, "buGia"), "buGiaMay", m.ma);
        case CotGia::HienTai: {
            O cell = cost_sheets::oSo(m.giaHienTai, 4, k.phaiK);
            // Just the key is set here. The formula is added by entry(), which knows the columns
            // that come before this one.
            cell.khoa = noi({"gia.", m.nhom, ".", m.ma});
            return cell;
        }
        default:
            break;
        }
        for (const CotCuoc& cuoc : kCuoc) {
            if (cuoc.cot != column) {
                continue;
            }
            // Truck haulage is read from buGia, in line with its key field in kCuoc. The last
            // branch can stand for "Lên cao" because the table holds no fifth column.
            const std::optional<Decimal>& value = column == CotGia::CuocOto  ? m.buGia
                                                  : column == CotGia::CuocBo ? m.cuocBo
                                                  : column == CotGia::BocXep ? m.bocXep
                                                                             : m.lenCao;
            O cell = cost_sheets::oSo(value, 4, k.phaiK);
            cell.khoa = khoa("vt", m, cuoc.truong);
            // Refers to the value applied on the tool's own sheet, for instance "?{cuocBo.V1}" for
            // code V1. The cell gets no edit key, only a link to that sheet, where the value is
            // changed.
            cell.ct = {noi({"?{", cuoc.bang, ".", m.ma, "}"})};
            cell.phu = cost_sheets::phuO(cuoc.goiY, Nguon{std::string(cuoc.bang), {}, {}});
            return cell;
        }
        return {};
    }

    const json::Value& duAn_;
    const BienThe& v_;
    SheetBuilder& builder_;
};

}  // namespace

// Turns the keys of the ticked boxes into view settings. An absent key means off and an unknown
// one is ignored. The keys are those thanhVatTu gives its boxes, so a new box needs a line in
// both.
XemVatTu xemVatTu(std::span<const std::string> bat)
{
    const auto on = [bat](std::string_view key) {
        return std::find(bat.begin(), bat.end(), key) != bat.end();
    };
    XemVatTu xem;
    xem.hienCongTac = on(kXemHienCongTac);
    xem.an.anKhongChenh = on(kXemAnKhongChenh);
    xem.an.anTamTinh = on(kXemAnTamTinh);
    xem.an.anKhoiLuong0 = on(kXemAnKhoiLuong0);
    return xem;
}

ThanhSheet thanhVatTu(std::string_view nhom)
{
    const BienThe& v = bienThe(nhom);
    ThanhSheet bar;
    bar.mau = {std::string(v.mau)};
    bar.nut = v.nut;
    bar.tich = {{std::string(kXemHienCongTac), "Hiện công tác"},
                {std::string(kXemAnKhongChenh), std::string(v.anKhongChenh)},
                {std::string(kXemAnTamTinh), "Ẩn công tác tạm tính"},
                {std::string(kXemAnKhoiLuong0), "Ẩn khối lượng bằng 0"}};
    return bar;
}

// Builds the page from top to bottom: titles, header, one row per resource with its tasks if asked
// for, the total row and the signatures.
Trang dungTrangVatTu(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                     std::string_view nhom, const XemVatTu& xem)
{
    const vat_tu::Kieu& k = vat_tu::kieu();
    const BienThe& v = bienThe(nhom);
    // Five fixed columns, one per price column of the variant, then the difference and its total.
    // Labour has 5 + 2 + 2 = 9 columns, so last is 8, which must equal Dung::cotTong().
    std::vector<double> widths = {44, 96, 360, 64, 100};
    widths.insert(widths.end(), v.cot.size(), 100);
    widths.push_back(100);
    widths.push_back(110);
    SheetBuilder builder{std::span<const double>(widths)};
    const int last = builder.soCot() - 1;

    dongTieuDe(builder, v.tieuDe);
    O basis = cost_sheets::oChu(vat_tu::dongTheoGia(duAn), k.nghiengGiua);
    basis.gop = last;
    builder.dong({{0, std::move(basis)}});
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    dongNhan(builder, "Hạng mục", hangMuc.get("ten").stringOr());
    O unit = cost_sheets::oChu("Đơn vị: đồng", k.nghiengPhai);
    unit.gop = 1;
    builder.dong({{last - 1, std::move(unit)}});

    std::vector<ODat> header;
    const auto head = [&](int column, std::string_view text) {
        O cell = cost_sheets::oChu(std::string(text), k.damGiua);
        cell.xuong = true;
        header.push_back({column, std::move(cell)});
    };
    head(0, "STT");
    head(kMa, "Mã hiệu");
    head(kTen, "Tên vật tư");
    head(kDonVi, "Đơn vị");
    head(kKhoiLuong, "Khối lượng");
    for (std::size_t c = 0; c < v.cot.size(); ++c) {
        head(kGia + static_cast<int>(c), tenCot(v, v.cot[c]));
    }
    head(last - 1, "Chênh lệch");
    head(last, "Tổng chênh");
    builder.dongBang(std::move(header));

    const auto list = danhSachVatTuHangMuc(duAn, hangMuc, traMa, nhom, xem.an);
    // Returning here also protects the total row, which takes the first and last entries of the
    // list and needs at least one.
    if (list->muc.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kKhongCoVatTu), nghieng())}});
        return builder.ket();
    }
    Dung rows(duAn, v, builder);
    for (std::size_t n = 0; n < list->muc.size(); ++n) {
        rows.entry(n + 1, list->muc[n]);
        if (xem.hienCongTac) {
            rows.tasks(list->muc[n]);
        }
    }
    O label = cost_sheets::oChu(std::string(v.tong), k.tong);
    O total = cost_sheets::oSo(list->tongChenh, 0, k.tongPhai);
    total.khoa = noi({"vt.", nhom, ".tong"});
    // The range runs from the first entry's total to the last one's. Task rows inside it add
    // nothing, since tasks() leaves that column empty.
    total.ct = {noi({"SUM(", ngoac(khoa("vt", list->muc.front(), "tongChenh")), ":",
                     ngoac(khoa("vt", list->muc.back(), "tongChenh")), ")"})};
    builder.dongBang({{kTen, std::move(label)}, {last, std::move(total)}});
    builder.trang().kyMacDinh = cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"),
                                                        {kTen, 1}, {last - 2, 3});
    return builder.ket();
}

// Applies an edit of a price cell, whose key is "<field>:<code>". The colon keeps "gia:" from
// matching "giaThongBao:V1", and a key without a code is refused. No document comes back for a
// refused key or for an edit that changes nothing.
std::optional<json::Value> suaGiaVatTu(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed)
{
    for (const std::string_view field : {"gia:", "giaThongBao:", "buGiaMay:"}) {
        if (editKey.starts_with(field) && editKey.size() > field.size()) {
            return neuKhac(duAn, ghiGiaNhap(duAn, editKey, typed));
        }
    }
    return std::nullopt;
}

}  // namespace velor::sheets
