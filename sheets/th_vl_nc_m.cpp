// "th-vl-nc-m": the project's materials, labour and machines with their prices, differences and
// amounts, one block per group.

#include <array>
#include <string>
#include <vector>

#include "core/costs/vat_tu.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"
#include "sheets/vat_tu_cells.h"
#include "sheets/vat_tu_sheets.h"

namespace velor::sheets {
namespace {

using vat_tu::exactSum;
using vat_tu::khoa;
using vat_tu::ngoac;

// Widths and headings are indexed by column, and the constants below are positions in both, so
// inserting a column means shifting all three.
constexpr std::array<double, 16> kWidths = {40, 80, 260, 64, 96,  100, 104, 96,
                                            80, 80, 80,  80, 100, 100, 106, 112};
constexpr std::array<std::string_view, 16> kHeadings = {
    "STT",           "Mã hiệu",           "Tên vật tư", "Đơn vị",    "Khối lượng", "Giá gốc",
    "Giá thông báo", "Cước ôtô / bù giá", "Cước bộ",    "Bốc xếp",   "Lên cao",    "Cước sông",
    "Giá hiện tại",  "Chênh lệch",        "Tổng chênh", "Thành tiền"};

constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kKhoiLuong = 4;
constexpr int kGoc = 5;
constexpr int kThongBao = 6;
constexpr int kBuGia = 7;
constexpr int kCuocBo = 8;
constexpr int kBocXep = 9;
constexpr int kLenCao = 10;
constexpr int kHienTai = 12;
constexpr int kChenh = 13;
constexpr int kTongChenh = 14;
constexpr int kThanhTien = 15;

// Source sheet of each group's rows, indexed by group number. It has the same order as the codes
// VL, NC, M in `group`, which must also be the order of the computed lists.
constexpr std::array<std::string_view, 3> kSheetOf = {"vat-lieu", "nhan-cong", "may-thi-cong"};

// Key of one field of an entry on this sheet. Formulas reach other cells through these keys, so a
// field name must be spelled the same where the cell is written and where it is used.
std::string key(const MucVatTu& m, std::string_view field)
{
    return khoa("vlncm", m, field);
}

// Writes the rows of the groups into the builder. It holds references only, so the project and the
// builder must outlive it.
class Dung {
public:
    Dung(const json::Value& duAn, SheetBuilder& builder) : duAn_(duAn), builder_(builder) {}

    // Writes the group's name, its entries numbered from 1, and a total row. `g` must be below 3,
    // as it indexes the group codes and source sheets. An empty group still gets its name and
    // total rows.
    void group(std::size_t g, const DanhSachVatTu& list)
    {
        const vat_tu::Kieu& k = vat_tu::kieu();
        const std::string name(
            cost_sheets::tenNhom(std::array<std::string_view, 3>{"VL", "NC", "M"}[g]));
        builder_.dongBang({{kTen, cost_sheets::oChu(name, k.damK)}});
        for (std::size_t n = 0; n < list.muc.size(); ++n) {
            entry(g, n + 1, list.muc[n]);
        }
        // Lowers the first byte by ASCII arithmetic ('V' to 'v'), so the group name must be
        // non-empty and start with a plain capital A to Z.
        std::string lower = name;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        O label = cost_sheets::oChu("Tổng cộng " + lower, k.damK);
        O difference = cost_sheets::oSo(list.tongChenh, 0, k.damPhai);
        O amount = cost_sheets::oSo(list.thanhTien, 0, k.damPhai);
        // The totals sum from the first entry's cell to the last one's; an empty list has no such
        // cells, so its totals stay plain values.
        if (!list.muc.empty()) {
            const auto range = [&](std::string_view field) {
                return noi({"SUM(", ngoac(key(list.muc.front(), field)), ":",
                            ngoac(key(list.muc.back(), field)), ")"});
            };
            difference.ct = {range("tongChenh")};
            amount.ct = {range("thanhTien")};
        }
        builder_.dongBang({{kTen, std::move(label)},
                           {kTongChenh, std::move(difference)},
                           {kThanhTien, std::move(amount)}});
    }

private:
    // Writes one entry. A percentage entry (`phanTram`) shows its computed quantity and amounts
    // without the formulas set here and gets no price cells; other entries have their amounts tied
    // to the cells of the same row.
    void entry(std::size_t g, std::size_t number, const MucVatTu& m)
    {
        const vat_tu::Kieu& k = vat_tu::kieu();
        cost_sheets::HangBang row(builder_);
        vat_tu::datDinhDanh(row, number, m, "vlncm");
        O quantity = cost_sheets::oSo(m.kl, 4, k.phaiK);
        quantity.khoa = key(m, "kl");
        if (!m.phanTram) {
            // The quantity refers to keys under the "vt" prefix, not to this sheet's own "vlncm"
            // keys.
            quantity.ct = {noi({"{TONG|", khoa("vt", m, "kl"), "}"})};
        }
        row.dat(kKhoiLuong, std::move(quantity));
        O difference = cost_sheets::oSo(m.tongChenh, 0, k.phaiK);
        difference.khoa = key(m, "tongChenh");
        O amount = cost_sheets::oSo(m.thanhTien, 0, k.phaiK);
        amount.khoa = key(m, "thanhTien");
        // The two formulas below use the `chenh` and `giaHienTai` cells that `prices` writes, so
        // they belong in the same branch. A quantity of 1.25 with a difference of 1001 gives
        // 1251.25, rounded to 1251.
        if (!m.phanTram) {
            prices(m, row);
            difference.ct = {
                noi({"ROUND(", ngoac(key(m, "kl")), "*", ngoac(key(m, "chenh")), ";0)"})};
            amount.ct = {
                noi({"ROUND(", ngoac(key(m, "kl")), "*", ngoac(key(m, "giaHienTai")), ";0)"})};
        }
        row.dat(kTongChenh, std::move(difference));
        row.dat(kThanhTien, std::move(amount));
        // An entry used by several tasks takes the work item of the first one as its source; one
        // without tasks has an empty item.
        const std::string item(m.congTac.empty() ? std::string_view()
                                                 : m.congTac.front().hangMucId);
        row.them(builder_, Nguon{std::string(kSheetOf[g]), {}, item});
    }

    // Fills the price columns from the original price to the difference. `parts` collects the keys
    // of the cells that add up to the current price, so the formula follows the cells actually
    // written for the group.
    void prices(const MucVatTu& m, cost_sheets::HangBang& row)
    {
        const vat_tu::Kieu& k = vat_tu::kieu();
        row.dat(kGoc, vat_tu::oGiaGo(m.giaGoc, vat_tu::giaDaGo(duAn_, "gia", m.ma), k.phaiK,
                                     key(m, "giaGoc"), "gia", m.ma));
        // A missing price counts as zero here, so an entry with neither price is not marked as
        // changed.
        const bool differs = m.giaHienTai.value_or(Decimal()) != m.giaGoc.value_or(Decimal());
        // Without a published price the cell shows the original one, along with a hint and no
        // typed value.
        O published =
            m.giaThongBao
                ? vat_tu::oGiaGo(m.giaThongBao, vat_tu::giaDaGo(duAn_, "giaThongBao", m.ma),
                                 differs ? k.xanh : k.phaiK, key(m, "giaThongBao"), "giaThongBao",
                                 m.ma)
                : vat_tu::oGiaGo(m.giaGoc, {}, k.phaiK, key(m, "giaThongBao"), "giaThongBao", m.ma,
                                 vat_tu::kGoiYChuaThongBao);
        // The cell follows the original price when none is published, or the price tool's cell
        // when the tool names a table; otherwise the formula is left as `oGiaGo` made it.
        if (!m.giaThongBao) {
            published.ct = {ngoac(key(m, "giaGoc"))};
        } else if (const auto tool = vat_tu::nguonGiaCongCu(duAn_, m);
                   tool && !tool->bang.empty()) {
            published.ct = {ngoac(tool->khoa)};
        }
        row.dat(kThongBao, std::move(published));
        // Labour adds nothing to the published price, machines add one compensation, and materials
        // add four surcharges: 100 with 5, 2, 1 and 3 gives 111.
        std::vector<std::string> parts = {key(m, "giaThongBao")};
        if (m.nhom == "M") {
            row.dat(kBuGia, vat_tu::oGiaGo(m.buGia, vat_tu::giaDaGo(duAn_, "buGiaMay", m.ma),
                                           k.phaiK, key(m, "buGia"), "buGiaMay", m.ma));
            parts.push_back(key(m, "buGia"));
        } else if (m.nhom == "VL") {
            // These three arrays run in parallel: position s gives the column and formula prefix,
            // the value, and the key's field. The first surcharge shares its column and the
            // `buGia` field with the machines' compensation.
            const std::array<std::pair<int, std::string_view>, 4> surcharges = {
                {{kBuGia, "cuocOto"},
                 {kCuocBo, "cuocBo"},
                 {kBocXep, "bocXep"},
                 {kLenCao, "lenCao"}}};
            const std::array<const std::optional<Decimal>*, 4> values = {&m.buGia, &m.cuocBo,
                                                                         &m.bocXep, &m.lenCao};
            const std::array<std::string_view, 4> fields = {"buGia", "cuocBo", "bocXep", "lenCao"};
            for (std::size_t s = 0; s < surcharges.size(); ++s) {
                O cell = cost_sheets::oSo(*values[s], 4, k.phaiK);
                cell.khoa = key(m, fields[s]);
                cell.ct = {noi({"?{", surcharges[s].second, ".", m.ma, "}"})};
                // The key must be copied before the cell is moved into the row.
                parts.emplace_back(cell.khoa.view());
                row.dat(surcharges[s].first, std::move(cell));
            }
        }
        O current = cost_sheets::oSo(m.giaHienTai, 4, differs ? k.xanh : k.phaiK);
        current.khoa = key(m, "giaHienTai");
        // Joins the collected keys with plus signs; the published price is always among them, so
        // the formula is never empty.
        std::string formula;
        for (const std::string& part : parts) {
            formula += formula.empty() ? ngoac(part) : "+" + ngoac(part);
        }
        current.ct = {exactSum(formula)};
        row.dat(kHienTai, std::move(current));
        O difference = cost_sheets::oSo(m.chenhLech, 4, k.phaiK);
        difference.khoa = key(m, "chenh");
        difference.ct = {
            exactSum(noi({ngoac(key(m, "giaHienTai")), "-", ngoac(key(m, "giaGoc"))}))};
        row.dat(kChenh, std::move(difference));
    }

    const json::Value& duAn_;
    SheetBuilder& builder_;
};

}  // namespace

// Builds the page from top to bottom: title, project name, heading row, then the groups in the
// order of the computed lists. The default signatures are set last, from the page's columns,
// before `ket` hands the page over.
Trang dungTrangThVlNcM(const json::Value& duAn, const TraMa& traMa)
{
    SheetBuilder builder{std::span<const double>(kWidths)};
    dongTieuDe(builder, kTieuDeThVlNcM);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    std::vector<ODat> header;
    for (std::size_t c = 0; c < kHeadings.size(); ++c) {
        O cell = cost_sheets::oChu(std::string(kHeadings[c]), vat_tu::kieu().damGiua);
        cell.xuong = true;
        header.push_back({static_cast<int>(c), std::move(cell)});
    }
    builder.dongBang(std::move(header));
    const auto lists = vatTuDuAn(duAn, traMa);
    Dung rows(duAn, builder);
    for (std::size_t g = 0; g < lists->nhom.size(); ++g) {
        rows.group(g, lists->nhom[g]);
    }
    builder.trang().kyMacDinh =
        cost_sheets::kyHaiNguoi(builder.trang().cot, duAn.get("thongTin"), {kTen, 1}, {kChenh, 3});
    return builder.ket();
}

}  // namespace velor::sheets
